#pragma once
// One markup layout of the delivery note: it reads the stored slip,
// builds the print job (columns and layout lines) for the engine, and
// answers the engine's callbacks while its job prints. Slip_prn owns the
// job (form.job(), a new one for each print) and hands each callback to
// the layout that started it.

#include "print/PrintJob.h"

#include <QVariant>
#include <optional>

namespace zv {

class Slip_prn;
struct SlipFigures;

class SlipLayout {
public:
    virtual ~SlipLayout() = default;
    // The paper and orientation the layout is drawn for.
    virtual LayoutPaper paper() const = 0;
    // Sets form.job() up for sales slip `dno` of the current office
    // (all its reading of the database), without running it, and gives
    // the slip's figures, which the callbacks read through the form;
    // nullopt, with nothing set up, for a slip the office does not have.
    virtual std::optional<SlipFigures> prepare(Slip_prn &form, long dno) const = 0;
    // The value of column source "@index" for the line being printed;
    // an invalid QVariant where the layout has no such case.
    virtual QVariant alpha(Slip_prn &form, int index) const { return {}; }
    // The end of a page of lines: the page and slip totals.
    virtual void pageEnd(Slip_prn &form) const {}
    // Fixed rules and boxes of a layout with a BKGRD line.
    virtual void background(Slip_prn &form) const {}
};

}  // namespace zv
