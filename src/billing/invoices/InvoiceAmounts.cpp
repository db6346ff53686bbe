/*
 * Reads the month rows of accounts by one query and turns them into the amounts of an invoice.
 * ReadMonthRow fetches one account's row, while MonthRows fetches a whole month at once and then
 * answers from memory; both go through rowOf, so they read a row alike. InvoiceAmounts::of does
 * the arithmetic, and AmountsOf decides first whether the account has a balance of its own and
 * what a missing row means.
 */
#include "billing/invoices/InvoiceAmounts.h"

#include "ledgers/engine/ClosingBalance.h"
#include "ledgers/engine/LedgerColumns.h"
#include "platform/db/Recordset.h"

namespace zv::invoices {

namespace {

// ReadMonthRow adds conditions to this text, so it must end within its WHERE clause and keep
// office, then month, as its first two parameters. The columns from PartnerMoney start at position
// 4 and must keep the order in which rowOf reads them.
const QString MonthRowSql =
    QStringLiteral("SELECT Tto.TorCode, Tto.NouCode, Tto.SeiFlag, TtoD.Zenkaigaku, ") +
    ledgers::LedgerColumns::Each(ledgers::LedgerColumns::PartnerMoney(), QStringLiteral("TtoD.%1")) +
    QStringLiteral(
    " FROM Tto INNER JOIN TtoD ON Tto.TorCode = TtoD.TorCode AND Tto.NouCode = TtoD.NouCode "
    "AND Tto.EigCode = TtoD.EigCode "
    "WHERE Tto.EigCode = ? AND TtoD.Getudo = ?");

// The row's fields by their position in MonthRowSql (a run reads every
// account's row).
MonthRow rowOf(const db::Recordset &rs) {
    const auto money = [&rs](int column) { return Currency::fromVariant(rs.valueAt(column)); };
    MonthRow r;
    r.seiFlag = int(money(2).toLong());
    r.zenkaigaku = money(3);
    r.gaku = money(4);
    r.hGaku = money(5);
    r.nGaku = money(6);
    r.kGaku = money(7);
    r.zeigaku = money(8);
    r.kTotal = money(9);
    r.genkin = money(10);
    r.kogite = money(11);
    r.furikomi = money(12);
    r.tegata = money(13);
    r.sousai = money(14);
    r.chousei = money(15);
    r.nTotal = money(16);
    return r;
}

}  // namespace

bool MonthRow::hasNoMovement() const {
    // kTotal and nTotal are not tested, nor is zenkaigaku, which isEmpty adds.
    for (const Currency *c : {&gaku, &hGaku, &nGaku, &kGaku, &zeigaku, &genkin, &kogite, &furikomi, &tegata, &sousai,
                              &chousei})
        if (!c->isZero()) return false;
    return true;
}

std::optional<MonthRow> ReadMonthRow(db::Database &db, int office, long torCode, long nouCode, int getudo) {
    const db::Recordset rs = db.openRecordset(MonthRowSql + QStringLiteral(" AND Tto.TorCode = ? AND Tto.NouCode = ?"),
                                              {office, getudo, qlonglong(torCode), qlonglong(nouCode)});
    if (rs.eof()) return std::nullopt;
    return rowOf(rs);
}

MonthRows::MonthRows(db::Database &db, int office, int getudo) {
    db.forEachRow(MonthRowSql, {office, getudo}, [this](const db::Recordset &rs) {
        rows_.insert({long(Currency::fromVariant(rs.valueAt(0)).toLong()), long(Currency::fromVariant(rs.valueAt(1)).toLong())},
                     rowOf(rs));
    });
}

std::optional<MonthRow> MonthRows::find(long torCode, long nouCode) const {
    const auto found = rows_.constFind({torCode, nouCode});
    if (found == rows_.constEnd()) return std::nullopt;
    return *found;
}

// With zenkaigaku 1,000, nTotal 600, gaku 500, hGaku -50, zeigaku 45 and the rest 0, CarriedOver
// is 400, PurchasesTotal 495 and Billed 895. When ownBalance is false, PrevBilled and Received
// stay 0 and Billed is 495.
InvoiceAmounts InvoiceAmounts::of(const MonthRow &row, bool ownBalance) {
    InvoiceAmounts a;
    if (ownBalance) {
        a.PrevBilled = row.zenkaigaku;
        a.Received = row.nTotal;
    }
    a.CarriedOver = a.PrevBilled - a.Received;
    a.Purchases = row.gaku;
    a.ReturnsDiscounts = row.hGaku + row.nGaku + row.kGaku;
    a.Tax = row.zeigaku;
    a.PurchasesTotal = a.Purchases + a.ReturnsDiscounts + a.Tax;
    a.Billed = ledgers::ClosingBalance({a.PrevBilled, a.Purchases + a.ReturnsDiscounts, a.Tax, a.Received});
    return a;
}

InvoiceAmounts CustomerAmounts(db::Database &db, int office, long torCode, int getudo) {
    return InvoiceAmounts::of(ReadMonthRow(db, office, torCode, 0, getudo).value_or(MonthRow{}), true);
}

std::optional<InvoiceAmounts> AmountsOf(const std::optional<MonthRow> &row, long nouCode, bool summary) {
    if (summary) return InvoiceAmounts::of(row.value_or(MonthRow{}), true);
    if (!row) return std::nullopt;
    return InvoiceAmounts::of(*row, nouCode == 0 || row->seiFlag == 2);
}

std::optional<InvoiceAmounts> SheetAmounts(db::Database &db, int office, long torCode, long nouCode, int getudo,
                                           bool summary) {
    // The summary reads place 0 whatever nouCode is given, as AmountsOf expects.
    return AmountsOf(ReadMonthRow(db, office, torCode, summary ? 0 : nouCode, getudo), nouCode, summary);
}

}  // namespace zv::invoices
