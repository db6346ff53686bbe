#include "ledgers/engine/LedgerRebuild.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/InvoiceTax.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PartnerPosting.h"
#include "ledgers/engine/PostingLines.h"
#include "ledgers/engine/ProductPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <optional>
#include <utility>

namespace zv::ledgers {

namespace {

const QStringList &PartnerAmounts = LedgerColumns::PartnerAmounts();

void zeroMonth(db::Database &db, const QString &table, const QStringList &columns, int getudo, int office,
               const QString &only = {}) {
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE EigCode = ? AND Getudo = ?%3")
                   .arg(table, LedgerColumns::Zeroed(columns), only),
               {office, getudo});
}

// The partners of one closing day, as SQL on a partner code.
QString ofClosingDay(const LedgerSide &side, const QString &code, int closingDay) {
    if (closingDay == 0) return {};
    return QStringLiteral(" AND %1 IN (SELECT Code FROM %2 WHERE Sime = %3)").arg(code, side.partnerTable).arg(closingDay);
}

// The days of calendar month `month` within the fiscal period as the
// slips store dates: from its first day to the next month's first,
// exclusive. None when the period holds that month in more than one year
// (or its dates cannot be read): the period's bounds alone then apply.
std::optional<std::pair<QString, QString>> monthDays(const PostingContext &c, int month) {
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    const QDate end = QDate::fromString(c.periodEnd, Qt::ISODate);
    if (!start.isValid() || !end.isValid() || month < 1 || month > 12) return std::nullopt;
    std::optional<std::pair<QString, QString>> days;
    for (int year = start.year(); year <= end.year(); ++year) {
        const QDate first(year, month, 1);
        const QDate next = first.addMonths(1);
        if (next <= start || first > end) continue;
        if (days) return std::nullopt;
        days = std::pair{first.toString(Qt::ISODate), next.toString(Qt::ISODate)};
    }
    return days;
}

// The lines of a month's product ledger on the line aliased l (its lines
// dated within the month and the fiscal period), with their parameters
// added to `params`. The office's lines are found by their day within the
// month itself, not among the whole period's.
QString productLines(const PostingContext &c, const MonthScope &scope, const QString &l, QVariantList &params) {
    QString where = QStringLiteral("%1Hizuke >= ? AND %1Hizuke <= ? AND CAST(substr(%1Hizuke, 6, 2) AS INTEGER) = ?").arg(l);
    params << c.periodStart << c.periodEnd << scope.month;
    if (const auto days = monthDays(c, scope.month)) {
        where += QStringLiteral(" AND %1Hizuke >= ? AND %1Hizuke < ?").arg(l);
        params << days->first << days->second;
    }
    return where;
}

}  // namespace

LineSelection LineSelection::productMonth(const PostingContext &c, const MonthScope &scope) {
    QVariantList params{scope.office};
    const QString where =
        PostedLines() + QStringLiteral(" AND l.EigCode = ? AND ") + productLines(c, scope, QStringLiteral("l."), params);
    return {where, params, PostedSign()};
}

LineSelection LineSelection::partnerMonth(const LedgerSide &side, const MonthScope &scope) {
    return {PostedLines() + QStringLiteral(" AND l.EigCode = ? AND l.Getudo = ?") +
                ofClosingDay(side, QStringLiteral("l.") + side.partnerField, scope.closingDay),
            {scope.office, scope.month}, PostedSign()};
}

LineSelection LineSelection::bothMonths(const PostingContext &c, const MonthScope &scope) {
    QVariantList params{scope.office, scope.month};
    const QString where = PostedLines() + QStringLiteral(" AND l.EigCode = ? AND (l.Getudo = ? OR (%1))")
                                              .arg(productLines(c, scope, QStringLiteral("l."), params));
    return {where, params, PostedSign()};
}

void ThiZero(db::Database &db, int month, int office) {
    zeroMonth(db, QStringLiteral("ThiD"), LedgerColumns::ProductMoves() + LedgerColumns::ProductTotals(), month, office);
}

void CompleteMonthRows(const PostingContext &c, const LedgerSide &side) {
    c.say(side.sales ? QStringLiteral("売上台帳チェック") : QStringLiteral("仕入台帳チェック"));
    OpenPartnerKeys(c, side, KeySet::incomplete(side));
}

