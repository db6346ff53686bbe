/*
 * Copies the chosen slip lines of one side, joined to their headers, into the scratch table
 * side.lines that the posting steps sum from. A LineSelection carries the condition, its
 * parameters and the sign to count by. The SQL fragments here all expect the line table under the
 * alias l.
 */
#include "ledgers/engine/PostingLines.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/SetComponents.h"
#include "platform/db/Database.h"

#include <utility>

namespace zv::ledgers {

// A mark of 0 selects nothing, because the second test rules it out.
QString MarkedLines(int mark) { return QStringLiteral("l.ThiFlag = %1 AND l.ThiFlag <> 0").arg(mark); }

QString MonthCodedLines() { return QStringLiteral("l.Getudo BETWEEN 1 AND 13"); }

// The outer brackets let callers add further AND conditions around the OR. A Dno of 0 matches
// neither half.
QString PostedLines() {
    return QStringLiteral("(l.Dno > 0 AND l.ThiFlag = 0 OR l.Dno < 0 AND l.ThiFlag = %1)").arg(WaitingMark);
}

// An amount of 500 on a line with Dno -12 counts as -500.
QString PostedSign() { return QStringLiteral("CASE WHEN l.Dno < 0 THEN -1 ELSE 1 END"); }

LineSelection::LineSelection(QString where, QVariantList params, QString sign)
    : where_(std::move(where)), params_(std::move(params)), sign_(std::move(sign)) {}

LineSelection LineSelection::waiting(int mark) {
    return {MarkedLines(mark) + QStringLiteral(" AND ") + MonthCodedLines(), {}, QStringLiteral("1")};
}

// A line without a header is kept, with HasHead 0 and NULL in HeadPartner and Settle, so later
// steps can tell it apart.
void GatherLines(const PostingContext &c, const LedgerSide &side, const LineSelection &lines, LineRead read) {
    const QString &where = lines.where_, &sign = lines.sign_;
    Scratch::Create(c.db, side.lines,
                  QStringLiteral("EigCode BIGINT, Dno BIGINT, Eda BIGINT, Kubun BIGINT, Hizuke TEXT, "
                                 "Mon BIGINT, Getudo BIGINT, HinCode TEXT, SizCode TEXT, IsSet BIGINT, "
                                 "Suu NUMERIC, UTanka NUMERIC, UGaku NUMERIC, ZeiGaku NUMERIC, ZeiFlag BIGINT, "
                                 "LinePartner BIGINT, HasHead BIGINT, HeadPartner BIGINT, NouCode BIGINT, "
                                 "Settle BIGINT"));
    // The lines of set products that the product ledger spreads over their
    // components.
    using SetComponents::Side;
    const QString isSet = SetComponents::SplitsLines(SetComponents::Reading::ProductLedger,
                                                     side.sales ? Side::Sales : Side::Purchases)
                              ? SetComponents::IsSetRow(QStringLiteral("l"))
                              : QStringLiteral("0");
    // A line counted as it stands (the sign 1) is copied as it stands.
    const QString signed_ = sign == QLatin1String("1") ? QString() : QLatin1Char('(') + sign + QStringLiteral(") * ");
    // Mon is the calendar month of a date inside the fiscal period, 5 for a day in May, and NULL
    // outside it; Getudo is copied either way. Comparing the dates as text works because year,
    // month and day stand in that order.
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 SELECT l.EigCode, l.Dno, l.Eda, l.Kubun, l.Hizuke, "
            "CASE WHEN l.Hizuke >= ? AND l.Hizuke <= ? THEN CAST(substr(l.Hizuke, 6, 2) AS INTEGER) END, "
            "l.Getudo, COALESCE(l.HinCode, ''), COALESCE(l.SizCode, ''), %2, "
            "%8l.Suu, %8l.UTanka, %8l.UGaku, %8l.ZeiGaku, l.ZeiFlag, l.%3, "
            "CASE WHEN h.Dno IS NULL THEN 0 ELSE 1 END, h.%3, %4, h.Kubun "
            "FROM %5 l%9 LEFT JOIN %6 h ON h.Dno = l.Dno AND h.EigCode = l.EigCode WHERE %7")
            .arg(side.lines, isSet, side.partnerField, side.headerPlace(), side.lineTable, side.headerTable, where,
                 signed_,
                 read == LineRead::WholeTable ? c.db.phrase(db::SqlPhrase::WholeTableScan) : QString());
    // The period dates go first because their placeholders stand in the SELECT list, ahead of
    // those in the WHERE condition.
    c.db.execute(sql, QVariantList{c.periodStart, c.periodEnd} + lines.params_);
}

}  // namespace zv::ledgers
