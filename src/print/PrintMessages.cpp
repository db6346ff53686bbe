#include "print/PrintMessages.h"

#include <QApplication>
#include <QMessageBox>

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
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Zorvek"), text);
}

void setAlertHandler(AlertHandler h) { handler() = std::move(h); }

}  // namespace zv::print
