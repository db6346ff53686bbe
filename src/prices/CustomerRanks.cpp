/*
 * Keeps the rank a customer has for a Mak code, as rows of Rk1, with a customer holding one rank
 * per code. saveRank does not move a customer between ranks: the old rank has to be taken away
 * with removeRank first.
 */
#include "prices/CustomerRanks.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::prices {

QVector<RankedCustomer> customersOfRank(db::Database &db, int rank, long makCode) {
    QVector<RankedCustomer> rows;
    // The left join keeps a customer in the list even when Tor has no row for its code.
    db.forEachRow(QStringLiteral("SELECT Rk1.TorCode, Tor.Ryaku FROM Rk1 LEFT JOIN Tor ON Tor.Code = Rk1.TorCode "
                                 "WHERE Rk1.Rank = ? AND Rk1.MakCode = ? ORDER BY Rk1.TorCode"),
                  {rank, qlonglong(makCode)}, [&rows](const db::Recordset &rs) {
                      rows.push_back({long(rs.integer(QStringLiteral("TorCode"))), rs.text(QStringLiteral("Ryaku"))});
                  });
    return rows;
}

QVector<ListColumn<RankedCustomer>> rankedCustomerColumns() {
    return {{.text = [](const RankedCustomer &c) { return QString::number(c.torCode); }},
            {.text = [](const RankedCustomer &c) { return c.ryaku; }}};
}

RankSave saveRank(db::Database &db, int rank, long makCode, long torCode) {
    // Rank 1 is refused like any number outside 2 to 5, although rankLabel has a letter for it.
    if (rank < 2 || rank > 5 || torCode == 0) return RankSave::NothingChosen;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Mak WHERE Code = ?"), {qlonglong(makCode)}).isValid())
        return RankSave::NothingChosen;
    // The check and the write share one transaction; the OtherRank return leaves it uncommitted.
    db::Transaction t(db);
    if (db.scalar(QStringLiteral("SELECT 1 FROM Rk1 WHERE TorCode = ? AND MakCode = ? AND Rank <> ?"),
                  {qlonglong(torCode), qlonglong(makCode), rank})
            .isValid())
        return RankSave::OtherRank;
    // Saving the same rank again meets the existing row and still counts as Saved. The conflict
    // clause needs a unique key over TorCode and MakCode.
    db.execute(QStringLiteral("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (?, ?, ?) "
                              "ON CONFLICT (TorCode, MakCode) DO UPDATE SET Rank = excluded.Rank"),
               {qlonglong(torCode), qlonglong(makCode), rank});
    t.commit();
    return RankSave::Saved;
}

bool removeRank(db::Database &db, int rank, long makCode, long torCode) {
    // The rank is part of the condition, so a row holding another rank stays and the result is
    // false.
    return db.execute(QStringLiteral("DELETE FROM Rk1 WHERE TorCode = ? AND MakCode = ? AND Rank = ?"),
                      {qlonglong(torCode), qlonglong(makCode), rank}) > 0;
}

QString rankLabel(int rank) {
    static const char *const letters[] = {"A", "B", "C", "D", "E"};
    // Rank 3 gives "C"; a number outside 1 to 5 falls back to "A".
    const int i = rank >= 1 && rank <= 5 ? rank - 1 : 0;
    return QString::fromLatin1(letters[i]) + QStringLiteral("ランク");
}

}  // namespace zv::prices
