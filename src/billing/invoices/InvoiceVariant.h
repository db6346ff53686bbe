#pragma once
// The work table Mei of the two documents the invoice screen of layout 9
// prints per account under the customer's number: the customer's own
// (with the places billed through it) and each place billed on its own.
//
//   the summary invoice: the account's receipts of the month (their note
//   behind the kind's label, marked "*"; the customer's include those
//   entered for a place billed through it) and, on the customer's, one
//   line per delivery place billed with it ("/", Dno its position among
//   those places, the place's purchases and tax; none for a place without
//   purchases);
//   the detail statement: every sales line of the month of the account,
//   IriSuu carrying the slip's delivery place.
//
// Both read the run's month lines (LoadMonthLines), not the slip tables.

#include "platform/db/Database.h"

namespace zv::invoices {

void FillSummaryMei(db::Database &db, long torCode, int month, long nouCode = 0);
void FillDetailMei(db::Database &db, long torCode, int month, long nouCode = 0);

}  // namespace zv::invoices
