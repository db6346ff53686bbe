#include "ledgers/engine/StockMoves.h"

#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/PostingLines.h"
#include "ledgers/engine/ScratchTables.h"
#include "ledgers/engine/SetComponents.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zv::ledgers::StockMoves {

Query Select(const PostingContext &c, Lines lines, int office, const QDate &from, const QDate &to, FoundBy found) {
    // The lines on l of the state asked and of the office. Posted lines are
    // found by the office's days, or by the sizes given; waiting ones, a
    // day's slips as a rule, through the waiting lines' index.
    const bool posted = lines == Lines::Posted;
    const bool bySize = posted && found == FoundBy::CountedSizes;
    const QString sizes = ScratchTables::CountedSizes;
    QVariantList params;
    QString where = posted ? PostedLines() : MarkedLines(WaitingMark) + QStringLiteral(" AND ") + MonthCodedLines();
    where += posted && !bySize ? QStringLiteral(" AND l.EigCode = ?") : QStringLiteral(" AND +l.EigCode = ?");
    // Dated within the fiscal period, as the posting takes them, and from
    // `from` to `to`: bounded once, by the narrower of the two.
    QString days = QStringLiteral(" AND l.Hizuke >= ? AND l.Hizuke <= ?");
    QVariantList bound{office, c.periodStart, c.periodEnd};
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    const QDate end = QDate::fromString(c.periodEnd, Qt::ISODate);
    if (from.isValid() && start.isValid() && from > start) bound[1] = db::dateParam(from);
    if (to.isValid() && end.isValid() && to < end) {
        days = QStringLiteral(" AND l.Hizuke >= ? AND l.Hizuke < ?");
        bound[2] = db::dateParam(to.addDays(1));
    }
    where += days;
    const QString sign = posted ? PostedSign() : QStringLiteral("1");
    const QString quantity = QStringLiteral("(%1) * COALESCE(l.Suu, 0)").arg(sign);
    const QString own = QStringLiteral("SELECT COALESCE(l.HinCode, '') AS HinCode, COALESCE(l.SizCode, '') AS SizCode, "
                                       "l.Hizuke, %1 AS Bought, %2 AS Sold FROM %3 l WHERE %4");
    // The lines of a table, or of the sizes given: a size's own lines, and
    // the lines of the sets with one of the sizes as a component.
    QString ownLines = QStringLiteral("%1"), ownWhere = where, setLines = QStringLiteral("%1"), setWhere = where;
    if (bySize) {
        ownLines = sizes + QStringLiteral(" s CROSS JOIN %1");
        ownWhere += QStringLiteral(" AND l.HinCode = s.HinCode AND l.SizCode = s.SizCode");
        setLines = QStringLiteral("(%1) ss CROSS JOIN %2").arg(SetComponents::SetsWithComponentIn(sizes));
        setWhere += QStringLiteral(" AND l.HinCode = ss.HinCode AND l.SizCode = ss.SizCode");
    }
    // Each side's lines under their own size, and those of a set the
    // product ledger splits as its components.
    struct SideLines {
        QString table;
        SetComponents::Side side;
    };
    QStringList moves;
    for (const auto &[table, side] : {SideLines{QStringLiteral("Dsd"), SetComponents::Side::Purchases},
                                      SideLines{QStringLiteral("Dud"), SetComponents::Side::Sales}}) {
        const bool bought = side == SetComponents::Side::Purchases;
        const QString zero = QStringLiteral("0");
        const bool split = SetComponents::SplitsLines(SetComponents::Reading::ProductLedger, side);
        moves << own.arg(bought ? quantity : zero, bought ? zero : quantity, ownLines.arg(table),
                         split ? ownWhere + QStringLiteral(" AND %1 = 0").arg(SetComponents::IsSetRow(QStringLiteral("l")))
                               : ownWhere);
        params << bound;
        if (!split) continue;
        moves << QStringLiteral("SELECT HinCode, SizCode, Hizuke, %1, %2 FROM (%3) k")
                     .arg(bought ? QStringLiteral("Suu") : zero, bought ? zero : QStringLiteral("Suu"),
                          SetComponents::ComponentRows(setLines.arg(table), setWhere, {QStringLiteral("Hizuke")}, quantity));
        params << bound;
    }
    return {QStringLiteral("SELECT HinCode, SizCode, substr(Hizuke, 1, 10) AS Hizuke, SUM(Bought) AS Bought, "
                           "SUM(Sold) AS Sold FROM (%1) u GROUP BY HinCode, SizCode, substr(Hizuke, 1, 10)")
                .arg(moves.join(QStringLiteral(" UNION ALL "))),
            params};
}

void ForEach(const PostingContext &c, Lines lines, int office, const QDate &from, const QDate &to,
             const std::function<void(const DayMove &)> &move) {
    const Query moves = Select(c, lines, office, from, to);
    // The fields by their places in Select's rows.
    c.db.forEachRow(moves.sql, moves.params, [&](const db::Recordset &r) {
        move({r.valueAt(0).toString(), r.valueAt(1).toString(), db::toDate(r.valueAt(2)), Currency::fromVariant(r.valueAt(3)),
              Currency::fromVariant(r.valueAt(4))});
    });
}

}  // namespace zv::ledgers::StockMoves
