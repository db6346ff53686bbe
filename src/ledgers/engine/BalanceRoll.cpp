#include "ledgers/engine/BalanceRoll.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/ClosingBalance.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/ScratchTables.h"
#include "platform/db/Database.h"

#include <map>
#include <mutex>
#include <utility>

namespace zv::ledgers {

namespace {

// The month rows a roll carries the balances through: the ledger's months
// 1 to 12, followed by row 13, whose balance the heads take; or the
// accounting months 201 to 212 (200 + the calendar month), which have no
// row 13 and leave the heads alone.
struct RolledMonths {
    int base;
    bool carriedOut;
};
constexpr RolledMonths LedgerMonths{0, true};
constexpr RolledMonths AccountingMonths{200, false};

// The balances of the keys whose month rows `rows` reaches (a FROM
// clause with its conditions, the month table aliased d, the keys as P,
// N, E in `key`), from the month of fiscal index `first` on: one row per
// key and month code with its place in the carry (Fi: the fiscal index,
// row 13 last) and the balance brought forward (Zen): the first month's
// own (0 without its row) and the moves of the months before. Row 13
// follows the year's last month, so its Zen is the balance carried out of
// the year. The columns of d named in `kept` come along.
QString rollRows(const PostingContext &c, const RolledMonths &months, const QString &key, const QString &rows,
                 const QString &first, const QStringList &kept = {}) {
    const QString fi =
        months.carriedOut
            ? QStringLiteral("(CASE WHEN d.Getudo = 13 THEN 12 ELSE %1 END)").arg(c.fiscalIndex(QStringLiteral("d.Getudo")))
            : c.fiscalIndex(QStringLiteral("(d.Getudo - %1)").arg(months.base));
    const int last = months.base + (months.carriedOut ? 13 : 12);
    const QString move = MonthMoveSql(QStringLiteral("d"));
    // The month's balance carried on is the first month's closing balance
    // and the moves of every month after it up to it; its own balance
    // brought forward that less its own move.
    QString outer, inner;
    for (const QString &column : kept) {
        outer += QStringLiteral(", ") + column;
        inner += QStringLiteral(", d.") + column;
    }
    return QStringLiteral("SELECT P, N, E, Getudo, Fi, SUM(Carried) OVER (PARTITION BY P, N, E ORDER BY Fi "
                          "ROWS UNBOUNDED PRECEDING) - Mv AS Zen%9 FROM ("
                          "SELECT %1, d.Getudo, %2 AS Fi, %3 AS Mv, CASE WHEN %2 = %5 THEN %6 ELSE %3 END AS Carried%10 "
                          "%4 AND d.Getudo BETWEEN %7 AND %8 AND %2 >= %5) r")
        .arg(key, fi, move, rows, first, ClosingBalanceSql(QStringLiteral("d")))
        .arg(months.base + 1)
        .arg(last)
        .arg(outer, inner);
}

// The statements that write the balances of `rolled` (a FROM item of
// rollRows) into the months after the first and row 13, then take row
// 13's, the balance carried out of the year, into the keys' heads; only
// the figures that change. The heads read row 13 from `rolled` as well, so
// each head is found by its key from one rolled row: a head joined to the
// month rows through a list of keys without an index is matched against
// every key of the list.
struct RollWrites {
    QString months;
    QString heads;
};

RollWrites rollWrites(const LedgerSide &side, const QString &rolled, const QString &first) {
    const QString month = side.monthTable;
    const QString head = side.headTable;
    return {QStringLiteral("UPDATE %1 SET Zenkaigaku = r.Zen FROM %2 r WHERE %3 AND %1.Getudo = r.Getudo "
                           "AND r.Fi > %4 AND (%1.Zenkaigaku IS NULL OR %1.Zenkaigaku <> r.Zen)")
                .arg(month, rolled, side.keyJoin(month, QStringLiteral("r")), first),
            QStringLiteral("UPDATE %1 SET Zan = r.Zen FROM %2 r WHERE %3 AND r.Getudo = 13 "
                           "AND (%1.Zan IS NULL OR %1.Zan <> r.Zen)")
                .arg(head, rolled, side.keyJoin(head, QStringLiteral("r")))};
}

// The statements of one key's roll, made once for each side and first
// month of the fiscal year: a cash slip posts one key after another. The
// key's month rows are found by the key itself, and its head takes the
// balance its row 13 was just given rather than rolling the months again.
const RollWrites &keyRollWrites(const PostingContext &c, const LedgerSide &side) {
    static std::mutex made;
    static std::map<std::pair<bool, int>, RollWrites> writes;
    const std::lock_guard<std::mutex> lock(made);
    const auto made_for = std::pair{side.sales, c.fiscalStartMonth};
    auto found = writes.find(made_for);
    if (found == writes.end()) {
        const QString first = QStringLiteral("0");
        const QString key = side.keyOf(QStringLiteral("d"));
        const QString rows = QStringLiteral("FROM %1 d WHERE %2").arg(side.monthTable, side.keyMatch(QStringLiteral("d")));
        RollWrites keyWrites =
            rollWrites(side, QLatin1Char('(') + rollRows(c, LedgerMonths, key, rows, first) + QLatin1Char(')'), first);
        keyWrites.heads = QStringLiteral("UPDATE %1 SET Zan = d.Zenkaigaku FROM %2 d WHERE %3 AND %4 AND d.Getudo = 13 "
                                         "AND (%1.Zan IS NULL OR %1.Zan <> d.Zenkaigaku)")
                              .arg(side.headTable, side.monthTable, side.keyMatch(side.headTable),
                                   side.keyMatch(QStringLiteral("d")));
        found = writes.emplace(made_for, std::move(keyWrites)).first;
    }
    return found->second;
}

}  // namespace

void RollBalances(const PostingContext &c, const LedgerSide &side, const KeySet &keys, int from) {
    const QString first = from == 0 ? QStringLiteral("0") : c.fiscalIndex(QString::number(from));
    const QString key = QStringLiteral("k.P, k.N, k.E");
    const QString rows = QStringLiteral("FROM %1 k JOIN %2 d ON %3 WHERE 1 = 1")
                             .arg(keys.from(), side.monthTable, side.keyJoin(QStringLiteral("d"), QStringLiteral("k")));
    // Many keys: their balances worked out once, then written.
    Scratch::Create(c.db, QStringLiteral("lrRoll"),
                  QStringLiteral("P BIGINT, N BIGINT, E BIGINT, Getudo BIGINT, Fi BIGINT, Zen NUMERIC"));
    c.db.execute(QStringLiteral("INSERT INTO lrRoll %1").arg(rollRows(c, LedgerMonths, key, rows, first)), keys.params());
    const RollWrites writes = rollWrites(side, QStringLiteral("lrRoll"), first);
    c.db.execute(writes.months);
    c.db.execute(writes.heads);
    Scratch::Release(c.db, {QStringLiteral("lrRoll")});
}

void WriteNewKeyMonths(const PostingContext &c, const LedgerSide &side) {
    const QString keys = ScratchTables::NewKeys, amounts = ScratchTables::PostedAmounts;
    const QStringList &columns = LedgerColumns::PartnerAmounts();
    QStringList held;
    for (const QString &a : columns) held << QStringLiteral("COALESCE(a.%1, 0) AS %1").arg(a);
    // The key's thirteen months as the rows a roll reads, each month's
    // balance brought forward 0 until the roll carries it.
    const QString rows = QStringLiteral("FROM (SELECT k.P, k.N, k.E, m.M AS Getudo, 0 AS Zenkaigaku, %1 FROM %2 k "
                                        "CROSS JOIN %3 m LEFT JOIN %4 a ON a.P = k.P AND a.N = k.N AND a.E = k.E "
                                        "AND a.G = m.M) d WHERE 1 = 1")
                             .arg(held.join(','), keys, sql::MonthsTable(c.db), amounts);
    // The first month keeps its balance brought forward, and a month whose
    // balance carried on is nil keeps its 0, as a roll over rows already
    // written leaves them.
    const QString first = QStringLiteral("0");
    c.db.execute(QStringLiteral("INSERT INTO %1 (%2, Getudo, Zenkaigaku, %3) SELECT %4, Getudo, "
                                "CASE WHEN Fi > %5 AND Zen <> 0 THEN Zen ELSE 0 END, %3 FROM (%6) r")
                     .arg(side.monthTable, side.keyColumns(), columns.join(','),
                          side.sales ? QStringLiteral("P, N, E") : QStringLiteral("P, E"), first,
                          rollRows(c, LedgerMonths, QStringLiteral("d.P, d.N, d.E"), rows, first, columns)));
    // The heads take row 13's balance: a missing head is written with it,
    // one in place (rare: a head left without months) given it.
    const QString carriedOut = QStringLiteral("COALESCE((SELECT d.Zenkaigaku FROM %1 d WHERE %2 AND d.Getudo = 13), 0)")
                                   .arg(side.monthTable, side.keyJoin(QStringLiteral("d"), QStringLiteral("k")));
    const bool headsInPlace = c.db.scalar(QStringLiteral("SELECT 1 FROM %1 k JOIN %2 t ON %3 LIMIT 1")
                                              .arg(keys, side.headTable, side.keyJoin(QStringLiteral("t"), QStringLiteral("k"))))
                                  .isValid();
    if (headsInPlace)
        c.db.execute(QStringLiteral("UPDATE %1 SET Zan = d.Zenkaigaku FROM %2 k JOIN %3 d ON %4 WHERE %5 AND d.Getudo = 13 "
                                    "AND (%1.Zan IS NULL OR %1.Zan <> d.Zenkaigaku)")
                         .arg(side.headTable, keys, side.monthTable, side.keyJoin(QStringLiteral("d"), QStringLiteral("k")),
                              side.keyJoin(side.headTable, QStringLiteral("k"))));
    c.db.execute(AddHeadsSql(side, keys, carriedOut), HeadParams(side, c.nendo, c.company.gCompanySime));
}

void RollKeyBalances(const PostingContext &c, const LedgerSide &side, const PartnerKey &key) {
    // One key: its thirteen rows worked out where they are written.
    const RollWrites &writes = keyRollWrites(c, side);
    c.db.executeLater(writes.months, side.keyValues(key));
    c.db.executeLater(writes.heads, side.keyValues(key) + side.keyValues(key));
}

void RollAccountingMonths(const PostingContext &c, const QVector<PartnerKey> &listed) {
    const LedgerSide &side = LedgerSide::ofSales();
    const int first = AccountingMonths.base + c.fiscalStartMonth;
    const KeySet keySet = KeySet::listed(c.db, listed);
    const QString keys = keySet.from();
    OpenPartnerKeys(c, side, keySet);
    // The months after the first that a key lacks, without amounts; their
    // balance follows from the roll.
    const QStringList &amounts = LedgerColumns::PartnerAmounts();
    c.db.execute(QStringLiteral("INSERT INTO %1 (%2, Getudo, Zenkaigaku, %3) SELECT k.P, k.N, k.E, m.M, 0, %4 "
                                "FROM %5 k CROSS JOIN %6 m WHERE m.M <> %7 AND NOT EXISTS (SELECT 1 FROM %1 t "
                                "WHERE %8 AND t.Getudo = m.M)")
                     .arg(side.monthTable, side.keyColumns(), amounts.join(','),
                          QStringList(amounts.size(), QStringLiteral("0")).join(','), keys,
                          sql::MonthCodes(AccountingMonths.base + 1, AccountingMonths.base + 12))
                     .arg(first)
                     .arg(side.keyJoin(QStringLiteral("t"), QStringLiteral("k"))));
    const QString rows = QStringLiteral("FROM %1 k JOIN %2 d ON %3 WHERE 1 = 1")
                             .arg(keys, side.monthTable, side.keyJoin(QStringLiteral("d"), QStringLiteral("k")));
    Scratch::Create(c.db, QStringLiteral("lrRoll"),
                  QStringLiteral("P BIGINT, N BIGINT, E BIGINT, Getudo BIGINT, Fi BIGINT, Zen NUMERIC"));
    c.db.execute(QStringLiteral("INSERT INTO lrRoll %1")
                     .arg(rollRows(c, AccountingMonths, QStringLiteral("k.P, k.N, k.E"), rows, QStringLiteral("0"))));
    c.db.execute(rollWrites(side, QStringLiteral("lrRoll"), QStringLiteral("0")).months);
    Scratch::Release(c.db, {QStringLiteral("lrRoll"), keys});
}

}  // namespace zv::ledgers
