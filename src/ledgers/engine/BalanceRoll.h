#pragma once
// Carries the balances of partner ledger keys through the fiscal year:
// every month after the first takes as its balance brought forward the
// previous month's closing balance (ClosingBalance.h); the first month's
// balance (the opening balance) stays; the head's Zan and month row 13's
// Zenkaigaku take the balance carried out of the year's last month. The
// one rule of the balances: the ledger run, the rebuild, the receipts and
// payments of the cash slips and the accounting months all carry them
// here, the runs for many keys at once, a cash slip for its key alone.

#include <QVector>

namespace zv::ledgers {

class KeySet;
struct LedgerSide;
struct PartnerKey;
struct PostingContext;

// For the keys `keys`. With a `from` month other than the year's first,
// the months up to it stay and its own balance brought forward is the one
// carried on.
void RollBalances(const PostingContext &c, const LedgerSide &side, const KeySet &keys, int from = 0);

// For a partner posting's keys that hold no month rows yet
// (ScratchTables::NewKeys): their thirteen month rows written once, each
// with its amounts from the posting's (ScratchTables::PostedAmounts; none
// where it lacks the month) and its balance carried from the first
// month's balance of 0; then the heads they lack (PartnerKeys.h), each
// written once with row 13's balance as its Zan; a head in place takes it
// too.
void WriteNewKeyMonths(const PostingContext &c, const LedgerSide &side);

// The same for one key, the whole year.
void RollKeyBalances(const PostingContext &c, const LedgerSide &side, const PartnerKey &key);

// The customers' accounting months (month codes 201 to 212, 200 + the
// calendar month) of the keys given, by the same rule through the fiscal
// year: a key new to the ledger is opened (PartnerKeys.h), a month after
// the first that a key lacks is added without amounts; the first month's
// balance stays; there is no row 13 and the heads keep their balances.
void RollAccountingMonths(const PostingContext &c, const QVector<PartnerKey> &keys);

}  // namespace zv::ledgers
