#pragma once
// The messages of the print engine and the printer choice, through the
// dialog service of the work at hand (foundation/Dialogs.h).

#include <QString>

namespace zv::print {

// Shows the text and returns when the user has closed the message.
void alert(const QString &text);
// Asks the question with "印刷する" and "取消"; true for "印刷する".
bool confirm(const QString &question);

}  // namespace zv::print
