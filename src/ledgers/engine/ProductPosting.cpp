#include "ledgers/engine/ProductPosting.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/CountedMonths.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/ScratchTables.h"
#include "ledgers/engine/SetComponents.h"
#include "ledgers/engine/SetSpread.h"
#include "ledgers/engine/StockCarry.h"
#include "ledgers/engine/StockRoll.h"
#include "platform/db/Database.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <utility>

namespace zv::ledgers {

namespace {

// The component rows of the set lines, shaped as sales lines: a
// component's quantity (no line kind) or its share of the amount.
const QString Raw = QStringLiteral("lrThiRaw");
// The sales lines of set products within the period, copied once from
// the gathered lines for the steps that split them: few beside the lines.
const QString SetLines = QStringLiteral("lrSetLines");
// The moves of the lines inside counts (CountedMonths.h) per key and month.
constexpr QLatin1StringView Inside = ScratchTables::InsideCounts;
const QStringList &Moves = LedgerColumns::ProductMoves();
QString keyJoin(const QString &a, const QString &b) { return sql::SizeKeyJoin(a, b); }

// The month totals lrThi carries: the moves and total of each side whose
// lines the posting gathered (S purchases, U sales). A side without lines
// (the purchases of a year of sales alone) moves nothing: its columns are
// 0 wherever the totals are read, not carried through the scratch tables.
class CarriedTotals {
public:
    explicit CarriedTotals(const PostingContext &c) {
        for (const auto &[prefix, lines] : {std::pair{QStringLiteral("S"), QStringLiteral("lrBuy")},
                                            std::pair{QStringLiteral("U"), QStringLiteral("lrSales")}})
            if (c.db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(lines)).isValid()) prefixes_ << prefix;
        if (prefixes_.isEmpty()) prefixes_ = QStringList{QStringLiteral("S"), QStringLiteral("U")};  // no lines: none to sum
        for (const QString &column : Moves + LedgerColumns::ProductTotals())
            if (side(column)) columns_ << column;
    }
    // Whether the side of the prefix or the column is carried.
    bool side(const QString &prefixOrColumn) const { return prefixes_.contains(prefixOrColumn.left(1)); }
    const QStringList &columns() const { return columns_; }
    // The total `column` of the lrThi row aliased `row` (none: the bare
    // column): 0 for a side not carried.
    QString of(const QString &row, const QString &column) const {
        if (!side(column)) return QStringLiteral("0");
        return row.isEmpty() ? column : row + QLatin1Char('.') + column;
    }

private:
    QStringList prefixes_;
    QStringList columns_;
};

// Set lines: their components' quantities.
void addComponentQuantities(const PostingContext &c) {
    c.db.execute(QStringLiteral("INSERT INTO %1 (HinCode, SizCode, EigCode, Mon, Suu) "
                                "SELECT HinCode, SizCode, EigCode, Mon, SUM(Suu) FROM (%2) k "
                                "GROUP BY HinCode, SizCode, EigCode, Mon")
                     .arg(Raw, SetComponents::ComponentRows(SetLines, QStringLiteral("1 = 1"),
                                                            {QStringLiteral("EigCode"), QStringLiteral("Mon")})));
}

struct Component {
    QString hin;
    QString siz;
    Currency weight;
};

struct SpreadSum {
    QVariantList key;  // HinCode, SizCode, EigCode, Mon, Kubun
    Currency amount;
};

// Set lines: each line's amount spread over the components that have a
// size row, into the sales column of its line kind.
void addSpreadAmounts(const PostingContext &c) {
    QHash<QString, QVector<Component>> sets;
    c.db.forEachRow(
        QStringLiteral("SELECT m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode, s.Uri1, m.Irisu "
                       "FROM (SELECT DISTINCT HinCode, SizCode FROM lrSetLines) p "
                       "JOIN Mas m ON m.HinCode = p.HinCode AND m.SizCode = p.SizCode "
                       "JOIN Siz s ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode "
                       "ORDER BY m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode"),
        {}, [&](const db::Recordset &r) {
            sets[r.text(QStringLiteral("HinCode")) + '\t' + r.text(QStringLiteral("SizCode"))].append(
                {r.text(QStringLiteral("SetHinCode")), r.text(QStringLiteral("SetSizCode")),
                 r.currency(QStringLiteral("Uri1")) * r.currency(QStringLiteral("Irisu"))});
        });
    if (sets.isEmpty()) return;

    QHash<QString, SpreadSum> sums;
    c.db.forEachRow(
        QStringLiteral("SELECT HinCode, SizCode, EigCode, Mon, Kubun, UGaku FROM lrSetLines WHERE Kubun BETWEEN 0 AND 3"),
        {}, [&](const db::Recordset &r) {
            const auto set = sets.constFind(r.text(QStringLiteral("HinCode")) + '\t' + r.text(QStringLiteral("SizCode")));
            if (set == sets.constEnd()) return;  // no component with a size row: quantities only
            QVector<Currency> weights;
            for (const Component &k : *set) weights << k.weight;
            const QVector<Currency> shares = SpreadSetAmount(r.currency(QStringLiteral("UGaku")), weights);
            const int kind = int(r.integer(QStringLiteral("Kubun")));
            const qlonglong office = r.integer(QStringLiteral("EigCode"));
            const qlonglong month = r.integer(QStringLiteral("Mon"));
            for (int i = 0; i < set->size(); ++i) {
                const Component &k = (*set)[i];
                SpreadSum &sum = sums[k.hin + '\t' + k.siz + '\t' + QString::number(office) + '\t' +
                                      QString::number(month) + '\t' + QString::number(kind)];
                if (sum.key.isEmpty()) sum.key = {k.hin, k.siz, office, month, kind};
                sum.amount += shares[i];
            }
        });
    QVector<QVariantList> rows;
    rows.reserve(sums.size());
    for (const SpreadSum &s : std::as_const(sums)) rows << s.key + QVariantList{s.amount.toVariant()};
    Scratch::InsertRows(c.db, Raw,
                        {QStringLiteral("HinCode"), QStringLiteral("SizCode"), QStringLiteral("EigCode"),
                         QStringLiteral("Mon"), QStringLiteral("Kubun"), QStringLiteral("UGaku")},
                        rows);
}

// The sums of one side's lines (`lines`, a SELECT of HinCode, SizCode,
// EigCode, Mon, Kubun, Suu and UGaku) per size, office and month into
// lrThi: the quantity into the side's quantity column (purchases S, sales
// U), each amount into the side's column of its line kind (other kinds
// count nowhere) and its total; the other side's columns 0. Added to the
// rows lrThi holds already when `adding` (a key met again adds its sums).
void addSideSums(const PostingContext &c, const CarriedTotals &carried, const QString &prefix, const QString &lines,
                 bool adding) {
    if (!carried.side(prefix)) return;
    const QStringList &kindColumns = LedgerColumns::KindAmounts();
    QStringList sums{QStringLiteral("COALESCE(SUM(Suu), 0) AS Q")};
    QStringList kinds;
    for (int kind = 0; kind < kindColumns.size(); ++kind) {
        sums << QStringLiteral("COALESCE(SUM(CASE WHEN Kubun = %1 THEN UGaku END), 0) AS K%1").arg(kind);
        kinds << QStringLiteral("K%1").arg(kind);
    }
    const QString total = prefix + QStringLiteral("Total");
    QStringList values, added;
    for (const QString &column : carried.columns()) {
        const bool own = column.startsWith(prefix);
        const int kind = kindColumns.indexOf(column.mid(1));
        values << (!own                              ? QStringLiteral("0")
                   : column == total                 ? kinds.join(QStringLiteral(" + "))
                   : column == prefix + QStringLiteral("Suu") ? QStringLiteral("Q")
                                                               : kinds[kind]);
        if (own) added << QStringLiteral("%1 = lrThi.%1 + excluded.%1").arg(column);
    }
    c.db.execute(QStringLiteral("INSERT INTO lrThi (HinCode, SizCode, EigCode, Mon, %1) SELECT HinCode, SizCode, EigCode, "
                                "Mon, %2 FROM (SELECT HinCode, SizCode, EigCode, Mon, %3 FROM (%4) l "
                                "GROUP BY HinCode, SizCode, EigCode, Mon) s WHERE 1 = 1%5")
                     .arg(carried.columns().join(','), values.join(','), sums.join(','), lines,
                          adding ? QStringLiteral(" ON CONFLICT (HinCode, SizCode, EigCode, Mon) DO UPDATE SET ") +
                                       added.join(',')
                                 : QString()));
}

// One row per size, office and month with the run's totals, and the keys:
// the sales lines grouped straight into their rows (the bulk of a run),
// the set lines' component rows and the purchase lines added to them.
void sumMonths(const PostingContext &c, const CarriedTotals &carried, bool run) {
    // Keyed by size, office and month, and in the file's engine stored in
    // that order: the keys below are grouped, and a fresh key's month rows
    // found, along the key itself, with no sort or index of their own.
    Scratch::Create(c.db, QStringLiteral("lrThi"),
                    QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, Mon BIGINT, %1 NUMERIC, "
                                   "PRIMARY KEY (HinCode, SizCode, EigCode, Mon)")
                        .arg(carried.columns().join(QStringLiteral(" NUMERIC, "))),
                    Scratch::Storage::AlongKey);
    const QString lines = QStringLiteral("SELECT HinCode, SizCode, EigCode, Mon, Kubun, Suu, UGaku FROM %1 "
                                         "WHERE Mon IS NOT NULL%2");
    addSideSums(c, carried, QStringLiteral("U"), lines.arg(QStringLiteral("lrSales"), QStringLiteral(" AND IsSet = 0")), false);
    addSideSums(c, carried, QStringLiteral("U"), lines.arg(Raw, QString()), true);
    addSideSums(c, carried, QStringLiteral("S"), lines.arg(QStringLiteral("lrBuy"), QString()), true);
    // Each key numbered (K), so the stock carry partitions by a number
    // (the file's engine numbers the rows itself); F0 the fiscal index of
    // the month the carry starts from. A run's key holding neither a month
    // row nor its head yet is Fresh (1): its head and rows are written
    // once, whole, with the stock its moves leave: C0 to C11 the stock at
    // the end of each month of the fiscal year in its order (C11 the
    // year's end, its head's stock), C12 the carry-over month's own moves.
    const QString move =
        StockRoll::Move(sql::Figure{carried.of({}, QStringLiteral("SSuu"))}, sql::Figure{carried.of({}, QStringLiteral("USuu"))})
            .text;
    QStringList stockColumns, moved, stock;
    for (int f = 0; f < 12; ++f) {
        const int month = (c.fiscalStartMonth + f - 1) % 12 + 1;
        moved << QStringLiteral("SUM(CASE WHEN Mon = %1 THEN %2 ELSE 0 END) AS M%3").arg(month).arg(move).arg(f);
        QStringList upTo;
        for (int g = 0; g <= f; ++g) upTo << QStringLiteral("M%1").arg(g);
        stock << upTo.join(QStringLiteral(" + "));
        stockColumns << QStringLiteral("C%1").arg(f);
    }
    moved << QStringLiteral("SUM(CASE WHEN Mon = 13 THEN %1 ELSE 0 END) AS M12").arg(move);
    stock << QStringLiteral("M12");
    stockColumns << QStringLiteral("C12");
    Scratch::Create(c.db, QStringLiteral("lrThiKeys"),
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, F0 BIGINT, K INTEGER PRIMARY KEY, "
                                 "Fresh BIGINT, %1 NUMERIC")
                      .arg(stockColumns.join(QStringLiteral(" NUMERIC, "))));
    const QString fresh = run ? QStringLiteral("CASE WHEN NOT EXISTS (SELECT 1 FROM ThiD t WHERE %1 "
                                               "AND t.Getudo BETWEEN 1 AND 13) AND NOT EXISTS (SELECT 1 FROM Thi t "
                                               "WHERE %1) THEN 1 ELSE 0 END")
                                    .arg(keyJoin(QStringLiteral("t"), QStringLiteral("g")))
                              : QStringLiteral("0");
    const bool numbered = c.db.engineKind() == db::EngineKind::File;
    c.db.execute(QStringLiteral("INSERT INTO lrThiKeys (HinCode, SizCode, EigCode, F0, %6Fresh, %3) "
                                "SELECT HinCode, SizCode, EigCode, F0, %6%2, %4 FROM ("
                                "SELECT HinCode, SizCode, EigCode, MIN(%1) AS F0, %7%5 "
                                "FROM lrThi GROUP BY HinCode, SizCode, EigCode) g")
                     .arg(c.fiscalIndex(QStringLiteral("Mon")), fresh, stockColumns.join(','), stock.join(','),
                          moved.join(','), numbered ? QString() : QStringLiteral("K, "),
                          numbered ? QString() : QStringLiteral("ROW_NUMBER() OVER () AS K, ")));
}

