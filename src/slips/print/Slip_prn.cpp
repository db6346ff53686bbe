/*
 * Prints one sales slip, choosing between the spreadsheet forms and the markup layouts. PrintSlip
 * makes that decision from the options, the layout number, the session's settings and the kind of
 * printer. Spreadsheet notes are handed to SlipSpreadsheets; for a markup note PrepareSlip creates
 * the layout in printing_, and alpha, NoTotalAction and BKGRD pass their calls on to it until the
 * print ends. The static methods answer names, papers and the list of layouts without printing.
 */
#include "slips/print/Slip_prn.h"

#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PB.h"
#include "print/PrintMessages.h"
#include "print/dialog.h"
#include "slips/print/MarkupSlipLayout.h"
#include "slips/print/MeiTable.h"
#include "slips/print/SlipLayoutDesign.h"
#include "slips/print/SlipSpreadsheets.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace zv {

namespace {

// A markup layout of that number for one print; nullptr where there is none.
std::unique_ptr<SlipLayout> markupLayout(int number) {
    // The design is looked up first because not every number has one; callers must expect nullptr.
    const slipprint::LayoutDesign *design = slipprint::LayoutDesignOf(number);
    if (!design) return nullptr;
    return std::make_unique<MarkupSlipLayout>(*design);
}

// The layouts printed on a spreadsheet form only, the last the highest
// layout number.
constexpr int SpreadsheetNotes[] = {8, 14, 16};

}  // namespace

namespace slipprint {
QString LaserPrinterNeededMessage() { return QStringLiteral("レーザープリンターを選択して下さい"); }
}  // namespace slipprint

Slip_prn::Slip_prn(const Session &session, const SlipPrintOptions &options) : session_(session), options_(options) {}

Slip_prn::~Slip_prn() = default;

void Slip_prn::PrintSlip(long aDno, int layout) {
    // Built anew for each slip, so that a full-size setting made for one print does not reach the
    // next.
    job_ = PrintJobState(PrintOptions::of(session_));
    const Session &s = session_;
    // The invoice the operator chose is what goes out, whatever delivery
    // note the layout would print; it prints full size.
    if (options_.asInvoice) {
        job_.FullSize = true;
        // The invoice form takes its lines from Mei, so the table has to be filled before the form
        // runs.
        FillMeiFromSlip(aDno);
        ExcelSlipInvoice(aDno);
        return;
    }
    const bool dotPrinter = dialog::IsDotPrinter();
    // The spreadsheet notes need a page printer; the box asks for the
    // markup layout instead.
    if (!options_.dotPrinterBox && ((layout == 0 && s.gDotPrinterOption && s.gCommonExcelSlip) || layout == 7)) {
        // On a dot printer the slip is not printed at all: there is no silent change to the markup
        // layout, which the user gets by ticking the box.
        if (dotPrinter) {
            print::alert(slipprint::LaserPrinterNeededMessage());
            return;
        }
        // Layout 0 comes here only with both settings on and the box clear; with the box ticked it
        // falls through to printMarkup. Layout 7 needs no setting.
        if (layout == 0) ExcelPrintCommon(aDno);
        else ExcelPrintType7(aDno);
        return;
    }
    // From here on the note prints full size whatever the reduced printing
    // setting says.
    job_.FullSize = true;
    // These three go to their spreadsheet form whatever the box or the printer, as the test above
    // covers only layouts 0 and 7.
    switch (layout) {
    case 8: ExcelPrintCommon(aDno); break;
    case 14: ExcelPrintType14(aDno); break;
    case 16: ExcelPrintType16(aDno); break;
    default: printMarkup(aDno, layout); break;
    }
}

QList<int> Slip_prn::Layouts() {
    QList<int> layouts;
    // Counts up to 16, the highest spreadsheet layout, and keeps the numbers that have a markup
    // design or stand in SpreadsheetNotes. A markup design numbered above 16 would not be found.
    for (int layout = 0; layout <= std::ranges::max(SpreadsheetNotes); ++layout)
        if (slipprint::LayoutDesignOf(layout) || std::ranges::find(SpreadsheetNotes, layout) != std::end(SpreadsheetNotes))
            layouts << layout;
    return layouts;
}

