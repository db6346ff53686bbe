#include "slips/cash/CashSlipQueries.h"

#include "foundation/Dates.h"
#include "foundation/Global.h"
#include "platform/db/Recordset.h"

namespace zv::cash {

bool LoadCashSlip(const CashKind &kind, long number, int office, CashSlip &slip, long *storedClass) {
    auto rows = MasterDB->openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=? AND Eda>=0 ORDER BY Eda")
            .arg(db::quoteIdent(kind.slipTable)),
        {qlonglong(number), office});
    if (rows.eof()) return false;
    slip = CashSlip{};
    slip.kind = &kind;
    slip.number = number;
    slip.date = rows.date(QStringLiteral("Hizuke"));
    slip.tanCode = long(rows.integer(QStringLiteral("TanCode")));
    slip.partnerCode = long(rows.integer(kind.partnerField));
    slip.classCode = long(rows.integer(kind.classField));
    if (storedClass) *storedClass = slip.classCode;
    slip.nouCode = kind.receipts ? long(rows.integer(QStringLiteral("NouCode"))) : 0;
    slip.invoiceNo = long(rows.integer(kind.invoiceField));
    slip.getudo = QString::number(rows.integer(QStringLiteral("Getudo")));
    for (int i = 0; !rows.eof() && i < CashLineCount; rows.moveNext(), ++i) {
        CashLine &l = slip.lines[i];
        l.kubun = int(rows.integer(QStringLiteral("Kubun")));
        l.naiyo = rows.text(kind.textField);
        l.gaku = rows.currency(kind.amountField);
    }
    return true;
}

QVector<CashSlipListRow> PartnerSlips(const CashKind &kind, long partner, int office) {
    QVector<CashSlipListRow> list;
    // The partner's rows are found by the partner index; the office and
    // line conditions only filter them.
    MasterDB->forEachRow(QStringLiteral("SELECT Dno, MIN(Hizuke) AS aHizuke FROM %1 WHERE %2=? AND +EigCode=? "
                                        "AND +Eda>=0 GROUP BY Dno ORDER BY aHizuke DESC, Dno DESC")
                             .arg(db::quoteIdent(kind.slipTable), kind.partnerField),
                         {qlonglong(partner), office}, [&](const db::Recordset &r) {
                             list.append({long(r.integer(QStringLiteral("Dno"))), r.date(QStringLiteral("aHizuke"))});
                         });
    return list;
}

QString SlipListDate(const QDate &date) {
    return QStringLiteral("%1 年 %2 月 %3 日 %4")
        .arg(Utility::CalendarYear(date, programSession().gCalendarMode))
        .arg(date.month())
        .arg(date.day())
        .arg(Utility::YoubiName(date));
}

}  // namespace zv::cash
