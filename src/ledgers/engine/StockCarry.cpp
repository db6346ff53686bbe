#include "ledgers/engine/StockCarry.h"

#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/StockMoves.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace zv::ledgers::StockCarry {

namespace {

// Where Carried keeps the carry's rows and segments.
const QString CarriedRows = QStringLiteral("lrCarryRows");
const QString CarriedSegments = QStringLiteral("lrCarrySegments");

// The names of the kept items ("expression AS name").
QStringList keptNames(const QStringList &keep) {
    QStringList names;
    for (const QString &item : keep) names << item.section(QStringLiteral(" AS "), -1);
    return names;
}

}  // namespace

QString Carried(const PostingContext &c, const Source &s) {
    // The source's rows in each key's order, with the running sum of their
    // moves (C) and the number of months that stand up to them (Seg): a
    // month whose closing stock stands (the carry's first, and a counted
    // later month) starts a segment that its later months add their moves
    // to.
    const QString stands = QStringLiteral("(%1 = %2 OR %3)").arg(s.fi, s.f0, s.counted);
    const QString names = keptNames(s.keep).join(QStringLiteral(", "));
    dropScratch(c.db, {CarriedRows, CarriedSegments});
    c.db.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2, K, Fi, F0, Stands, Stock, SUM(Moved) OVER w AS C, "
                                "SUM(Stands) OVER w AS Seg FROM (SELECT %3, %4 AS K, %5 AS Fi, %6 AS F0, "
                                "CASE WHEN %7 THEN 1 ELSE 0 END AS Stands, %8 AS Stock, %9 AS Moved %10) m "
                                "WINDOW w AS (PARTITION BY K ORDER BY Fi ROWS UNBOUNDED PRECEDING)")
                     .arg(CarriedRows, names, s.keep.join(QStringLiteral(", ")), s.key, s.fi, s.f0, stands, s.stock,
                          s.moved)
                     .arg(s.from));
    // Each segment's base: its standing month's stock less the moves up to
    // it, so that a month of the segment closes on the base and the moves
    // up to the month.
    createScratch(c.db, CarriedSegments, QStringLiteral("K BIGINT, Seg BIGINT, Base NUMERIC, PRIMARY KEY (K, Seg)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT K, Seg, Stock - C FROM %2 WHERE Stands = 1")
                     .arg(CarriedSegments, CarriedRows));
    // A later standing month's book stock is the month before's closing
    // stock (the segment before's base and the moves before it) plus its
    // own moves: its difference the two segments' bases apart.
    return QStringLiteral("SELECT %1, p.Fi, p.F0, s.Base + p.C AS Qty, s.Base + p.C - CASE WHEN p.Stands = 1 AND p.Fi > p.F0 "
                          "THEN s.Base - b.Base ELSE 0 END AS Book FROM %2 p JOIN %3 s ON s.K = p.K AND s.Seg = p.Seg "
                          "LEFT JOIN %3 b ON b.K = p.K AND b.Seg = p.Seg - 1")
        .arg(QStringLiteral("p.") + names.split(QStringLiteral(", ")).join(QStringLiteral(", p.")), CarriedRows,
             CarriedSegments);
}