// New sizes get their head from the masters (none when the size is gone
// from them), a fresh key's with its year-end stock, which it keeps;
// every posted key other than a fresh one gets the month rows 1 to 13 it
// lacks.
void addNewKeys(const PostingContext &c) {
    c.db.execute(
        QStringLiteral(
            "INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Kata, BgrCode, BgrNamae, BumCode, "
            "BumNamae, DaiCode, DaiNamae, ChuCode, ChuNamae, ShoCode, ShoNamae, MakCode, MakNamae, Nendo, Zan) "
            "SELECT k.HinCode, k.SizCode, k.EigCode, h.Namae, s.Namae, h.Kata, h.BgrCode, bg.Namae, h.BumCode, "
            "bu.Namae, h.DaiCode, da.Namae, h.ChuCode, ch.Namae, h.ShoCode, sh.Namae, h.MakCode, mk.Namae, ?, "
            "CASE WHEN k.Fresh = 1 THEN k.C11 ELSE 0 END "
            "FROM lrThiKeys k JOIN Siz s ON s.HinCode = k.HinCode AND s.Code = k.SizCode "
            "JOIN Hin h ON h.Code = k.HinCode "
            "LEFT JOIN Bgr bg ON bg.Code = h.BgrCode "
            "LEFT JOIN Bum bu ON bu.BgrCode = h.BgrCode AND bu.Code = h.BumCode "
            "LEFT JOIN Dai da ON da.DaiCode = h.DaiCode "
            "LEFT JOIN Chu ch ON ch.DaiCode = h.DaiCode AND ch.ChuCode = h.ChuCode "
            "LEFT JOIN Sho sh ON sh.DaiCode = h.DaiCode AND sh.ChuCode = h.ChuCode AND sh.ShoCode = h.ShoCode "
            "LEFT JOIN Mak mk ON mk.Code = h.MakCode "
            "WHERE NOT EXISTS (SELECT 1 FROM Thi t WHERE %1)")
            .arg(keyJoin(QStringLiteral("t"), QStringLiteral("k"))),
        {qlonglong(c.nendo)});
    const QString insert = QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, %1, STotal, UTotal, ZSuu, "
                                          "TSuu, KSuu) SELECT k.HinCode, k.SizCode, k.EigCode, m.M, %2 "
                                          "FROM lrThiKeys k CROSS JOIN %3 m WHERE k.Fresh = 0 AND")
                               .arg(Moves.join(','), QStringList(Moves.size() + 5, QStringLiteral("0")).join(','),
                                    sql::MonthsTable(c.db));
    for (const QString &statement :
         sql::MissingMonthInserts(insert, QStringLiteral("ThiD"), keyJoin(QStringLiteral("t"), QStringLiteral("k"))))
        c.db.execute(statement);
}

