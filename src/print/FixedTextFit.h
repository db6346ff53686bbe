#pragma once
// Fitting the texts a job prints at fixed places: once a layout has added
// all its lines, every "<FREE>" and "<FREETOP>" text is shrunk, or cut
// where even its smallest size is too wide, so that it ends before the
// next text of its row (another fixed text or a detail column on any
// line of the page) and before the edge of the paper the job declares.

namespace zv::print {

void FitFixedTexts();

}  // namespace zv::print
