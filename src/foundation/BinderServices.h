#pragma once
// The few services of the rest of the program that the binder, the lookup
// window and the screens built on them call: the message dialogs, form
// scaling and centring, the Tab rule, the path files and the dispatcher.
// They are reached through here only, so that each of them has one home.

#include <QString>
#include <Qt>

class QWidget;

namespace zv::binderServices {

// Message dialogs.
void alert(const QString &text);
// True when the first choice was taken.
bool confirm(const QString &question, const QString &first, const QString &second);

// Forms: scaled once and centred before they are first shown; centred only.
void scaleForm(QWidget *form);
void centerForm(QWidget *form);

// Tab acts as Enter and Shift+Tab as Up: the key a handler is to act on.
int translateTabKey(int key, Qt::KeyboardModifiers modifiers);

// The first item of a path file of the current folder ("PATHMASTER"...),
// its name matched without regard to letter case; empty when missing.
QString pathFileItem(const QString &name);

// The slip file of a fiscal year: the slip base folder ("PATHSLIP"), the
// year, "SLIP.MDB", its names matched without regard to letter case.
QString yearSlipFile(long year);

// Opens a master screen beside the caller as the menu does: `kind` is the
// kind code the screen is to serve (empty: leave the current kind).
// False when no screen of that name is known.
bool openScreen(const QString &formName, const QString &kind);

}  // namespace zv::binderServices
