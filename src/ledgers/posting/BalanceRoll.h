#pragma once
// Carries the balances of partner ledger keys through the fiscal year:
// every month after the first takes as its balance brought forward the
// previous month's Zenkaigaku + KTotal + Zeigaku - NTotal (Null counting
// 0); the first month's balance (the opening balance) stays; the head's
// Zan and month row 13's Zenkaigaku take the balance carried out of the
// year's last month.

#include <QString>

namespace zv::ledgers {

struct LedgerSide;
struct PostingContext;

// For the keys in the scratch table `keys` (columns P, N, E).
void RollBalances(const PostingContext &c, const LedgerSide &side, const QString &keys);

}  // namespace zv::ledgers
