#pragma once
// Where the pages of a screen's run go when it is done: the print
// engine's preview over the screen whose work the run is, with `preview`
// (the setting PrintPreview), else the printer chosen (or a PDF file for
// the PDF entry). Nothing for no page.

namespace zv::print {
class RecordedDocument;
}

namespace zv::interim {

void SendOut(const print::RecordedDocument &doc, bool preview);

}  // namespace zv::interim
