#include "ledgers/engine/StockCarry.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/CountedMonths.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/ScratchTables.h"
#include "ledgers/engine/StockMoves.h"
#include "ledgers/engine/StockRoll.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace zv::ledgers::StockCarry {

namespace {

// An item a carry passes through from its source's rows.
struct Kept {
    QString expression;
    QString name;
    QString type;  // its column's
};

// Where the carry reads its month rows from.
struct Source {
    QString from;      // "FROM ... WHERE ...": a key's month rows 1 to 12 from its carry's first month on
    QString key;       // the key's partition (a number of its own)
    QString fi;        // the month's fiscal index (0 to 11)
    QString f0;        // the fiscal index of the month the key's carry starts from
    QString stock;     // the month's closing stock where it stands
    QString moved;     // what it adds to the stock: its purchases less its sales
    QString counted;   // SQL true for a counted month, which stands
    QList<Kept> keep;  // items passed through
};

// Where carried keeps the carry's segments, and where a carry keeps the
// stock it writes.
const QString CarriedSegments = QStringLiteral("lrCarrySegments");
const QString CarriedStock = QStringLiteral("lrStock");


// Where carried keeps the carry's rows: a table for each set of items
// passed through, each carry's of its own shape made once.
QString carriedRows(const Source &s) { return QStringLiteral("lrCarryRows%1").arg(s.keep.size()); }

sql::Figure figure(const QString &row, const char *column) { return sql::Column(row, QString::fromLatin1(column)); }

// A month row's purchases less its sales.
QString moveOf(const QString &row) { return StockRoll::Move(figure(row, "SSuu"), figure(row, "USuu")).text; }

// A SELECT of the source's rows carried: the kept items, Fi, F0, Qty (the
// closing stock) and Book (the book stock), every row from F0 on. It reads
// scratch tables it fills first; they go with the posting transaction or
// with the caller's own dropping of its scratch tables.
QString carried(const PostingContext &c, const Source &s) {
    // The source's rows in each key's order, with the running sum of their
    // moves (C) and the number of months that stand up to them (Seg): a
    // month whose closing stock stands (the carry's first, and a counted
    // later month) starts a segment that its later months add their moves
    // to.
    const QString stands = QStringLiteral("(%1 = %2 OR %3)").arg(s.fi, s.f0, s.counted);
    QStringList names, items, columns;
    for (const Kept &k : s.keep) {
        names << k.name;
        items << k.expression + QStringLiteral(" AS ") + k.name;
        columns << k.name + u' ' + k.type;
    }
    const QString rows = carriedRows(s);
    Scratch::Create(c.db, rows,
                    columns.join(QStringLiteral(", ")) +
                        QStringLiteral(", K BIGINT, Fi BIGINT, F0 BIGINT, Stands BIGINT, Stock NUMERIC, C NUMERIC, Seg BIGINT"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT %2, K, Fi, F0, Stands, Stock, SUM(Moved) OVER w AS C, "
                                "SUM(Stands) OVER w AS Seg FROM (SELECT %3, %4 AS K, %5 AS Fi, %6 AS F0, "
                                "CASE WHEN %7 THEN 1 ELSE 0 END AS Stands, %8 AS Stock, %9 AS Moved %10) m "
                                "WINDOW w AS (PARTITION BY K ORDER BY Fi ROWS UNBOUNDED PRECEDING)")
                     .arg(rows, names.join(QStringLiteral(", ")), items.join(QStringLiteral(", ")), s.key, s.fi, s.f0,
                          stands, s.stock, s.moved)
                     .arg(s.from));
    // Each segment's base: its standing month's stock less the moves up to
    // it, so that a month of the segment closes on the base and the moves
    // up to the month.
    Scratch::Create(c.db, CarriedSegments, QStringLiteral("K BIGINT, Seg BIGINT, Base NUMERIC, PRIMARY KEY (K, Seg)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT K, Seg, Stock - C FROM %2 WHERE Stands = 1")
                     .arg(CarriedSegments, rows));
    // A later standing month's book stock is the month before's closing
    // stock (the segment before's base and the moves before it) plus its
    // own moves: its difference the two segments' bases apart.
    return QStringLiteral("SELECT %1, p.Fi, p.F0, s.Base + p.C AS Qty, s.Base + p.C - CASE WHEN p.Stands = 1 AND p.Fi > p.F0 "
                          "THEN s.Base - b.Base ELSE 0 END AS Book FROM %2 p JOIN %3 s ON s.K = p.K AND s.Seg = p.Seg "
                          "LEFT JOIN %3 b ON b.K = p.K AND b.Seg = p.Seg - 1")
        .arg(QStringLiteral("p.") + names.join(QStringLiteral(", p.")), rows, CarriedSegments);
}

// The month rows the source carries, kept with their key, month (Getudo)
// and `kept` (SQL on the carried row b: the difference the month keeps),
// written where their stock figures change: the closing stock, the book
// stock (the closing stock less the difference) and the difference.
void writeCarried(const PostingContext &c, const Source &source, const QString &kept) {
    Scratch::Create(c.db, CarriedStock,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, Getudo BIGINT, Qty NUMERIC, Kept NUMERIC"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, EigCode, Getudo, Qty, %2 FROM (%3) b WHERE Fi > F0")
                     .arg(CarriedStock, kept, carried(c, source)));
    const QString book = StockRoll::BookOf(sql::Figure{QStringLiteral("s.Qty")}, sql::Figure{QStringLiteral("s.Kept")}).text;
    c.db.execute(QStringLiteral("UPDATE ThiD SET TSuu = s.Qty, ZSuu = %1, KSuu = s.Kept FROM %2 s "
                                "WHERE %3 AND ThiD.Getudo = s.Getudo AND (ThiD.TSuu IS NULL OR ThiD.TSuu <> s.Qty "
                                "OR ThiD.ZSuu IS NULL OR ThiD.ZSuu <> %1 OR ThiD.KSuu IS NULL OR ThiD.KSuu <> s.Kept)")
                     .arg(book, CarriedStock, sql::SizeKeyJoin(QStringLiteral("ThiD"), QStringLiteral("s"))));
    Scratch::Release(c.db, {CarriedStock, carriedRows(source), CarriedSegments});
}

