#include "ledgers/engine/StockCount.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/CountedMonths.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/ScratchTables.h"
#include "ledgers/engine/SetComponents.h"
#include "ledgers/engine/StockCarry.h"
#include "ledgers/engine/StockMoves.h"
#include "ledgers/engine/StockRoll.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace zv::ledgers {

namespace {

// The counted sizes: their count, whether they keep stock, the closing
// stock their month row takes and the stock at the end of the day
// counted, and as the carry's keys the office (EigCode), the counted
// month's fiscal index (F0) and a number (K); and their moves. Both are
// looked up by size.
constexpr QLatin1StringView CountedSizes = ScratchTables::CountedSizes;
// What was counted, as given: HinCode, SizCode, Counted.
constexpr QLatin1StringView Counts{"lrCounts"};
const QString CountedMoves = QStringLiteral("lrCountMoves");

// The sizes counted: a set's count as its components', a size's counts
// added up; a counted set's own key counted as none, where the count takes
// the stock kept under a set as its components' (a set bought and on the
// shelf, whenever its purchase is entered).
void countSizes(const PostingContext &c, const StockCountPosting &count) {
    using SetComponents::Reading;
    const QString counts = Counts;
    const QString plain = QStringLiteral("SELECT l.HinCode, l.SizCode, l.Counted FROM %1 l WHERE %2 = 0")
                              .arg(counts, SetComponents::IsSetRow(QStringLiteral("l")));
    const QString components = QStringLiteral("SELECT HinCode, SizCode, Suu FROM (%1) k")
                                   .arg(SetComponents::ComponentRows(counts, QStringLiteral("1 = 1"), {},
                                                                     QStringLiteral("l.Counted")));
    QString sets;
    if (SetComponents::SplitsStock(Reading::StockCount))
        sets = QStringLiteral(" UNION ALL SELECT l.HinCode, l.SizCode, 0 FROM %1 l WHERE %2 = 1")
                   .arg(counts, SetComponents::IsSetRow(QStringLiteral("l")));
    Scratch::Create(c.db, CountedSizes,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, F0 BIGINT, K INTEGER PRIMARY KEY, "
                                 "Counted NUMERIC, KeepsStock BIGINT, Closing NUMERIC, AtDayEnd NUMERIC, "
                                 "UNIQUE (HinCode, SizCode)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 (HinCode, SizCode, EigCode, F0, K, Counted, KeepsStock) "
                                "SELECT HinCode, SizCode, CAST(? AS BIGINT), %2, ROW_NUMBER() OVER (), Counted, "
                                "CASE WHEN EXISTS (SELECT 1 FROM Hin h WHERE h.Code = u.HinCode "
                                "AND COALESCE(h.ZaiFlag, 0) <> 2) THEN 1 ELSE 0 END FROM ("
                                "SELECT HinCode, SizCode, SUM(COALESCE(Counted, 0)) AS Counted FROM (%3 UNION ALL %4%5) a "
                                "GROUP BY HinCode, SizCode) u")
                     .arg(CountedSizes, c.fiscalIndex(QString::number(count.month)), plain, components, sets),
                 {count.office});
}

// The last day of the count's month within the fiscal period.
QDate countedMonthEnd(const PostingContext &c, int month) {
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    const int year = month >= c.fiscalStartMonth ? start.year() : start.year() + 1;
    return QDate(year, month, 1).addMonths(1).addDays(-1);
}

// Each counted size's moves as the ledger counts them after the count day
// to the end of its month: all of them (After), posted and waiting, and
// those still waiting for the run (Waiting), which it adds. The count
// with all of them, rounded, is the month's closing stock once every line
// is posted; less them, the stock at the end of the day counted; less the
// waiting ones, the closing stock the month row holds now.
void countMoves(const PostingContext &c, const StockCountPosting &count) {
    using StockMoves::Lines;
    const QDate from = count.countDate.addDays(1);
    const QDate to = countedMonthEnd(c, count.month);
    const StockMoves::Query posted =
        StockMoves::Select(c, Lines::Posted, count.office, from, to, StockMoves::FoundBy::CountedSizes);
    const StockMoves::Query waitingMoves = StockMoves::Select(c, Lines::Waiting, count.office, from, to);
    const QVariantList params = posted.params + waitingMoves.params;
    const QString move = StockRoll::Move(sql::Figure{QStringLiteral("Bought")}, sql::Figure{QStringLiteral("Sold")}).text;
    const QString moves = QStringLiteral("SELECT HinCode, SizCode, %3 AS After, 0 AS Waiting FROM (%1) p "
                                         "UNION ALL SELECT HinCode, SizCode, %3, %3 FROM (%2) w")
                              .arg(posted.sql, waitingMoves.sql, move);
    Scratch::Create(c.db, CountedMoves,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, After NUMERIC, Waiting NUMERIC, PRIMARY KEY (HinCode, SizCode)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, SUM(After), SUM(Waiting) FROM (%2) u "
                                "WHERE EXISTS (SELECT 1 FROM %3 s WHERE s.HinCode = u.HinCode AND s.SizCode = u.SizCode) "
                                "GROUP BY HinCode, SizCode")
                     .arg(CountedMoves, moves, CountedSizes),
                 params);
    const QString moved = QStringLiteral("COALESCE((SELECT m.%1 FROM %2 m WHERE m.HinCode = %3.HinCode AND "
                                         "m.SizCode = %3.SizCode), 0)");
    const QString after = moved.arg(QStringLiteral("After"), CountedMoves, CountedSizes);
    const QString waiting = moved.arg(QStringLiteral("Waiting"), CountedMoves, CountedSizes);
    c.db.execute(QStringLiteral("UPDATE %1 SET AtDayEnd = %2 - %3").arg(CountedSizes, sql::WholeHalfEven(QStringLiteral("Counted + ") + after), after));
    c.db.execute(QStringLiteral("UPDATE %1 SET Closing = AtDayEnd + %2 - %3").arg(CountedSizes, after, waiting));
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
                          sql::MonthCodes(1, 12), fi, sql::SizeKeyJoin(QStringLiteral("t"), QStringLiteral("s"))),
                 {month});
}

