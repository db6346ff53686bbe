#include "billing/invoices/InvoiceLines.h"

#include "foundation/Global.h"
#include "platform/db/Recordset.h"
#include "slips/print/MeiTable.h"

namespace zv::invoices {

namespace {

// The label of a receipt by its kind, as an SQL expression.
const QString LabelSql = QStringLiteral(
    "CASE Kubun WHEN 1 THEN '現  金:' WHEN 2 THEN '小切手:' WHEN 3 THEN '振  込:' WHEN 4 THEN '手  形:' "
    "WHEN 5 THEN '相  殺:' WHEN 6 THEN '調  整:' ELSE '' END");

// The month's receipts of one account into Mei as receipt rows: amount
// in UGaku, the kind's label and the remark (trimmed with `trimRemark`,
// else as stored) in HinNamae and Nnaiyo, no quantity, price or tax.
void addReceipts(long torCode, long nouCode, int getudo, bool trimRemark) {
    const QString remark = trimRemark ? QStringLiteral("TRIM(COALESCE(Nnaiyo, ''))") : QStringLiteral("COALESCE(Nnaiyo, '')");
    const QString labelled = LabelSql + QStringLiteral(" || ") + remark;
    MasterDB->execute(QStringLiteral("INSERT INTO temp.Mei (Dno, Eda, Hizuke, Ngaku, Nnaiyo, Kubun, TorCode, EigCode, Getudo, "
                                     "UriFlag, UGaku, ZeiGaku, HinNamae, HinCode, SizNamae, SizCode) "
                                     "SELECT Dno, Eda, Hizuke, NGaku, %1, Kubun, TorCode, EigCode, Getudo, "
                                     "'*', NGaku, 0, %1, ' ', ' ', ' ' FROM Dny "
                                     "WHERE Getudo = ? AND TorCode = ? AND NouCode = ? AND EigCode = ? AND +Dno > 0 AND +Eda >= 0")
                          .arg(labelled),
                      {getudo, qlonglong(torCode), qlonglong(nouCode), gEigCode});
}

// The month's sales of the slips that `placeCondition` selects (on Dur)
// into Mei, line by line or one line per slip.
void addSales(long torCode, int getudo, const QString &placeCondition, const QVariantList &placeParams,
              bool linePerSlip) {
    QVariantList params{qlonglong(torCode), getudo, gEigCode};
    params += placeParams;
    const QString from = QStringLiteral(
        "FROM Dud INNER JOIN Dur ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
        "WHERE Dur.TorCode = ? AND Dud.Getudo = ? AND Dud.EigCode = ? AND Dud.Dno > 0 AND %1").arg(placeCondition);
    if (linePerSlip) {
        MasterDB->execute(QStringLiteral("INSERT INTO temp.Mei (TorCode, Dno, Hizuke, HinNamae, UGaku, ZeiGaku, EigCode, "
                                         "ThiFlag, Getudo) SELECT MIN(Dud.TorCode), Dud.Dno, MIN(Dud.Hizuke), "
                                         "MIN(Dur.Tekiyo), SUM(Dud.UGaku), SUM(Dud.ZeiGaku), MIN(Dud.EigCode), "
                                         "MIN(Dud.ThiFlag), MIN(Dud.Getudo) %1 GROUP BY Dud.Dno").arg(from),
                          params);
        return;
    }
    MasterDB->execute(QStringLiteral("INSERT INTO temp.Mei (TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                     "SizNamae, IriSuu, TniCode, Suu, STanka, SGaku, UTanka, UGaku, ZeiFlag, ZeiGaku, "
                                     "EigCode, ThiFlag, Getudo, UriFlag) "
                                     "SELECT Dud.TorCode, Dud.Dno, Dud.Eda, Dud.Kubun + 1, Dud.Hizuke, Dud.HinCode, "
                                     "Dud.HinNamae, Dud.SizCode, Dud.SizNamae, Dud.IriSuu, Dud.TniCode, Dud.Suu, "
                                     "Dud.STanka, Dud.SGaku, Dud.UTanka, Dud.UGaku, Dud.ZeiFlag, Dud.ZeiGaku, "
                                     "Dud.EigCode, Dud.ThiFlag, Dud.Getudo, NULL %1").arg(from),
                      params);
}

// Slips of the customer's own account or of a place billed through it.
const QString ThroughCustomer = QStringLiteral(
    "(Dur.NouCode = 0 OR Dur.NouCode IS NULL OR NOT EXISTS (SELECT 1 FROM Nou WHERE Nou.TorCode = Dur.TorCode "
    "AND Nou.Code = Dur.NouCode AND Nou.SeiFlag = 2))");

}  // namespace

QString PaymentKindLabel(int kubun) {
    static const char *labels[] = {"現  金:", "小切手:", "振  込:", "手  形:", "相  殺:", "調  整:"};
    return kubun >= 1 && kubun <= 6 ? QString::fromUtf8(labels[kubun - 1]) : QString();
}

void BuildInvoiceLines(int getudo, long torCode, long nouCode, const LineOptions &options, bool allPlaces) {
    MeiTable::Prepare();
    if (options.receipts) addReceipts(torCode, nouCode, getudo, true);
    if (allPlaces)
        addSales(torCode, getudo, ThroughCustomer, {}, options.linePerSlip);
    else if (nouCode == 0)
        addSales(torCode, getudo, QStringLiteral("(Dur.NouCode = 0 OR Dur.NouCode IS NULL)"), {}, options.linePerSlip);
    else
        addSales(torCode, getudo, QStringLiteral("Dur.NouCode = ?"), {qlonglong(nouCode)}, options.linePerSlip);
}

void BuildSummaryLines(long torCode, int getudo, const LineOptions &options) {
    MeiTable::Prepare();
    if (options.receipts) addReceipts(torCode, 0, getudo, false);
    addSales(torCode, getudo, QStringLiteral("(Dur.NouCode = 0 OR Dur.NouCode IS NULL)"), {}, options.linePerSlip);
    const db::Recordset places = MasterDB->openRecordset(
        QStringLiteral("SELECT Tto.NouNamae, TtoD.KTotal, TtoD.Zeigaku FROM Tto INNER JOIN TtoD "
                       "ON Tto.EigCode = TtoD.EigCode AND Tto.NouCode = TtoD.NouCode AND Tto.TorCode = TtoD.TorCode "
                       "WHERE Tto.TorCode = ? AND Tto.NouCode <> 0 AND COALESCE(Tto.SeiFlag, 0) <> 2 "
                       "AND Tto.EigCode = ? AND TtoD.Getudo = ? ORDER BY Tto.NouCode"),
        {qlonglong(torCode), gEigCode, getudo});
    int position = 0;
    for (db::Recordset rs = places; !rs.eof(); rs.moveNext()) {
        ++position;
        const Currency kTotal = rs.currency(QStringLiteral("KTotal"));
        if (kTotal.isZero()) continue;
        MasterDB->execute(QStringLiteral("INSERT INTO temp.Mei (HinCode, HinNamae, UGaku, ZeiGaku, UriFlag, Kubun, Dno) "
                                         "VALUES (' ', ?, ?, ?, '/', 0, ?)"),
                          {rs.text(QStringLiteral("NouNamae")), kTotal.toVariant(),
                           rs.currency(QStringLiteral("Zeigaku")).toVariant(), position});
    }
}

}  // namespace zv::invoices
