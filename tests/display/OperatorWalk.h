#pragma once
// The operator's road through the real program on a real display, written
// as steps: once the keys are in a window on a box (and the window system
// sends them there), the step's keys are pressed. A walk stops at the
// first step that does not find the keys where it expects them, and says
// what it saw instead.

#include "display/ObservedProgram.h"
#include "display/RealDisplay.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

namespace zv::db {
class Database;
}

namespace zv::test {

// One step: once the keys are in `window` on the box labelled `box` (any
// box for ""; "label/head" names a box by its label and the head above
// it, "/head" by that head alone, "#Class" a control by how its class
// name ends: "#View" a list grid, "#QScrollBar"), holding `holds` when it is given,
// `keys` are pressed there. Keys are typed as they stand; "{Name}" is a
// key by its name ("{Return}", "{F6}"); "[title]" chooses that title on
// the menu with the arrow keys.
struct Step {
    QString window;
    QString box;
    QString keys;
    QString holds = {};  // what the box holds, trimmed (null: anything)
};
using Walk = QVector<Step>;

inline const QString enter = QStringLiteral("{Return}");
// The title of the program's messages and prompts.
inline const QString message = QStringLiteral("Zorvek");
// The reading box of a code lookup, where its keys go.
inline const QString kanaBox = QStringLiteral("/ふりがな *2");
// The login without a password, and the program ended from the menu.
inline const Walk login{{message, "パスワードを入力してください。", enter}};
inline const Walk programEnded{{"メニュー", "", "{Escape}"}, {"選択", "終了しますか？", enter}};

// The fiscal year (April to March) that holds today, and today's month.
int fiscalYearOfToday();
inline const QString monthOfToday = QString::number(QDate::currentDate().month());

// Enter on each box in turn.
Walk enters(const QString &window, std::initializer_list<const char *> boxes);

// Whether the keys are in the step's window on its box.
bool isAt(const Seen &s, const Step &step);

// The menu: its titles by category, as start-up fills it, and where its
// selection stands (the menu opens on the first title of category 0).
class MenuKeys {
public:
    void read(db::Database &db);
    // The program started again: the menu opens on its first category.
    void started() { group_ = 0; }
    // Left to the categories, Down to the title's category, Right to its
    // first title, Down to the title, Enter; "" for a title not on the menu.
    QString keysFor(const QString &title);

private:
    QVector<QStringList> titles_;
    int group_ = 0;
};

// Walks steps on the program shown on `display`.
class Walker {
public:
    explicit Walker(const RealDisplay &display) : display_(display) {}
    // Each step waits until the keys are where it expects them, then
    // presses its keys; the walk fails at a step that does not find them
    // there (call it under ASSERT_NO_FATAL_FAILURE).
    void walk(ObservedProgram &program, const Walk &steps);

    MenuKeys menu;

private:
    const RealDisplay &display_;
    QString last_ = QStringLiteral("the start");  // the keys the walk pressed last, and where
};

}  // namespace zv::test