// The counted month: its figures without Nulls and, for a size that
// keeps stock, the closing stock the posted lines give it, its book stock
// as it stands and the difference of the two. The month rows are found by
// the ledger's key from the counted sizes (the key list), not the sizes
// from every month row.
void writeCountedMonth(const PostingContext &c, int month) {
    const QString stock = QStringLiteral("CASE WHEN s.KeepsStock = 1 THEN %1 ELSE ThiD.%2 END");
    const QString difference =
        StockRoll::Difference(sql::Figure{QStringLiteral("s.Closing")}, sql::Column(QStringLiteral("ThiD"), QStringLiteral("ZSuu")))
            .text;
    c.db.execute(QStringLiteral("UPDATE ThiD SET %1, ZSuu = COALESCE(ThiD.ZSuu, 0), TSuu = %2, KSuu = %3 FROM %4 s "
                                "WHERE %5 AND ThiD.Getudo = ? AND (ThiD.HinCode, ThiD.SizCode, ThiD.EigCode) IN "
                                "(SELECT HinCode, SizCode, EigCode FROM %4)")
                     .arg(LedgerColumns::Each(LedgerColumns::ProductMoves() + LedgerColumns::ProductTotals(),
                                              QStringLiteral("%1 = COALESCE(ThiD.%1, 0)")),
                          stock.arg(QStringLiteral("s.Closing"), QStringLiteral("TSuu")),
                          stock.arg(difference, QStringLiteral("KSuu")), CountedSizes,
                          sql::SizeKeyJoin(QStringLiteral("ThiD"), QStringLiteral("s"))),
                 {month});
}

// Each counted size that keeps stock keeps its count with its month: the
// day and the stock at its end, an earlier count of the month replaced.
void keepCounts(const PostingContext &c, const StockCountPosting &count) {
    c.db.execute(QStringLiteral("INSERT INTO %1 (HinCode, SizCode, EigCode, Getudo, Hizuke, Tanaorosi) "
                                "SELECT HinCode, SizCode, EigCode, ?, ?, AtDayEnd FROM %2 WHERE KeepsStock = 1 "
                                "ON CONFLICT (HinCode, SizCode, EigCode, Getudo) DO UPDATE SET Hizuke = excluded.Hizuke, "
                                "Tanaorosi = excluded.Tanaorosi")
                     .arg(CountedMonths::Table, CountedSizes),
                 {count.month, db::dateParam(count.countDate)});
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
            .arg(values.join(','), CountedSizes, sql::SizeKeyJoin(QStringLiteral("t"), QStringLiteral("s"))),
        {qlonglong(c.nendo)});
    const QString shelf = QStringLiteral("COALESCE((SELECT x.%1 FROM SizX x WHERE x.HinCode = Thi.HinCode "
                                         "AND x.Code = Thi.SizCode AND x.EigCode = Thi.EigCode), 0)");
    c.db.execute(QStringLiteral("UPDATE Thi SET Tn1Code = %1, Tn2Code = %2, ETuki = ?, Ehi = ? FROM %3 s WHERE %4")
                     .arg(shelf.arg(QStringLiteral("Tn1Code")), shelf.arg(QStringLiteral("Tn2Code")), CountedSizes,
                          sql::SizeKeyJoin(QStringLiteral("Thi"), QStringLiteral("s"))),
                 {countDate.month(), countDate.day()});
}

int rowsOf(const PostingContext &c, const QString &sql) { return int(c.db.scalar(sql).toLongLong()); }

}  // namespace

void PostStockCount(const PostingContext &c, const StockCountPosting &count) {
    if (count.month < 1 || count.month > 12)
        throw std::invalid_argument("a stock count's month outside 1 to 12: " + std::to_string(count.month));
    Scratch::Create(c.db, Counts, QStringLiteral("HinCode TEXT, SizCode TEXT, Counted NUMERIC"));
    Scratch::RowWriter counts(c.db, Counts, {QStringLiteral("HinCode"), QStringLiteral("SizCode"), QStringLiteral("Counted")});
    for (const CountedSize &s : count.counts) counts.add({s.size.hinCode, s.size.sizCode, s.counted.toVariant()});
    counts.flush();
    const int counted =
        rowsOf(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT HinCode, SizCode FROM %1 l) d").arg(Counts));
    if (counted == 0) {
        Scratch::Release(c.db, {Counts});
        return;
    }
    countSizes(c, count);
    c.say(QStringLiteral("分解作業： %1 / %1").arg(counted));
    const int sizes = rowsOf(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(CountedSizes));
    c.say(QStringLiteral("転記作業： %1 / %1").arg(sizes));
    countMoves(c, count);
    addMonthRows(c, count.month);
    writeCountedMonth(c, count.month);
    keepCounts(c, count);
    StockCarry::CarryStock(c, StockCarry::CarriedKeys::CountedKeepingStock);
    writeHeads(c, count.countDate);
    StockCarry::HeadStock(c, StockCarry::CarriedHeads::CountedKeepingStock);
    Scratch::Release(c.db, {Counts, CountedSizes, CountedMoves});
}

}  // namespace zv::ledgers
