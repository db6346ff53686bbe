#pragma once
// A print job: column descriptors, layout lines, the rows to print, the
// screen that owns the job and, after a run, its pages. A print builds its
// own job through PB (PB.h) and sends it; any number of jobs may be built
// at once, each runs and sends on its own.

#include "platform/Currency.h"
#include "platform/print/PageGeometry.h"
#include "platform/print/PrinterCatalog.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>

namespace zv {

namespace db {
class Recordset;
}
namespace print {
class PrintSurface;
class RecordingSurface;
}
struct Session;

// One column of the data rows. All positions and sizes are twips.
struct PrintColumn {
    QString Heading;   // printed in the heading row of every page
    // A field of the job's Data ("HinCode", "Hin.Namae"), or "@" and a
    // number n: the value then comes from the owner's alpha(n).
    QString Source;
    QString Kind;      // "S" text, "N" number, "P" number one character per cell
    // "S": the column's width in characters ("13"); "N", "P": the number
    // mask ("###,###,##0").
    QString Format;
    int CharGap = 0;   // "P": space added to every character cell
    int Gap = 0;       // space between this column and the next
    bool Totalled = false;  // "N", "P": values go to the page and running sums
    int Width = 0;     // measured by the engine on every page
    int Height = 0;    // the height of a line in the column's font, measured so too
    QString FontName;  // "" keeps the current font
    int FontSize = 0;  // 0 keeps the current size
    // Both 0: the column follows the previous one. Otherwise its cells
    // start at X, and Y below the top of the row's slot.
    int X = 0;
    int Y = 0;
};

// What a printing screen implements. The engine calls alpha only for
// columns whose Source holds "@", NoTotalAction only with the job's
// OwnerFooter, BKGRD only for BKGRD lines of the layout. A
// call the owner does not implement fails the run when it is called.
class PrintOwner {
public:
    virtual ~PrintOwner();
    // The value (text or number, never Null) of column source "@index"
    // for the current row of the job's Data; a number column's cell that
    // is answered with no text prints nothing.
    virtual QVariant alpha(int index);
    // The owner's own page footer, printed with PB::SetX, PB::SetY,
    // PB::SetFontSize, PB::PutText and the sums.
    virtual void NoTotalAction();
    // The owner's fixed rules and boxes, drawn on the job's Output in twips.
    virtual void BKGRD();
};

// The paper a layout is drawn for: its Windows paper number and its
// orientation (1 portrait, 2 landscape). The printer choice starts from it.
struct LayoutPaper {
    static constexpr int A3 = 8, A4 = 9, B4 = 12;  // the paper numbers
    static constexpr int Portrait = 1, Landscape = 2;
    int paper = A4;
    int orientation = Portrait;
};

constexpr int MaxLayoutLines = 1001;
constexpr int MaxColumns = 20;
constexpr int SumSlots = 21;

enum PrintAlignment { AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

// What the session decides about a print, and what the operator asked
// of this one. Every print is sent with its own options.
struct PrintOptions {
    bool preview = false;         // shown in the preview window instead of printed
    bool reduced = false;         // printed at nine tenths
    bool reducedAreaCut = false;  // the area's height loses 240 twips under reduced print
    int calendarMode = 0;         // how <DATE> writes the year (1 era, 2 Western)
    int slipLayout = 0;           // the delivery-note layout the session is set to
    // The printer choice asked for a copy of the delivery note (never
    // from the session: only the print that was chosen with it sets it).
    bool saveSlipCopy = false;
    // The window the print is made for, whose preview opens over it.
    QPointer<QWidget> window;

    // The session's options for a print made for the window of the work
    // at hand (the screen whose key or button asked for it).
    static PrintOptions of(const Session &session);
};

struct PrintJobState {
    PrintJobState() = default;
    explicit PrintJobState(const PrintOptions &options) : Options(options) {}

    PrintOptions Options;
    QStringList Lines;          // the layout lines in the order added
    int LineCount = 0;
    // The "<FREE>" texts whose end the fitting of fixed texts keeps whole
    // (print::FitFixedTexts; a partner's shop name and honorific after
    // its name): by the index of their line, the length of that end.
    std::map<int, qsizetype> WholeEnds;
    std::array<PrintColumn, MaxColumns> Columns;
    int ColumnCount = 0;
    bool HasColumns = false;    // only then are data rows printed
    std::array<Currency, SumSlots> PageSums{};
    std::array<Currency, SumSlots> RunningSums{};
    // The rows to print, positioned on the first row to print. The owner
    // reads the same recordset in alpha.
    std::shared_ptr<db::Recordset> Data;
    PrintOwner *Owner = nullptr;
    print::PrintSurface *Output = nullptr;  // what the run draws on
    bool NoHeadingRule = false;
    bool OwnerFooter = false;
    QString BreakField;         // "" = no groups
    QVariant BreakValue;        // null until the first row
    bool FullSize = false;      // reduced print does not apply while true
    // The paper the job's layout is drawn for, named when its print would
    // reach beyond the printable area of the paper in use.
    std::optional<LayoutPaper> Paper;
    bool LastPage = false;
    int X = 0, Y = 0;
    int DataX = 0, DataY = 0;
    int XOffset = 0, YOffset = 0;
    int AreaWidth = 0, AreaHeight = 0;
    int Pitch = 0;
    // At most this many rows a page (a block of it); a page ends earlier
    // where the next row would reach below the printable area or below
    // RowsEnd (PB::PrintRows).
    int RowsPerPage = 0;
    int RowOnPage = 0;
    // The y (as the layout places its texts) every row ends above: the
    // top of what the layout prints under its rows (a text at the foot of
    // the page, the rule that closes a ruled block); 0 for none.
    int RowsEnd = 0;
    // The blocks of rows a page holds side by side: where a row no longer
    // goes into a block, the rows go on at the top of the next one,
    // BlockShift twips further right, and the page ends after the last.
    // The heading row stands once, over the first.
    int Blocks = 1;
    int BlockShift = 0;
    int Block = 0;  // the block the rows go into now
    int PageNo = 1;
    int Alignment = AlignLeft;

    // What a run draws on: the printer and sheet in use, and the pages of
    // the last run (complete after a run without error).
    print::PrinterInfo Printer;
    print::PageGeometry Geometry;
    std::shared_ptr<print::RecordingSurface> Recording;
};

}  // namespace zv
