#pragma once
// Opening a key of the partner ledgers: its head row and its month rows 1
// to 13. Every road that writes a partner's month row opens the key this
// one way first (the ledger run and the rebuild, the cash slips, the
// running invoice period, the accounting months), so no month row stands
// without its head, and a head reads the same whichever road wrote it:
//   TorNamae, TbnCode, TbnNamae   the customer's name, class and class name
//   (SirNamae, SbnCode, SbnNamae)  (the supplier's), " " for an empty or
//                                  missing name;
//   NouNamae                      " " on the customer's total row (place
//                                  0), else the place's name followed by
//                                  its shop name, as the master reflection
//                                  writes it;
//   SeiFlag                       0 on the total row, else the place's
//                                  (1 for a place the masters lack);
//   Sime                          the customer's closing day; a supplier's
//                                  own when it keeps one (SimeFlag 2), else
//                                  the company's;
//   Nendo, Zan                    the run's fiscal year, 0 (the roll sets it)
//                                  or the balance a new key's months carry out.
// A partner or place missing from the masters still gets its head, with
// blank names, so its figures show in the lists and carry into the next
// year.

#include <QString>
#include <QVariantList>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::ledgers {

struct LedgerSide;
struct PartnerKey;
struct PostingContext;

// The partner keys a step opens or rolls, as a FROM item with the columns
// P, N and E and its parameters. The engine makes it from what the keys
// are; no caller hands a step a table or a query of keys.
class KeySet {
public:
    // The keys a partner posting or a rebuild writes (PartnerPosting.h).
    static KeySet posted();
    // The keys given, listed in a scratch table of their own (ScratchTables.h).
    static KeySet listed(db::Database &db, const QVector<PartnerKey> &keys);
    // Every key of the side lacking its head or one of its month codes 1
    // to 13 (a key holds a month code once: it is part of the key).
    static KeySet incomplete(const LedgerSide &side);

    const QString &from() const { return from_; }
    const QVariantList &params() const { return params_; }

private:
    explicit KeySet(QString from);

    QString from_;
    QVariantList params_;
};

// The statement adding the head of each key of `keys` (a FROM item with
// the columns P, N and E) that has none, its Zan `balance` (SQL on the key
// aliased k). Its parameters are HeadParams(...) followed by those of
// `keys`.
QString AddHeadsSql(const LedgerSide &side, const QString &keys, const QString &balance = QStringLiteral("0"));
QVariantList HeadParams(const LedgerSide &side, qlonglong nendo, int companySime);

// Opens every key of `keys`: the heads and month rows 1 to 13 it lacks,
// the month rows with no amounts.
void OpenPartnerKeys(const PostingContext &c, const LedgerSide &side, const KeySet &keys);

}  // namespace zv::ledgers
