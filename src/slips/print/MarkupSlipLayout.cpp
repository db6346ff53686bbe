#include "slips/print/MarkupSlipLayout.h"

#include "foundation/Global.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "print/PB.h"
#include "slips/print/Slip_prn.h"

#include <memory>

namespace zv {

using namespace slipprint;

namespace {

void addColumns(const LayoutSpec &spec) {
    for (const ColumnSpec &s : spec.columns) {
        PrintColumn c;
        PB::ClearColumn(c);
        const QString source = QString::fromLatin1(s.source);
        c.Source = source == QLatin1String("@maker") ? (gListPriceOnSlips ? QStringLiteral("@5") : QStringLiteral("Ryaku"))
                                                     : source;
        c.Kind = QString::fromLatin1(s.kind);
        c.Format = QString::fromUtf8(s.format);
        c.Totalled = s.totalled;
        c.FontName = QString::fromUtf8(spec.columnFont);
        c.FontSize = s.size;
        c.X = s.x;
        c.Y = s.y;
        PB::AddColumn(c);
    }
}

HeaderContext readContext(const LayoutSpec &spec, const SlipHead &head, const Slip_prn &form) {
    HeaderContext c;
    c.head = head;
    c.slipAmount = form.SlipAmountTotal;
    if (head.torCode == OneTimeCustomer) c.oneTime = OneTimeAddresseeOf(head.dno);
    else c.to = AddresseeOf(head.torCode, spec.customerAddress ? 0 : head.nouCode);
    if (spec.companyIssuer) c.issuer = IssuerOf(1);
    else if (spec.readsIssuer) c.issuer = IssuerOf();
    if (spec.readsCompanyName && c.issuer) c.companyName = c.issuer->company ? c.issuer->name : IssuerOf(1)->name;
    return c;
}

void addHeader(const LayoutSpec &spec, const HeaderContext &context) {
    int size = 0;
    for (const HeaderText &t : spec.header) {
        const std::optional<QString> text = t.value(context);
        if (!text) continue;
        if (t.size != size) PB::AddLine(QStringLiteral("<SIZE>%1").arg(size = t.size));
        PB::AddLine(QStringLiteral("<%1>%2,%3,%4")
                        .arg(t.firstPageOnly ? QStringLiteral("FREETOP") : QStringLiteral("FREE"))
                        .arg(t.x)
                        .arg(t.y)
                        .arg(*text));
    }
    if (spec.logoFlags && context.issuer && context.issuer->company && gLogoOnForms)
        PB::AddLine(QStringLiteral("<PAINT>%1,%2,%3,").arg(QLatin1String(spec.logoFlags)).arg(spec.logoX).arg(spec.logoY) +
                    options::LogoPath());
    if (spec.pageX == 0) return;
    const auto pageNumberAt = [&spec](int y) {
        PB::AddLine(QStringLiteral("<LOCATE>%1,%2").arg(spec.pageX).arg(y));
        PB::AddLine(QStringLiteral("<PAGE>"));
    };
    pageNumberAt(spec.pageY);
    if (spec.copyOffset != 0) pageNumberAt(spec.pageY + spec.copyOffset);
}

}  // namespace

namespace slipprint {

Currency PageFigureValue(const Slip_prn &form, const LayoutSpec &spec, PageFigure figure) {
    switch (figure) {
    case PageFigure::PageAmount: return PB::PageSum(spec.amountColumn);
    case PageFigure::PageLineTax: return form.TaxNotice == TaxPerLine ? PB::PageSum(spec.lineTaxColumn) : Currency();
    case PageFigure::RunningAmount: return PB::RunningSum(spec.amountColumn);
    case PageFigure::SlipTax: return form.TaxNotice != TaxPerInvoice ? form.SlipTaxTotal : Currency();
    case PageFigure::SlipAmount: return form.SlipAmountTotal;
    case PageFigure::SlipTotal: return form.SlipAmountTotal + PageFigureValue(form, spec, PageFigure::SlipTax);
    case PageFigure::PageAmountThenSlipTotal:
        return PrintJob.LastPage ? PageFigureValue(form, spec, PageFigure::SlipTotal) : PB::PageSum(spec.amountColumn);
    case PageFigure::PageLineTaxThenSlipTax:
        return PageFigureValue(form, spec, PrintJob.LastPage ? PageFigure::SlipTax : PageFigure::PageLineTax);
    case PageFigure::RunningAmountPlusTax:
        return PB::RunningSum(spec.amountColumn) + PageFigureValue(form, spec, PageFigure::PageLineTaxThenSlipTax);
    case PageFigure::RunningAmountThenSlipTotal:
        return PrintJob.LastPage ? PageFigureValue(form, spec, PageFigure::SlipTotal) : PB::RunningSum(spec.amountColumn);
    case PageFigure::ColumnPageSum: return {};  // the text's column: see pageEnd
    case PageFigure::TaxRate: return form.SlipDate <= gTaxChangeDate ? gTaxRateBefore : gTaxRateAfter;
    }
    return {};
}

}  // namespace slipprint

void MarkupSlipLayout::print(Slip_prn &form, long dno) const {
    auto lines = std::make_shared<db::Recordset>(OpenSlipLines(dno));
    if (lines->isEmpty()) return;
    const SlipHead head = ReadSlipHead(*lines);
    const LayoutSpec *variant = spec_.variantFor ? spec_.variantFor(head) : nullptr;
    printing_ = variant ? variant : &spec_;
    const LayoutSpec &spec = *printing_;
    form.TaxNotice = TaxNoticeOf(head.torCode);
    form.SumZeigaku(*lines);
    form.SumUGaku(*lines);
    form.SlipDate = head.hizuke;
    const HeaderContext context = readContext(spec, head, form);

    PB::BeginJob();
    PrintJob.NoHeadingRule = true;
    PrintJob.OwnerFooter = true;
    PrintJob.Data = lines;
    PrintJob.Owner = &form;
    addColumns(spec);
    if (spec.width != 0) PB::AddLine(QStringLiteral("<AREA>%1,%2").arg(spec.width).arg(spec.height));
    PB::AddLine(QStringLiteral("<FONT>") + QString::fromUtf8(spec.font));
    if (spec.xOffset != 0) PB::AddLine(QStringLiteral("<XOFFSET>%1").arg(spec.xOffset));
    if (spec.yOffset != 0) PB::AddLine(QStringLiteral("<YOFFSET>%1").arg(spec.yOffset));
    if (spec.background) PB::AddLine(QStringLiteral("<BKGRD>"));
    addHeader(spec, context);
    PB::AddLine(QStringLiteral("<LOCATE>0,%1").arg(spec.dataTop));
    PB::AddLine(QStringLiteral("<DTPOS>"));
    PB::AddLine(QStringLiteral("<ZOUBUN>%1").arg(spec.pitch));
    PB::AddLine(QStringLiteral("<DTCNT>%1").arg(spec.linesPerPage));
    PB::PrintDocument();
}

QVariant MarkupSlipLayout::alpha(Slip_prn &form, int index) const { return printing_->alpha(form, index); }

void MarkupSlipLayout::pageEnd(Slip_prn &form) const {
    const LayoutSpec &spec = *printing_;
    for (const PageEndText &t : spec.pageEnd) {
        if (t.lastPageOnly && !PrintJob.LastPage) continue;
        if (t.taxToldOnly && form.TaxNotice == TaxPerInvoice) continue;
        const Currency value =
            t.figure == PageFigure::ColumnPageSum ? PB::PageSum(t.column) : PageFigureValue(form, spec, t.figure);
        PB::SetX(t.x);
        PB::SetY(t.y);
        PB::PutText(Utility::RightFormat(value, QString::fromLatin1(t.mask)));
    }
    if (spec.pageEndExtra) spec.pageEndExtra(form);
    PB::ClearPageSums();
}

void MarkupSlipLayout::background(Slip_prn &form) const {
    if (printing_->background) printing_->background(form);
}

}  // namespace zv
