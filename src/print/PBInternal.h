#pragma once
// What the parts of the print engine share while a job runs (the layout
// interpreter and the data rows). Not for printing screens.

#include "print/PrintJob.h"

namespace zv::print {
class PrintSurface;
}

namespace zv::PB::detail {

// The surface of the running job; fails when the job does not run.
print::PrintSurface &output(const PrintJobState &job);
// The owner of the job; fails when none is set.
PrintOwner &owner(const PrintJobState &job);
// Reduced print applies: the job's option is on and it is not full size.
bool reducedPrint(const PrintJobState &job);
// A whole twip position, halves to even; beyond 16 bits fails.
int toTwips(double value);

// How far down a rule line moves the next line (nine tenths of it under
// reduced print), and how far into that step the rule is drawn: clear
// of the line above, whose cell ends where the step begins.
constexpr int RuleStep = 100;
constexpr int RuleDrop = 20;

// The behaviour of the layout tags that rows and footers use too.
void ruleLine(PrintJobState &job);              // LINE
void newLine(PrintJobState &job);               // CL
void alignLeft(PrintJobState &job);             // LEFT
void setSize(PrintJobState &job, int points);   // SIZE (scaled under reduced print)

}  // namespace zv::PB::detail
