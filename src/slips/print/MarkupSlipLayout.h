#pragma once
// A delivery-note layout printed from its description (SlipLayoutDesign.h):
// reads the stored slip and its header blocks, builds the job's columns
// and layout lines from the description, and answers the callbacks with
// the description's functions and page-end figures.

#include "slips/print/SlipLayout.h"
#include "slips/print/SlipLayoutDesign.h"

#include <vector>

namespace zv {

class MarkupSlipLayout : public SlipLayout {
public:
    explicit MarkupSlipLayout(const slipprint::LayoutDesign &design) : spec_(design) {}
    // The description's paper; without one A4, turned to landscape when
    // the print area is wider than it is tall.
    LayoutPaper paper() const override;
    std::optional<SlipFigures> prepare(Slip_prn &form, long dno) const override;
    QVariant alpha(Slip_prn &form, int index) const override;
    void pageEnd(Slip_prn &form) const override;
    void background(Slip_prn &form) const override;

private:
    const slipprint::LayoutDesign &spec_;
    // The description of the slip being printed: spec_ or its variant.
    mutable const slipprint::LayoutDesign *printing_ = &spec_;
    // The room of each column of the slip being printed, in twips.
    mutable std::vector<int> columnRooms_;
};

}  // namespace zv
