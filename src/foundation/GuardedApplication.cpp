/*
 * Turns an exception that leaves event delivery into an alert. GuardedApplication::deliver passes
 * the base class's delivery to DeliverGuarded, which words the exception with UncaughtErrorText
 * and returns false in place of the handler's answer.
 */
#include "foundation/GuardedApplication.h"

#include "foundation/Dialogs.h"
#include "platform/Currency.h"
#include "platform/db/DbError.h"

#include <stdexcept>

namespace zv {

QString MoneyOutOfRangeText() { return QString::fromUtf8(CurrencyOverflowText); }

QString UncaughtErrorText(const std::exception &e) {
    // The two known kinds are tried first; other exceptions fall through to the text of what().
    if (dynamic_cast<const CurrencyOverflow *>(&e)) return MoneyOutOfRangeText();
    if (const auto *db = dynamic_cast<const db::DbError *>(&e))
        return QStringLiteral("データベースのエラーが発生しました。（%1）\n%2").arg(db->number()).arg(db->description());
    return QStringLiteral("処理を続けられないエラーが発生しました。\n%1").arg(QString::fromLocal8Bit(e.what()));
}

bool DeliverGuarded(const std::function<bool()> &deliver) {
    try {
        return deliver();
    } catch (const std::exception &e) {
        Utility::Alert(UncaughtErrorText(e));
    } catch (...) {
        // What was thrown here is no std::exception and has no what(), so a runtime_error supplies
        // the text.
        Utility::Alert(UncaughtErrorText(std::runtime_error("unknown error")));
    }
    return false;
}

bool GuardedApplication::deliver(QObject *receiver, QEvent *event) {
    return DeliverGuarded([&] { return WorkingApplication::deliver(receiver, event); });
}

}  // namespace zv
