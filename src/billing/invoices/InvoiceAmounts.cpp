#include "billing/invoices/InvoiceAmounts.h"

#include "foundation/Global.h"
#include "platform/db/Recordset.h"

namespace zv::invoices {

namespace {

const QString MonthRowSql = QStringLiteral(
    "SELECT Tto.TorCode, Tto.NouCode, Tto.SeiFlag, TtoD.Zenkaigaku, TtoD.Gaku, TtoD.HGaku, TtoD.NGaku, TtoD.KGaku, TtoD.Zeigaku, TtoD.KTotal, "
    "TtoD.Genkin, TtoD.Kogite, TtoD.Furikomi, TtoD.Tegata, TtoD.Sousai, TtoD.Chousei, TtoD.NTotal "
    "FROM Tto INNER JOIN TtoD ON Tto.TorCode = TtoD.TorCode AND Tto.NouCode = TtoD.NouCode "
    "AND Tto.EigCode = TtoD.EigCode "
    "WHERE Tto.EigCode = ? AND TtoD.Getudo = ?");

MonthRow rowOf(const db::Recordset &rs) {
    MonthRow r;
    r.seiFlag = int(rs.integer(QStringLiteral("SeiFlag")));
    r.zenkaigaku = rs.currency(QStringLiteral("Zenkaigaku"));
    r.gaku = rs.currency(QStringLiteral("Gaku"));
    r.hGaku = rs.currency(QStringLiteral("HGaku"));
    r.nGaku = rs.currency(QStringLiteral("NGaku"));
    r.kGaku = rs.currency(QStringLiteral("KGaku"));
    r.zeigaku = rs.currency(QStringLiteral("Zeigaku"));
    r.kTotal = rs.currency(QStringLiteral("KTotal"));
    r.genkin = rs.currency(QStringLiteral("Genkin"));
    r.kogite = rs.currency(QStringLiteral("Kogite"));
    r.furikomi = rs.currency(QStringLiteral("Furikomi"));
    r.tegata = rs.currency(QStringLiteral("Tegata"));
    r.sousai = rs.currency(QStringLiteral("Sousai"));
    r.chousei = rs.currency(QStringLiteral("Chousei"));
    r.nTotal = rs.currency(QStringLiteral("NTotal"));
    return r;
}

}  // namespace

bool MonthRow::hasNoMovement() const {
    for (const Currency *c : {&gaku, &hGaku, &nGaku, &kGaku, &zeigaku, &genkin, &kogite, &furikomi, &tegata, &sousai,
                              &chousei})
        if (!c->isZero()) return false;
    return true;
}

std::optional<MonthRow> ReadMonthRow(long torCode, long nouCode, int getudo) {
    const db::Recordset rs = MasterDB->openRecordset(MonthRowSql + QStringLiteral(" AND Tto.TorCode = ? AND Tto.NouCode = ?"),
                                                     {gEigCode, getudo, qlonglong(torCode), qlonglong(nouCode)});
    if (rs.eof()) return std::nullopt;
    return rowOf(rs);
}

MonthRows::MonthRows(int getudo) {
    MasterDB->forEachRow(MonthRowSql, {gEigCode, getudo}, [this](const db::Recordset &rs) {
        rows_.insert({long(rs.integer(QStringLiteral("TorCode"))), long(rs.integer(QStringLiteral("NouCode")))}, rowOf(rs));
    });
}

std::optional<MonthRow> MonthRows::find(long torCode, long nouCode) const {
    const auto found = rows_.constFind({torCode, nouCode});
    if (found == rows_.constEnd()) return std::nullopt;
    return *found;
}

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
    a.Billed = a.CarriedOver + a.PurchasesTotal;
    return a;
}

InvoiceAmounts CustomerAmounts(long torCode, int getudo) {
    return InvoiceAmounts::of(ReadMonthRow(torCode, 0, getudo).value_or(MonthRow{}), true);
}

std::optional<InvoiceAmounts> AmountsOf(const std::optional<MonthRow> &row, long nouCode, bool summary) {
    if (summary) return InvoiceAmounts::of(row.value_or(MonthRow{}), true);
    if (!row) return std::nullopt;
    return InvoiceAmounts::of(*row, nouCode == 0 || row->seiFlag == 2);
}

std::optional<InvoiceAmounts> SheetAmounts(long torCode, long nouCode, int getudo, bool summary) {
    return AmountsOf(ReadMonthRow(torCode, summary ? 0 : nouCode, getudo), nouCode, summary);
}

}  // namespace zv::invoices
