#pragma once
// A markup delivery note described as data: its print area, header
// texts at fixed places with the values they show (SlipHeaderTexts.h),
// line columns with theirs, page-end figures and the rules of a form of
// its own. MarkupSlipLayout prints any description; SlipLayouts.cpp
// holds one per layout number.

#include "platform/Currency.h"
#include "print/PrintJob.h"
#include "print/TextFit.h"
#include "slips/print/SlipBlocks.h"

#include <QLineF>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace zv {

class Slip_prn;

namespace slipprint {

// What the header texts are made of: the slip's header, the addressee
// (a customer or delivery place, or the one-time customer typed for the
// slip) and the issuer where the layout prints one.
struct HeaderContext {
    const Session *session = nullptr;  // the print's office, company values and settings
    SlipHead head;
    std::optional<Addressee> to;             // not for a one-time customer
    std::optional<OneTimeAddressee> oneTime;  // a one-time customer's, when stored
    std::optional<Issuer> issuer;
    QString companyName;     // the company's, where the layout prints it
    Currency slipAmount;     // the slip's amounts
};

// A text of the header at (x, y) in `size` points, on every page: the
// prefix and the value after it; not printed when `value` answers
// nullopt, the prefix alone (a caption of the form) where there is no
// value. It is fitted to its room as print::ShrinkToWidth fits it: the
// tail of a partner's name line (its shop name, its honorific) and a
// figure are never cut.
struct HeaderText {
    int size;
    int x;
    int y;
    std::optional<print::LineText> (*value)(const HeaderContext &);
    const char *prefix = "";
    bool firstPageOnly = false;
};

// What a column of the line rows prints: a field of the line's row as
// stored, or a value the note works out from the row.
enum class LineValue {
    Field,           // the column's field
    Blank,           // a column that keeps its place and prints nothing
    Zero,            // a figure column that prints nothing
    KindNumber,      // the line's kind, 1 to 4
    ProductCode,     // without leading zeros
    SizeCode,        // without leading zeros
    SizeNumber,      // "No." and the size code without leading zeros
    UnitName,
    LineTax,         // the line's tax where the note shows it (per line, or tax included), else 0
    ListPriceLabel,  // "標準価格 " and the list price through the column's mask; "" without one
    // With list prices on slips the list price label, else the maker's
    // short name.
    MakerOrListPrice,
    MakerUnlessListPrices,  // the maker's short name; nothing with list prices on slips
    ListPriceYen,    // "¥" and the list price in 8 characters; "ｵｰﾌﾟﾝ価格" without one
    // The unit price through the column's mask with its decimal point
    // under the others', right-aligned in the column's width.
    PointAlignedPrice,
    PointAlignedQuantity,  // the quantity likewise, in 7 characters
    ListPrice,       // the list price, its amount added to the page's list-price amounts
    ListPriceWithTax,  // the list price with tax at the later rate, whole yen cut
    CustomerProductCode,  // the customer's code for the product, else the product code
    SizeCodeAndName,  // the stored size code (none for 0000000000000) and the size name
    SizeBeforeBar,   // the size name before its first "|", whole without one
    SizeAfterBar,    // the size name after its first "|", a blank without one
    AmountToSen,     // quantity times unit price, or the amount of a line without unit price
    Description,     // the product's own description (a name after "*", a name no longer in the master, or the master's name after its fifth character and its print name)
    NameHead,        // the master name's first five characters (none for an own description)
    Model,           // the product's model
    PriceOrBlank,    // the unit price through the column's mask; a blank for 0
    LineRemark,      // the line's remark
};

// Where a column's value comes from.
struct ColumnSource {
    ColumnSource(const char *field) : field(field) {}
    ColumnSource(LineValue value) : value(value) {}
    LineValue value = LineValue::Field;
    const char *field = nullptr;
};

// One column of the line rows (PrintColumn's fields).
struct ColumnDesign {
    ColumnSource source;
    const char *kind;
    const char *format;
    bool totalled;
    int size;
    int x;
    int y;
    // A text column of figures (a price the layout writes itself): printed
    // whole, never cut to its room like the names.
    bool figures = false;
    // The mask of a figure the value writes into a text.
    const char *mask = "###,###,###";
};

// The figures a page end prints.
enum class PageFigure {
    PageAmount,     // the page's amounts
    PageLineTax,    // the page's line taxes when tax is noticed per line, else 0
    RunningAmount,  // the amounts of this and the earlier pages
    SlipTax,        // the slip's tax, 0 when tax is noticed per invoice
    SlipAmount,     // the slip's amounts
    SlipTotal,      // the slip's amounts plus its tax
    // The page's amounts; on the last page the slip's amounts plus its tax.
    PageAmountThenSlipTotal,
    TaxRate,        // the rate in percent on the slip's date
    // The page's line taxes; on the last page the slip's tax.
    PageLineTaxThenSlipTax,
    // The line taxes of this and the earlier pages when tax is noticed
    // per line, else 0; on the last page the slip's tax.
    RunningLineTaxThenSlipTax,
    // The amounts so far and the taxes so far (RunningLineTaxThenSlipTax).
    RunningAmountPlusTax,
    // The amounts so far; on the last page the slip's amounts plus its tax.
    RunningAmountThenSlipTotal,
    PageListPriceAmount,  // the list-price amounts of the page's lines
    None,           // the text alone
};

// A figure of the page end through its mask, its text before it, with
// (x, y) the top left of the mask's cells.
struct PageEndText {
    int x;
    int y;
    PageFigure figure;
    bool lastPageOnly = false;
    const char *mask = "###,###,###";
    bool taxToldOnly = false;  // not for a customer told the tax per invoice
    const char *text = "";
    int size = 0;  // points; 0: the size the page is printing in
    // The room of the text and figure from x, twips: a box's, with the
    // gap to its rules; 0: as wide as the text and the mask.
    int room = 0;
};

struct LayoutDesign;

// A customer's own variant of a layout: the description its slips print
// in where the delivery-note setting (Settings::gSlipLayoutSetting) is
// `setting`.
struct LayoutVariant {
    long customer;
    int setting;
    const LayoutDesign *design;
};

struct LayoutDesign {
    int number;
    int width;  // print area, twips; 0: the printer's whole page
    int height;
    // The paper the layout is drawn for; none: A4, landscape when the
    // print area is wider than it is tall.
    std::optional<LayoutPaper> paper = std::nullopt;
    std::vector<ColumnDesign> columns;
    std::vector<HeaderText> header;
    bool readsIssuer;
    // The customer is addressed even where the slip names a delivery place.
    bool customerAddress = false;
    // The issuer is the company whatever the slips' issuer setting says.
    bool companyIssuer = false;
    // The company's name is printed whoever issues the slips.
    bool readsCompanyName = false;
    // The logo beside the company's name: "<PAINT>" flags and place; none
    // where flags is nullptr. Where the form has no room for a logo's box
    // of 162 x 100 pixels, the logo is stretched into a smaller box of
    // its own (its width and height, twips) of those proportions.
    const char *logoFlags = nullptr;
    int logoX = 0;
    int logoY = 0;
    int logoWidth = 0;
    int logoHeight = 0;
    // Where "ページ n" stands; none where pageX is 0.
    int pageX = 0;
    int pageY = 0;
    int dataTop;
    int pitch;
    int linesPerPage;
    std::vector<PageEndText> pageEnd;
    // Fixed rules and boxes drawn on every page of the job.
    std::vector<QLineF> rules = {};
    bool rulesTaxToldOnly = false;  // not for a customer told the tax per invoice
    // The rules down those boxes (where they are drawn, the offsets
    // aside), which the texts left of them end the rule gap before.
    std::vector<print::RuleDown> rulesDown = {};
    // The customers' own variants of this description.
    std::vector<LayoutVariant> variants = {};
    int xOffset = 0;
    int yOffset = 0;
    int amountColumn = 9;
    int lineTaxColumn = 10;
    const char *font = "ＭＳ 明朝";  // of the header texts and page end
    const char *columnFont = "";     // of the line columns; "" the font above
    int copyOffset = 0;  // a copy below the note: its page number this much lower
};

// The description of markup layout `number`; nullptr where it has none.
const LayoutDesign *LayoutDesignOf(int number);

// Prints the figure through the mask, `before` in front of it, with
// (x, y) the top left of that text's cells, in the room of `before` and
// the mask (or the room given, twips): a figure wider than that shrinks
// into it, ending where the room ends.
void PutFigure(PrintJobState &job, int x, int y, Currency value, const QString &mask, const QString &before = QString(),
               int room = 0);

// The value of a page figure at the page end of the job being printed.
Currency PageFigureValue(const PrintJobState &job, const Slip_prn &form, const LayoutDesign &design, PageFigure figure);

}  // namespace slipprint
}  // namespace zv
