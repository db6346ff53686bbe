#pragma once
// The texts of a filled spreadsheet page as the office suite lays them
// out: a text wider than its cell runs on over the empty cells beside it
// (to the right, to the left when it is aligned right, both ways when
// centred) and is clipped, mid-character, where it meets a cell that
// holds something, a border down, a merged block or the end of the print
// area. A text that would reach that far is cut here at a whole
// character, a blank before it. A figure (a postal code, a number, an
// amount) is never cut; nor is a text its cell shrinks or breaks into
// lines.
//
//   print::FitSheetTexts(page, geometry);   // before the page is taken

namespace zv::xlsx {
class Book;
struct SheetGeometry;
}  // namespace zv::xlsx

namespace zv::print {

void FitSheetTexts(xlsx::Book &page, const xlsx::SheetGeometry &geometry);

}  // namespace zv::print
