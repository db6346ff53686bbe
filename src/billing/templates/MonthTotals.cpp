/*
 * Reads an account's invoice amounts and builds its display name from the database, where a
 * nouCode of 0 means the customer itself and any other a delivery place of that customer.
 */
#include "billing/templates/MonthTotals.h"

#include "billing/invoices/InvoiceRun.h"
#include "platform/db/Recordset.h"

namespace zv::templates {

invoices::InvoiceAmounts ReadMonthTotals(invoices::InvoiceRun &run, long torCode, long nouCode) {
    // Set on the run before SheetAmounts is called, and left set afterwards.
    run.TorZeituuchi = run.db().scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    return run.SheetAmounts(torCode, nouCode).value_or(invoices::InvoiceAmounts{});
}

QString AccountNamae(db::Database &db, long torCode, long nouCode) {
    const QVariant name =
        nouCode == 0 ? db.scalar(QStringLiteral("SELECT Namae FROM Tor WHERE Code = ?"), {qlonglong(torCode)})
                     : db.scalar(QStringLiteral("SELECT Namae FROM Nou WHERE TorCode = ? AND Code = ?"),
                                 {qlonglong(torCode), qlonglong(nouCode)});
    return name.toString().trimmed();
}

QString AccountName(db::Database &db, long torCode, long nouCode) {
    const QString code = nouCode == 0 ? QString::number(torCode) : QStringLiteral("%1-%2").arg(torCode).arg(nouCode);
    // Both texts go in with one arg call, so a percent sign in the name is not taken for a
    // placeholder.
    return QStringLiteral("得意先 %1 %2").arg(code, AccountNamae(db, torCode, nouCode)).trimmed();
}

}  // namespace zv::templates
