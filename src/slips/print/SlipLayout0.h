#pragma once
// Layout 0, the standard delivery note: an area of 13800 x 8400 twips
// drawn for A4 landscape,
// seven lines a page at a pitch of 480, each line in two rows (codes and
// product name above, size, maker or list price and line tax below). Every
// page repeats the header and ends with the page's amounts, the page's
// line taxes (tax per line only), the running amount and, on the last
// page, the slip's tax (not when tax is noticed per invoice).

#include "slips/print/SlipLayout.h"

namespace zv {

class SlipLayout0 : public SlipLayout {
public:
    // A4 landscape: the area is wider than any portrait sheet up to A4.
    LayoutPaper paper() const override { return {LayoutPaper::A4, LayoutPaper::Landscape}; }
    void print(Slip_prn &form, long dno) const override;
    QVariant alpha(Slip_prn &form, int index) const override;
    void pageEnd(Slip_prn &form) const override;

    // The column values layout 0 shares with layout 5, for the line being
    // printed: 0 line kind 1-4, 1 product code, 2 size code (both without
    // leading zeros), 3 unit name, 4 the line's tax where the note shows
    // it, 5 "標準価格" and the list price (or "" without one).
    static QVariant lineValue(const Slip_prn &form, int index);
};

}  // namespace zv
