#pragma once
// The receivable balance list on paper: a print job of the list of one
// accounting month, a subtotal line per customer class and a grand total
// by the engine, 45 rows a page on B4, else 48.

#include "foundation/Session.h"
#include "print/ListPrint.h"

#include <QString>

namespace zv::accounting {

class ReceivableListPrint : public PrintOwner {
public:
    explicit ReceivableListPrint(const Session &session);

    // Builds the job of month `month` of the session's office, titled with
    // the month as typed. False when the month has no rows (nothing to print).
    bool BuildJob(int month, const QString &monthText);
    PrintJobState &job() { return job_; }
    // The paper the list is drawn for: B4 turned.
    static LayoutPaper paper() { return ListPrint::B4Landscape; }

    // "@0" the account's name, "@1" its balance at the month's end.
    QVariant alpha(int index) override;
    void NoTotalAction() override {}

private:
    const Session &session_;
    PrintJobState job_;
};

}  // namespace zv::accounting
