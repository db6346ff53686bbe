/*
 * Turns the description of a delivery note into a print job and answers the job's questions while
 * it prints. prepare reads the slip, picks the description or a customer's variant, works out how
 * much room the texts have, and adds the columns and layout lines. It leaves its choice in
 * printing_ and the column widths in columnRooms_, which alpha, pageEnd and background then rely
 * on. So prepare has to succeed before those are called, and one layout object can serve one slip
 * at a time, although its methods are const.
 */
#include "slips/print/MarkupSlipLayout.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageGeometry.h"
#include "platform/print/PrintSurface.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "slips/print/PlacedJob.h"
#include "slips/print/SlipLineValues.h"
#include "print/QuantityMask.h"
#include "slips/print/Slip_prn.h"
#include "print/TextFit.h"

#include <cstring>
#include <algorithm>
#include <memory>

namespace zv {

using namespace slipprint;

namespace {

bool isCut(const ColumnDesign &s) { return qstrcmp(s.kind, "S") == 0 && !s.figures; }
bool isQuantity(const ColumnDesign &s) { return s.source.value == LineValue::Field && qstrcmp(s.source.field, "Suu") == 0; }

// An empty font name stands for the description's own font. The pointer is read at once, so it
// must not be null.
QString fontOf(const LayoutDesign &design, const char *font) { return QString::fromUtf8(*font ? font : design.font); }

// The text columns read their values through the owner (FittedSource
// plus the column's number), so each is cut to its room; a figure the
// note works out is read as "@" and the column's number.
constexpr int FittedSource = 1000;

// Cut columns are tested first, so a text column goes through alpha even when it is a plain field.
// For column 3 the source is "@1003" when cut, "@3" when worked out, and otherwise the field's
// name. The two number ranges stay apart while a layout has at most 1000 columns.
QString sourceOf(const ColumnDesign &s, int index) {
    if (isCut(s)) return QStringLiteral("@%1").arg(FittedSource + index);
    if (s.source.value != LineValue::Field) return QStringLiteral("@%1").arg(index);
    return QString::fromLatin1(s.source.field);
}

// A mask that already has a decimal point is left out, since it can show sen as it stands.
bool isWholePrice(const ColumnDesign &s) {
    return s.source.value == LineValue::Field && qstrcmp(s.source.field, "UTanka") == 0 && !std::strchr(s.format, '.');
}

// Whether a line of the slip has a unit price with sen.
bool priceWithSen(db::Recordset &lines) {
    bool sen = false;
    // The raw amount is a whole number of Scale parts, so any remainder is a fraction of a yen:
    // 12.50 leaves one, 12.00 does not.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        if (lines.currency(QStringLiteral("UTanka")).raw() % Currency::Scale != 0) sen = true;
    // The same recordset supplies the printed lines, so it is put back to the first one after the
    // walk.
    lines.moveFirst();
    return sen;
}

void addColumns(PrintJobState &job, const Settings &settings, const LayoutDesign &design, bool priceSen) {
    for (size_t i = 0; i < design.columns.size(); ++i) {
        const ColumnDesign &s = design.columns[i];
        const QString source = sourceOf(s, int(i));
        QString format = isQuantity(s) ? print::QuantityMask(QString::fromUtf8(s.format), settings.gDecimalQuantities != 0) : QString::fromUtf8(s.format);
        int size = s.size, x = s.x;
        // priceSen is decided for the slip as a whole, so its whole-yen lines get the longer mask
        // too and the prices stay in line.
        if (priceSen && isWholePrice(s)) {
            // A layout of whole-yen prices shows a price with sen with
            // them, so that price times quantity reads as the amount:
            // three characters more, smaller, ending where a whole price ends
            // (a half-width character is half the point size wide).
            const QString whole = format;
            format += QStringLiteral(".00");
            size = s.size - 1;
            // For example, a 6-character mask at size 10 and x 1000 ends at 1000 + 6 * 10 * 10 =
            // 1600. With ".00" it has 9 characters at size 9, which take 810, so x becomes 790 and
            // the right edge stays at 1600.
            const int right = s.x + int(whole.size()) * s.size * 10;
            x = right - int(format.size()) * size * 10;
        }
        PB::AddColumn(job, PlacedColumn(source, QString::fromLatin1(s.kind), format, QString::fromUtf8(design.columnFont), size,
                                   x, s.y, s.totalled));
    }
}

// Gathers what the header's value functions read. The context keeps a pointer to the session, so
// it must not outlive it.
HeaderContext readContext(const LayoutDesign &design, const SlipHead &head, const Session &session, const SlipFigures &figures) {
    HeaderContext c;
    c.session = &session;
    c.head = head;
    c.slipAmount = figures.amount;
    // Exactly one of oneTime and to is filled: a one-time customer's address is looked up by the
    // slip's number, any other by customer code. Delivery place 0 is passed when the layout wants
    // the customer's own address.
    if (head.torCode == OneTimeCustomer) c.oneTime = OneTimeAddresseeOf(session, head.dno);
    else c.to = AddresseeOf(session, head.torCode, design.customerAddress ? 0 : head.nouCode);
    if (design.companyIssuer) c.issuer = IssuerOf(session, 1);
    else if (design.readsIssuer) c.issuer = IssuerOf(session);
    // When the issuer is not the company itself, the name comes from block 1, the one
    // companyIssuer layouts use as well.
    if (design.readsCompanyName && c.issuer) c.companyName = c.issuer->company ? c.issuer->name : IssuerOf(session, 1)->name;
    return c;
}

using HeaderValues = std::vector<std::optional<print::LineText>>;

// A header text's prefix and value; none where the value is none. A
// value wholly cut or wholly kept is taken again with its prefix, as one
// text.
std::optional<print::LineText> headerValue(const HeaderText &t, const HeaderContext &context) {
    const QString prefix = QString::fromUtf8(t.prefix);
    if (!t.value) return print::LineText(prefix);
    const std::optional<print::LineText> value = t.value(context);
    // A missing value drops its prefix too, so no prefix is printed with nothing after it.
    if (!value) return std::nullopt;
    if (value->head.isEmpty() || value->tail.isEmpty()) return print::LineText(prefix + value->text());
    // With both parts present the prefix joins the head and the tail stays apart: "No." with head
    // "12" and tail "34" gives head "No.12" and tail "34".
    return print::LineText(prefix + value->head, value->tail);
}

// Missing values keep their place in the list, because later loops use one index for the values
// and for design.header.
HeaderValues headerValues(const LayoutDesign &design, const HeaderContext &context) {
    HeaderValues values;
    for (const HeaderText &t : design.header) values.push_back(headerValue(t, context));
    return values;
}

// The size "ページ n" prints in: the last header text's.
int pageNumberSize(const LayoutDesign &design, const HeaderValues &values) {
    int size = 0;
    // Header texts without a value are passed over; with none at all the size stays 0.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i]) size = design.header[i].size;
    return size;
}

// Everything the layout prints at fixed places on a page, for the rooms
// of its texts: the header, the page number, the columns of every line,
// the page end and the rules down its boxes, up to the printable width of
// the layout's paper.
print::TextRooms roomsOf(const LayoutDesign &design, const HeaderValues &values, const LayoutPaper &paper) {
    // The printable width comes from the printer set at this moment, so the rooms hold for that
    // printer and this paper.
    const dialog::PrinterSetting setting = dialog::CurrentSetting();
    const print::PageGeometry sheet = print::PageGeometry::forPaper(setting.printer, paper.paper, paper.orientation);
    // Text positions are counted from the offset, so the offset is taken off the width: 11000
    // printable with an offset of 300 leaves 10700.
    print::TextRooms rooms(int(sheet.printableWidth()) - design.xOffset);
    // A header text that is not printed takes no space, which leaves its neighbour on the left
    // more room.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i]) rooms.add(design.header[i].x, design.header[i].y, design.header[i].size);
    if (design.pageX != 0) {
        rooms.add(design.pageX, design.pageY, pageNumberSize(design, values));
        if (design.copyOffset != 0) rooms.add(design.pageX, design.pageY + design.copyOffset, pageNumberSize(design, values));
    }
    for (int line = 0; line < design.linesPerPage; ++line)
        for (const ColumnDesign &c : design.columns) rooms.add(c.x, design.dataTop + design.pitch * line + c.y, c.size);
    const int pageEndSize = design.columns.empty() ? 12 : design.columns.back().size;
    for (const PageEndText &t : design.pageEnd) rooms.add(t.x, t.y, pageEndSize);
    // Rule positions include the offsets and text positions do not. With an offset of 200, a rule
    // at x 1200 is entered as 1000 so that both are measured alike.
    for (const print::RuleDown &r : design.rulesDown)
        rooms.addRule({r.x - design.xOffset, r.top - design.yOffset, r.bottom - design.yOffset});
    return rooms;
}

void addHeader(PrintJobState &job, const LayoutDesign &design, const HeaderContext &context, const HeaderValues &values,
               const print::TextRooms &rooms) {
    // Holds the size last written to the job, so a size line is added just when the size changes:
    // fitted sizes 12, 12, 9 give two such lines.
    int size = 0;
    const QString font = QString::fromUtf8(design.font);
    for (size_t i = 0; i < values.size(); ++i) {
        const HeaderText &t = design.header[i];
        if (!values[i]) continue;
        // Fitting may lower the point size as well as change the text, so the size line has to be
        // written after it and from its result.
        const print::FittedText fitted = print::ShrinkToWidth(*values[i], font, t.size, rooms.roomAt(t.x, t.y, t.size));
        if (fitted.points != size) PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(size = fitted.points));
        PB::AddLine(job, QStringLiteral("<%1>%2,%3,%4")
                        .arg(t.firstPageOnly ? QStringLiteral("FREETOP") : QStringLiteral("FREE"))
                        .arg(t.x)
                        .arg(t.y)
                        .arg(fitted.text));
    }
    // The logo belongs to the company, so an issuer that is not the company gets none, whatever
    // the session's setting.
    if (design.logoFlags && context.issuer && context.issuer->company && context.session->gLogoOnForms) {
        const QString at = QStringLiteral("%1,%2,%3,").arg(QLatin1String(design.logoFlags)).arg(design.logoX).arg(design.logoY);
        // With a width given, the size goes between position and path, and the mark changes to
        // match; otherwise that part is empty.
        const QString box = design.logoWidth ? QStringLiteral("%1,%2,").arg(design.logoWidth).arg(design.logoHeight) : QString();
        PB::AddLine(job, (box.isEmpty() ? QStringLiteral("<PAINT>") : QStringLiteral("<PAINTLG>")) + at + box +
                             options::LogoPath(context.session->db()));
    }
    if (design.pageX == 0) return;
    const auto pageNumberAt = [&job, &design](int y) {
        PB::AddLine(job, QStringLiteral("<LOCATE>%1,%2").arg(design.pageX).arg(y));
        PB::AddLine(job, QStringLiteral("<PAGE>"));
    };
    // Added after the header texts because the number takes the size they leave behind. With pageY
    // 500 and copyOffset 8000, it is placed at 500 and again at 8500.
    pageNumberAt(design.pageY);
    if (design.copyOffset != 0) pageNumberAt(design.pageY + design.copyOffset);
}

}  // namespace

