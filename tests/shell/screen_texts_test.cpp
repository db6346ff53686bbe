// What the slip and product screens show is read whole: each button holds
// its text by the font's metrics, the hint line holds the hint of
// whichever box the operator is in, and no control lies over another.
#include "MenuOnEngine.h"
#include "foundation/Session.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/ScreenTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Fixture for walking the screens one at a time: a screen is opened by its menu title, its widgets
// are measured, and it is deleted before the next title is dispatched.
class ScreenTexts : public test::MenuOnEngine {
protected:
    QWidget *openScreen(const QString &title) {
        menu->Session().dispatcher().DispatchMenu(title);
        QApplication::processEvents();
        const QList<QWidget *> open = menu->Session().workForms().openForms();
        // Taking the first open form gives the right screen only while no other is open, which is
        // why both tests delete each form at the end of its pass.
        return open.isEmpty() ? nullptr : open.first();
    }
};

const char *const SlipAndProductTitles[] = {"見積伝票処理", "注文伝票処理", "発注伝票処理", "仕入伝票処理", "売上伝票処理",
                                            "支払伝票処理", "入金伝票処理", "商品"};

// isVisibleTo asks whether the widget would show if the form did, so a control hidden on purpose
// is left out; a zero width or height makes the geometry invalid.
bool shown(const QWidget *w, const QWidget *form) { return w->isVisibleTo(form) && w->geometry().isValid(); }

QString named(const QWidget *w) {
    const QRect g = w->geometry();
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->property("text").toString())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// Frames that touch by a few pixels (the rows of a grid) hide nothing.
bool liesOver(const QWidget *a, const QWidget *b) {
    constexpr int Touching = 3;
    // Geometry is relative to the parent, so the two rectangles compare only between siblings.
    const QRect both = a->geometry().intersected(b->geometry());
    // Both sides must exceed the limit: an overlap 3 wide and 200 high counts as touching, one of
    // 4 by 4 as covering.
    return both.width() > Touching && both.height() > Touching;
}

}  // namespace

TEST_P(ScreenTexts, EveryButtonAndHintOfTheSlipAndProductScreensIsShownWhole) {
    if (onServer()) GTEST_SKIP() << "the screens' layout does not depend on the engine";
    QStringList cut;
    int hints = 0;
    for (const char *title : SlipAndProductTitles) {
        QWidget *form = openScreen(QString::fromUtf8(title));
        ASSERT_NE(form, nullptr) << title;
        const auto check = [&](const QWidget *w) {
            // Findings are collected instead of failing here, so one run reports the cut texts of
            // all the screens.
            if (const QString why = test::cutText(w); !why.isEmpty()) cut << QString::fromUtf8(title) + ": " + why;
        };
        for (const QAbstractButton *b : form->findChildren<QAbstractButton *>())
            if (shown(b, form)) check(b);
        // Each box the operator enters shows its hint: the texts that
        // change as the focus moves.
        QHash<const QLabel *, QString> before;
        // Taken before the focus is moved; a label whose text later differs from this is treated
        // as a hint.
        for (const QLabel *l : form->findChildren<QLabel *>()) before.insert(l, l->text());
        // Qt gives a widget keyboard focus only in the active window; without this setFocus would
        // bring up no hints.
        QApplication::setActiveWindow(form);
        for (QWidget *box : form->findChildren<QWidget *>()) {
            if (!shown(box, form) || !(qobject_cast<QLineEdit *>(box) || qobject_cast<QComboBox *>(box))) continue;
            box->setFocus();
            QApplication::processEvents();
            for (const QLabel *l : form->findChildren<QLabel *>())
                if (shown(l, form) && l->text() != before.value(l)) {
                    ++hints;
                    check(l);
                }
        }
        delete form;
    }
    // Without this the test would pass even if no label ever changed.
    EXPECT_GT(hints, 0) << "hints were shown";
    // Several boxes may show the same hint, which would repeat its finding.
    cut.removeDuplicates();
    EXPECT_EQ(cut, QStringList{});
}

TEST_P(ScreenTexts, NoControlOfTheSlipAndProductScreensLiesOverAnother) {
    if (onServer()) GTEST_SKIP() << "the screens' layout does not depend on the engine";
    QStringList over;
    for (const char *title : SlipAndProductTitles) {
        QWidget *form = openScreen(QString::fromUtf8(title));
        ASSERT_NE(form, nullptr) << title;
        QList<const QWidget *> controls;
        // Direct children only: a nested widget naturally lies within its container and has other
        // coordinates.
        for (const QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (shown(w, form)) controls << w;
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (liesOver(controls[i], controls[j]))
                    over << QString::fromUtf8(title) + QStringLiteral(": ") + named(controls[i]) + QStringLiteral(" / ") +
                                named(controls[j]);
        delete form;
    }
    EXPECT_EQ(over, QStringList{});
}

ZV_ON_BOTH_ENGINES(ScreenTexts);
