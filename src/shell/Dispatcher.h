#pragma once
// The menu's dispatcher: a chosen title runs its function. A form title
// offers the ledger run first where the function reads posted totals,
// loads the form with a copy of the menu's session, the kind of the title
// and (the slip screens) "Menu" as where it returns, scales it and shows
// it over the menu; one of the menu's own titles
// runs its procedure. A form that is not built yet is announced ("この
// 機能はまだ使用できません。") and nothing else happens; a text that is no
// title does nothing.
//
// A form already open for the same kind is brought forward, its lists
// read again (ChoiceLists) so that what was registered meanwhile can be
// chosen in them; a form open for another kind is left as it is and a
// second one is opened, so that each function always shows its own kind.

#include <QString>

class QWidget;

namespace zv {

class ExitActions;
class MenuSession;
class WorkForms;
struct MenuRoute;
struct ScreenOpening;
struct Session;

class Dispatcher {
public:
    // The screens it opens are given the menu as theirs.
    Dispatcher(MenuSession &menu, Session &session, WorkForms &forms, ExitActions &exits);

    void DispatchMenu(const QString &title);
    // Opens the form of a route; returns it (nullptr when it is not built,
    // refused to show, or was modal and has closed).
    QWidget *openForm(const MenuRoute &route);
    // The same, for a screen opened by another screen with its session.
    QWidget *openForm(const MenuRoute &route, const ScreenOpening &opening);
    // Opens a form that takes no kind (the hidden maintenance screens).
    QWidget *openForm(const QString &formName);

private:
    void runProcedure(const MenuRoute &route);

    MenuSession &menu_;
    Session &session_;
    WorkForms &forms_;
    ExitActions &exits_;
    // The kind and return place of the form opened last.
    QString lastKind_;
    QString lastOpenedFrom_;
};

}  // namespace zv
