#pragma once
// The work table Mei of the two documents the invoice screen of layout 9
// prints per customer under one number:
//
//   the summary invoice: the customer's own receipts of the month (their
//   note behind the kind's label, marked "*") and one line per delivery
//   place billed with the customer ("/", Dno its position among those
//   places, the place's purchases and tax; none for a place without
//   purchases);
//   the detail statement: every sales line of the month, IriSuu carrying
//   the slip's delivery place.
//
// Both read the run's month lines (LoadMonthLines), not the slip tables.

#include "platform/db/Database.h"

namespace zv::invoices {

void FillSummaryMei(db::Database &db, long torCode, int month);
void FillDetailMei(db::Database &db, long torCode, int month);

}  // namespace zv::invoices
