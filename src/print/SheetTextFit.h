#pragma once
// The texts of a filled spreadsheet page as the office suite lays them
// out: a text wider than its cell runs on over the empty cells beside it
// (to the right, to the left when it is aligned right, both ways when
// centred) and is clipped, mid-character, where it meets a cell that
// holds something, a border down, a merged block or the end of the print
// area; the text of a merged block is clipped at the block's edges. A
// text that would reach that far is fitted here as on a drawn page
// (print::ShrinkToWidth): written smaller, down to three quarters of its
// cell's size and not below 7 points, to end a blank before that place,
// and cut at a whole character in the smallest size where even that is
// too wide; nor is the end of a partner's name line that is to stay whole
// (its shop name, its honorific) ever cut. A figure (a postal code, a
// number, an amount, a slip number) is never cut: it is written in the
// largest size in half points in which it fits, with the blanks its
// cell's number format sets about it ("_ @_ "), a cell that shrinks its
// text included (the suite would shrink it in steps of its own, to a
// size the form is not drawn for). Any other text a cell shrinks or
// breaks into lines is left to the suite.
//
//   print::FitSheetTexts(page, geometry, wholeEnds);   // before the page is taken

#include <QString>

#include <map>
#include <utility>

namespace zv::xlsx {
class Book;
struct SheetGeometry;
}  // namespace zv::xlsx

namespace zv::print {

// The cells whose text ends in a part never cut (a partner's shop name
// and honorific after its name): by (row, column), the length of that
// end.
using WholeEnds = std::map<std::pair<int, int>, qsizetype>;

void FitSheetTexts(xlsx::Book &page, const xlsx::SheetGeometry &geometry, const WholeEnds &wholeEnds = {});

}  // namespace zv::print
