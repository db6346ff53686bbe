#pragma once
// The ledger on spreadsheets: page by page on the template "A4元帳"
// (26 lines a page, each line on two sheet rows from row 8), and as an
// export "元帳" of every line with thirteen columns.

#include "ledgers/lists/LedgerView.h"

namespace zv::Excel {
class TemplateRun;
}

namespace zv::lists::LedgerSheets {

// Fills and prints the template, its pages going out with those of
// `run` when one is given; false when the ledger has no lines or the
// template cannot be opened (the user has been told). The printer is
// chosen by the caller.
bool PrintTemplate(const LedgerView &view, Excel::TemplateRun *run = nullptr);

// Writes the export; false when nothing was saved (the user has been told).
bool Export(const LedgerView &view);

}  // namespace zv::lists::LedgerSheets
