#include "ledgers/engine/InvoiceTax.h"

#include "foundation/ScratchRows.h"
#include "foundation/Tax.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace zv::ledgers {

namespace {

// SQL true for a tax-added line of a slip on account.
QString taxedAtInvoiceRate(const InvoiceTaxColumns &line) {
    return QStringLiteral("%1 = 0 AND %2 = 1").arg(line.settle, line.zeiFlag);
}

}  // namespace

QString InvoiceTaxedAmount(const InvoiceTaxColumns &line) {
    return QStringLiteral("CASE WHEN %1 THEN COALESCE(%2, 0) ELSE 0 END").arg(taxedAtInvoiceRate(line), line.amount);
}

QString InvoiceStoredTax(const InvoiceTaxColumns &line) {
    return QStringLiteral("CASE WHEN %1 = 2 OR (%2 = 1 AND %1 IN (1, 4)) THEN COALESCE(%3, 0) ELSE 0 END")
        .arg(line.zeiFlag, line.settle, line.tax);
}

QString LineStoredTax(const InvoiceTaxColumns &line) {
    return QStringLiteral("CASE WHEN %1 IN (1, 2, 4) THEN COALESCE(%2, 0) ELSE 0 END").arg(line.zeiFlag, line.tax);
}

Currency InvoiceTaxOf(const CompanyValues &company, const InvoiceTaxSums &sums, int unit, int mode) {
    return tax::ZeiGaku(company, false, sums.taxedBefore, unit, mode) + tax::ZeiGaku(company, true, sums.taxedAfter, unit, mode) +
           sums.stored;
}

QString InvoiceTaxedLine() {
    return taxedAtInvoiceRate({QStringLiteral("l.ZeiFlag"), QStringLiteral("l.Settle"), {}, {}});
}

LineStates RunStates(int mark, bool everyLineGathered) {
    LineStates states;
    states.before = QStringLiteral("(CASE WHEN l.Dno > 0 AND l.ThiFlag = 0 THEN 1 "
                                   "WHEN l.Dno < 0 AND l.ThiFlag = %1 THEN -1 ELSE 0 END)")
                        .arg(mark);
    states.after =
        QStringLiteral("(CASE WHEN l.Dno > 0 AND (l.ThiFlag = 0 OR l.ThiFlag = %1) THEN 1 ELSE 0 END)").arg(mark);
    // Every gathered line carries the run's mark.
    if (everyLineGathered) {
        states.gatheredBefore = QStringLiteral("(CASE WHEN l.Dno < 0 THEN -1 ELSE 0 END)");
        states.gatheredAfter = QStringLiteral("(CASE WHEN l.Dno > 0 THEN 1 ELSE 0 END)");
    }
    return states;
}