void CarryStock(const PostingContext &c, const QString &keys, const QString &where) {
    const QString fi = c.fiscalIndex(QStringLiteral("d.Getudo"));
    const Source source{QStringLiteral("FROM %1 k JOIN ThiD d ON %2 WHERE %3 AND d.Getudo BETWEEN 1 AND 12 AND %4 >= k.F0")
                            .arg(keys, sql::sizeKeyJoin(QStringLiteral("d"), QStringLiteral("k")), where, fi),
                        QStringLiteral("k.K"),
                        fi,
                        QStringLiteral("k.F0"),
                        QStringLiteral("COALESCE(d.TSuu, 0)"),
                        QStringLiteral("COALESCE(d.SSuu, 0) - COALESCE(d.USuu, 0)"),
                        QStringLiteral("COALESCE(d.KSuu, 0) <> 0"),
                        {QStringLiteral("d.HinCode AS HinCode"), QStringLiteral("d.SizCode AS SizCode"),
                         QStringLiteral("d.EigCode AS EigCode"), QStringLiteral("d.Getudo AS Getudo")}};
    createScratch(c.db, QStringLiteral("lrStock"),
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, Getudo BIGINT, Qty NUMERIC, Kept NUMERIC"));
    c.db.execute(QStringLiteral("INSERT INTO lrStock SELECT HinCode, SizCode, EigCode, Getudo, Qty, Qty - Book FROM (%1) b "
                                "WHERE Fi > F0")
                     .arg(Carried(c, source)));
    // Only the months whose stock figures change are written.
    c.db.execute(QStringLiteral("UPDATE ThiD SET TSuu = s.Qty, ZSuu = s.Qty - s.Kept, KSuu = s.Kept FROM lrStock s "
                                "WHERE %1 AND ThiD.Getudo = s.Getudo AND (ThiD.TSuu IS NULL OR ThiD.TSuu <> s.Qty "
                                "OR ThiD.ZSuu IS NULL OR ThiD.ZSuu <> s.Qty - s.Kept OR ThiD.KSuu IS NULL "
                                "OR ThiD.KSuu <> s.Kept)")
                     .arg(sql::sizeKeyJoin(QStringLiteral("ThiD"), QStringLiteral("s"))));
    dropScratch(c.db, {QStringLiteral("lrStock"), CarriedRows, CarriedSegments});
}

// Only the carry's first month stands, so each later month's stock is the
// first month's stock plus the moves and count differences up to it, and
// its book stock that less its own difference. The carry makes the
// rebuilt month's own stock follow its rebuilt moves, so one rebuild of a
// range puts every month of it right; the year's first month keeps its
// stored stock (its opening stock came from the year before). Sizes
// without lines in the month are carried over the month rows they have (a
// size first met by a count has none before the count's month), none are
// added. The office's month rows are read in one pass; only the rows whose
// stock figures change are written.
void CarryRebuiltStock(const PostingContext &c, const MonthScope &scope) {
    const QString fi = c.fiscalIndex(QStringLiteral("d.Getudo"));
    const QString rebuilt = c.fiscalIndex(QString::number(scope.month));
    const QString f0 = QStringLiteral("(CASE WHEN %1 = 0 THEN 0 ELSE %1 - 1 END)").arg(rebuilt);
    // Each month row found again by its row where the engine has one to
    // find it by, else by its key; the scratch rows carry no more.
    QVariantList params{scope.office};
    QString located = QStringLiteral("d.rowid AS R");
    QString match = QStringLiteral("ThiD.rowid = s.R");
    if (c.db.engineKind() != db::EngineKind::File) {
        located = QStringLiteral("d.HinCode, d.SizCode, d.Getudo");
        match = QStringLiteral("ThiD.HinCode = s.HinCode AND ThiD.SizCode = s.SizCode AND ThiD.EigCode = ? "
                               "AND ThiD.Getudo = s.Getudo");
        params << scope.office;
    }
    // The month's count difference, and that difference as the carry keeps
    // it (the stock less its book stock).
    const QString kept = QStringLiteral("COALESCE(ThiD.KSuu, 0)");
    const QString diff = QStringLiteral("(s.Qty - (s.Qty - %1))").arg(kept);
    c.db.execute(
        QStringLiteral(
            "UPDATE ThiD SET TSuu = s.Qty, ZSuu = s.Qty - %6, KSuu = %6 FROM ("
            "SELECT %4, %1 AS Fi, "
            "SUM(CASE WHEN %1 = %3 THEN COALESCE(d.TSuu, 0) ELSE COALESCE(d.SSuu, 0) - COALESCE(d.USuu, 0) + "
            "COALESCE(d.KSuu, 0) END) OVER (PARTITION BY d.HinCode, d.SizCode ORDER BY %1 ROWS UNBOUNDED PRECEDING) "
            "AS Qty FROM ThiD d%5 WHERE d.EigCode = ? AND d.Getudo BETWEEN 1 AND 12 AND %1 >= %3) s "
            "WHERE %2 AND s.Fi > %3 AND (ThiD.TSuu IS NULL OR ThiD.TSuu <> s.Qty OR ThiD.ZSuu IS NULL "
            "OR ThiD.ZSuu <> s.Qty - %6 OR ThiD.KSuu IS NULL OR ThiD.KSuu <> %6)")
            .arg(fi, match, f0, located, c.db.phrase(db::SqlPhrase::WholeTableScan), diff),
        params);
}

void RestateCountedBooks(const PostingContext &c, const QString &where, const QVariantList &params) {
    // Only sizes a count has reached (their head holds its day) are looked
    // at, their heads read first, so a run does not read every month row
    // of the ledger.
    const QString book = QStringLiteral("COALESCE(p.TSuu, 0) + COALESCE(d.SSuu, 0) - COALESCE(d.USuu, 0)");
    c.db.execute(QStringLiteral("UPDATE ThiD SET ZSuu = s.Book, KSuu = COALESCE(ThiD.TSuu, 0) - s.Book FROM ("
                                "WITH t AS MATERIALIZED (SELECT HinCode, SizCode, EigCode FROM Thi "
                                "WHERE COALESCE(ETuki, 0) <> 0) "
                                "SELECT d.HinCode, d.SizCode, d.EigCode, d.Getudo, %1 AS Book FROM t "
                                "JOIN ThiD d ON %2 JOIN ThiD p ON %3 AND p.Getudo = CASE WHEN d.Getudo = 1 THEN 12 "
                                "ELSE d.Getudo - 1 END WHERE d.Getudo BETWEEN 1 AND 12 "
                                "AND COALESCE(d.KSuu, 0) <> 0 AND %4 > 0 AND %5 AND COALESCE(d.ZSuu, 0) <> %1) s "
                                "WHERE %6 AND ThiD.Getudo = s.Getudo")
                     .arg(book, sql::sizeKeyJoin(QStringLiteral("d"), QStringLiteral("t")),
                          sql::sizeKeyJoin(QStringLiteral("p"), QStringLiteral("d")),
                          c.fiscalIndex(QStringLiteral("d.Getudo")), where,
                          sql::sizeKeyJoin(QStringLiteral("ThiD"), QStringLiteral("s"))),
                 params);
}

void HeadStock(const PostingContext &c, const QString &heads, const QVariantList &params) {
    c.db.execute(QStringLiteral("UPDATE Thi SET Zan = m.TSuu FROM ThiD m WHERE %1 AND m.Getudo = ? AND %2 "
                                "AND m.TSuu IS NOT NULL AND (Thi.Zan IS NULL OR Thi.Zan <> m.TSuu)")
                     .arg(sql::sizeKeyJoin(QStringLiteral("m"), QStringLiteral("Thi")), heads),
                 QVariantList{c.fiscalEndMonth} + params);
}

void ForEachAfterRun(const PostingContext &c, int office, int month, const std::function<void(const AfterRun &)> &size) {
    if (month < 1 || month > 12) return;
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    const QDate first(month >= c.fiscalStartMonth ? start.year() : start.year() + 1, month, 1);
    const QString moves = QStringLiteral("lrAfterMoves");
    const QString keys = QStringLiteral("lrAfterKeys");
    // The waiting lines' moves per size and calendar month, and the sizes
    // with their carry's first month.
    QVariantList params;
    const QString waiting =
        StockMoves::Select(c, StockMoves::Lines::Waiting, office, {}, first.addMonths(1).addDays(-1), params);
    const QString calendarMonth = QStringLiteral("CAST(substr(Hizuke, 6, 2) AS INTEGER)");
    createScratch(c.db, moves,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, M BIGINT, Moved NUMERIC, PRIMARY KEY (HinCode, SizCode, M)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, %2, SUM(Bought - Sold) FROM (%3) s "
                                "GROUP BY HinCode, SizCode, %2")
                     .arg(moves, calendarMonth, waiting),
                 params);
    createScratch(c.db, keys,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, F0 BIGINT, K INTEGER PRIMARY KEY"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, CAST(? AS BIGINT), MIN(%2), "
                                "ROW_NUMBER() OVER () FROM %3 GROUP BY HinCode, SizCode")
                     .arg(keys, c.fiscalIndex(QStringLiteral("M")), moves),
                 {office});
    // Every month row from the first the run moves to the month, a missing
    // one as the run adds it (no figures), moved as the run moves it.
    const QString fi = c.fiscalIndex(QStringLiteral("m.M"));
    const QString place = c.fiscalIndex(QString::number(month));
    const QString moved = QStringLiteral("COALESCE(w.Moved, 0)");
    const Source source{
        QStringLiteral("FROM %1 k CROSS JOIN %2 m LEFT JOIN ThiD d ON %3 AND d.Getudo = m.M LEFT JOIN %4 w "
                       "ON w.HinCode = k.HinCode AND w.SizCode = k.SizCode AND w.M = m.M WHERE %5 >= k.F0 AND %5 <= %6")
            .arg(keys, sql::monthCodes(1, 12), sql::sizeKeyJoin(QStringLiteral("d"), QStringLiteral("k")), moves, fi, place),
        QStringLiteral("k.K"),
        fi,
        QStringLiteral("k.F0"),
        QStringLiteral("COALESCE(d.TSuu, 0) + %1").arg(moved),
        QStringLiteral("COALESCE(d.SSuu, 0) - COALESCE(d.USuu, 0) + %1").arg(moved),
        QStringLiteral("COALESCE(d.KSuu, 0) <> 0"),
        {QStringLiteral("k.HinCode AS HinCode"), QStringLiteral("k.SizCode AS SizCode"),
         QStringLiteral("COALESCE(d.TSuu, 0) AS Stored")}};
    // A month before the carry's first keeps its stored stock.
    QHash<QString, AfterRun> sizes;
    c.db.forEachRow(QStringLiteral("SELECT HinCode, SizCode, Fi, Qty, Stored FROM (%1) r WHERE Fi >= %2 - 1").arg(Carried(c, source), place),
                    {}, [&](const db::Recordset &r) {
                        const QString hin = r.text(QStringLiteral("HinCode"));
                        const QString siz = r.text(QStringLiteral("SizCode"));
                        AfterRun &a = sizes[hin + QLatin1Char('\t') + siz];
                        a.hinCode = hin;
                        a.sizCode = siz;
                        const Currency qty = r.currency(QStringLiteral("Qty"));
                        const Currency stored = r.currency(QStringLiteral("Stored"));
                        if (r.integer(QStringLiteral("Fi")) == (month - c.fiscalStartMonth + 12) % 12) {
                            a.stored = stored;
                            a.closing = qty;
                        } else {
                            a.hasBefore = true;
                            a.storedBefore = stored;
                            a.before = qty;
                        }
                    });
    dropScratch(c.db, {moves, keys, CarriedRows, CarriedSegments});
    for (const AfterRun &a : std::as_const(sizes)) size(a);
}

}  // namespace zv::ledgers::StockCarry