namespace slipprint {

void PutFigure(PrintJobState &job, int x, int y, Currency value, const QString &mask, const QString &before, int room) {
    PB::SetX(job, x);
    PB::SetY(job, y);
    // Without a given room, the width of the prefix and mask in the current font is used, not that
    // of the value. The font size must therefore be set before the call.
    PB::PutFigureIn(job, before + Utility::RightFormat(value, mask), room ? room : qRound(job.Output->textWidth(before + mask)));
}

// Gives the value as the page stands now: page and running sums cover the lines printed so far,
// and the combined kinds change over to the slip's figures on the last page. Kinds built on others
// call this function again, so the tax rules stay in one place.
Currency PageFigureValue(const PrintJobState &job, const Slip_prn &form, const LayoutDesign &design, PageFigure figure) {
    switch (figure) {
    case PageFigure::PageAmount: return PB::PageSum(job, design.amountColumn);
    case PageFigure::PageLineTax: return form.figures().taxNotice == TaxPerLine ? PB::PageSum(job, design.lineTaxColumn) : Currency();
    case PageFigure::RunningAmount: return PB::RunningSum(job, design.amountColumn);
    case PageFigure::SlipTax: return form.figures().taxNotice != TaxPerInvoice ? form.figures().tax : Currency();
    case PageFigure::SlipAmount: return form.figures().amount;
    // The tax is taken through SlipTax, which is zero for tax per invoice: an amount of 1000 with
    // tax 100 gives 1100, or 1000 for such a customer.
    case PageFigure::SlipTotal: return form.figures().amount + PageFigureValue(job, form, design, PageFigure::SlipTax);
    case PageFigure::PageAmountThenSlipTotal:
        return job.LastPage ? PageFigureValue(job, form, design, PageFigure::SlipTotal) : PB::PageSum(job, design.amountColumn);
    case PageFigure::PageLineTaxThenSlipTax:
        return PageFigureValue(job, form, design, job.LastPage ? PageFigure::SlipTax : PageFigure::PageLineTax);
    case PageFigure::RunningLineTaxThenSlipTax:
        if (job.LastPage) return PageFigureValue(job, form, design, PageFigure::SlipTax);
        return form.figures().taxNotice == TaxPerLine ? PB::RunningSum(job, design.lineTaxColumn) : Currency();
    // With tax per line, pages of 600 and 400 and taxes of 60 and 40 show 660 on the first page
    // and, with a slip tax of 100, 1100 on the last.
    case PageFigure::RunningAmountPlusTax:
        // The amounts so far go with the taxes so far, not with this page's alone.
        return PB::RunningSum(job, design.amountColumn) + PageFigureValue(job, form, design, PageFigure::RunningLineTaxThenSlipTax);
    case PageFigure::RunningAmountThenSlipTotal:
        return job.LastPage ? PageFigureValue(job, form, design, PageFigure::SlipTotal) : PB::RunningSum(job, design.amountColumn);
    case PageFigure::PageListPriceAmount: return PB::PageSum(job, ListPriceAmountSum);
    case PageFigure::None: return {};
    case PageFigure::TaxRate: {
        const CompanyValues &company = form.session().company();
        // The change date itself still has the old rate; the new one starts the day after.
        return form.figures().date <= company.gTaxChangeDate ? company.gTaxRateBefore : company.gTaxRateAfter;
    }
    }
    return {};
}

}  // namespace slipprint

