#include "print/PrintMessages.h"

#include "foundation/Dialogs.h"

namespace zv::print {

namespace {

AlertHandler &handler() {
    static AlertHandler h;
    return h;
}

}  // namespace

void alert(const QString &text) {
    if (handler()) {
        handler()(text);
        return;
    }
    Utility::Alert(text);
}

void setAlertHandler(AlertHandler h) { handler() = std::move(h); }

namespace {
ConfirmHandler &confirmHandler() {
    static ConfirmHandler h;
    return h;
}
}  // namespace

bool confirm(const QString &question) {
    if (confirmHandler()) return confirmHandler()(question);
    return Utility::Confirm(question, QStringLiteral("印刷する"), QStringLiteral("取消"));
}

void setConfirmHandler(ConfirmHandler h) { confirmHandler() = std::move(h); }

}  // namespace zv::print
