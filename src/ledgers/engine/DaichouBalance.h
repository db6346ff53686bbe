#pragma once
// Receipts and payments posted into a partner's monthly totals, as the
// cash slips post them, with the balance carried through the fiscal year
// by the ledgers' one balance rule (BalanceRoll.h) for the key alone:
// each next month's Zenkaigaku the month's closing balance
// (ClosingBalance.h), the head's Zan the balance after the year's last
// month, and row 13's Zenkaigaku the head's Zan. Each posting runs in one
// transaction (the caller's, when one is open): it is done whole or not
// at all, so a call tried again after a failure never posts twice.

#include "platform/Currency.h"

namespace zv::ledgers {
struct LedgerSide;
}

namespace zv {

// The fourteen amounts of a partner's month, in the column order of TtoD
// and TsiD (LedgerColumns::PartnerAmounts).
struct PartnerTotals {
    Currency Gaku;      // sales or purchases
    Currency HGaku;     // returns
    Currency NGaku;     // discounts
    Currency KGaku;     // expenses
    Currency Zeigaku;   // consumption tax
    Currency KTotal;    // Gaku + HGaku + NGaku + KGaku
    Currency Genkin;    // cash (payment kind 1)
    Currency Kogite;    // cheque (2)
    Currency Furikomi;  // transfer (3)
    Currency Tegata;    // bill (4)
    Currency Sousai;    // offset (5)
    Currency Chousei;   // adjustment (6)
    Currency NTotal;    // Genkin to Chousei
    Currency Point;     // points
};

struct Session;

namespace Daichou {

void ClearPartnerTotals(PartnerTotals &amounts);

// Adds the six payment kinds of `amounts` (negative amounts take them
// back) to the month row `getudo` (1 to 13) of one partner key, then
// carries the balance through the year. The sales side posts to the
// customer tables Tto/TtoD (delivery place `nouCode`, 0 the customer's
// total), the purchase side to the supplier tables Tsi/TsiD. A missing head row is added
// as every road opening a key adds it (PartnerKeys.h), missing month rows
// 1 to 13 with zeros; the
// other amounts of the month row lose their Nulls, NTotal is the sum of
// the six kinds. Throws std::invalid_argument for another month code,
// before anything is written. The rows are the session's year's.
void PartnerBalance(const Session &session, const ledgers::LedgerSide &side, long partnerCode, long nouCode,
                    const PartnerTotals &amounts, int getudo, int office);
// A customer's receipt: posted to the delivery place, and also to the
// customer's total unless the place is billed separately (seiFlag 2).
// Both postings in one transaction.
void TorBalance(const Session &session, long torCode, long nouCode, const PartnerTotals &amounts, int getudo, int office,
                int seiFlag);

}  // namespace Daichou

}  // namespace zv