QString Slip_prn::NoteName(int layout) { return QStringLiteral("納品書 %1").arg(layout); }

QString Slip_prn::InvoiceName() { return SlipSpreadsheets::FormName(SlipSpreadsheets::Form::Invoice); }

std::optional<LayoutPaper> Slip_prn::InvoicePaper() {
    const QString sheet = SlipSpreadsheets::TemplateOf(SlipSpreadsheets::Form::Invoice);
    // Without a named template there is no paper to tell, and the caller gets no value.
    return sheet.isEmpty() ? std::nullopt : Excel::TemplatePaper(sheet);
}

std::optional<LayoutPaper> Slip_prn::PaperOf(int layout) {
    if (const std::unique_ptr<SlipLayout> markup = markupLayout(layout)) return markup->paper();
    return std::nullopt;
}

std::optional<LayoutPaper> Slip_prn::ChoicePaperOf(int layout) {
    // Layout 7 is the spreadsheet note on a page printer, its markup
    // layout on a dot printer.
    const std::optional<SlipSpreadsheets::Form> form =
        layout == 7 && !dialog::IsDotPrinter() ? SlipSpreadsheets::Form::Type7
        : layout == 8                          ? SlipSpreadsheets::Form::Common
        : layout == 14                         ? SlipSpreadsheets::Form::Type14
        : layout == 16                         ? SlipSpreadsheets::Form::Type16
                                               : std::optional<SlipSpreadsheets::Form>();
    const QString sheet = form ? SlipSpreadsheets::TemplateOf(*form) : QString();
    // When no template is named, or its paper cannot be told, the markup layout's paper answers
    // instead. For a number without a markup design the result is then empty.
    if (!sheet.isEmpty())
        if (const std::optional<LayoutPaper> paper = Excel::TemplatePaper(sheet)) return paper;
    return PaperOf(layout);
}

// Creates the markup layout and lets it work out the slip's figures. On success the layout stays
// in printing_ for the callbacks; on false figures_ keeps its earlier content. False means either
// that the number has no markup design or that the layout gave no figures.
bool Slip_prn::PrepareSlip(long aDno, int layout) {
    job_ = PrintJobState(PrintOptions::of(session_));
    job_.FullSize = true;
    printing_ = markupLayout(layout);
    const std::optional<SlipFigures> figures = printing_ ? printing_->prepare(*this, aDno) : std::nullopt;
    if (figures) figures_ = *figures;
    return figures.has_value();
}

void Slip_prn::printMarkup(long dno, int layout) {
    // Frees the layout on every way out, also when preparing or printing throws. It holds a
    // reference to printing_, so it clears the layout PrepareSlip puts there later.
    struct Printing {
        std::unique_ptr<SlipLayout> &slot;
        ~Printing() { slot.reset(); }
    } printing{printing_};
    if (PrepareSlip(dno, layout)) PB::PrintDocument(job_);
}

void Slip_prn::FillMeiFromSlip(long dno) {
    // Only this connection's rows are touched: nothing to lock for others.
    MeiTable::Prepare(session_.db());
    // The columns of INSERT and SELECT are matched by position, so a new one must be added at the
    // same place in both. The join and the condition include EigCode, because the same slip number
    // may stand in another office. A slip without lines adds no rows.
    session_.db().execute(
        QStringLiteral("INSERT INTO Mei (TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                       "IriSuu, TniCode, Suu, STanka, SGaku, UTanka, UGaku, ZeiFlag, ZeiGaku, EigCode, ThiFlag, Getudo) "
                       "SELECT Dud.TorCode, Dud.Dno, Dud.Eda, Dud.Kubun, Dud.Hizuke, Dud.HinCode, Dud.HinNamae, "
                       "Dud.SizCode, Dud.SizNamae, Dud.IriSuu, Dud.TniCode, Dud.Suu, Dud.STanka, Dud.SGaku, "
                       "Dud.UTanka, Dud.UGaku, Dud.ZeiFlag, Dud.ZeiGaku, Dud.EigCode, Dud.ThiFlag, Dud.Getudo "
                       "FROM Dud INNER JOIN Dur ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
                       "WHERE Dur.Dno = ? AND Dur.EigCode = ? ORDER BY Dud.Eda"),
        {qlonglong(dno), session_.gEigCode});
}