void AddInvoiceTaxChanges(const PostingContext &c, const LedgerSide &side, const LineStates &states) {
    // The months to tax again, and the partners and offices they belong to.
    QSet<QString> months;
    const auto monthKey = [](const db::Recordset &r) {
        return QStringLiteral("%1/%2/%3/%4").arg(r.integer(QStringLiteral("P"))).arg(r.integer(QStringLiteral("N")))
            .arg(r.integer(QStringLiteral("E"))).arg(r.integer(QStringLiteral("G")));
    };
    c.db.forEachRow(QStringLiteral("SELECT r.P, r.N, r.E, r.G FROM lrPartRaw r JOIN %1 p ON p.Code = r.P "
                                   "WHERE r.Invoiced = 1 AND p.Zeituuchi = 1")
                        .arg(side.partnerTable),
                    {}, [&](const db::Recordset &r) { months.insert(monthKey(r)); });
    if (months.isEmpty()) return;
    // The same months without the delivery place: the lines are found by
    // partner and month code.
    createScratch(c.db, QStringLiteral("lrInvMonths"), QStringLiteral("P BIGINT, E BIGINT, G BIGINT, PRIMARY KEY (P, E, G)"));
    QVector<QVariantList> partnerMonths;
    QSet<QString> seen;
    for (const QString &m : std::as_const(months)) {
        const QStringList k = m.split('/');
        if (!seen.contains(k[0] + '/' + k[2] + '/' + k[3])) {
            seen.insert(k[0] + '/' + k[2] + '/' + k[3]);
            partnerMonths << QVariantList{k[0].toLongLong(), k[2].toInt(), k[3].toInt()};
        }
    }
    Scratch::InsertRows(c.db, QStringLiteral("lrInvMonths"), {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("G")},
                        partnerMonths);

    // The qualifying sums of each month, before and after, on each side
    // of the change day.
    const QString early = QStringLiteral("l.Hizuke <= ?");
    const QString late = QStringLiteral("l.Hizuke > ?");
    const QString sum = QStringLiteral("SUM(CASE WHEN %1 THEN %2 * COALESCE(l.UGaku, 0) ELSE 0 END)");
    const bool gathered = !states.gatheredBefore.isEmpty();
    const QString sql =
        gathered
            // Every stored line is gathered: one pass over the gathered
            // copy, each line looking its month up among those to tax.
            ? QStringLiteral("SELECT g.P, l.NouCode AS N, g.E, g.G, p.HsuType, p.Hsu, %1 AS OldEarly, %2 AS OldLate, "
                             "%3 AS NewEarly, %4 AS NewLate "
                             "FROM %5 l CROSS JOIN lrInvMonths g CROSS JOIN %6 p "
                             "WHERE g.P = l.LinePartner AND g.E = l.EigCode AND g.G = l.Getudo AND p.Code = g.P "
                             "AND %8 AND l.HasHead = 1 AND l.HeadPartner = g.P "
                             "GROUP BY g.P, g.E, g.G, p.HsuType, p.Hsu%7")
                  .arg(sum.arg(early, states.gatheredBefore), sum.arg(late, states.gatheredBefore),
                       sum.arg(early, states.gatheredAfter), sum.arg(late, states.gatheredAfter), side.lines,
                       side.partnerTable, side.sales ? QStringLiteral(", l.NouCode") : QString(), InvoiceTaxedLine())
            :
        // Each month's lines through the partner-and-month index of the
        // lines (a line carries its slip's partner), only those of slips
        // on account with that partner in their header counted.
        QStringLiteral("SELECT g.P, %8 AS N, g.E, g.G, p.HsuType, p.Hsu, %1 AS OldEarly, %2 AS OldLate, "
                       "%3 AS NewEarly, %4 AS NewLate "
                       "FROM lrInvMonths g CROSS JOIN %5 p CROSS JOIN %9 l CROSS JOIN %6 h "
                       "WHERE p.Code = g.P AND l.%7 = g.P AND l.Getudo = g.G AND l.EigCode = g.E "
                       "AND h.Dno = l.Dno AND h.EigCode = l.EigCode AND h.%7 = g.P AND %11 "
                       "GROUP BY g.P, g.E, g.G, p.HsuType, p.Hsu%10")
            .arg(sum.arg(early, states.before), sum.arg(late, states.before), sum.arg(early, states.after),
                 sum.arg(late, states.after), side.partnerTable, side.headerTable, side.partnerField,
                 side.headerPlace(), side.lineTable)
            .arg(side.sales ? QStringLiteral(", ") + side.headerPlace() : QString(),
                 taxedAtInvoiceRate({QStringLiteral("l.ZeiFlag"), QStringLiteral("h.Kubun"), {}, {}}));
    const QString day = c.taxChangeText();
    QVector<QVariantList> rows;
    c.db.forEachRow(sql, {day, day, day, day}, [&](const db::Recordset &r) {
        if (!months.contains(monthKey(r))) return;
        const int unit = int(r.integer(QStringLiteral("HsuType")));
        const int mode = int(r.integer(QStringLiteral("Hsu")));
        auto taxOf = [&](const char *earlyField, const char *lateField) {
            return InvoiceTaxOf(c.company,
                                {r.currency(QString::fromLatin1(earlyField)), r.currency(QString::fromLatin1(lateField)), {}},
                                unit, mode);
        };
        const Currency change = taxOf("NewEarly", "NewLate") - taxOf("OldEarly", "OldLate");
        if (change.isZero()) return;
        rows << QVariantList{r.value(QStringLiteral("P")), r.value(QStringLiteral("N")), r.value(QStringLiteral("E")),
                             r.value(QStringLiteral("G")), change.toVariant()};
    });
    Scratch::InsertRows(c.db, QStringLiteral("lrPartRaw"),
               {QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("G"),
                QStringLiteral("Zeigaku")},
               rows);
    dropScratch(c.db, {QStringLiteral("lrInvMonths")});
}

}  // namespace zv::ledgers