// A fresh key's 13 month rows as the run leaves them: the run's totals,
// and as each month's stock the one its key's row holds for it.
void addFreshKeys(const PostingContext &c, const CarriedTotals &carried) {
    QStringList values;
    for (const QString &m : Moves + LedgerColumns::ProductTotals())
        values << (carried.side(m) ? QStringLiteral("COALESCE(d.%1, 0)").arg(m) : QStringLiteral("0"));
    QStringList stockOf;
    for (int f = 0; f < 12; ++f)
        stockOf << QStringLiteral("WHEN %1 THEN k.C%2").arg((c.fiscalStartMonth + f - 1) % 12 + 1).arg(f);
    const QString stock = QStringLiteral("CASE m.M %1 ELSE k.C12 END").arg(stockOf.join(' '));
    // The server's planner knows nothing of the scratch tables until it
    // has looked at them: guessing them small, it would pair every key
    // with every total row.
    if (c.db.engineKind() == db::EngineKind::Server) c.db.execute(QStringLiteral("ANALYZE lrThi, lrThiKeys"));
    c.db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, %1, STotal, UTotal, ZSuu, TSuu, KSuu) "
                                "SELECT k.HinCode, k.SizCode, k.EigCode, m.M, %2, %3, %3, 0 "
                                "FROM lrThiKeys k CROSS JOIN %4 m LEFT JOIN lrThi d ON %5 AND d.Mon = m.M "
                                "WHERE k.Fresh = 1")
                     .arg(Moves.join(','), values.join(','), stock, sql::MonthsTable(c.db),
                          keyJoin(QStringLiteral("d"), QStringLiteral("k"))));
}

