#pragma once
// Whether a sheet of the customer-specific spreadsheet invoices (layouts
// 11, 12 and 16) bills anything: the sheet's amounts by the invoice rule
// (a delivery place billed through its customer brings no balance of its
// own, InvoiceAmounts).

#include "billing/invoices/InvoiceAmounts.h"

namespace zv::templates {

inline bool Due(const invoices::InvoiceAmounts &a) { return !a.Billed.isZero(); }

}  // namespace zv::templates
