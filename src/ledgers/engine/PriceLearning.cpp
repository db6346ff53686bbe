#include "ledgers/engine/PriceLearning.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <algorithm>

namespace zv::ledgers {

namespace {

// The queue, in the slip file (its schema on a server), written with the
// postings.
QString queueTable(db::Database &db) {
    const QString slip = db.engineKind() == db::EngineKind::Server ? db.attachedPath(QStringLiteral("slip"))
                                                                    : QStringLiteral("slip");
    return slip + QStringLiteral(".PriceLearnQueue");
}

// The runs the remembered prices have learned, in the master file.
const QString LearnedRuns = QStringLiteral("PriceLearnDone");

// While it lives, the slip file's pages a delete frees are left as they
// are rather than overwritten with zeros (the file's setting as the
// library comes, restored after): the queue's rows are sums of the very
// slips the same file keeps, so zeroing them hides nothing and would
// write every page of a year's queue once more. The deleted rows' bytes
// on pages written anyway are still cleared.
class FreedPagesKept {
public:
    explicit FreedPagesKept(db::Database &db) : db_(db) {
        if (db_.engineKind() != db::EngineKind::File) return;
        was_ = db_.scalar(QStringLiteral("PRAGMA slip.secure_delete"));
        db_.scalar(QStringLiteral("PRAGMA slip.secure_delete = FAST"));
    }
    ~FreedPagesKept() {
        if (!was_.isValid()) return;
        try {
            const qlonglong was = was_.toLongLong();
            db_.scalar(QStringLiteral("PRAGMA slip.secure_delete = ") +
                       (was == 2 ? QStringLiteral("FAST") : was == 1 ? QStringLiteral("ON") : QStringLiteral("OFF")));
        } catch (...) {
        }
    }
    FreedPagesKept(const FreedPagesKept &) = delete;
    FreedPagesKept &operator=(const FreedPagesKept &) = delete;

private:
    db::Database &db_;
    QVariant was_;
};

// The sizes' list prices in ten-thousandths (D), by size (HinCode, Code),
// as a FROM item: for the many groups of a year's run a table keyed by
// size, filled from the masters in one pass, so that each group finds its
// size by one look-up; for a few groups the masters themselves.
QString listPrices(const PostingContext &c, int groups) {
    const QString prices = QStringLiteral("SELECT HinCode, Code, %1 AS D FROM Siz").arg(sql::TenThousandths(QStringLiteral("Teika")));
    if (groups <= c.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Siz")).toLongLong())
        return QLatin1Char('(') + prices + QLatin1Char(')');
    const QString table = QStringLiteral("lrListPrices");
    Scratch::Create(c.db, table, QStringLiteral("HinCode TEXT, Code TEXT, D BIGINT, PRIMARY KEY (HinCode, Code)"),
                    Scratch::Storage::AlongKey);
    c.db.execute(QStringLiteral("INSERT INTO %1 %2").arg(table, prices));
    return table;
}

// Moves the remembered prices of `side` by the `groups` queued groups of
// `run`.
void learn(const PostingContext &c, const LedgerSide &side, const QString &run, int groups) {
    if (groups == 0) return;
    const QString prices = side.priceTable;
    const QVariantList params{run, side.sales ? 1 : 0};
    const QString queued = QStringLiteral("(SELECT * FROM %1 WHERE Run = ? AND Sales = ?)").arg(queueTable(c.db));
    const QString key = QStringLiteral("%1.%2 = g.P AND %1.HinCode = g.HinCode AND %1.SizCode = g.SizCode")
                            .arg(prices, side.partnerField);
    const QString sizes = listPrices(c, groups);
    const QString size = QStringLiteral("FROM %1 s WHERE s.HinCode = g.HinCode AND s.Code = g.SizCode").arg(sizes);
    const QString rate = sql::PercentHalfEven(QStringLiteral("g.FirstPrice"), QStringLiteral("s.D"));

    // A stored price of 0 or below (or none) is no price to keep; a price
    // the operator fixed stays; a size gone from the masters learns
    // nothing. The size is looked up only for a row whose price would
    // move, the rare case. Every group counts its lines.
    const QString best = side.sales ? QStringLiteral("g.Hi") : QStringLiteral("g.Lo");
    const QString better = side.sales ? QStringLiteral(">") : QStringLiteral("<");
    const QString learns = QStringLiteral("COALESCE(%1.IFlag, 0) = 0 AND %2 IS NOT NULL "
                                          "AND (%1.Tanka IS NULL OR %1.Tanka <= 0 OR %2 %3 %1.Tanka) "
                                          "AND EXISTS (SELECT 1 %4)")
                               .arg(prices, best, better, size);
    c.say(side.sales ? QStringLiteral("販売単価設定") : QStringLiteral("仕入単価設定"));
    c.say(QStringLiteral("カウント"));
    // A price table without rows has none for a group to meet.
    const bool anyRow = c.db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(prices)).isValid();
    const int counted =
        !anyRow ? 0
                : c.db.execute(QStringLiteral("UPDATE %1 SET Kake = CASE WHEN %2 THEN (SELECT %3 %4) ELSE COALESCE(%1.Kake, 0) "
                                              "END, Tanka = CASE WHEN %2 THEN %5 ELSE %1.Tanka END, "
                                              "ICnt = COALESCE(%1.ICnt, 0) + g.Cnt FROM %7 g WHERE %6")
                                   .arg(prices, learns, rate, size, best, key, queued),
                               params);
    // Groups without a row whose size is in the masters get one at once
    // as learned and counted: the best price, the first line's rate and
    // tax kind. When every group met its row there is none to look for;
    // when none did, none has one.
    if (counted < groups)
        c.db.execute(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Kake, Tanka, ZeiFlag, IFlag, ICnt, Rivate) "
                                    "SELECT g.P, g.HinCode, g.SizCode, %3, %4, g.FirstZei, 0, g.Cnt, 0 FROM %5 g "
                                    "JOIN %6 s ON s.HinCode = g.HinCode AND s.Code = g.SizCode WHERE g.Hi IS NOT NULL%7")
                         .arg(prices, side.partnerField, rate, best, queued, sizes,
                              counted == 0 ? QString()
                                           : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = g.P "
                                                            "AND t.HinCode = g.HinCode AND t.SizCode = g.SizCode)")
                                                 .arg(prices, side.partnerField)),
                     params);
}

