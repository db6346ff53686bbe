/*
 * Holds one office's counted quantities in table Ths until they are posted into the product
 * ledger. Counts arrive one item size at a time under a month code. Posting reads the office's
 * rows back, hands them to the ledger engine and deletes them inside the same transaction, so
 * counts are posted and removed together.
 */
#include "stock/Stocktaking.h"

#include "foundation/Session.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/StockCount.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::stock::Stocktaking {

// With closing day 20, 20 December gives 12, while 25 December gives 12 % 12 + 1 = 1.
int EntryGetudo(const QDate &today, int closingDay) {
    if (closingDay != 99 && today.day() > closingDay) return today.month() % 12 + 1;
    return today.month();
}

void StoreCount(db::Database &db, int office, const QString &hinCode, const QString &sizCode, const Currency &count,
                int getudo, Mode mode) {
    db::Transaction t(db);
    // A count typed again replaces the earlier one of the size, also one
    // stored under another month code (the screen opened on another day):
    // the posting would add the two up.
    if (mode == Mode::Replace)
        db.execute(QStringLiteral("DELETE FROM Ths WHERE SetHinCode = ? AND SetSizCode = ? AND EigCode = ? AND Getudo <> ?"),
                   {hinCode, sizCode, office, getudo});
    // In the upsert, excluded is the row the insert tried to write: with 5 stored and 3 typed, Add
    // leaves 8 and Replace leaves 3.
    const QString keep = mode == Mode::Add ? QStringLiteral("Ths.Tanaorosi + excluded.Tanaorosi") : QStringLiteral("excluded.Tanaorosi");
    db.execute(QStringLiteral("INSERT INTO Ths (SetHinCode, SetSizCode, Getudo, EigCode, Zaiko, Tanaorosi) "
                              "VALUES (?, ?, ?, ?, 0, ?) ON CONFLICT (SetHinCode, SetSizCode, Getudo, EigCode) "
                              "DO UPDATE SET Tanaorosi = ") + keep,
               {hinCode, sizCode, getudo, office, count.toVariant()});
    t.commit();
}

void ClearCounts(db::Database &db, int office) {
    db.execute(QStringLiteral("DELETE FROM Ths WHERE EigCode=?"), {office});
}

void Post(const Session &session, int office, const QDate &countDate, int month,
          const std::function<void(const QString &)> &progress) {
    const ledgers::PostingContext c = ledgers::PostingContext::of(session, progress);
    ledgers::InPostingTransaction(session.db(), [&] {
        ledgers::StockCountPosting count{office, month, countDate, {}};
        // The query does not filter on Getudo, because Add can leave rows under several month
        // codes. They are all posted into the one month given, and ClearCounts deletes the same
        // set.
        session.db().forEachRow(QStringLiteral("SELECT SetHinCode, SetSizCode, Tanaorosi FROM Ths WHERE EigCode = ?"),
                                {office}, [&](const db::Recordset &r) {
                                    count.counts << ledgers::CountedSize{{r.text(QStringLiteral("SetHinCode")),
                                                                          r.text(QStringLiteral("SetSizCode"))},
                                                                         r.currency(QStringLiteral("Tanaorosi"))};
                                });
        ledgers::PostStockCount(c, count);
        ClearCounts(session.db(), office);
    });
}

}  // namespace zv::stock::Stocktaking
