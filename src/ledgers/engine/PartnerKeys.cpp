/*
 * Builds and runs the SQL that gives ledger keys their head and month rows. A KeySet supplies the
 * keys as FROM text, either a scratch table's name or a subquery. The inserts read them through
 * distinctKeys, so a repeated key is offered once, and leave out rows that already exist.
 * OpenPartnerKeys adds heads first and months after, so running it again on the same keys changes
 * nothing.
 */
#include "ledgers/engine/PartnerKeys.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/ScratchTables.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <utility>

namespace zv::ledgers {

namespace {

// A name as a head keeps it: " " when empty or missing.
QString headName(const QString &name) { return QStringLiteral("COALESCE(NULLIF(%1, ''), ' ')").arg(name); }

// The keys of `keys`, each once, aliased k.
QString distinctKeys(const QString &keys) { return QStringLiteral("(SELECT DISTINCT P, N, E FROM %1 x) k").arg(keys); }

}  // namespace

KeySet::KeySet(QString from) : from_(std::move(from)) {}

KeySet KeySet::posted() { return KeySet(ScratchTables::PostedKeys); }

// The set holds just the table's name and the keys stay in the scratch table, so use it on this
// connection and before another list is made under that name. An empty list opens nothing.
KeySet KeySet::listed(db::Database &db, const QVector<PartnerKey> &keys) {
    Scratch::Create(db, ScratchTables::ListedKeys, QStringLiteral("P BIGINT, N BIGINT, E BIGINT"));
    Scratch::RowWriter listed(db, ScratchTables::ListedKeys, {QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("E")});
    for (const PartnerKey &k : keys) listed.add({k.partner, k.place, k.office});
    listed.flush();
    return KeySet(ScratchTables::ListedKeys);
}

// Candidates come from the month table, so a key needs at least one month row to be found here.
// With codes 1 to 12 present the sum is 12, below 13, and the key is taken; rows with other codes
// count 0. With all 13 it is taken only if no head matches on every key column.
KeySet KeySet::incomplete(const LedgerSide &side) {
    QStringList grouped, onKeys;
    for (const QString &k : side.keyColumns().split(QStringLiteral(", "))) {
        grouped << QStringLiteral("x.%1").arg(k);
        onKeys << QStringLiteral("h.%1 = x.%1").arg(k);
    }
    return KeySet(QStringLiteral("(SELECT %1 FROM %2 x GROUP BY %3 HAVING SUM(CASE WHEN x.Getudo BETWEEN 1 AND 13 "
                                 "THEN 1 ELSE 0 END) < 13 OR NOT EXISTS (SELECT 1 FROM %4 h WHERE %5))")
                      .arg(side.keyOf(QStringLiteral("x")), side.monthTable, grouped.join(QStringLiteral(", ")),
                           side.headTable, onKeys.join(QStringLiteral(" AND "))));
}

// `balance` must hold no parameters of its own: its text stands between or after the head's
// placeholders, and HeadParams leaves no room for more.
QString AddHeadsSql(const LedgerSide &side, const QString &keys, const QString &balance) {
    const QString missing =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 t WHERE %2)").arg(side.headTable, side.keyJoin(QStringLiteral("t"), QStringLiteral("k")));
    if (side.sales) {
        // The place's name and shop name joined, trimmed, cut to 10 characters.
        const QString placeName = QStringLiteral("COALESCE(NULLIF(SUBSTR(TRIM(COALESCE(n.Namae, '') || TRIM(COALESCE(n.Tenmei, ''))), "
                                                 "1, 10), ''), ' ')");
        // For a place, "North " and " Main Shop " join to "North Main Shop" and are cut to "North
        // Main". The CASEs on k.N keep a total row at " " and 0 even if Nou held a row with code
        // 0.
        return QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, TbnCode, TbnNamae, NouNamae, SeiFlag, Nendo, "
                              "Zan, Sime) SELECT k.P, k.N, k.E, %1, COALESCE(p.TbnCode, 0), %2, CASE WHEN k.N = 0 THEN ' ' "
                              "ELSE %3 END, CASE WHEN k.N = 0 THEN 0 ELSE COALESCE(n.SeiFlag, 1) END, ?, %6, COALESCE(p.Sime, 0) "
                              "FROM %4 LEFT JOIN Tor p ON p.Code = k.P LEFT JOIN Tbn b ON b.Code = p.TbnCode "
                              "LEFT JOIN Nou n ON n.TorCode = k.P AND n.Code = k.N WHERE %5")
            .arg(headName(QStringLiteral("p.Namae")), headName(QStringLiteral("b.Namae")), placeName, distinctKeys(keys), missing,
                 balance);
    }
    // Supplier heads have no place column, yet DISTINCT still compares N. The keys of one P and E
    // must therefore share one N, or the same head would be inserted twice. A supplier missing
    // from Sir has a NULL SimeFlag and falls to the company's day.
    return QStringLiteral("INSERT INTO Tsi (SirCode, EigCode, SirNamae, SbnCode, SbnNamae, Nendo, Zan, Sime) "
                          "SELECT k.P, k.E, %1, COALESCE(p.SbnCode, 0), %2, ?, %5, "
                          "CASE WHEN p.SimeFlag = 2 THEN p.Sime ELSE CAST(? AS INTEGER) END "
                          "FROM %3 LEFT JOIN Sir p ON p.Code = k.P LEFT JOIN Sbn b ON b.Code = p.SbnCode WHERE %4")
        .arg(headName(QStringLiteral("p.Namae")), headName(QStringLiteral("b.Namae")), distinctKeys(keys), missing, balance);
}

// The order follows the placeholders in AddHeadsSql: the year, then for suppliers the closing day.
// The customer statement has no second placeholder.
QVariantList HeadParams(const LedgerSide &side, qlonglong nendo, int companySime) {
    if (side.sales) return {nendo};
    return {nendo, companySime};
}

void OpenPartnerKeys(const PostingContext &c, const LedgerSide &side, const KeySet &keys) {
    c.db.execute(AddHeadsSql(side, keys.from()), HeadParams(side, c.nendo, c.company.gCompanySime) + keys.params());
    const QStringList &amounts = LedgerColumns::PartnerAmounts();
    // These must stay in the order of side.keyColumns(), which names the columns they fill.
    const QString keyValues = side.sales ? QStringLiteral("k.P, k.N, k.E") : QStringLiteral("k.P, k.E");
    // Pairs each key with each month and ends at WHERE, so that MissingMonthInserts can add the
    // test for months the key already has.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, Getudo, Zenkaigaku, %3) SELECT %4, m.M, 0, %5 "
                                          "FROM %6 CROSS JOIN %7 m WHERE")
                               .arg(side.monthTable, side.keyColumns(), amounts.join(','), keyValues,
                                    QStringList(amounts.size(), QStringLiteral("0")).join(','), distinctKeys(keys.from()),
                                    sql::MonthsTable(c.db));
    for (const QString &statement :
         sql::MissingMonthInserts(insert, side.monthTable, side.keyJoin(QStringLiteral("t"), QStringLiteral("k"))))
        c.db.execute(statement, keys.params());
}

}  // namespace zv::ledgers