// The items every carry of stored month rows d keeps.
const QList<Kept> RowKeys{{QStringLiteral("d.HinCode"), QStringLiteral("HinCode"), QStringLiteral("TEXT")},
                          {QStringLiteral("d.SizCode"), QStringLiteral("SizCode"), QStringLiteral("TEXT")},
                          {QStringLiteral("d.EigCode"), QStringLiteral("EigCode"), QStringLiteral("BIGINT")},
                          {QStringLiteral("d.Getudo"), QStringLiteral("Getudo"), QStringLiteral("BIGINT")}};

// The month rows 1 to 12 (d) of the keys `keys` (aliased k) that `where`
// keeps, from each key's carry's first month on, with their counts (t)
// and what `joins` adds.
QString keyMonths(const QString &keys, const QString &where, const QString &fi, const QString &joins = {}) {
    return QStringLiteral("FROM %1 k JOIN ThiD d ON %2%3%4 WHERE %5 AND d.Getudo BETWEEN 1 AND 12 AND %6 >= k.F0")
        .arg(keys, sql::SizeKeyJoin(QStringLiteral("d"), QStringLiteral("k")),
             CountedMonths::Join(QStringLiteral("t"), QStringLiteral("d")), joins, where, fi);
}

}  // namespace

void CarryStock(const PostingContext &c, CarriedKeys carriedKeys) {
    const bool run = carriedKeys == CarriedKeys::RunPosted;
    const QString keys = run ? ScratchTables::ProductKeys : ScratchTables::CountedSizes;
    const QString where = run ? QStringLiteral("k.Fresh = 0") : QStringLiteral("k.KeepsStock = 1");
    const QString fi = c.fiscalIndex(QStringLiteral("d.Getudo"));
    const Source source{keyMonths(keys, where, fi),
                        QStringLiteral("k.K"),
                        fi,
                        QStringLiteral("k.F0"),
                        figure(QStringLiteral("d"), "TSuu").text,
                        moveOf(QStringLiteral("d")),
                        QStringLiteral("(t.HinCode IS NOT NULL OR COALESCE(d.KSuu, 0) <> 0)"),
                        RowKeys};
    // Only the months whose stock figures change are written.
    writeCarried(c, source, StockRoll::Difference(sql::Figure{QStringLiteral("b.Qty")}, sql::Figure{QStringLiteral("b.Book")}).text);
}

