/*
 * Works out how the tax of whole months changes for partners taxed on the month's sum, and adds
 * the differences to the scratch table lrPartRaw. RunStates gives SQL factors saying how a line
 * counts before and after the run; AddInvoiceTaxChanges sums the same stored lines with both and
 * taxes each sum. The scratch table named by side.lines must be filled, and lrPartRaw must exist,
 * before the call.
 */
#include "ledgers/posting/InvoiceTax.h"

#include "foundation/Tax.h"
#include "ledgers/posting/LedgerSide.h"
#include "ledgers/posting/PostingContext.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::ledgers {

// Each factor is multiplied by UGaku. A positive Dno with ThiFlag 0 counts in both states, one
// with the mark only after. A negative Dno with the mark counts -1 before and 0 after: a UGaku of
// -500 puts +500 into the old sum and nothing into the new.
LineStates RunStates(int mark) {
    return {QStringLiteral("(CASE WHEN l.Dno > 0 AND l.ThiFlag = 0 THEN 1 "
                           "WHEN l.Dno < 0 AND l.ThiFlag = %1 THEN -1 ELSE 0 END)")
                .arg(mark),
            QStringLiteral("(CASE WHEN l.Dno > 0 AND (l.ThiFlag = 0 OR l.ThiFlag = %1) THEN 1 ELSE 0 END)").arg(mark)};
}

void AddInvoiceTaxChanges(const PostingContext &c, const LedgerSide &side, const LineStates &states) {
    createScratch(c.db, QStringLiteral("lrInvGroups"),
                  QStringLiteral("P INTEGER, N INTEGER, E INTEGER, G INTEGER"));
    // Collects only the groups this run touches. DISTINCT is needed: a group listed twice would
    // join its lines twice and double the sums.
    c.db.execute(QStringLiteral("INSERT INTO temp.lrInvGroups SELECT DISTINCT l.HeadPartner, l.NouCode, l.EigCode, "
                                "l.Getudo FROM temp.%1 l JOIN %2 p ON p.Code = l.HeadPartner "
                                "WHERE l.HasHead = 1 AND l.Settle = 0 AND l.ZeiFlag = 1 AND p.Zeituuchi = 1")
                     .arg(side.lines, side.partnerTable));

    // The qualifying sums of each month, before and after, on each side
    // of the change day.
    const QString early = QStringLiteral("l.Hizuke <= ?");
    // The change day itself belongs to the early side.
    const QString late = QStringLiteral("l.Hizuke > ?");
    const QString sum = QStringLiteral("SUM(CASE WHEN %1 THEN %2 * COALESCE(l.UGaku, 0) ELSE 0 END)");
    const QString sql =
        QStringLiteral("SELECT g.P, g.N, g.E, g.G, p.HsuType, p.Hsu, %1 AS OldEarly, %2 AS OldLate, "
                       "%3 AS NewEarly, %4 AS NewLate "
                       // From the groups through the partner's slips to their lines.
                       "FROM temp.lrInvGroups g CROSS JOIN %5 p CROSS JOIN %6 h CROSS JOIN %9 l "
                       "WHERE p.Code = g.P AND h.%7 = g.P AND h.EigCode = g.E AND %8 = g.N AND h.Kubun = 0 "
                       "AND l.Dno = h.Dno AND l.EigCode = h.EigCode AND l.Getudo = g.G AND l.ZeiFlag = 1 "
                       "GROUP BY g.P, g.N, g.E, g.G, p.HsuType, p.Hsu")
            .arg(sum.arg(early, states.before), sum.arg(late, states.before), sum.arg(early, states.after),
                 sum.arg(late, states.after), side.partnerTable, side.headerTable, side.partnerField,
                 side.headerPlace(), side.lineTable);
    const QString day = c.taxChangeText();
    QVector<QVariantList> rows;
    // The day is bound four times, once for the placeholder in each sum.
    c.db.forEachRow(sql, {day, day, day, day}, [&](const db::Recordset &r) {
        const int unit = int(r.integer(QStringLiteral("HsuType")));
        const int mode = int(r.integer(QStringLiteral("Hsu")));
        // Each side of the change day is taxed on its own. Whole sums are taxed, not the changed
        // amount, because rounding does not add up: at 10 percent rounded down, 15 and 15 give 1 +
        // 1, but 30 gives 3.
        auto taxOf = [&](const char *earlyField, const char *lateField) {
            return tax::ZeiGaku(false, r.currency(QString::fromLatin1(earlyField)), unit, mode) +
                   tax::ZeiGaku(true, r.currency(QString::fromLatin1(lateField)), unit, mode);
        };
        const Currency change = taxOf("NewEarly", "NewLate") - taxOf("OldEarly", "OldLate");
        if (change.isZero()) return;
        // Collected first and inserted after the loop, so nothing is written while the query is
        // being read.
        rows << QVariantList{r.value(QStringLiteral("P")), r.value(QStringLiteral("N")), r.value(QStringLiteral("E")),
                             r.value(QStringLiteral("G")), change.toVariant()};
    });
    insertRows(c.db, QStringLiteral("temp.lrPartRaw"),
               {QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("G"),
                QStringLiteral("Zeigaku")},
               rows);
    dropScratch(c.db, {QStringLiteral("lrInvGroups")});
}

}  // namespace zv::ledgers
