#include "ledgers/engine/StockCount.h"

#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/SetComponents.h"
#include "ledgers/engine/StockCarry.h"
#include "ledgers/engine/StockMoves.h"
#include "platform/db/Database.h"

#include <QVector>
#include <stdexcept>

namespace zv::ledgers {

namespace {

// The counted sizes: their count, whether they keep stock, the closing
// stock their month row takes, and as the carry's keys the office
// (EigCode), the counted month's fiscal index (F0) and a number (K); their
// moves; and what the next run adds to the closing stock of the month
// before the counted one. All are looked up by size.
const QString CountedSizes = QStringLiteral("lrCountSizes");
const QString CountedMoves = QStringLiteral("lrCountMoves");
const QString EarlierMoves = QStringLiteral("lrCountEarlier");

// The sizes counted: a set's count as its components', a size's counts
// added up.
void countSizes(const PostingContext &c, const StockCountPosting &count) {
    const QString counts = QLatin1Char('(') + count.counts + QLatin1Char(')');
    const QString plain = QStringLiteral("SELECT l.HinCode, l.SizCode, l.Counted FROM %1 l WHERE %2 = 0")
                              .arg(counts, SetComponents::IsSetRow(QStringLiteral("l")));
    const QString components = QStringLiteral("SELECT HinCode, SizCode, Suu FROM (%1) k")
                                   .arg(SetComponents::ComponentRows(counts, QStringLiteral("1 = 1"), {},
                                                                     QStringLiteral("l.Counted")));
    createScratch(c.db, CountedSizes,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, F0 BIGINT, K INTEGER PRIMARY KEY, "
                                 "Counted NUMERIC, KeepsStock BIGINT, Closing NUMERIC, UNIQUE (HinCode, SizCode)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 (HinCode, SizCode, EigCode, F0, K, Counted, KeepsStock) "
                                "SELECT HinCode, SizCode, CAST(? AS BIGINT), %2, ROW_NUMBER() OVER (), Counted, "
                                "CASE WHEN EXISTS (SELECT 1 FROM Hin h WHERE h.Code = u.HinCode "
                                "AND COALESCE(h.ZaiFlag, 0) <> 2) THEN 1 ELSE 0 END FROM ("
                                "SELECT HinCode, SizCode, SUM(COALESCE(Counted, 0)) AS Counted FROM (%3 UNION ALL %4) a "
                                "GROUP BY HinCode, SizCode) u")
                     .arg(CountedSizes, c.fiscalIndex(QString::number(count.month)), plain, components),
                 QVariantList{count.office} + count.params + count.params);
}

// The first and last day of the count's month within the fiscal period.
std::pair<QDate, QDate> countedMonthDays(const PostingContext &c, int month) {
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    const int year = month >= c.fiscalStartMonth ? start.year() : start.year() + 1;
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// Each counted size's moves as the ledger counts them: those after the
// count day to the end of its month (After), posted and waiting, and
// those of the month's waiting lines, which the run adds (Waiting).
void countMoves(const PostingContext &c, const StockCountPosting &count) {
    using StockMoves::Lines;
    const QDate from = count.countDate.addDays(1);
    const QDate to(count.countDate.year(), count.countDate.month(), count.countDate.daysInMonth());
    const auto [first, last] = countedMonthDays(c, count.month);
    QVariantList params;
    const QString after = QStringLiteral("SELECT HinCode, SizCode, Bought - Sold AS After, 0 AS Waiting FROM (%1) p "
                                         "UNION ALL SELECT HinCode, SizCode, Bought - Sold, 0 FROM (%2) w")
                              .arg(StockMoves::Select(c, Lines::Posted, count.office, from, to, params, CountedSizes),
                                   StockMoves::Select(c, Lines::Waiting, count.office, from, to, params));
    const QString waiting = QStringLiteral("SELECT HinCode, SizCode, 0, Bought - Sold FROM (%1) m")
                                .arg(StockMoves::Select(c, Lines::Waiting, count.office, first, last, params));
    createScratch(c.db, CountedMoves,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, After NUMERIC, Waiting NUMERIC, PRIMARY KEY (HinCode, SizCode)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, SUM(After), SUM(Waiting) FROM (%2 UNION ALL %3) u "
                                "WHERE EXISTS (SELECT 1 FROM %4 s WHERE s.HinCode = u.HinCode AND s.SizCode = u.SizCode) "
                                "GROUP BY HinCode, SizCode")
                     .arg(CountedMoves, after, waiting, CountedSizes),
                 params);
    c.db.execute(QStringLiteral("UPDATE %1 SET Closing = %2 - COALESCE((SELECT m.Waiting FROM %3 m WHERE "
                                "m.HinCode = %1.HinCode AND m.SizCode = %1.SizCode), 0)")
                     .arg(CountedSizes,
                          sql::wholeHalfEven(QStringLiteral("Counted + COALESCE((SELECT m.After FROM %1 m WHERE "
                                                            "m.HinCode = %2.HinCode AND m.SizCode = %2.SizCode), 0)")
                                                 .arg(CountedMoves, CountedSizes)),
                          CountedMoves));
}

// What the next run adds to the closing stock of the month before the
// counted one (the lines of earlier months still waiting for it, as the
// carry takes them to that month), for each size it moves: the count
// stands against the book stock as every line dated up to its day gives
// it, posted or waiting.
void earlierMoves(const PostingContext &c, const StockCountPosting &count) {
    QVector<QVariantList> rows;
    StockCarry::ForEachAfterRun(c, count.office, count.month, [&rows](const StockCarry::AfterRun &a) {
        if (a.hasBefore && a.before != a.storedBefore)
            rows.push_back({a.hinCode, a.sizCode, (a.before - a.storedBefore).toVariant()});
    });
    createScratch(c.db, EarlierMoves, QStringLiteral("HinCode TEXT, SizCode TEXT, Moved NUMERIC, PRIMARY KEY (HinCode, SizCode)"));
    c.db.loadRows(EarlierMoves, {QStringLiteral("HinCode"), QStringLiteral("SizCode"), QStringLiteral("Moved")},
                  [&rows](const db::RowPut &put) {
                      for (const QVariantList &row : std::as_const(rows)) put(row);
                  });
}

// The month rows a counted size lacks: its counted month's, and for a size
// that keeps stock every later month's of the year, with no figures.
void addMonthRows(const PostingContext &c, int month) {
    const QStringList columns =
        LedgerColumns::ProductMoves() + LedgerColumns::ProductTotals() + LedgerColumns::ProductStock();
    const QString fi = c.fiscalIndex(QStringLiteral("m.M"));
    c.db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, %1) SELECT s.HinCode, s.SizCode, "
                                "s.EigCode, m.M, %2 FROM %3 s CROSS JOIN %4 m WHERE (m.M = ? OR (s.KeepsStock = 1 "
                                "AND %5 > s.F0)) AND NOT EXISTS (SELECT 1 FROM ThiD t WHERE %6 AND t.Getudo = m.M)")
                     .arg(columns.join(','), QStringList(columns.size(), QStringLiteral("0")).join(','), CountedSizes,
                          sql::monthCodes(1, 12), fi, sql::sizeKeyJoin(QStringLiteral("t"), QStringLiteral("s"))),
                 {month});
}