void CarryRebuiltStock(const PostingContext &c, const MonthScope &scope) {
    const QString inside = ScratchTables::InsideCounts;
    // Every size of the office, carried from the month before the rebuilt
    // one (the year's first month when it is the one rebuilt).
    const QString keys = QStringLiteral("lrRebuiltKeys");
    const QString rebuilt = c.fiscalIndex(QString::number(scope.month));
    Scratch::Create(c.db, keys, QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, F0 BIGINT, K INTEGER PRIMARY KEY"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, CAST(? AS BIGINT), (CASE WHEN %2 = 0 THEN 0 ELSE %2 - 1 "
                                "END), ROW_NUMBER() OVER () FROM (SELECT DISTINCT HinCode, SizCode FROM ThiD "
                                "WHERE EigCode = ? AND Getudo BETWEEN 1 AND 12) s")
                     .arg(keys, rebuilt),
                 {scope.office, scope.office});
    // The rebuilt month, where counted, closes on its count moved by its
    // posted lines after the day counted; a month with a difference and no
    // count of its own keeps the difference (Legacy), the others stand
    // where counted.
    const QString fi = c.fiscalIndex(QStringLiteral("d.Getudo"));
    const QString counted = QStringLiteral("t.HinCode IS NOT NULL");
    const sql::Figure countedClosing = StockRoll::CountedClosing(
        figure(QStringLiteral("t"), "Tanaorosi"), sql::Figure{moveOf(QStringLiteral("d"))}, figure(QStringLiteral("i"), "Moved"));
    const QString legacy = QStringLiteral("CASE WHEN %1 THEN NULL ELSE COALESCE(d.KSuu, 0) END").arg(counted);
    const Source source{
        keyMonths(keys, QStringLiteral("1 = 1"), fi,
                  QStringLiteral(" LEFT JOIN %1 i ON %2 AND i.Mon = d.Getudo")
                      .arg(inside, sql::SizeKeyJoin(QStringLiteral("i"), QStringLiteral("d")))),
        QStringLiteral("k.K"),
        fi,
        QStringLiteral("k.F0"),
        QStringLiteral("CASE WHEN %1 AND d.Getudo = %2 THEN %3 ELSE %4 END")
            .arg(counted)
            .arg(scope.month)
            .arg(countedClosing.text, figure(QStringLiteral("d"), "TSuu").text),
        QStringLiteral("%1 + COALESCE(%2, 0)").arg(moveOf(QStringLiteral("d")), legacy),
        counted,
        RowKeys + QList<Kept>{{legacy, QStringLiteral("Legacy"), QStringLiteral("NUMERIC")}}};
    writeCarried(c, source,
                 QStringLiteral("COALESCE(b.Legacy, %1)")
                     .arg(StockRoll::Difference(sql::Figure{QStringLiteral("b.Qty")}, sql::Figure{QStringLiteral("b.Book")}).text));
    Scratch::Release(c.db, {keys});
}

QString HeadsOf(CarriedHeads heads) {
    switch (heads) {
    case CarriedHeads::Office:
        return QStringLiteral("Thi.EigCode = ?");
    case CarriedHeads::RunPosted:
        return QStringLiteral("(Thi.HinCode, Thi.EigCode) IN (SELECT HinCode, EigCode FROM %1) "
                              "AND (Thi.HinCode, Thi.SizCode, Thi.EigCode) NOT IN "
                              "(SELECT HinCode, SizCode, EigCode FROM %1 WHERE Fresh = 1)")
            .arg(ScratchTables::ProductKeys);
    case CarriedHeads::CountedKeepingStock:
        return QStringLiteral("(Thi.HinCode, Thi.SizCode, Thi.EigCode) IN "
                              "(SELECT HinCode, SizCode, EigCode FROM %1 WHERE KeepsStock = 1)")
            .arg(ScratchTables::CountedSizes);
    }
    return {};
}

void HeadStock(const PostingContext &c, CarriedHeads heads, int office) {
    QVariantList params{c.fiscalEndMonth};
    if (heads == CarriedHeads::Office) params << office;
    c.db.execute(QStringLiteral("UPDATE Thi SET Zan = m.TSuu FROM ThiD m WHERE %1 AND m.Getudo = ? AND %2 "
                                "AND m.TSuu IS NOT NULL AND (Thi.Zan IS NULL OR Thi.Zan <> m.TSuu)")
                     .arg(sql::SizeKeyJoin(QStringLiteral("m"), QStringLiteral("Thi")), HeadsOf(heads)),
                 params);
}