// Read from spec_ and not from printing_, so a customer's variant does not change the paper, and
// the answer is the same before and after prepare. Equal width and height count as portrait.
LayoutPaper MarkupSlipLayout::paper() const {
    if (spec_.paper) return *spec_.paper;
    const bool wide = spec_.width > spec_.height;
    return {LayoutPaper::A4, wide ? LayoutPaper::Landscape : LayoutPaper::Portrait};
}

std::optional<SlipFigures> MarkupSlipLayout::prepare(Slip_prn &form, long dno) const {
    // Shared, because the job goes on reading the lines after this method has returned.
    auto lines = std::make_shared<db::Recordset>(OpenSlipLines(form.session(), dno));
    // A slip without lines ends here, before the job or the state of the last slip is touched.
    if (lines->isEmpty()) return std::nullopt;
    const SlipHead head = ReadSlipHead(*lines);
    // Set back first, since the slip before may have left a variant here. If several variants
    // match, the last one counts.
    printing_ = &spec_;
    for (const LayoutVariant &v : spec_.variants)
        if (v.customer == head.torCode && v.setting == form.session().gSlipLayoutSetting) printing_ = v.design;
    const LayoutDesign &design = *printing_;
    SlipFigures figures;
    figures.taxNotice = TaxNoticeOf(form.session(), head.torCode);
    figures.tax = Slip_prn::SumZeigaku(*lines);
    figures.amount = Slip_prn::SumUGaku(*lines);
    figures.date = head.hizuke;
    const HeaderContext context = readContext(design, head, form.session(), figures);
    const HeaderValues values = headerValues(design, context);
    const print::TextRooms rooms = roomsOf(design, values, paper());
    columnRooms_.clear();
    for (const ColumnDesign &c : design.columns) {
        // A column keeps one width down the page, the narrowest of its lines: rooms of 1500, 1500
        // and 1200 give 1200.
        int room = rooms.roomAt(c.x, design.dataTop + c.y, c.size);
        for (int line = 1; line < design.linesPerPage; ++line)
            room = std::min(room, rooms.roomAt(c.x, design.dataTop + design.pitch * line + c.y, c.size));
        columnRooms_.push_back(room);
    }

    PrintJobState &job = form.job();
    BeginPlacedJob(job, form, lines, paper());
    addColumns(job, form.session(), design, priceWithSen(*lines));
    if (design.width != 0) PB::AddLine(job, QStringLiteral("<AREA>%1,%2").arg(design.width).arg(design.height));
    PB::AddLine(job, QStringLiteral("<FONT>") + QString::fromUtf8(design.font));
    // The offsets are added ahead of the header lines, whose positions do not include them.
    if (design.xOffset != 0) PB::AddLine(job, QStringLiteral("<XOFFSET>%1").arg(design.xOffset));
    if (design.yOffset != 0) PB::AddLine(job, QStringLiteral("<YOFFSET>%1").arg(design.yOffset));
    if (!design.rules.empty()) PB::AddLine(job, QStringLiteral("<BKGRD>"));
    addHeader(job, design, context, values, rooms);
    // Line n, counted from 0, is meant to sit at dataTop + pitch * n, so 4000 and 400 put the
    // third at 4800. roomsOf and the column widths reckon with the same sum, so they must change
    // together.
    PB::AddLine(job, QStringLiteral("<LOCATE>0,%1").arg(design.dataTop));
    PB::AddLine(job, QStringLiteral("<DTPOS>"));
    PB::AddLine(job, QStringLiteral("<ZOUBUN>%1").arg(design.pitch));
    PB::AddLine(job, QStringLiteral("<DTCNT>%1").arg(design.linesPerPage));
    return figures;
}

