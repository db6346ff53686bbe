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

}  // namespace zv::print
