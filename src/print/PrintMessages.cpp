/*
 * Hands the print code's messages to Utility, giving each question its two button captions.
 */
#include "print/PrintMessages.h"

#include "foundation/Dialogs.h"

namespace zv::print {

void alert(const QString &text) { Utility::Alert(text); }

bool confirm(const QString &question) {
    return Utility::Confirm(question, QStringLiteral("印刷する"), QStringLiteral("取消"));
}

}  // namespace zv::print
