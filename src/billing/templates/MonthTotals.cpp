#include "billing/templates/MonthTotals.h"

#include "billing/invoices/InvoiceRun.h"
#include "foundation/Global.h"
#include "platform/db/Recordset.h"

namespace zv::templates {

bool MonthTotals::due() const { return !billed().isZero(); }

MonthTotals ReadMonthTotals(invoices::InvoiceRun &run, long torCode, long nouCode, int getudo) {
    const db::Recordset rs = MasterDB->openRecordset(
        QStringLiteral("SELECT SUM(TtoD.Zenkaigaku) AS tZenkaigaku, SUM(TtoD.NTotal) AS tNTotal, "
                       "SUM(TtoD.KTotal) AS tKTotal, SUM(TtoD.Zeigaku) AS tZeigaku "
                       "FROM Tto INNER JOIN TtoD ON Tto.TorCode = TtoD.TorCode AND Tto.NouCode = TtoD.NouCode "
                       "AND Tto.EigCode = TtoD.EigCode "
                       "WHERE Tto.TorCode = ? AND Tto.NouCode = ? AND TtoD.Getudo = ? AND Tto.EigCode = ?"),
        {qlonglong(torCode), qlonglong(nouCode), getudo, gEigCode});
    MonthTotals t;
    if (!rs.eof()) {
        t.previous = rs.currency(QStringLiteral("tZenkaigaku"));
        t.receipts = rs.currency(QStringLiteral("tNTotal"));
        t.purchases = rs.currency(QStringLiteral("tKTotal"));
        t.tax = rs.currency(QStringLiteral("tZeigaku"));
    }
    run.TorZeituuchi = MasterDB->scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    return t;
}

QString AccountNamae(long torCode, long nouCode) {
    const QVariant name =
        nouCode == 0 ? MasterDB->scalar(QStringLiteral("SELECT Namae FROM Tor WHERE Code = ?"), {qlonglong(torCode)})
                     : MasterDB->scalar(QStringLiteral("SELECT Namae FROM Nou WHERE TorCode = ? AND Code = ?"),
                                        {qlonglong(torCode), qlonglong(nouCode)});
    return name.toString().trimmed();
}

QString AccountName(long torCode, long nouCode) {
    const QString code = nouCode == 0 ? QString::number(torCode) : QStringLiteral("%1-%2").arg(torCode).arg(nouCode);
    return QStringLiteral("得意先 %1 %2").arg(code, AccountNamae(torCode, nouCode)).trimmed();
}

}  // namespace zv::templates
