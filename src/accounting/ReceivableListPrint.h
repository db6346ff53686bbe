#pragma once
// The receivable balance list on paper: a print job of the list of one
// accounting month, a subtotal line per customer class and a grand total
// by the engine, 45 rows a page on B4, else 48.

#include "print/ListPrint.h"

#include <QString>

namespace zv::accounting {

class ReceivableListPrint : public PrintOwner {
public:
    // Builds the job of month `month` of the office, titled with the month
    // as typed. False when the month has no rows (nothing to print).
    bool BuildJob(int month, const QString &monthText, int office);
    // The paper the list is drawn for: B4 turned.
    static LayoutPaper paper() { return ListPrint::B4Landscape; }

    // "@0" the account's name, "@1" its balance at the month's end.
    QVariant alpha(int index) override;
    void NoTotalAction() override {}
};

}  // namespace zv::accounting
