/*
 * Supplies the SQL text and values with which one set of posting statements serves both sides.
 * Sales ledgers are keyed by partner, delivery place and office, purchase ledgers by partner and
 * office, and the fragments bridge that difference through the columns P, N and E. Text with
 * parameter marks must be paired with the value list made for it, in the same order.
 */
#include "ledgers/engine/LedgerSide.h"

namespace zv::ledgers {

QString LedgerSide::keyColumns() const {
    return sales ? QStringLiteral("TorCode, NouCode, EigCode") : QStringLiteral("SirCode, EigCode");
}

QString LedgerSide::keyJoin(const QString &table, const QString &alias) const {
    if (sales)
        return QStringLiteral("%1.TorCode = %2.P AND %1.NouCode = %2.N AND %1.EigCode = %2.E").arg(table, alias);
    return QStringLiteral("%1.SirCode = %2.P AND %1.EigCode = %2.E").arg(table, alias);
}

QString LedgerSide::keyOf(const QString &alias) const {
    if (sales) return QStringLiteral("%1.TorCode AS P, %1.NouCode AS N, %1.EigCode AS E").arg(alias);
    return QStringLiteral("%1.SirCode AS P, 0 AS N, %1.EigCode AS E").arg(alias);
}

QString LedgerSide::keyMatch(const QString &table) const {
    if (sales) return QStringLiteral("%1.TorCode = ? AND %1.NouCode = ? AND %1.EigCode = ?").arg(table);
    return QStringLiteral("%1.SirCode = ? AND %1.EigCode = ?").arg(table);
}

// In the order of keyMatch()'s marks: partner 7, place 2, office 1 gives 7, 2, 1 for sales but 7,
// 1 for purchases, where a place would land on the office's mark.
QVariantList LedgerSide::keyValues(const PartnerKey &key) const {
    if (sales) return {key.partner, key.place, key.office};
    return {key.partner, key.office};
}

QString LedgerSide::keyRow() {
    return QStringLiteral("(SELECT CAST(? AS BIGINT) AS P, CAST(? AS BIGINT) AS N, CAST(? AS BIGINT) AS E)");
}

// Three values on both sides, unlike keyValues(), because the text of keyRow() has three marks
// whatever the side.
QVariantList LedgerSide::keyRow(const PartnerKey &key) { return {key.partner, key.place, key.office}; }

QString LedgerSide::headerPlace() const { return sales ? QStringLiteral("COALESCE(h.NouCode, 0)") : QStringLiteral("0"); }

LedgerSide::LedgerSide(bool sales)
    : sales(sales),
      lineTable(sales ? QStringLiteral("Dud") : QStringLiteral("Dsd")),
      headerTable(sales ? QStringLiteral("Dur") : QStringLiteral("Dsr")),
      partnerField(sales ? QStringLiteral("TorCode") : QStringLiteral("SirCode")),
      lines(sales ? QStringLiteral("lrSales") : QStringLiteral("lrBuy")),
      headTable(sales ? QStringLiteral("Tto") : QStringLiteral("Tsi")),
      monthTable(sales ? QStringLiteral("TtoD") : QStringLiteral("TsiD")),
      partnerTable(sales ? QStringLiteral("Tor") : QStringLiteral("Sir")),
      classTable(sales ? QStringLiteral("Tbn") : QStringLiteral("Sbn")),
      classField(sales ? QStringLiteral("TbnCode") : QStringLiteral("SbnCode")),
      partnerName(sales ? QStringLiteral("TorNamae") : QStringLiteral("SirNamae")),
      className(sales ? QStringLiteral("TbnNamae") : QStringLiteral("SbnNamae")),
      priceTable(sales ? QStringLiteral("Tka") : QStringLiteral("Ska")),
      caption(sales ? QStringLiteral("得意先台帳：") : QStringLiteral("仕入先台帳：")) {}

// Built at the first call and kept to the program's end, so references to it stay valid throughout
// a run.
const LedgerSide &LedgerSide::ofSales() {
    static const LedgerSide side(true);
    return side;
}

const LedgerSide &LedgerSide::ofPurchases() {
    static const LedgerSide side(false);
    return side;
}

}  // namespace zv::ledgers