// A line's place in its group's order (positive prices first, then by
// office, slip and line number) as SQL on the line, and its office, slip
// and line number worked back from the least of it (F). While every line's
// numbers fit (an office and a line number below 10,000, a slip number
// below 10,000,000,000), the place is one whole number, cheap to make and
// compare; else a text of the numbers right-aligned in fixed widths.
struct LineOrder {
    QString place, office, slip, line;
};

// Whether the numbers of every line of positive slip number the side
// gathered fit. Where the gathered lines are a good part of the line
// table (a year's run), they are looked for in the table's key alone, which
// holds the numbers of every line in a fraction of the gathered copy's
// pages: a line of the table that does not fit, gathered or not, gives the
// text form.
bool numbersFit(const PostingContext &c, const LedgerSide &side) {
    const QString unfit = QStringLiteral("NOT (EigCode BETWEEN 0 AND 9999 AND Dno < 10000000000 AND Eda BETWEEN 0 AND 9999)");
    const auto lastRow = [&](const QString &table) {
        return c.db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(table)).toLongLong();
    };
    const bool fromKey = c.db.engineKind() == db::EngineKind::File && lastRow(side.lines) * 8 >= lastRow(side.lineTable);
    const QString sql = fromKey ? QStringLiteral("SELECT 1 FROM %1 WHERE Dno > 0 AND %2 LIMIT 1").arg(side.lineTable, unfit)
                                : QStringLiteral("SELECT 1 FROM %1 WHERE Dno > 0 AND LinePartner IS NOT NULL AND %2 LIMIT 1")
                                      .arg(side.lines, unfit);
    return !c.db.scalar(sql).isValid();
}

LineOrder lineOrder(const PostingContext &c, const LedgerSide &side) {
    const bool fit = numbersFit(c, side);
    if (fit)
        return {QStringLiteral("((CASE WHEN UTanka > 0 THEN 10000 ELSE 20000 END + EigCode) * 10000000000 + Dno) * 10000 + Eda"),
                QStringLiteral("(g.F / 100000000000000 % 10000)"), QStringLiteral("(g.F / 10000 % 10000000000)"),
                QStringLiteral("(g.F % 10000)")};
    const QString number = QStringLiteral("CAST(trim(substr(g.F, %1, 20)) AS BIGINT)");
    return {QStringLiteral("format('%s%20s%20s%20s', CASE WHEN UTanka > 0 THEN 0 ELSE 1 END, EigCode, Dno, Eda)%1")
                .arg(c.db.phrase(db::SqlPhrase::BinaryCollation)),
            number.arg(2), number.arg(22), number.arg(42)};
}

}  // namespace

void PrepareLearning(db::Database &db) {
    // As the schema has them, for a year made before.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Run TEXT, Sales BIGINT, P BIGINT, HinCode TEXT, "
                              "SizCode TEXT, Cnt BIGINT, Hi NUMERIC, Lo NUMERIC, FirstPrice NUMERIC, FirstZei BIGINT)")
                   .arg(queueTable(db)));
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Run TEXT PRIMARY KEY)").arg(LearnedRuns));
}

QString NewRunName(db::Database &db) {
    qlonglong last = 0;
    db.forEachRow(QStringLiteral("SELECT Run FROM %1 UNION SELECT Run FROM %2").arg(queueTable(db), LearnedRuns), {},
                  [&](const db::Recordset &r) {
                      bool number = false;
                      const qlonglong n = r.text(QStringLiteral("Run")).toLongLong(&number);
                      if (number) last = std::max(last, n);
                  });
    return QString::number(last + 1);
}