// Undoes the numbering of sourceOf: 1003 is column 3 to be cut, 3 is the same column as it is. A
// number outside the columns gives an empty value.
QVariant MarkupSlipLayout::alpha(Slip_prn &form, int index) const {
    const LayoutDesign &design = *printing_;
    const bool fitted = index >= FittedSource;
    const size_t column = size_t(fitted ? index - FittedSource : index);
    if (index < 0 || column >= design.columns.size()) return {};
    const ColumnDesign &c = design.columns[column];
    const QVariant value = LineValueOf(form.job(), form, c);
    // Worked-out figures go back uncut, so that the column's mask can still format them.
    if (!fitted) return value;
    // A text column: its value cut to the column's room.
    return print::CutToWidth(print::CellText(value), fontOf(design, design.columnFont), c.size, columnRooms_[column]);
}

void MarkupSlipLayout::pageEnd(Slip_prn &form) const {
    const LayoutDesign &design = *printing_;
    PrintJobState &job = form.job();
    for (const PageEndText &t : design.pageEnd) {
        if (t.lastPageOnly && !job.LastPage) continue;
        if (t.taxToldOnly && form.figures().taxNotice == TaxPerInvoice) continue;
        // Remembered so that a text with its own size does not pass it on to the next one.
        const double size = job.Output->fontSize();
        if (t.size != 0) PB::SetFontSize(job, t.size);
        const QString text = QString::fromUtf8(t.text);
        if (t.figure == PageFigure::None) {
            PB::SetX(job, t.x);
            PB::SetY(job, t.y);
            PB::PutText(job, text);
        } else {
            // Comes after the size change, since PutFigure may measure its room in the current
            // font.
            PutFigure(job, t.x, t.y, PageFigureValue(job, form, design, t.figure), QString::fromLatin1(t.mask), text, t.room);
        }
        if (t.size != 0) PB::SetFontSize(job, int(size));
    }
    // Has to follow the loop: the page figures above read these sums, and the next page must start
    // without this page's amounts.
    PB::ClearPageSums(job);
}

void MarkupSlipLayout::background(Slip_prn &form) const {
    const LayoutDesign &design = *printing_;
    if (design.rulesTaxToldOnly && form.figures().taxNotice == TaxPerInvoice) return;
    for (const QLineF &r : design.rules) form.job().Output->drawLine(r.x1(), r.y1(), r.x2(), r.y2());
}

}  // namespace zv
