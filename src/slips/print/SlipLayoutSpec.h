#pragma once
// A markup delivery note described as data: its print area, columns,
// header texts at fixed places, line rows, page-end figures and the
// small functions for values peculiar to it. MarkupSlipLayout prints any
// description; SlipLayouts.cpp holds one per layout number.

#include "platform/Currency.h"
#include "print/PrintJob.h"
#include "print/TextFit.h"
#include "slips/print/SlipBlocks.h"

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

// A text of the header at (x, y) in `size` points, on every page; not
// printed when `value` answers nullopt. It is fitted to its room as
// print::ShrinkToWidth fits it: the tail of a partner's name line (its
// shop name, its honorific) and a figure are never cut.
struct HeaderText {
    int size;
    int x;
    int y;
    std::optional<print::LineText> (*value)(const HeaderContext &);
    bool firstPageOnly = false;
};

// One column of the line rows (PrintColumn's fields). `source` "@maker"
// is "@5" with list prices on slips and the maker's short name without.
struct ColumnSpec {
    const char *source;
    const char *kind;
    const char *format;
    bool totalled;
    int size;
    int x;
    int y;
    // A text column of figures (a price the layout writes itself): printed
    // whole, never cut to its room like the names.
    bool figures = false;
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
    RunningAmountPlusTax,  // the amounts so far and the tax above
    // The amounts so far; on the last page the slip's amounts plus its tax.
    RunningAmountThenSlipTotal,
};

struct PageEndText {
    int x;
    int y;
    PageFigure figure;
    bool lastPageOnly = false;
    const char *mask = "###,###,###";
    bool taxToldOnly = false;  // not for a customer told the tax per invoice
};

struct LayoutSpec {
    int number;
    int width;  // print area, twips; 0: the printer's whole page
    int height;
    // The paper the layout is drawn for; none: A4, landscape when the
    // print area is wider than it is tall.
    std::optional<LayoutPaper> paper = std::nullopt;
    std::vector<ColumnSpec> columns;
    std::vector<HeaderText> header;
    bool readsIssuer;
    // The customer is addressed even where the slip names a delivery place.
    bool customerAddress = false;
    // The issuer is the company whatever the slips' issuer setting says.
    bool companyIssuer = false;
    // The company's name is printed whoever issues the slips.
    bool readsCompanyName = false;
    // The logo beside the company's name: "<PAINT>" flags and place; none
    // where flags is nullptr.
    const char *logoFlags = nullptr;
    int logoX = 0;
    int logoY = 0;
    // Where "ページ n" stands; none where pageX is 0.
    int pageX = 0;
    int pageY = 0;
    int dataTop;
    int pitch;
    int linesPerPage;
    std::vector<PageEndText> pageEnd;
    // The value of column "@index" for the line being printed (the row
    // the job's Data stands on).
    QVariant (*alpha)(PrintJobState &job, const Slip_prn &form, int index);
    // What the page end prints besides its figures, on the job being
    // printed; may be nullptr.
    void (*pageEndExtra)(PrintJobState &job, const Slip_prn &form) = nullptr;
    // Fixed rules and boxes drawn on every page of the job; may be nullptr.
    void (*background)(PrintJobState &job, const Slip_prn &form) = nullptr;
    // The rules down those boxes (where they are drawn, the offsets
    // aside), which the texts left of them end the rule gap before.
    std::vector<print::RuleDown> rulesDown = {};
    // Another description for this slip (a customer's own variant);
    // nullptr or an answer of nullptr keeps this one.
    const LayoutSpec *(*variantFor)(const Settings &settings, const SlipHead &head) = nullptr;
    int xOffset = 0;
    int yOffset = 0;
    int amountColumn = 9;
    int lineTaxColumn = 10;
    const char *font = "ＭＳ 明朝";  // of the header texts and page end
    const char *columnFont = "";     // of the line columns; "" the font above
    int copyOffset = 0;  // a copy below the note: its page number this much lower
};

// The description of markup layout `number`; nullptr where it has none.
const LayoutSpec *LayoutSpecOf(int number);

// Prints the figure through the mask with (x, y) the top left of the
// mask's cells: a figure wider than its mask starts further left, so it
// still ends where the mask does.
void PutFigure(PrintJobState &job, int x, int y, Currency value, const QString &mask);

// The value of a page figure at the page end of the job being printed.
Currency PageFigureValue(const PrintJobState &job, const Slip_prn &form, const LayoutSpec &design, PageFigure figure);

}  // namespace slipprint
}  // namespace zv
