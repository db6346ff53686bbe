#pragma once
// A billing fixture (`Base`, which gives the test's session()) whose
// screens open from the menu: the menu's session is made as start-up
// makes it, the test's session at the time a screen opens, and every
// dialog is answered by FakeDialogs. The screens still open close before
// the base fixture tears down.

#include "foundation/Session.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/FakeDialogs.h"

#include <QString>
#include <QWidget>

namespace zv::test {

template <class Base>
class ScreensFromTheMenu : public Base {
protected:
    void TearDown() override {
        for (QWidget *w : menu.Session().workForms().openForms()) delete w;
        Base::TearDown();
    }
    // The screen of type `Form` that `title` opens on the menu; none
    // when it opens no such screen.
    template <typename Form>
    Form *open(const QString &title) {
        menuSession = this->session();
        menu.Session().dispatcher().DispatchMenu(title);
        for (QWidget *w : menu.Session().workForms().openForms())
            if (auto *f = qobject_cast<Form *>(w)) return f;
        return nullptr;
    }

    FakeDialogs dialogs;
    // The menu's session, made as start-up makes it: the test's, from open().
    Session menuSession;
    main_menu menu{menuSession};
};

}  // namespace zv::test
