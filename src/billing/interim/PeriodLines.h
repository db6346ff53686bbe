#pragma once
// The lines of one interim invoice in the connection's work table Mei,
// from the slips the running period lists in TempDud:
//   receipt lines   UriFlag "*", Kubun the receipt kind, the kind's label
//                   before the remark in HinNamae and Nnaiyo, the amount in
//                   NGaku and UGaku, no quantity, price or tax
//   sales lines     UriFlag empty, Kubun the line kind + 1 (1 sale,
//                   2 return, 3 discount, 4 expense); with one line per
//                   slip (InvoiceLinePerSlip) one line per sales slip: its
//                   remark, summed amount and tax, first date
//   place lines     summary invoice only: UriFlag "/", Kubun 0, no date,
//                   Dno the place's position among the places billed
//                   through the customer, its name, period sales (KTotal)
//                   and tax; none for a place without period sales
// Readers take them in the order Hizuke, UriFlag, Dno, Eda.

#include "billing/interim/PeriodAccounts.h"
#include "foundation/Session.h"

namespace zv::interim {

// Rebuilds Mei with the invoice of one account of the customer in the
// session's office.
void BuildInvoiceLines(const Session &session, long torCode, const Account &account, const QList<Place> &places);

}  // namespace zv::interim