// The gathered lines' moves inside counts, per key and month: a sale of a
// set as its components', as the product ledger counts it. None where no
// month is counted.
void insideCounts(const PostingContext &c) {
    Scratch::Create(c.db, Inside,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, Mon BIGINT, Moved NUMERIC, "
                                 "PRIMARY KEY (HinCode, SizCode, EigCode, Mon)"));
    if (!c.db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(CountedMonths::Table)).isValid()) return;
    const sql::Figure none{QStringLiteral("0")}, quantity = sql::Column({}, QStringLiteral("Suu"));
    const QString sold = StockRoll::Move(none, quantity).text, bought = StockRoll::Move(quantity, none).text;
    const QString moves =
        QStringLiteral("SELECT HinCode, SizCode, EigCode, Mon, Hizuke, %2 AS Moved FROM lrSales "
                       "WHERE Mon IS NOT NULL AND IsSet = 0 UNION ALL SELECT HinCode, SizCode, EigCode, Mon, Hizuke, %2 "
                       "FROM (%1) k UNION ALL SELECT HinCode, SizCode, EigCode, Mon, Hizuke, %3 FROM lrBuy "
                       "WHERE Mon IS NOT NULL")
            .arg(SetComponents::ComponentRows(SetLines, QStringLiteral("1 = 1"),
                                              {QStringLiteral("EigCode"), QStringLiteral("Mon"), QStringLiteral("Hizuke")}),
                 sold, bought);
    c.db.execute(QStringLiteral("INSERT INTO %1 %2").arg(Inside, CountedMonths::InsideMoves(moves)));
}

