#pragma once
// What the parts of the print engine share while a job runs (the layout
// interpreter and the data rows). Not for printing screens.

#include "print/PrintJob.h"

namespace zv::print {
class PrintSurface;
}

namespace zv::PB::detail {

// The surface of the running job; fails when no job runs.
print::PrintSurface &output();
// The owner of the job; fails when none is set.
PrintOwner &owner();
// Reduced print applies: the switch is on and the job is not full size.
bool reducedPrint();
// A whole twip position, halves to even; beyond 16 bits fails.
int toTwips(double value);

// How far down a rule line moves the next line (nine tenths of it under
// reduced print).
constexpr int RuleStep = 100;

// The behaviour of the layout tags that rows and footers use too.
void ruleLine();              // LINE
void newLine();               // CL
void alignLeft();             // LEFT
void setSize(int points);     // SIZE (scaled under reduced print)

}  // namespace zv::PB::detail
