#pragma once
// The amounts of the running interim period (month code 101) of each
// account of an office, recounted from the slips the period
// lists in TempDud (101 sales slips, 201 receipt slips):
//
//   Genkin..Chousei  the receipts by kind 1 to 6, NTotal their sum; a
//                    cash sale's amount with tax counts as cash (Genkin)
//   Gaku, HGaku, NGaku, KGaku  sales, returns, discounts and expenses
//                    (line kinds 0 to 3), KTotal their sum
//   Zeigaku          per invoice (Tor.Zeituuchi 1): the engine's rule of
//                    the invoice tax (ledgers/engine/InvoiceTax.h);
//                    otherwise the tax the lines store
//
// Every amount is written on every recount, 0 for a kind without lines,
// so a slip deleted or changed since the last recount leaves nothing
// behind. A row made by the recount starts with the balance brought into
// the first month of the fiscal year; an existing row keeps its balance.
// The summary row of a customer with places adds the sales, returns,
// discounts, expenses and tax of the places billed through it to the
// customer's own. The accounts are those of PeriodAccounts.h.

#include "foundation/Session.h"

#include <QList>

namespace zv::interim {

// Recounts the period rows of the customers in the session's office, in
// one transaction.
void RecountCustomers(const Session &session, const QList<long> &torCodes);

}  // namespace zv::interim