void Slip_prn::SlipHeader(long dno, long &torCode, long &nouCode, QString &hizuke) {
    const db::Recordset rs = session_.db().openRecordset(
        QStringLiteral("SELECT TorCode, NouCode, Hizuke FROM Dur WHERE Dno = ? AND EigCode = ?"),
        {qlonglong(dno), session_.gEigCode});
    // A missing slip is no error: all three results are overwritten, so the caller never keeps
    // values from an earlier slip.
    if (rs.eof()) {
        torCode = 0;
        nouCode = 0;
        hizuke = QString("");
        return;
    }
    torCode = long(rs.integer(QStringLiteral("TorCode")));
    nouCode = long(rs.integer(QStringLiteral("NouCode")));
    hizuke = rs.text(QStringLiteral("Hizuke"));
}

// Dno alone does not name a line: Eda and the office belong to the key searched for. A line
// without a remark row gives an empty text.
QString Slip_prn::LineRemark(long dno, int eda) {
    const db::Recordset rs = session_.db().openRecordset(
        QStringLiteral("SELECT Bikou FROM DudB WHERE Dno = ? AND Eda = ? AND EigCode = ?"),
        {qlonglong(dno), eda, session_.gEigCode});
    return rs.eof() ? QString("") : rs.text(QStringLiteral("Bikou"));
}

namespace {

Currency sumOver(db::Recordset &lines, const QString &field) {
    Currency sum;
    // Starts at the first row wherever the cursor stands, and goes back there afterwards so that
    // the lines can be read again from the top. The caller's own position is lost.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) sum += lines.currency(field);
    lines.moveFirst();
    return sum;
}

}  // namespace

Currency Slip_prn::SumZeigaku(db::Recordset &lines) { return sumOver(lines, QStringLiteral("ZeiGaku")); }
Currency Slip_prn::SumUGaku(db::Recordset &lines) { return sumOver(lines, QStringLiteral("UGaku")); }

// The braces fill SheetPrint by position: the slip, the wish for a copy, then the run collecting
// the pages. The four methods below differ from this one only in the form.
void Slip_prn::ExcelPrintCommon(long dno) { SlipSpreadsheets::Run(SlipSpreadsheets::Form::Common, session_, {dno, options_.saveSlipCopy, options_.sheets}); }
void Slip_prn::ExcelPrintType7(long dno) { SlipSpreadsheets::Run(SlipSpreadsheets::Form::Type7, session_, {dno, options_.saveSlipCopy, options_.sheets}); }
void Slip_prn::ExcelPrintType14(long dno) { SlipSpreadsheets::Run(SlipSpreadsheets::Form::Type14, session_, {dno, options_.saveSlipCopy, options_.sheets}); }
void Slip_prn::ExcelPrintType16(long dno) { SlipSpreadsheets::Run(SlipSpreadsheets::Form::Type16, session_, {dno, options_.saveSlipCopy, options_.sheets}); }
void Slip_prn::ExcelSlipInvoice(long dno) { SlipSpreadsheets::Run(SlipSpreadsheets::Form::Invoice, session_, {dno, options_.saveSlipCopy, options_.sheets}); }

// Outside a markup print, when printing_ is empty, this gives an invalid QVariant and the two
// methods below do nothing.
QVariant Slip_prn::alpha(int index) { return printing_ ? printing_->alpha(*this, index) : QVariant(); }

void Slip_prn::NoTotalAction() {
    if (printing_) printing_->pageEnd(*this);
}

void Slip_prn::BKGRD() {
    if (printing_) printing_->background(*this);
}

}  // namespace zv
