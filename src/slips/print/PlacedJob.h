#pragma once
// Jobs of texts at fixed places, as the slip forms print them: rows from
// one recordset at a given pitch, no rule under the (empty) heading row,
// the owner's own page end, the paper the form is drawn for.

#include "print/PrintJob.h"

#include <memory>

namespace zv::slipprint {

// PB::BeginJob on the print's job with the settings above.
void BeginPlacedJob(PrintJobState &job, PrintOwner &owner, std::shared_ptr<db::Recordset> rows, LayoutPaper paper);
// The layout line of a text at (x, y).
QString FreeLine(int x, int y, const QString &text);
// A column whose cells stand at (x, y) of their row; "" font keeps the
// current one.
PrintColumn PlacedColumn(const QString &source, const QString &kind, const QString &format, const QString &font,
                         int size, int x, int y, bool totalled = false);

}  // namespace zv::slipprint