namespace {

// The product ledger's month; its lines gathered already when `gathered`.
void productMonth(const PostingContext &c, const MonthScope &scope, bool gathered) {
    ThiZero(c.db, scope.month, scope.office);
    if (!gathered) {
        const LineSelection lines = LineSelection::productMonth(c, scope);
        GatherLines(c, LedgerSide::ofSales(), lines);
        GatherLines(c, LedgerSide::ofPurchases(), lines);
    }
    PostProductLedger(c, &scope);
}

// A partner ledger's month; its lines gathered already when `gathered`.
void partnerMonth(const PostingContext &c, const LedgerSide &side, const MonthScope &scope, bool gathered) {
    CompleteMonthRows(c, side);
    zeroMonth(c.db, side.monthTable, PartnerAmounts, scope.month, scope.office,
              ofClosingDay(side, side.partnerField, scope.closingDay));
    if (!gathered) GatherLines(c, side, LineSelection::partnerMonth(side, scope), LineRead::WholeTable);
    // The month starts from nothing: its invoice tax is that of the
    // posted lines.
    PostPartnerLedger(c, side, RebuildStates(), &scope);
}

// Where a side's partner ledger lines wait while the product ledger works
// on the side's scratch table.
QString partnerCopy(const LedgerSide &side) { return side.lines + QStringLiteral("OfCode"); }

// One side's lines of the month for both ledgers, read in one pass over
// the line table: those of the month code (the partner ledger's) kept
// aside, those dated within the month (the product ledger's) left in the
// side's scratch table.
void gatherForBoth(const PostingContext &c, const LedgerSide &side, const MonthScope &scope) {
    GatherLines(c, side, LineSelection::bothMonths(c, scope), LineRead::WholeTable);
    Scratch::Drop(c.db, {partnerCopy(side)});
    c.db.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2 WHERE Getudo = ?").arg(partnerCopy(side), side.lines),
                 {scope.month});
    QVariantList kept;
    const QString product = productLines(c, scope, QString(), kept);
    c.db.execute(QStringLiteral("DELETE FROM %1 WHERE CASE WHEN %2 THEN 0 ELSE 1 END = 1").arg(side.lines, product), kept);
}

// The side's scratch table holding the partner ledger's lines again.
void takePartnerLines(const PostingContext &c, const LedgerSide &side) {
    c.db.execute(QStringLiteral("DELETE FROM %1").arg(side.lines));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(side.lines, partnerCopy(side)));
    Scratch::Drop(c.db, {partnerCopy(side)});
}

}  // namespace

void RebuildProductMonth(const PostingContext &c, const MonthScope &scope) {
    InPostingTransaction(c.db, [&] { productMonth(c, scope, false); });
}

void RebuildPartnerMonth(const PostingContext &c, const LedgerSide &side, const MonthScope &scope) {
    InPostingTransaction(c.db, [&] { partnerMonth(c, side, scope, false); });
}

void RebuildByClosingDay(const PostingContext &c, const LedgerSide &side, int getudo, int closingDay, int office) {
    const int from = getudo == c.fiscalStartMonth ? getudo : getudo == 1 ? 12 : std::min(getudo - 1, 12);
    RebuildPartnerMonth(c, side, {getudo, office, closingDay, from});
}

QList<int> LedgerOffices(db::Database &db) {
    QList<int> offices;
    db.forEachRow(QStringLiteral("SELECT EigCode FROM ThiD UNION SELECT EigCode FROM TtoD UNION SELECT EigCode FROM TsiD "
                                 "UNION SELECT EigCode FROM Dud UNION SELECT EigCode FROM Dsd "
                                 "UNION SELECT EigCode FROM Dny UNION SELECT EigCode FROM Dsh"),
                  {}, [&](const db::Recordset &r) { offices << int(r.integer(QStringLiteral("EigCode"))); });
    return offices;
}

namespace {

// One month code of the office: "ALL" rebuilds the three ledgers of a
// calendar month in one transaction, each side's lines read once for its
// product and partner ledger; month code 13 has partner ledgers alone.
void rebuildMonth(const PostingContext &c, const MonthScope &scope, RebuildKind kind) {
    const bool partnersOnly = scope.month == 13;
    if (kind == RebuildKind::All) {
        InPostingTransaction(c.db, [&] {
            if (!partnersOnly) {
                for (const LedgerSide *side : {&LedgerSide::ofSales(), &LedgerSide::ofPurchases()})
                    gatherForBoth(c, *side, scope);
                productMonth(c, scope, true);
            }
            for (const LedgerSide *side : {&LedgerSide::ofSales(), &LedgerSide::ofPurchases()}) {
                if (!partnersOnly) takePartnerLines(c, *side);
                partnerMonth(c, *side, scope, !partnersOnly);
            }
        });
    }
    if (kind == RebuildKind::Products && !partnersOnly) RebuildProductMonth(c, scope);
    if (kind == RebuildKind::Customers) RebuildPartnerMonth(c, LedgerSide::ofSales(), scope);
    if (kind == RebuildKind::Suppliers) RebuildPartnerMonth(c, LedgerSide::ofPurchases(), scope);
}

}  // namespace

void RebuildMonths(const PostingContext &c, int first, int last, RebuildKind kind, int office) {
    c.say(QStringLiteral("商品台帳の調整中です．"));
    for (int m = first;; m = m % 12 + 1) {
        rebuildMonth(c, {m, office}, kind);
        // The slips after the year's last closing (month code 13) follow
        // its last month.
        if (m == c.fiscalEndMonth) rebuildMonth(c, {13, office}, kind);
        if (m == last) break;
    }
    c.say(QStringLiteral("終了しました．"));
}

}  // namespace zv::ledgers
