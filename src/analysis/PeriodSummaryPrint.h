#pragma once
// The print and the book of the period summary. The print reads the work
// table it is given (MeiT unless named) of the connection, in the order
// chosen at printing time, nine columns with page and running
// sums; column 7 (the net amount) comes from alpha(0). The book holds the
// grid's rows, without the rate, under the mode's title.

#include "analysis/PeriodSummary.h"
#include "print/PrintJob.h"

namespace zv::analysis {

class PeriodSummaryPrint : public PrintOwner {
public:
    PeriodSummaryPrint(db::Database &db, SummaryMode mode, const PrintOptions &options,
                       const QString &table = SummaryTable)
        : db_(db), mode_(mode), table_(table), job_(options) {}
    // The list is drawn on a 15-inch-wide area: A3 landscape holds it.
    static LayoutPaper paper() { return {8, LayoutPaper::Landscape}; }
    // Sets a fresh print job up over the work table in the order; false
    // (nothing set up) when it holds no row.
    bool prepare(SummaryOrder order);
    PrintJobState &job() { return job_; }
    QVariant alpha(int index) override;

private:
    db::Database &db_;
    SummaryMode mode_;
    QString table_;
    PrintJobState job_;
};

// Saves the rows as the grid shows them, then their totals row (the rate
// is left out), under the mode's title: codes and amounts as numbers, the
// amounts in the grid's format. False when it was not saved (the user has
// been told).
bool writeSummaryBook(SummaryMode mode, const QVector<SummaryRow> &rows);

}  // namespace zv::analysis