// The counted month: its figures without Nulls and, for a size that
// keeps stock, the counted closing stock, its book stock as the run
// leaves the month before (less the month's own waiting lines, as the
// closing stock) and the difference of the two. The month rows are found
// by the ledger's key from the counted sizes (the key list), not the
// sizes from every month row.
void writeCountedMonth(const PostingContext &c, int month) {
    const QString stock = QStringLiteral("CASE WHEN s.KeepsStock = 1 THEN %1 ELSE ThiD.%2 END");
    const QString book = QStringLiteral("(COALESCE(ThiD.ZSuu, 0) + COALESCE((SELECT e.Moved FROM %1 e WHERE "
                                        "e.HinCode = s.HinCode AND e.SizCode = s.SizCode), 0))")
                             .arg(EarlierMoves);
    c.db.execute(QStringLiteral("UPDATE ThiD SET %1, ZSuu = %2, TSuu = %3, KSuu = %4 FROM %5 s "
                                "WHERE %6 AND ThiD.Getudo = ? AND (ThiD.HinCode, ThiD.SizCode, ThiD.EigCode) IN "
                                "(SELECT HinCode, SizCode, EigCode FROM %5)")
                     .arg(LedgerColumns::Each(LedgerColumns::ProductMoves() + LedgerColumns::ProductTotals(),
                                              QStringLiteral("%1 = COALESCE(ThiD.%1, 0)")),
                          QStringLiteral("CASE WHEN s.KeepsStock = 1 THEN %1 ELSE COALESCE(ThiD.ZSuu, 0) END").arg(book),
                          stock.arg(QStringLiteral("s.Closing"), QStringLiteral("TSuu")),
                          stock.arg(QStringLiteral("s.Closing - ") + book, QStringLiteral("KSuu")), CountedSizes,
                          sql::sizeKeyJoin(QStringLiteral("ThiD"), QStringLiteral("s"))),
                 {month});
}

