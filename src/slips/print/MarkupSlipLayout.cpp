#include "slips/print/MarkupSlipLayout.h"

#include "foundation/Global.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "print/PB.h"
#include "slips/print/PlacedJob.h"
#include "slips/print/Slip_prn.h"

#include <memory>

namespace zv {

using namespace slipprint;

namespace {

void addColumns(const LayoutSpec &design) {
    for (const ColumnSpec &s : design.columns) {
        const QString source = QString::fromLatin1(s.source);
        PB::AddColumn(PlacedColumn(source == QLatin1String("@maker")
                                       ? (gListPriceOnSlips ? QStringLiteral("@5") : QStringLiteral("Ryaku"))
                                       : source,
                                   QString::fromLatin1(s.kind), QString::fromUtf8(s.format),
                                   QString::fromUtf8(design.columnFont), s.size, s.x, s.y, s.totalled));
    }
}

HeaderContext readContext(const LayoutSpec &design, const SlipHead &head, const Slip_prn &form) {
    HeaderContext c;
    c.head = head;
    c.slipAmount = form.SlipAmountTotal;
    if (head.torCode == OneTimeCustomer) c.oneTime = OneTimeAddresseeOf(head.dno);
    else c.to = AddresseeOf(head.torCode, design.customerAddress ? 0 : head.nouCode);
    if (design.companyIssuer) c.issuer = IssuerOf(1);
    else if (design.readsIssuer) c.issuer = IssuerOf();
    if (design.readsCompanyName && c.issuer) c.companyName = c.issuer->company ? c.issuer->name : IssuerOf(1)->name;
    return c;
}

void addHeader(const LayoutSpec &design, const HeaderContext &context) {
    int size = 0;
    for (const HeaderText &t : design.header) {
        const std::optional<QString> text = t.value(context);
        if (!text) continue;
        if (t.size != size) PB::AddLine(QStringLiteral("<SIZE>%1").arg(size = t.size));
        PB::AddLine(QStringLiteral("<%1>%2,%3,%4")
                        .arg(t.firstPageOnly ? QStringLiteral("FREETOP") : QStringLiteral("FREE"))
                        .arg(t.x)
                        .arg(t.y)
                        .arg(*text));
    }
    if (design.logoFlags && context.issuer && context.issuer->company && gLogoOnForms)
        PB::AddLine(QStringLiteral("<PAINT>%1,%2,%3,").arg(QLatin1String(design.logoFlags)).arg(design.logoX).arg(design.logoY) +
                    options::LogoPath());
    if (design.pageX == 0) return;
    const auto pageNumberAt = [&design](int y) {
        PB::AddLine(QStringLiteral("<LOCATE>%1,%2").arg(design.pageX).arg(y));
        PB::AddLine(QStringLiteral("<PAGE>"));
    };
    pageNumberAt(design.pageY);
    if (design.copyOffset != 0) pageNumberAt(design.pageY + design.copyOffset);
}

}  // namespace

namespace slipprint {

Currency PageFigureValue(const Slip_prn &form, const LayoutSpec &design, PageFigure figure) {
    switch (figure) {
    case PageFigure::PageAmount: return PB::PageSum(design.amountColumn);
    case PageFigure::PageLineTax: return form.TaxNotice == TaxPerLine ? PB::PageSum(design.lineTaxColumn) : Currency();
    case PageFigure::RunningAmount: return PB::RunningSum(design.amountColumn);
    case PageFigure::SlipTax: return form.TaxNotice != TaxPerInvoice ? form.SlipTaxTotal : Currency();
    case PageFigure::SlipAmount: return form.SlipAmountTotal;
    case PageFigure::SlipTotal: return form.SlipAmountTotal + PageFigureValue(form, design, PageFigure::SlipTax);
    case PageFigure::PageAmountThenSlipTotal:
        return PrintJob.LastPage ? PageFigureValue(form, design, PageFigure::SlipTotal) : PB::PageSum(design.amountColumn);
    case PageFigure::PageLineTaxThenSlipTax:
        return PageFigureValue(form, design, PrintJob.LastPage ? PageFigure::SlipTax : PageFigure::PageLineTax);
    case PageFigure::RunningAmountPlusTax:
        return PB::RunningSum(design.amountColumn) + PageFigureValue(form, design, PageFigure::PageLineTaxThenSlipTax);
    case PageFigure::RunningAmountThenSlipTotal:
        return PrintJob.LastPage ? PageFigureValue(form, design, PageFigure::SlipTotal) : PB::RunningSum(design.amountColumn);
    case PageFigure::ColumnPageSum: return {};  // the text's column: see pageEnd
    case PageFigure::TaxRate: return form.SlipDate <= gTaxChangeDate ? gTaxRateBefore : gTaxRateAfter;
    }
    return {};
}

}  // namespace slipprint

LayoutPaper MarkupSlipLayout::paper() const {
    const bool wide = spec_.width > spec_.height;
    return {LayoutPaper::A4, wide ? LayoutPaper::Landscape : LayoutPaper::Portrait};
}

bool MarkupSlipLayout::prepare(Slip_prn &form, long dno) const {
    auto lines = std::make_shared<db::Recordset>(OpenSlipLines(dno));
    if (lines->isEmpty()) return false;
    const SlipHead head = ReadSlipHead(*lines);
    const LayoutSpec *variant = spec_.variantFor ? spec_.variantFor(head) : nullptr;
    printing_ = variant ? variant : &spec_;
    const LayoutSpec &design = *printing_;
    form.TaxNotice = TaxNoticeOf(head.torCode);
    form.SumZeigaku(*lines);
    form.SumUGaku(*lines);
    form.SlipDate = head.hizuke;
    const HeaderContext context = readContext(design, head, form);

    BeginPlacedJob(form, lines, paper());
    addColumns(design);
    if (design.width != 0) PB::AddLine(QStringLiteral("<AREA>%1,%2").arg(design.width).arg(design.height));
    PB::AddLine(QStringLiteral("<FONT>") + QString::fromUtf8(design.font));
    if (design.xOffset != 0) PB::AddLine(QStringLiteral("<XOFFSET>%1").arg(design.xOffset));
    if (design.yOffset != 0) PB::AddLine(QStringLiteral("<YOFFSET>%1").arg(design.yOffset));
    if (design.background) PB::AddLine(QStringLiteral("<BKGRD>"));
    addHeader(design, context);
    PB::AddLine(QStringLiteral("<LOCATE>0,%1").arg(design.dataTop));
    PB::AddLine(QStringLiteral("<DTPOS>"));
    PB::AddLine(QStringLiteral("<ZOUBUN>%1").arg(design.pitch));
    PB::AddLine(QStringLiteral("<DTCNT>%1").arg(design.linesPerPage));
    return true;
}

QVariant MarkupSlipLayout::alpha(Slip_prn &form, int index) const { return printing_->alpha(form, index); }

void MarkupSlipLayout::pageEnd(Slip_prn &form) const {
    const LayoutSpec &design = *printing_;
    for (const PageEndText &t : design.pageEnd) {
        if (t.lastPageOnly && !PrintJob.LastPage) continue;
        if (t.taxToldOnly && form.TaxNotice == TaxPerInvoice) continue;
        const Currency value =
            t.figure == PageFigure::ColumnPageSum ? PB::PageSum(t.column) : PageFigureValue(form, design, t.figure);
        PB::SetX(t.x);
        PB::SetY(t.y);
        PB::PutText(Utility::RightFormat(value, QString::fromLatin1(t.mask)));
    }
    if (design.pageEndExtra) design.pageEndExtra(form);
    PB::ClearPageSums();
}

void MarkupSlipLayout::background(Slip_prn &form) const {
    if (printing_->background) printing_->background(form);
}

}  // namespace zv
