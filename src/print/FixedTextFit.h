#pragma once
// Fitting the texts a job prints at fixed places: once a layout has added
// all its lines, every "<FREE>" and "<FREETOP>" text is shrunk, or cut
// where even its smallest size is too wide (a figure never, the line a
// partner is addressed with only in its name: PB::AddFree with a
// print::LineText keeps its tail whole), so that it ends before the
// next text of its row (another fixed text or a detail column on any
// line of the page the rows go on: above the end the job gives them, in
// each block), before the rules down the form that its row meets
// (by the rule gap), within the underline it is written on (rules down
// and underlines stand where they are drawn, the job's offsets aside)
// and before the edge of the paper the job declares.

#include "print/PrintJob.h"
#include "print/TextFit.h"

#include <vector>

namespace zv::print {

void FitFixedTexts(PrintJobState &job, const std::vector<RuleDown> &rules = {},
                   const std::vector<RuleAcross> &underlines = {});

}  // namespace zv::print