// New heads from the masters; every counted size's head takes its
// office's shelves and the day counted (ETuki, Ehi).
void writeHeads(const PostingContext &c, const QDate &countDate) {
    const auto found = [](const QString &value) {
        return QStringLiteral("CASE WHEN h.Code IS NULL THEN NULL ELSE %1 END").arg(value);
    };
    const auto name = [&found](const QString &column) {
        return found(QStringLiteral("COALESCE(NULLIF(%1, ''), ' ')").arg(column));
    };
    const auto code = [&found](const QString &column) { return found(QStringLiteral("COALESCE(%1, 0)").arg(column)); };
    const QStringList values{
        name(QStringLiteral("h.Namae")),    name(QStringLiteral("h.Kata")),     name(QStringLiteral("z.Namae")),
        code(QStringLiteral("bg.Code")),    name(QStringLiteral("bg.Namae")),   code(QStringLiteral("bu.Code")),
        name(QStringLiteral("bu.Namae")),   code(QStringLiteral("da.DaiCode")), name(QStringLiteral("da.Namae")),
        code(QStringLiteral("ch.ChuCode")), name(QStringLiteral("ch.Namae")),   code(QStringLiteral("sh.ShoCode")),
        name(QStringLiteral("sh.Namae")),   code(QStringLiteral("mk.Code")),    name(QStringLiteral("mk.Namae")),
        found(QStringLiteral("0")),         found(QStringLiteral("' '"))};
    c.db.execute(
        QStringLiteral(
            "INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan, HinNamae, Kata, SizNamae, BgrCode, BgrNamae, "
            "BumCode, BumNamae, DaiCode, DaiNamae, ChuCode, ChuNamae, ShoCode, ShoNamae, MakCode, MakNamae, TanCode, "
            "TanNamae) SELECT s.HinCode, s.SizCode, s.EigCode, CAST(? AS BIGINT), 0, %1 FROM %2 s "
            "LEFT JOIN Siz z ON z.HinCode = s.HinCode AND z.Code = s.SizCode "
            "LEFT JOIN Hin h ON h.Code = z.HinCode "
            "LEFT JOIN Bgr bg ON h.BgrCode = bg.Code "
            "LEFT JOIN Bum bu ON h.BgrCode = bu.BgrCode AND h.BumCode = bu.Code "
            "LEFT JOIN Dai da ON h.DaiCode = da.DaiCode "
            "LEFT JOIN Chu ch ON h.ChuCode = ch.ChuCode AND h.DaiCode = ch.DaiCode "
            "LEFT JOIN Sho sh ON h.ShoCode = sh.ShoCode AND h.ChuCode = sh.ChuCode AND h.DaiCode = sh.DaiCode "
            "LEFT JOIN Mak mk ON h.MakCode = mk.Code "
            "WHERE NOT EXISTS (SELECT 1 FROM Thi t WHERE %3)")
            .arg(values.join(','), CountedSizes, sql::sizeKeyJoin(QStringLiteral("t"), QStringLiteral("s"))),
        {qlonglong(c.nendo)});
    const QString shelf = QStringLiteral("COALESCE((SELECT x.%1 FROM SizX x WHERE x.HinCode = Thi.HinCode "
                                         "AND x.Code = Thi.SizCode AND x.EigCode = Thi.EigCode), 0)");
    c.db.execute(QStringLiteral("UPDATE Thi SET Tn1Code = %1, Tn2Code = %2, ETuki = ?, Ehi = ? FROM %3 s WHERE %4")
                     .arg(shelf.arg(QStringLiteral("Tn1Code")), shelf.arg(QStringLiteral("Tn2Code")), CountedSizes,
                          sql::sizeKeyJoin(QStringLiteral("Thi"), QStringLiteral("s"))),
                 {countDate.month(), countDate.day()});
}

int rowsOf(const PostingContext &c, const QString &sql, const QVariantList &params = {}) {
    return int(c.db.scalar(sql, params).toLongLong());
}

}  // namespace

void PostStockCount(const PostingContext &c, const StockCountPosting &count) {
    if (count.month < 1 || count.month > 12)
        throw std::invalid_argument("a stock count's month outside 1 to 12: " + std::to_string(count.month));
    const int counted =
        rowsOf(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT HinCode, SizCode FROM (%1) l) d").arg(count.counts),
               count.params);
    if (counted == 0) return;
    countSizes(c, count);
    c.say(QStringLiteral("分解作業： %1 / %1").arg(counted));
    const int sizes = rowsOf(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(CountedSizes));
    c.say(QStringLiteral("転記作業： %1 / %1").arg(sizes));
    countMoves(c, count);
    earlierMoves(c, count);
    addMonthRows(c, count.month);
    writeCountedMonth(c, count.month);
    StockCarry::CarryStock(c, CountedSizes, QStringLiteral("k.KeepsStock = 1"));
    writeHeads(c, count.countDate);
    StockCarry::HeadStock(c, QStringLiteral("(Thi.HinCode, Thi.SizCode, Thi.EigCode) IN "
                                            "(SELECT HinCode, SizCode, EigCode FROM %1 WHERE KeepsStock = 1)")
                                 .arg(CountedSizes));
    dropScratch(c.db, {CountedSizes, CountedMoves, EarlierMoves});
}

}  // namespace zv::ledgers
