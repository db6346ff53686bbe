#pragma once
// The messages of the print engine and the printer choice: the shared
// alert unless a handler is set (tests point it at a list).

#include <QString>
#include <functional>

namespace zv::print {

using AlertHandler = std::function<void(const QString &text)>;

// Shows the text and returns when the user has closed the message.
void alert(const QString &text);
// Replaces the handler; an empty handler restores the message box.
void setAlertHandler(AlertHandler handler);

using ConfirmHandler = std::function<bool(const QString &question)>;
// Asks the question with "印刷する" and "取消"; true for "印刷する".
bool confirm(const QString &question);
// Replaces the handler; an empty handler restores the question box.
void setConfirmHandler(ConfirmHandler handler);

}  // namespace zv::print