void ForEachAfterRun(const PostingContext &c, int office, int month, const std::function<void(const AfterRun &)> &size) {
    if (month < 1 || month > 12) return;
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    const QDate first(month >= c.fiscalStartMonth ? start.year() : start.year() + 1, month, 1);
    const QString moves = QStringLiteral("lrAfterMoves");
    const QString keys = QStringLiteral("lrAfterKeys");
    // The waiting lines' moves per size and calendar month, those inside a
    // count of the month apart, and the sizes with their carry's first
    // month.
    const StockMoves::Query waitingMoves =
        StockMoves::Select(c, StockMoves::Lines::Waiting, office, {}, first.addMonths(1).addDays(-1));
    const QString waiting = waitingMoves.sql;
    const QString calendarMonth = QStringLiteral("CAST(substr(w.Hizuke, 6, 2) AS INTEGER)");
    const QString move = StockRoll::Move(sql::Figure{QStringLiteral("w.Bought")}, sql::Figure{QStringLiteral("w.Sold")}).text;
    Scratch::Create(c.db, moves,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, M BIGINT, Moved NUMERIC, Inside NUMERIC, "
                                 "PRIMARY KEY (HinCode, SizCode, M)"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT w.HinCode, w.SizCode, %2, SUM(%3), SUM(CASE WHEN w.Hizuke <= t.Hizuke "
                                "THEN %3 ELSE 0 END) FROM (%4) w LEFT JOIN %5 t ON t.HinCode = w.HinCode AND "
                                "t.SizCode = w.SizCode AND t.EigCode = ? AND t.Getudo = %2 GROUP BY w.HinCode, w.SizCode, %2")
                     .arg(moves, calendarMonth, move, waiting, CountedMonths::Table),
                 waitingMoves.params + QVariantList{office});
    Scratch::Create(c.db, keys,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, F0 BIGINT, K INTEGER PRIMARY KEY"));
    c.db.execute(QStringLiteral("INSERT INTO %1 SELECT HinCode, SizCode, CAST(? AS BIGINT), MIN(%2), "
                                "ROW_NUMBER() OVER () FROM %3 GROUP BY HinCode, SizCode")
                     .arg(keys, c.fiscalIndex(QStringLiteral("M")), moves),
                 {office});
    // Every month row from the first the run moves to the month, a missing
    // one as the run adds it (no figures), moved as the run moves it: a
    // counted month's closing stock by the moves after the day counted.
    const QString fi = c.fiscalIndex(QStringLiteral("m.M"));
    const QString place = c.fiscalIndex(QString::number(month));
    const QString counted = QStringLiteral("(t.HinCode IS NOT NULL OR COALESCE(d.KSuu, 0) <> 0)");
    const sql::Figure moved = figure(QStringLiteral("w"), "Moved");
    const Source source{
        QStringLiteral("FROM %1 k CROSS JOIN %2 m LEFT JOIN ThiD d ON %3 AND d.Getudo = m.M%4 LEFT JOIN %5 w "
                       "ON w.HinCode = k.HinCode AND w.SizCode = k.SizCode AND w.M = m.M WHERE %6 >= k.F0 AND %6 <= %7")
            .arg(keys, sql::MonthCodes(1, 12), sql::SizeKeyJoin(QStringLiteral("d"), QStringLiteral("k")),
                 CountedMonths::Join(QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("m.M")), moves, fi, place),
        QStringLiteral("k.K"),
        fi,
        QStringLiteral("k.F0"),
        StockRoll::CountedClosing(figure(QStringLiteral("d"), "TSuu"), moved, figure(QStringLiteral("w"), "Inside")).text,
        (sql::Figure{moveOf(QStringLiteral("d"))} + moved).text,
        counted,
        {{QStringLiteral("k.HinCode"), QStringLiteral("HinCode"), QStringLiteral("TEXT")},
         {QStringLiteral("k.SizCode"), QStringLiteral("SizCode"), QStringLiteral("TEXT")}}};
    // A month before the carry's first keeps its stored stock.
    QHash<QString, AfterRun> sizes;
    c.db.forEachRow(QStringLiteral("SELECT HinCode, SizCode, Fi, Qty FROM (%1) r WHERE Fi >= %2 - 1")
                        .arg(carried(c, source), place),
                    {}, [&](const db::Recordset &r) {
                        const QString hin = r.text(QStringLiteral("HinCode"));
                        const QString siz = r.text(QStringLiteral("SizCode"));
                        AfterRun &a = sizes[hin + QLatin1Char('\t') + siz];
                        a.hinCode = hin;
                        a.sizCode = siz;
                        const Currency qty = r.currency(QStringLiteral("Qty"));
                        if (r.integer(QStringLiteral("Fi")) == (month - c.fiscalStartMonth + 12) % 12) {
                            a.closing = qty;
                        } else {
                            a.hasBefore = true;
                            a.before = qty;
                        }
                    });
    Scratch::Release(c.db, {moves, keys, carriedRows(source), CarriedSegments});
    for (const AfterRun &a : std::as_const(sizes)) size(a);
}

}  // namespace zv::ledgers::StockCarry