// The run's totals into their month rows. A posted month's book stock
// moves by the purchases less the sales, and so does its closing stock but
// for the moves inside a count of the month, which are the count's
// difference's; a rebuilt month's stock is left to the carry.
void addIntoMonths(const PostingContext &c, const CarriedTotals &carried, bool moveStock) {
    QStringList sets;
    for (const QString &m : Moves + LedgerColumns::ProductTotals())
        sets << QStringLiteral("%1 = COALESCE(ThiD.%1, 0) + %2").arg(m, carried.of(QStringLiteral("d"), m));
    if (moveStock) {
        using sql::Column;
        const sql::Figure closing = Column(QStringLiteral("ThiD"), QStringLiteral("TSuu"));
        const sql::Figure difference = Column(QStringLiteral("ThiD"), QStringLiteral("KSuu"));
        const sql::Figure bought{carried.of(QStringLiteral("d"), QStringLiteral("SSuu"))},
            sold{carried.of(QStringLiteral("d"), QStringLiteral("USuu"))};
        const sql::Figure inside{QStringLiteral("COALESCE((SELECT i.Moved FROM %1 i WHERE %2 AND i.Mon = d.Mon), 0)")
                                     .arg(Inside, keyJoin(QStringLiteral("i"), QStringLiteral("d")))};
        sets << QStringLiteral("ZSuu = ") + StockRoll::Book(StockRoll::BookOf(closing, difference), bought, sold).text
             << QStringLiteral("TSuu = ") + StockRoll::CountedClosing(closing, StockRoll::Move(bought, sold), inside).text
             << QStringLiteral("KSuu = ") + (difference - inside).text;
    }
    // A run whose keys are all fresh (a year's first) meets no month row.
    if (moveStock && !c.db.scalar(QStringLiteral("SELECT 1 FROM lrThiKeys WHERE Fresh = 0 LIMIT 1")).isValid()) return;
    // The run's totals lead (+d.Mon: not looked up by their own key), so
    // a day's run meets its own month rows, not every row of the ledger.
    c.db.execute(QStringLiteral("UPDATE ThiD SET %1 FROM lrThi d WHERE %2 AND ThiD.Getudo = +d.Mon")
                     .arg(sets.join(','), keyJoin(QStringLiteral("ThiD"), QStringLiteral("d"))));
}