int QueueLearning(const PostingContext &c, const LedgerSide &side, const QueuedRun &run) {
    c.say(side.sales ? QStringLiteral("販売単価を設定しています。") : QStringLiteral("仕入単価を設定しています。"));
    // Per group, in one grouping with no sort of the lines by partner: the
    // line count, the highest positive price (and the lowest, which only
    // a supplier's learns), and the least place of its lines (LineOrder).
    // The first line's price and tax kind are a lone line's own; a group
    // of several reads its first line again from the slip lines by its
    // key.
    const LineOrder order = lineOrder(c, side);
    const db::SortMemoryScope sort(c.db, PostingSortKiB);
    const QString first = QStringLiteral("(SELECT %1 FROM %2 f WHERE f.Dno = %3 AND f.EigCode = %4 AND f.Eda = %5)")
                              .arg(QStringLiteral("%1"), side.lineTable, order.slip, order.office, order.line);
    return c.db.execute(QStringLiteral("INSERT INTO %1 SELECT ?, ?, g.P, g.HinCode, g.SizCode, g.Cnt, g.Hi, g.Lo, "
                                "CASE WHEN g.Cnt = 1 THEN g.Hi ELSE %5 END, CASE WHEN g.Cnt = 1 THEN g.Zei ELSE %6 END "
                                "FROM (SELECT LinePartner AS P, HinCode, SizCode, COUNT(*) AS Cnt, "
                                "MAX(CASE WHEN UTanka > 0 THEN UTanka END) AS Hi, %4 AS Lo, MIN(ZeiFlag) AS Zei, "
                                "MIN(%3) AS F FROM %2 WHERE Dno > 0 AND LinePartner IS NOT NULL "
                                "GROUP BY LinePartner, HinCode, SizCode) g")
                     .arg(queueTable(c.db), side.lines, order.place,
                          side.sales ? QStringLiteral("CAST(NULL AS NUMERIC)")
                                     : QStringLiteral("MIN(CASE WHEN UTanka > 0 THEN UTanka END)"),
                          first.arg(QStringLiteral("CASE WHEN f.UTanka > 0 THEN f.UTanka END")),
                          first.arg(QStringLiteral("f.ZeiFlag"))),
                 {run.name, side.sales ? 1 : 0});
}

void LearnQueuedPrices(const PostingContext &c, const QueuedRun &queued) {
    const QString queue = queueTable(c.db);
    if (!c.db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(queue)).isValid()) return;
    // The first queued row of a run the list of learned runs does not name.
    const QString nextRun =
        QStringLiteral("SELECT Run FROM %1 WHERE Run NOT IN (SELECT Run FROM %2) LIMIT 1").arg(queue, LearnedRuns);
    // First the masters, in a transaction of the master file alone: each
    // run's prices together with the run's name in the list of learned
    // runs. A run the list names already (its queue outlived a cut)
    // learns nothing again. Names whose queue has gone leave the list.
    // The runs are learned in the order they were queued, each found as
    // the first queued row of a run not learned yet: no sort of the queue.
    // Once the runs learned hold every queued row, none is left to look
    // for.
    InPostingTransaction(c.db, [&] {
        const db::SortMemoryScope sort(c.db, PostingSortKiB);
        c.db.execute(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 q WHERE q.Run = %1.Run)")
                         .arg(LearnedRuns, queue));
        const qlonglong queuedRows = c.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(queue)).toLongLong();
        qlonglong learnedRows = 0;
        for (QVariant run = c.db.scalar(nextRun); run.isValid() && !run.isNull();
             run = learnedRows == queuedRows ? QVariant() : c.db.scalar(nextRun)) {
            int sales = queued.salesGroups, groups = queued.salesGroups + queued.purchaseGroups;
            if (run.toString() != queued.name)
                c.db.forEachRow(QStringLiteral("SELECT COALESCE(SUM(Sales), 0) AS S, COUNT(*) AS G FROM %1 WHERE Run = ?")
                                    .arg(queue),
                                {run}, [&](const db::Recordset &r) {
                                    sales = int(r.integer(QStringLiteral("S")));
                                    groups = int(r.integer(QStringLiteral("G")));
                                });
            learn(c, LedgerSide::ofSales(), run.toString(), sales);
            learn(c, LedgerSide::ofPurchases(), run.toString(), groups - sales);
            c.db.execute(QStringLiteral("INSERT INTO %1 (Run) VALUES (?)").arg(LearnedRuns), {run});
            learnedRows += groups;
        }
    });
    // Then the learned runs leave the queue, in a transaction of the slip
    // file alone. When it holds learned runs only (no other workstation
    // queued one meanwhile), it is emptied whole: its pages are freed
    // without each of its rows being deleted and written again.
    InPostingTransaction(c.db, [&] {
        const bool onlyLearned = !c.db.scalar(nextRun).isValid();
        const FreedPagesKept kept(c.db);
        if (onlyLearned)
            c.db.execute(QStringLiteral("DELETE FROM %1").arg(queue));
        else
            c.db.execute(QStringLiteral("DELETE FROM %1 WHERE Run IN (SELECT Run FROM %2)").arg(queue, LearnedRuns));
    });
}

}  // namespace zv::ledgers