// The stock: a run carries each posted key from its first posted month
// (StockCarry::CarryStock), a rebuild every size of its office from the
// month before the rebuilt one (StockCarry::CarryRebuiltStock). Then every
// size of a posted product in the office (of a rebuilt office, every size)
// takes its year-end stock (a head holding it already is left as it is; a
// fresh key's head was written with it).
void carryStock(const PostingContext &c, const MonthScope *rebuilt, bool headsBefore) {
    if (rebuilt) {
        StockCarry::CarryRebuiltStock(c, *rebuilt);
        StockCarry::HeadStock(c, StockCarry::CarriedHeads::Office, rebuilt->office);
        return;
    }
    StockCarry::CarryStock(c, StockCarry::CarriedKeys::RunPosted);
    // Into a ledger without heads a run whose keys are all fresh wrote
    // every head there is, each with its stock: none to look for.
    if (!headsBefore && !c.db.scalar(QStringLiteral("SELECT 1 FROM lrThiKeys WHERE Fresh = 0 LIMIT 1")).isValid()) return;
    using StockCarry::CarriedHeads;
    if (c.db.scalar(QStringLiteral("SELECT 1 FROM Thi WHERE %1 LIMIT 1").arg(StockCarry::HeadsOf(CarriedHeads::RunPosted)))
            .isValid())
        StockCarry::HeadStock(c, CarriedHeads::RunPosted);
}

}  // namespace

void PostProductLedger(const PostingContext &c, const MonthScope *rebuilt) {
    c.say(QStringLiteral("商品台帳処理中"));
    Scratch::Create(c.db, Raw,
                  QStringLiteral("HinCode TEXT, SizCode TEXT, EigCode BIGINT, Mon BIGINT, Kubun BIGINT, Suu NUMERIC, "
                                 "UGaku NUMERIC"));
    c.say(QStringLiteral("商品台帳：Step 1"));
    Scratch::Drop(c.db, SetLines);
    c.db.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM lrSales WHERE IsSet = 1 AND Mon IS NOT NULL").arg(SetLines));
    addComponentQuantities(c);
    c.say(QStringLiteral("商品台帳：Step 6"));
    addSpreadAmounts(c);
    const CarriedTotals carried(c);
    {
        const db::SortMemoryScope sort(c.db, PostingSortKiB);
        sumMonths(c, carried, !rebuilt);
    }
    insideCounts(c);
    c.say(QStringLiteral("商品台帳：Step 7"));
    const bool headsBefore = c.db.scalar(QStringLiteral("SELECT 1 FROM Thi LIMIT 1")).isValid();
    addNewKeys(c);
    c.say(QStringLiteral("商品台帳：Step 8"));
    addIntoMonths(c, carried, !rebuilt);
    addFreshKeys(c, carried);
    carryStock(c, rebuilt, headsBefore);
    Scratch::Release(c.db, {Raw, SetLines, Inside, QStringLiteral("lrThi"), QStringLiteral("lrThiKeys")});
}

}  // namespace zv::ledgers
