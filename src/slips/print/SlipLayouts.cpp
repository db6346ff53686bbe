// The descriptions of the markup delivery notes, one per layout number,
// with the few values peculiar to a layout.

#include "slips/print/SlipLayoutSpec.h"

#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "platform/print/PrintSurface.h"
#include "slips/print/Slip_prn.h"

#include <QLineF>
#include <QStringList>

namespace zv::slipprint {

namespace {

// A header text; a partner's name line keeps its tail whole.
using Text = std::optional<print::LineText>;

// B4 landscape, the sheet of the dot printers' continuous forms.
constexpr LayoutPaper B4Landscape{12, LayoutPaper::Landscape};

// The line being printed: the row the job's data stands on.
const db::Recordset &line(const PrintJobState &job) { return *job.Data; }

// Header values shared by the layouts.
Text zip(const HeaderContext &c) { return c.to ? Text(options::ZipText(c.to->yubin)) : std::nullopt; }
Text zipMark(const HeaderContext &c) { return c.to ? Text(QStringLiteral("〒") + options::ZipText(c.to->yubin)) : std::nullopt; }
Text addr1(const HeaderContext &c) {
    if (c.to) return c.to->addr1;
    return c.oneTime ? Text(c.oneTime->addr1) : std::nullopt;
}
Text addr2(const HeaderContext &c) {
    if (c.to) return c.to->addr2;
    return c.oneTime ? Text(c.oneTime->addr2) : std::nullopt;
}
Text nameLine(const HeaderContext &c) {
    if (c.to) return c.to->nameLine();
    return c.oneTime ? Text(c.oneTime->nameLine()) : std::nullopt;
}
Text contactLine(const HeaderContext &c) {
    return c.to && !c.to->contact.isEmpty() ? Text(c.to->contactLine()) : std::nullopt;
}
Text slipNo(const HeaderContext &c) { return QStringLiteral("No.") + QString::number(c.head.dno); }
Text dateText(const HeaderContext &c) { return SlipDateText(*c.session, c.head.hizuke); }
Text staff(const HeaderContext &c) { return NameOf(c.session->db(), QStringLiteral("Tan"), c.head.tanCode); }
Text remark(const HeaderContext &c) { return c.head.tekiyo; }
Text courier(const HeaderContext &c) { return NameOf(c.session->db(), QStringLiteral("Tak"), c.head.takCode); }
Text parcels(const HeaderContext &c) {
    return c.head.koguchi != 0 ? Text(QString::number(c.head.koguchi) + QStringLiteral(" 個口")) : std::nullopt;
}
Text issuerName(const HeaderContext &c) { return c.issuer ? Text(c.issuer->name) : std::nullopt; }
Text issuerZip(const HeaderContext &c) {
    return c.issuer ? Text(QStringLiteral("〒") + options::ZipText(c.issuer->yubin)) : std::nullopt;
}
Text issuerAddr1(const HeaderContext &c) { return c.issuer ? Text(c.issuer->addr1) : std::nullopt; }
Text issuerAddr2(const HeaderContext &c) { return c.issuer ? Text(c.issuer->addr2) : std::nullopt; }
Text issuerTel(const HeaderContext &c) { return c.issuer ? Text(QStringLiteral("Phone: ") + c.issuer->tel) : std::nullopt; }
Text issuerFax(const HeaderContext &c) { return c.issuer ? Text(QStringLiteral("F a x: ") + c.issuer->fax) : std::nullopt; }

QString right(int value, const char *mask) { return Utility::RightFormat(Currency(value), QString::fromLatin1(mask)); }
QString eraName(const QDate &d) { return Era::eraLetter(d) == QLatin1String("R") ? QStringLiteral("令和") : QStringLiteral("平成"); }

QString strippedCode(const PrintJobState &job, const char *field) {
    QString code = line(job).text(QString::fromLatin1(field));
    return Utility::StripLeadingZeros(code);
}

// The unit's name and the list price come with the slip's lines.
QString unitName(const PrintJobState &job) { return line(job).text(QStringLiteral("TniNamae")); }
QString listPriceLabel(const PrintJobState &job, const char *mask) {
    const Currency price = line(job).currency(QStringLiteral("Teika"));
    if (price.isZero()) return QString("");
    return QStringLiteral("標準価格 ") + Utility::RightFormat(price, QString::fromLatin1(mask));
}

// The column values most layouts share, for the line being printed:
// 0 line kind 1-4, 1 product code, 2 size code (both without leading
// zeros), 4 the line's tax where the note shows it.
QVariant lineValue(const PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 0: return int(line(job).integer(QStringLiteral("Kubun")) + 1);
    case 1: return strippedCode(job, "HinCode");
    case 2: return strippedCode(job, "SizCode");
    case 4: {
        const bool shown = form.TaxNotice == TaxPerLine || line(job).integer(QStringLiteral("ZeiFlag")) == 2;
        return QVariant::fromValue(shown ? line(job).currency(QStringLiteral("ZeiGaku")) : Currency());
    }
    default: return {};
    }
}

// Layout 0's addressee, slip number, date and staff; layouts 7 and 9
// print them at the same places. The date stands clear of a name line
// that runs on over it.
const std::vector<HeaderText> standardHeader = {
    {10, 720, 540, zip},           {12, 720, 1080, addr1},  {12, 720, 1560, addr2},     {12, 720, 2040, nameLine},
    {12, 720, 2280, contactLine}, {11, 6480, 1260, slipNo}, {9, 6000, 2300, dateText}, {9, 7200, 2700, staff},
};

std::vector<HeaderText> joined(std::vector<HeaderText> a, const std::vector<HeaderText> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Layout 0's columns; layouts 7 and 9 change a few.
std::vector<ColumnSpec> standardColumns(const ColumnSpec &name, const ColumnSpec &size, const ColumnSpec &fifth) {
    return {{"@0", "N", "00", false, 9, 160, 0},
            {"@1", "S", "13", false, 9, 480, 0},
            name,
            {"@2", "S", "13", false, 9, 480, 240},
            size,
            fifth,
            {"Suu", "N", "###,###", false, 11, 7560, 0},
            {"@3", "S", "2", false, 9, 8480, 0},
            {"UTanka", "N", "#,###,##0.00", false, 11, 9120, 0},
            {"UGaku", "N", "###,###,##0", true, 12, 10800, 0},
            {"@4", "N", "###,###,###", true, 12, 10800, 240}};
}

// ---- layout 0, the standard delivery note: an area of 13800 x 8400
// twips drawn for A4 landscape, seven lines a page at a pitch of 480, each
// line in two rows (codes and product name above, size, maker or list
// price and line tax below). Every page repeats the header and ends with
// the page's amounts, the page's line taxes (tax per line only), the
// running amount and, on the last page, the slip's tax (not when tax is
// noticed per invoice).
QVariant standardAlpha(PrintJobState &job, const Slip_prn &form, int index);

const LayoutSpec layout0{
    .number = 0,
    .width = 13800,
    .height = 8400,
    // The maker's name or list price clear of the product's name above it.
    .columns = standardColumns({"HinNamae", "S", "50", false, 12, 2160, 0}, {"SizNamae", "S", "30", false, 12, 2160, 240},
                               {"@maker", "S", "20", false, 9, 6240, 260}),
    .header = joined(standardHeader, {{16, 8880, 1500, issuerName},
                                      {11, 8400, 1980, issuerZip},
                                      {11, 9600, 1980, issuerAddr1},
                                      {11, 9600, 2220, issuerAddr2},
                                      {11, 9840, 2460, issuerTel},
                                      {11, 9840, 2700, issuerFax},
                                      {12, 1440, 7020, remark},
                                      {9, 7680, 7080, courier},
                                      {9, 7860, 7320, parcels}}),
    .readsIssuer = true,
    .logoFlags = "False,True",
    .logoX = 8880,
    .pageX = 11520,
    .pageY = 240,
    .dataTop = 3400,
    .pitch = 480,
    .linesPerPage = 7,
    .pageEnd = {{10800, 6760, PageFigure::PageAmount},
                {10800, 7000, PageFigure::PageLineTax},
                {10800, 7240, PageFigure::RunningAmount},
                {10800, 7480, PageFigure::SlipTax, true}},
    .alpha = standardAlpha,
};

// ---- layout 1
Text century(const HeaderContext &c) { return c.head.hizuke.year() < 2000 ? QStringLiteral("19") : QStringLiteral("20"); }
Text yymmdd(const HeaderContext &c) { return c.head.hizuke.toString(QStringLiteral("yyMMdd")); }

// The list price after a yen sign, right-aligned in 8 characters (longer
// when the figure needs it); "ｵｰﾌﾟﾝ価格" without one.
QString listPriceText(const PrintJobState &job) {
    const Currency price = line(job).currency(QStringLiteral("Teika"));
    if (price.isZero()) return QStringLiteral("ｵｰﾌﾟﾝ価格");
    return (QStringLiteral("¥") + Utility::FormatMask(price, QStringLiteral("###,###"))).rightJustified(8, QLatin1Char(' '));
}

// The figure right-aligned in `width` characters with its decimal point
// under the others': `blanks` after a whole number, one decimal and a
// blank where it has one, two decimals where it has more.
QString pointAligned(Currency value, const QString &wholeMask, int width, const QString &blanks) {
    const QString plain = Utility::TrimStr(value);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString text;
    if (point < 0) text = Utility::FormatMask(value, wholeMask) + blanks;
    else if (plain.size() - point - 1 < 2) text = Utility::FormatMask(value, wholeMask + QStringLiteral(".0")) + QLatin1Char(' ');
    else text = Utility::FormatMask(value, wholeMask + QStringLiteral(".00"));
    return text.rightJustified(width, QLatin1Char(' '));
}

QVariant alpha1(PrintJobState &job, const Slip_prn &, int index) {
    switch (index) {
    case 1: return strippedCode(job, "HinCode");
    case 2: return QStringLiteral("No.") + strippedCode(job, "SizCode");
    case 4: return QVariant::fromValue(Currency());
    case 5: return listPriceText(job);
    case 6: return pointAligned(line(job).currency(QStringLiteral("UTanka")), QStringLiteral("#,###,###"), 12, QStringLiteral("   "));
    default: return QString("");
    }
}

const LayoutSpec layout1{
    .number = 1,
    .width = 14880,
    .height = 8880,
    .columns = {{"@0", "S", "1", false, 9, 600, 0},
                {"@1", "S", "13", false, 9, 4560, 240},
                {"HinNamae", "S", "50", false, 12, 720, 0},
                {"@2", "S", "13", false, 9, 4560, 0},
                {"SizNamae", "S", "30", false, 12, 720, 240},
                // The maker's short name clear of the product name above it.
                {"Ryaku", "S", "20", false, 9, 3360, 260},
                {"Suu", "N", "###,###", false, 11, 6060, 0},
                {"@3", "S", "2", false, 9, 8480, 0},
                // 8 points: the widest price ends a blank before the amount.
                {"@6", "S", "12", false, 8, 8460, 0, true},
                {"UGaku", "N", "###,###,##0", true, 12, 9540, 0},
                {"@4", "N", "###,###,###", true, 12, 10800, 240},
                {"@5", "S", "8", false, 12, 11016, 0, true}},
    .header = {{10, 720, 280, zipMark},     {12, 960, 520, addr1},      {12, 960, 760, addr2},
               {12, 960, 1240, nameLine},   {12, 960, 1480, contactLine}, {13, 12200, 280, slipNo},
               {12, 12540, 1200, century},  {12, 12540, 1440, yymmdd},  {13, 10200, 420, staff},
               {12, 1800, 7800, remark},    {9, 1800, 7560, courier},   {9, 3360, 7560, parcels},
               {16, 8880, 960, issuerName}, {11, 9120, 1440, issuerTel}},
    .readsIssuer = true,
    .logoFlags = "True,False",
    .logoX = 6240,
    .logoY = 480,
    .dataTop = 2160,
    .pitch = 480,
    .linesPerPage = 10,
    .pageEnd = {{9540, 7100, PageFigure::PageAmount}},
    .alpha = alpha1,
};

// ---- layout 5
Text year4(const HeaderContext &c) { return right(c.head.hizuke.year(), "####"); }
Text month2(const HeaderContext &c) { return right(c.head.hizuke.month(), "##"); }
Text day2(const HeaderContext &c) { return right(c.head.hizuke.day(), "##"); }
Text eraYear5(const HeaderContext &c) {
    if (c.session->gCalendarMode != 1) return std::nullopt;
    return eraName(c.head.hizuke) + right(Era::eraYear(c.head.hizuke), "##");
}
Text westernYear5(const HeaderContext &c) { return c.session->gCalendarMode == 1 ? std::nullopt : year4(c); }

// Layout 0's column values: the unit's name and the list price with the
// slip's lines.
QVariant standardAlpha(PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 3: return unitName(job);
    case 5: return listPriceLabel(job, "###,###,###");
    default: return lineValue(job, form, index);
    }
}

// The row above the lines: the amounts so far, the tax (the slip's on
// the last page, the page's line taxes before) and the sum of both. The
// other cells of the row (balances of an invoice on the same stationery)
// stay empty.
void summaryRow5(PrintJobState &job, const Slip_prn &form) {
    static const LayoutSpec *design = LayoutSpecOf(5);
    const Currency amounts = PB::RunningSum(job, 9);
    const Currency tax = PageFigureValue(job, form, *design, PageFigure::PageLineTaxThenSlipTax);
    const std::pair<int, Currency> fields[] = {
        {5480, amounts}, {9040, tax}, {10720, amounts + tax}, {12400, amounts + tax}};
    for (const auto &[x, value] : fields) PutFigure(job, x, 4080, value, QStringLiteral("###,###,###"));
}

const LayoutSpec layout5{
    .number = 5,
    .width = 15600,
    .height = 13200,
    .paper = B4Landscape,
    .columns = {{"@0", "N", "00", false, 9, 1780, 0},
                {"@1", "S", "13", false, 9, 2160, 0},
                {"HinNamae", "S", "50", false, 12, 3600, 0},
                {"@2", "S", "13", false, 9, 2160, 240},
                {"SizNamae", "S", "30", false, 12, 3600, 240},
                {"@maker", "S", "20", false, 9, 7800, 260},  // clear of the product's name above it
                {"Suu", "N", "###,###", false, 11, 9220, 0},
                {"@3", "S", "2", false, 9, 10140, 0},
                {"UTanka", "N", "#,###,##0.00", false, 11, 10560, 0},
                {"UGaku", "N", "###,###,##0", true, 12, 12360, 0},
                {"@4", "N", "###,###,###", true, 12, 12360, 240}},
    // The slip number in 11 points ends above the date below it.
    .header = {{11, 480, 480, zipMark},       {12, 720, 960, addr1},        {12, 720, 1440, addr2},
               {12, 720, 1920, nameLine},     {12, 720, 2160, contactLine}, {11, 6960, 2640, slipNo},
               {12, 11640, 480, year4},       {12, 12420, 480, month2},     {12, 13020, 480, day2},
               {12, 2160, 12000, remark},     {12, 5640, 2860, eraYear5},   {12, 6000, 2860, westernYear5},
               {12, 7100, 2860, month2},      {12, 7920, 2860, day2},       {16, 10320, 960, issuerName},
               {11, 10080, 1440, issuerZip},  {11, 11280, 1440, issuerAddr1}, {11, 11280, 1680, issuerAddr2},
               {11, 11280, 1920, issuerTel},  {11, 11280, 2160, issuerFax}},
    .readsIssuer = true,
    .logoFlags = "True,False",
    .logoX = 7680,
    .logoY = 960,
    .pageX = 13200,
    .pageY = 240,
    .dataTop = 5040,
    .pitch = 480,
    .linesPerPage = 14,
    .pageEnd = {{12360, 11780, PageFigure::PageAmount},
                {12360, 12060, PageFigure::PageLineTax},
                {12360, 12320, PageFigure::RunningAmount},
                {12360, 12560, PageFigure::SlipTax, true}},  // a row of 12 points below the one above
    .alpha = standardAlpha,
    .pageEndExtra = summaryRow5,
};

// ---- layout 9
// The size name split at its first "|": the part before under the
// product name, the part after (one blank without "|") beside it.
QVariant alpha9(PrintJobState &job, const Slip_prn &form, int index) {
    const QString size = line(job).text(QStringLiteral("SizNamae"));
    const qsizetype bar = size.indexOf(QLatin1Char('|'));
    switch (index) {
    case 3: return QString("");
    case 5: return bar < 0 ? size : size.left(bar);
    case 6: return bar < 0 ? QStringLiteral(" ") : size.mid(bar + 1);
    default: return lineValue(job, form, index);
    }
}

const LayoutSpec layout9{
    .number = 9,
    .width = 13800,
    .height = 8400,
    .columns = standardColumns({"HinNamae", "S", "50", false, 12, 1680, 0}, {"@5", "S", "30", false, 9, 1680, 240},
                               {"@6", "S", "20", false, 10, 6400, 0}),
    .header = joined(standardHeader, {{12, 1440, 7020, remark}, {9, 7680, 7080, courier}, {9, 7860, 7320, parcels}}),
    .readsIssuer = false,
    .pageX = 11520,
    .pageY = 240,
    .dataTop = 3400,
    .pitch = 480,
    .linesPerPage = 7,
    .pageEnd = {{10800, 6760, PageFigure::RunningAmount}, {10800, 7000, PageFigure::SlipTax, true}},
    .alpha = alpha9,
};

// ---- layout 7, the standard note on a dot printer: 15 lines a page,
// the list price always, no issuer.
QVariant alpha7(PrintJobState &job, const Slip_prn &form, int index) {
    return index == 5 ? QVariant(listPriceLabel(job, "###,###")) : standardAlpha(job, form, index);
}

const LayoutSpec layout7{
    .number = 7,
    .width = 0,
    .height = 0,
    .paper = B4Landscape,
    // The list price clear of the product's name above it.
    .columns = standardColumns({"HinNamae", "S", "50", false, 12, 2160, 0}, {"SizNamae", "S", "30", false, 12, 2160, 240},
                               {"@5", "S", "20", false, 9, 5920, 260}),
    .header = joined(standardHeader, {{12, 1440, 10800, remark}, {9, 7440, 10800, courier}, {9, 7860, 11040, parcels}}),
    .readsIssuer = false,
    .pageX = 11520,
    .pageY = 240,
    .dataTop = 3400,
    .pitch = 480,
    .linesPerPage = 15,
    .pageEnd = {{10800, 10600, PageFigure::PageAmount},
                {10800, 10840, PageFigure::PageLineTax},
                {10800, 11080, PageFigure::RunningAmount},
                {10800, 11320, PageFigure::SlipTax, true}},
    .alpha = alpha7,
};

// ---- layouts 2 and 4, pre-printed stationery of 6 lines a page
Text sNoDate(const HeaderContext &c) {
    if (c.head.sNo != 1) return std::nullopt;
    const QDate d = c.head.hizuke;
    if (c.session->gCalendarMode == 1)
        return QStringLiteral("%1 %2  %3  %4").arg(Era::eraLetter(d)).arg(Era::eraYear(d)).arg(d.month()).arg(d.day());
    return d.toString(QStringLiteral("yyyy  MM  dd"));
}
// The staff code in the date's size beside it, a size larger without it.
Text staffCodeBesideDate(const HeaderContext &c) {
    return c.head.sNo == 1 ? Text(QString::number(c.head.tanCode)) : std::nullopt;
}
Text staffCodeAlone(const HeaderContext &c) { return c.head.sNo != 1 ? Text(QString::number(c.head.tanCode)) : std::nullopt; }

std::vector<HeaderText> header24(Text (*postalCode)(const HeaderContext &)) {
    return {{10, 720, 280, postalCode},    {12, 960, 520, addr1},         {12, 960, 760, addr2},
            {12, 960, 1240, nameLine},     {12, 960, 1480, contactLine},  {11, 11520, 640, slipNo},
            {10, 10080, 640, sNoDate},     {10, 9600, 640, staffCodeBesideDate}, {11, 9600, 640, staffCodeAlone},
            // The company's name ends where the row of its address begins.
            {12, 740, 5640, remark},       {16, 8880, 1120, issuerName},  {11, 8400, 1440, issuerZip},
            {11, 9600, 1440, issuerAddr1}, {11, 9600, 1680, issuerAddr2}, {11, 9840, 1920, issuerTel},
            {11, 9840, 2160, issuerFax}};
}

// Columns 0 and 10 keep their places and print nothing: text columns.
std::vector<ColumnSpec> columns24(const char *priceFormat, const ColumnSpec &amount) {
    return {{"@0", "S", "2", false, 9, 540, 0},
            {"@1", "S", "13", false, 9, 540, 0},
            {"HinNamae", "S", "50", false, 12, 1920, 0},
            {"@2", "S", "13", false, 9, 540, 240},
            {"SizNamae", "S", "30", false, 12, 1920, 240},
            // 10 twips lower than the size: clear of the quantity's comma.
            {"Ryaku", "S", "20", false, 9, 5520, 250},
            {"Suu", "N", "###,###", false, 12, 6480, 0},
            {"@3", "S", "2", false, 9, 8480, 0},
            // 11 points: a price to the sen ends a blank before the amount.
            {"UTanka", "N", priceFormat, false, 11, 7680, 0},
            amount,
            {"@4", "S", "10", false, 12, 11100, 0}};
}

// Layout 2's line amount: quantity times unit price to the sen, or the
// stored amount of a line without unit price.
QVariant alpha24(PrintJobState &job, const Slip_prn &, int index) {
    switch (index) {
    case 1: return strippedCode(job, "HinCode");
    case 2: return strippedCode(job, "SizCode");
    case 5: {
        const Currency price = line(job).currency(QStringLiteral("UTanka"));
        const Currency amount = line(job).currency(QStringLiteral("UGaku"));
        if (price.isZero() && !amount.isZero()) return QVariant::fromValue(amount);
        return QVariant::fromValue(line(job).currency(QStringLiteral("Suu")) * price);
    }
    default: return QString("");
    }
}

const LayoutSpec layout2{
    .number = 2,
    .width = 14400,
    .height = 6720,
    // The amount to the sen has room for nine figures.
    .columns = columns24("#,###,##0.00", {"@5", "N", "###,###,##0.00", true, 12, 9180, 0}),
    .header = header24(zip),
    .readsIssuer = true,
    .logoFlags = "True,False",
    .logoX = 6000,
    .logoY = 960,
    .dataTop = 2760,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{10620, 5760, PageFigure::PageAmount, false, "###,###,##0.00"}},
    .alpha = alpha24,
};

const LayoutSpec layout4{
    .number = 4,
    .width = 14400,
    .height = 6720,
    .columns = columns24("#,###,##0", {"UGaku", "N", "##,###,##0", true, 12, 9180, 0}),
    .header = header24(zipMark),
    .readsIssuer = true,
    .logoFlags = "True,False",
    .logoX = 6000,
    .logoY = 960,
    .dataTop = 2760,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{4380, 5760, PageFigure::PageAmount, false, "###,###,##0"},
                {6900, 5760, PageFigure::TaxRate, false, "#0.00"},
                {10620, 5760, PageFigure::PageAmountThenSlipTotal, false, "###,###,##0"}},
    .alpha = alpha24,
};


// ---- layout 6, pre-printed stationery: the customer's code, the staff
// code, the kind of the first line and the delivery place on one row.
Text plainName(const HeaderContext &c) {
    if (c.to) return print::LineText(c.to->namae, QLatin1Char(' ') + c.to->tenmei);
    return c.oneTime ? Text(c.oneTime->namae) : std::nullopt;
}
Text date6(const HeaderContext &c) {
    const QDate d = c.head.hizuke;
    if (c.session->gCalendarMode == 1)
        return QStringLiteral("%1 %2    %3    %4  ").arg(eraName(d)).arg(Era::eraYear(d)).arg(d.month()).arg(d.day());
    return d.toString(QStringLiteral("yyyy    MM    dd  "));
}
Text slipNumber(const HeaderContext &c) { return QString::number(c.head.dno); }
Text customerCode(const HeaderContext &c) { return QString::number(c.head.torCode); }
Text staffCode(const HeaderContext &c) { return c.head.tanCode != 0 ? Text(QString::number(c.head.tanCode)) : std::nullopt; }
Text kindWord(const HeaderContext &c) {
    static const QString words[] = {QStringLiteral("売掛"), QStringLiteral("返品"), QStringLiteral("値引"), QStringLiteral("経費")};
    const int kind = c.head.firstLineKind;
    return kind >= 0 && kind < 4 ? words[kind] : QString("");
}
Text deliveryPlace(const HeaderContext &c) {
    if (c.head.nouCode == 0) return std::nullopt;
    return QString::number(c.head.nouCode) + QLatin1Char(' ') + options::NouName(c.session->db(), c.head.torCode, c.head.nouCode);
}

QVariant alpha6(PrintJobState &job, const Slip_prn &form, int index) {
    if (index >= 1 && index <= 4) return standardAlpha(job, form, index);
    return QString("");
}

const LayoutSpec layout6{
    .number = 6,
    .width = 13920,
    .height = 8160,
    .columns = {{"@0", "S", "2", false, 9, 160, 0},
                {"@1", "S", "13", false, 9, 260, 0},
                {"HinNamae", "S", "50", false, 12, 1200, 0},
                {"@2", "S", "13", false, 9, 260, 240},
                {"SizNamae", "S", "30", false, 12, 1200, 240},
                {"@5", "S", "20", false, 9, 6240, 240},
                {"Suu", "N", "###,###", false, 11, 5400, 0},
                {"@3", "S", "2", false, 9, 6480, 0},
                {"UTanka", "N", "#,###,##0.00", false, 11, 7080, 0},
                {"UGaku", "N", "###,###,##0", true, 12, 8800, 0},
                {"@4", "N", "#,###,###", true, 12, 10260, 0}},
    .header = {{10, 960, 1200, zip},         {12, 960, 1680, addr1},      {12, 960, 1920, addr2},
               {12, 960, 2400, plainName},   {12, 960, 2640, contactLine}, {11, 11110, 500, slipNumber},
               {9, 8280, 500, date6},        {9, 6000, 3140, customerCode}, {9, 7800, 3140, staffCode},
               {12, 6720, 3140, kindWord},   {12, 8400, 3140, deliveryPlace}, {12, 360, 7020, remark}},
    .readsIssuer = false,
    .customerAddress = true,
    .dataTop = 3840,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{10500, 6840, PageFigure::PageLineTaxThenSlipTax, false, "#,###,###"},
                {8800, 6840, PageFigure::PageAmount, false, "###,###,##0"},
                {9780, 7320, PageFigure::RunningAmountPlusTax, false, "###,###,##0"}},
    .alpha = alpha6,
};

// ---- layout 3: compact, with the list price and the page's list-price
// amount; a variant for one customer when the configured layout is 8.
constexpr long Layout3VariantCustomer = 800200;

QString honorificUnlessContact(const Addressee &to) {
    return to.contact.isEmpty() ? QStringLiteral("  ") + options::HonorificText(to.keishoCode) : QString("");
}
Text name3(const HeaderContext &c) {
    if (c.to) return print::LineText(c.to->namae, honorificUnlessContact(*c.to));
    return c.oneTime ? Text(c.oneTime->nameLine()) : std::nullopt;
}
// The shop name's line is never cut.
Text shop3(const HeaderContext &c) {
    if (!c.to || c.to->tenmei.isEmpty()) return std::nullopt;
    return print::LineText(QString(), c.to->tenmei + honorificUnlessContact(*c.to));
}
Text slipNumber6(const HeaderContext &c) { return Utility::FormatMask(Currency(c.head.dno), QStringLiteral("000000")); }
Text customerCode6(const HeaderContext &c) {
    return Utility::RightFormat(Currency(c.head.torCode), QStringLiteral("000000"));
}
Text headerText(const HeaderContext &c) { return c.session->gSlipHeaderText; }
Text companyName(const HeaderContext &c) { return c.issuer && c.issuer->company ? Text(c.issuer->name) : std::nullopt; }
Text officeName(const HeaderContext &c) { return c.issuer && !c.issuer->company ? Text(c.issuer->name) : std::nullopt; }

QString quantity3(const PrintJobState &job) {
    const Currency suu = line(job).currency(QStringLiteral("Suu"));
    const bool whole = !Utility::TrimStr(suu).contains(QLatin1Char('.'));
    const QString text = whole ? Utility::FormatMask(suu, QStringLiteral("#####")) + QStringLiteral("  ")
                               : Utility::FormatMask(suu, QStringLiteral("#####.0"));
    return text.rightJustified(7, QLatin1Char(' '));
}

Currency listPrice(const PrintJobState &job) { return line(job).currency(QStringLiteral("Teika")); }
Currency listPriceAmount(const PrintJobState &job) { return line(job).currency(QStringLiteral("Suu")) * listPrice(job); }

// The list-price amounts of the page's lines so far, added as each
// line's list price is printed (a column of their own would print them
// over the list prices). They are kept in the job's last sum slot, which
// no column uses and the engine leaves alone.
constexpr int ListPriceAmountSum = SumSlots - 1;

QVariant alpha3(PrintJobState &job, const Slip_prn &, int index) {
    switch (index) {
    case 0: return strippedCode(job, "HinCode");
    case 1:
        if (job.RowOnPage == 0) PB::SetPageSum(job, ListPriceAmountSum, Currency());
        PB::SetPageSum(job, ListPriceAmountSum, PB::PageSum(job, ListPriceAmountSum) + listPriceAmount(job));
        return QVariant::fromValue(listPrice(job));
    case 3: return quantity3(job);
    case 4: return pointAligned(line(job).currency(QStringLiteral("UTanka")), QStringLiteral("######"), 9, QStringLiteral("   "));
    default: return QString("");
    }
}

// The variant: the customer's code for the product, the list price with
// tax, the size code before the size name.
QVariant alpha3Variant(PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 0: {
        QString hin = line(job).text(QStringLiteral("HinCode"));
        const QString aite = options::AiteCodeOf(form.session().db(), hin);
        return aite.isEmpty() ? strippedCode(job, "HinCode") : aite;
    }
    case 2: {
        // Worked in 128 bits: a nine-digit list price times the rate's
        // ten-thousandths leaves 64 bits. The whole yen, cut towards zero.
        constexpr int64_t hundred = 100 * Currency::Scale;
        const __int128 withTax = __int128(listPrice(job).raw()) * (hundred + form.session().gTaxRateAfter.raw()) / hundred;
        return QVariant::fromValue(Currency((long long)(withTax / Currency::Scale)));
    }
    case 5: {
        const QString siz = line(job).text(QStringLiteral("SizCode"));
        return (siz == QLatin1String("0000000000000") ? QString() : siz) + line(job).text(QStringLiteral("SizNamae"));
    }
    default: return alpha3(job, form, index);
    }
}

// The contact line under the shop name's line: between the name's and
// the shop name's it would stand on both.
const std::vector<HeaderText> header3 = {
    {11, 880, 1360, name3},         {11, 880, 1680, shop3},          {11, 880, 1920, contactLine},
    {21, 7320, 1200, slipNumber6},  {13, 3760, 1800, customerCode6}, {13, 6760, 1800, yymmdd},
    {13, 7910, 1800, headerText},   {12, 9360, 1440, companyName},   {12, 9600, 1680, officeName},
};

const LayoutSpec *variantOf3(const Settings &settings, const SlipHead &head);

const LayoutSpec layout3{
    .number = 3,
    .width = 14400,
    .height = 7440,
    .columns = {{"@0", "S", "13", false, 13, 3720, 240},
                {"HinNamae", "S", "50", false, 10, 600, 0},
                {"SizNamae", "S", "30", false, 10, 600, 240},
                {"@3", "S", "7", false, 10, 5280, 240, true},
                {"@4", "S", "9", false, 10, 7500, 240, true},
                {"UGaku", "N", "########", true, 12, 9010, 240},
                {"@1", "N", "######", true, 12, 10450, 240}},
    .header = header3,
    .readsIssuer = true,
    .dataTop = 2520,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{7480, 5640, PageFigure::PageAmount, false, "#########"}},
    .alpha = alpha3,
    .pageEndExtra = [](PrintJobState &job, const Slip_prn &) {
        PutFigure(job, 10080, 5640, PB::PageSum(job, ListPriceAmountSum), QStringLiteral("########0"));
    },
    .variantFor = variantOf3,
    .amountColumn = 5,
};

const LayoutSpec layout3Variant{
    .number = 3,
    .width = 14400,
    .height = 7440,
    .columns = {{"@0", "S", "13", false, 13, 3720, 240},
                {"HinNamae", "S", "50", false, 10, 600, 0},
                {"@5", "S", "30", false, 10, 600, 240},
                {"@3", "S", "7", false, 10, 5280, 240, true},
                {"@4", "S", "9", false, 10, 7500, 240, true},
                {"UGaku", "N", "#######0", true, 12, 9010, 240},
                {"@2", "N", "######", true, 12, 10450, 240}},
    .header = header3,
    .readsIssuer = true,
    .dataTop = 2520,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{7480, 5640, PageFigure::RunningAmount, false, "#########"}},
    .alpha = alpha3Variant,
    .amountColumn = 5,
};

const LayoutSpec *variantOf3(const Settings &settings, const SlipHead &head) {
    return settings.gSlipLayoutSetting == 8 && head.torCode == Layout3VariantCustomer ? &layout3Variant : nullptr;
}

// ---- layout 10, pre-printed for one company: the company's own texts,
// and a tax box on customers who are told their tax.
Text names10(const HeaderContext &c) {
    if (c.oneTime) return c.oneTime->nameLine();
    if (!c.to) return std::nullopt;
    if (!c.to->tenmei.isEmpty()) return print::LineText(c.to->namae, QString());
    return print::LineText(c.to->namae, QLatin1Char(' ') + options::HonorificText(c.to->keishoCode));
}
// The shop name's line is never cut.
Text shop10(const HeaderContext &c) {
    if (!c.to || c.to->tenmei.isEmpty()) return std::nullopt;
    return print::LineText(QString(), c.to->tenmei + QLatin1Char(' ') + options::HonorificText(c.to->keishoCode));
}
Text issuerPostalAddress(const HeaderContext &c) {
    if (!c.issuer) return std::nullopt;
    return QStringLiteral("〒") + options::ZipText(c.issuer->yubin) + QLatin1Char(' ') + c.issuer->addr1 + c.issuer->addr2;
}
Text issuerTel10(const HeaderContext &c) { return c.issuer ? Text(QStringLiteral("Tel:") + c.issuer->tel) : std::nullopt; }
Text issuerFax10(const HeaderContext &c) { return c.issuer ? Text(QStringLiteral("Fax:") + c.issuer->fax) : std::nullopt; }

QVariant alpha10(PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 0: return strippedCode(job, "HinCode");
    case 1: return strippedCode(job, "SizCode");
    case 2: return unitName(job);
    default: return QString("");
    }
}

bool taxTold(const Slip_prn &form) { return form.TaxNotice != TaxPerInvoice; }

void drawRules(PrintJobState &job, const std::vector<QLineF> &rules) {
    for (const QLineF &r : rules) job.Output->drawLine(r.x1(), r.y1(), r.x2(), r.y2());
}

void taxBox10(PrintJobState &job, const Slip_prn &form) {
    if (!taxTold(form)) return;
    drawRules(job, {{5950, 7650, 7390, 7650}, {5950, 7890, 7390, 7890}, {5950, 8140, 7390, 8140},
               {5950, 7650, 5950, 8140}, {7390, 7650, 7390, 8140}});
}

void putText(PrintJobState &job, int x, int y, const QString &text) {
    PB::SetX(job, x);
    PB::SetY(job, y);
    PB::PutText(job, text);
}

// The box's rows of 240 and 250 twips: the caption in 9 points and the
// tax in the rows' size, each clear of the rules above and below it.
void taxInBox10(PrintJobState &job, const Slip_prn &form) {
    if (!taxTold(form) || !job.LastPage) return;
    const double size = job.Output->fontSize();
    PB::SetFontSize(job, 9);
    putText(job, 6000, 7680, QStringLiteral("消費税額"));
    PB::SetFontSize(job, int(size));
    putText(job, 6000, 7915, QStringLiteral("¥") + Utility::RightFormat(form.SlipTaxTotal, QStringLiteral("#,###,##0")));
}

const LayoutSpec layout10{
    .number = 10,
    .width = 15000,
    .height = 8880,
    .columns = {{"@0", "S", "10", false, 10, 720, 0},
                {"HinNamae", "S", "20", false, 10, 720, 240},
                {"@1", "S", "20", false, 10, 4320, 240},
                {"Suu", "N", "#####0", false, 11, 6260, 240},
                {"UTanka", "N", "######0.00", false, 11, 8540, 240},
                {"UGaku", "N", "########0", true, 11, 9940, 240},
                {"SizNamae", "S", "20", false, 10, 4320, 0},
                // A blank after the quantity's mask.
                {"@2", "S", "10", false, 10, 7030, 240}},
    .header = {{12, 720, 480, zipMark},        {12, 720, 720, addr1},         {12, 720, 960, addr2},
               {12, 720, 1200, names10},       {12, 720, 1440, shop10},       {12, 9100, 780, issuerName},
               {12, 8400, 1020, issuerPostalAddress}, {12, 8400, 1260, issuerTel10}, {12, 8400, 1500, issuerFax10},
               {12, 12660, 1440, yymmdd},      {12, 10680, 360, slipNumber6}, {12, 1920, 7320, remark}},
    .readsIssuer = true,
    .companyIssuer = true,
    .dataTop = 2160,
    .pitch = 480,
    .linesPerPage = 10,
    .pageEnd = {{9840, 7080, PageFigure::RunningAmount, false, "########0"},
                {9320, 7920, PageFigure::RunningAmountThenSlipTotal, false, "########0"}},
    .alpha = alpha10,
    .pageEndExtra = taxInBox10,
    .background = taxBox10,
    .amountColumn = 5,
};

// ---- layout 11, pre-printed: the product's description from the
// product master, everything moved 144 twips left and 20 down.
Text customerName(const HeaderContext &c) {
    if (c.to) return print::LineText(c.to->namae, QString());
    return c.oneTime ? Text(c.oneTime->nameLine()) : std::nullopt;
}
// The shop name's line is never cut.
Text customerShop(const HeaderContext &c) { return c.to ? Text(print::LineText(QString(), c.to->tenmei)) : std::nullopt; }
Text reference11(const HeaderContext &c) {
    return c.head.sNo != 0 ? Text(QStringLiteral("No.") + QString::number(c.head.sNo)) : std::nullopt;
}
Text date11(const HeaderContext &c) {
    if (c.head.koguchi != 0) return std::nullopt;
    return c.head.hizuke.toString(QStringLiteral("yyyy     MM     dd  "));
}

// A line name starting with "*" is the line's own description; so is
// the name of a line whose product is no longer in the master.
bool ownDescription(const PrintJobState &job) { return line(job).text(QStringLiteral("HinNamae")).startsWith(QLatin1Char('*')); }
bool inProductMaster(const PrintJobState &job) { return !line(job).isNull(QStringLiteral("HinMaster")); }
QString masterName(const PrintJobState &job) { return line(job).text(QStringLiteral("HinMasterName")).trimmed(); }

QVariant alpha11(PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 1:
        if (ownDescription(job)) return line(job).text(QStringLiteral("HinNamae")).mid(1);
        if (!inProductMaster(job)) return line(job).text(QStringLiteral("HinNamae"));
        return masterName(job).mid(5) + line(job).text(QStringLiteral("PNamae")).trimmed();
    case 2: return line(job).text(QStringLiteral("Kata"));
    case 3: return ownDescription(job) || !inProductMaster(job) ? QString("") : masterName(job).left(5);
    case 5: return unitName(job);
    case 6: {
        const Currency price = line(job).currency(QStringLiteral("UTanka"));
        return price.isZero() ? QStringLiteral(" ") : Utility::RightFormat(price, QStringLiteral("#,###,##0.00"));
    }
    default: return QString("");
    }
}

const LayoutSpec layout11{
    .number = 11,
    .width = 0,
    .height = 0,
    // Both lines of a row in 8 points, the second (the name's first five
    // characters, the model, the size) 190 under the first: a name in 9
    // points leaves a model of full-width letters under it no clear paper
    // in the stationery's pitch of 360.
    .columns = {{"@1", "S", "10", false, 8, 1580, 0},
                {"@3", "S", "10", false, 8, 1580, 190},
                {"@2", "S", "50", false, 8, 3000, 190},
                {"SizNamae", "S", "30", false, 8, 5520, 190},
                // Six figures (999999, 9999.9) in 9 points, ending a blank
                // before the unit: the box takes the room the size name
                // leaves before it.
                {"Suu", "N", "######", false, 9, 7330, 90},
                {"@5", "S", "4", false, 9, 7980, 90},
                {"@6", "S", "12", false, 10, 8380, 90, true},
                {"UGaku", "N", "###,###,###", true, 10, 9930, 90}},
    .header = {{12, 1440, 1080, customerName}, {12, 1440, 1320, customerShop}, {10, 10080, 360, reference11},
               {11, 7540, 300, date11},        {9, 10400, 340, slipNo},        {11, 1700, 6800, remark}},
    .readsIssuer = false,
    .customerAddress = true,
    .dataTop = 3000,
    .pitch = 360,
    .linesPerPage = 10,
    .pageEnd = {{9930, 6660, PageFigure::RunningAmount},
                {9930, 7020, PageFigure::SlipTax, true, "###,###,###", true},
                {9930, 7380, PageFigure::SlipTotal, true, "###,###,###", true}},
    .alpha = alpha11,
    .xOffset = -144,
    .yOffset = 20,
    .amountColumn = 7,
    .font = "HG丸ｺﾞｼｯｸM-PRO",
    .columnFont = "ＭＳ ゴシック",
};

// ---- layout 13, pre-printed: amounts without tax, the era year always,
// the line's remark beside it; the courier's name stands clear of an
// addressee line that runs on over it.
Text customerCode13(const HeaderContext &c) { return c.to ? Text(QString::number(c.head.torCode)) : std::nullopt; }
Text postalCode13(const HeaderContext &c) { return c.to ? Text(options::ZipText(c.to->yubin)) : std::nullopt; }
Text address13(const HeaderContext &c) {
    if (c.to) return c.to->addr1 + c.to->addr2;
    return c.oneTime ? Text(c.oneTime->addr1 + c.oneTime->addr2) : std::nullopt;
}
Text tel13(const HeaderContext &c) { return c.to ? Text(QStringLiteral("TEL ") + c.to->tel) : std::nullopt; }
Text fax13(const HeaderContext &c) { return c.to ? Text(QStringLiteral("FAX ") + c.to->fax) : std::nullopt; }
Text eraYear13(const HeaderContext &c) { return QString::number(Era::eraYear(c.head.hizuke)); }
Text month13(const HeaderContext &c) { return QString::number(c.head.hizuke.month()); }
Text day13(const HeaderContext &c) { return QString::number(c.head.hizuke.day()); }
Text issuerAddress13(const HeaderContext &c) {
    if (!c.issuer) return std::nullopt;
    return QStringLiteral("〒") + options::ZipText(c.issuer->yubin) + QChar(0x3000) + c.issuer->addr1 + c.issuer->addr2;
}
Text issuerPhones13(const HeaderContext &c) {
    return c.issuer ? Text(QStringLiteral("TEL ") + c.issuer->tel + QChar(0x3000) + c.issuer->fax) : std::nullopt;
}
Text netAmountsNote(const HeaderContext &c) {
    return c.issuer ? Text(QStringLiteral("※明細欄は税別金額です。")) : std::nullopt;
}

QVariant alpha13(PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 1: return strippedCode(job, "HinCode");
    case 2: return strippedCode(job, "SizCode");
    case 3: return unitName(job);
    case 4: return line(job).text(QStringLiteral("Bikou"));
    default: return QString("");
    }
}

const LayoutSpec layout13{
    .number = 13,
    .width = 0,
    .height = 0,
    .columns = {{"@0", "S", "1", false, 12, 160, 0},
                {"@1", "N", "(0#####)", false, 12, 240, 0},
                {"HinNamae", "S", "50", false, 12, 240, 240},
                {"@2", "S", "13", false, 10, 2160, 0},
                // The size name's twenty bytes in 8 points: the quantity
                // and the unit stand further right for them.
                {"SizNamae", "S", "0", false, 8, 3680, 240},
                {"@maker", "S", "0", false, 12, 3680, 0},
                {"Suu", "N", "###,###", false, 12, 5360, 240},
                {"@3", "S", "2", false, 12, 6340, 240},
                {"UTanka", "N", "#,###,##0.00", false, 12, 6690, 240},
                {"UGaku", "N", "###,###,##0", true, 12, 8640, 240},
                {"@4", "S", "10", false, 12, 10180, 120}},
    .header = {{12, 1480, 20, customerCode13},  {16, 880, 480, postalCode13},   {12, 500, 1200, address13},
               {12, 500, 1920, nameLine},       {12, 720, 2160, contactLine},   {12, 500, 2640, tel13},
               {12, 2880, 2640, fax13},         {12, 10500, 60, slipNumber},    {12, 6240, 540, eraYear13},
               {12, 7080, 540, month13},        {12, 7850, 540, day13},         {12, 8500, 2260, staff},
               {12, 1000, 5800, remark},        {9, 4440, 2180, courier},       {9, 468, 2400, parcels},
               {16, 7200, 1160, issuerName},    {12, 7200, 1560, issuerAddress13}, {12, 7200, 1860, issuerPhones13},
               {10, 960, 5560, netAmountsNote}},
    .readsIssuer = true,
    .logoFlags = "False,True",
    .logoX = 9600,
    .logoY = 720,
    .pageX = 10480,
    .pageY = 320,
    .dataTop = 3150,
    .pitch = 480,
    .linesPerPage = 5,
    // The running amount ends a blank before a nine-figure tax.
    .pageEnd = {{8520, 5800, PageFigure::RunningAmount, false, "###,###,##0"},
                // Nine figures of tax still end inside a page printer's edge.
                {10180, 5800, PageFigure::SlipTax, true, "##,###,###"}},
    .alpha = alpha13,
    .font = "ＭＳ ゴシック",
};

// ---- layout 12: the note above and its copy 8600 twips below on one
// sheet, with captions and ruled tables of its own; the slip's amount on
// the first page only, no tax.
constexpr int CopyOffset = 8600;

template <std::size_t N>
std::vector<HeaderText> inBothHalves(const HeaderText (&texts)[N]) {
    std::vector<HeaderText> both(std::begin(texts), std::end(texts));
    for (const HeaderText &t : texts) both.push_back({t.size, t.x, t.y + CopyOffset, t.value, t.firstPageOnly});
    return both;
}

template <std::size_t N>
std::vector<ColumnSpec> inBothHalves(const ColumnSpec (&columns)[N]) {
    std::vector<ColumnSpec> both;
    for (const ColumnSpec &c : columns) {
        both.push_back(c);
        both.push_back({c.source, c.kind, c.format, c.totalled, c.size, c.x, c.y + CopyOffset});
    }
    return both;
}

Text telLine12(const HeaderContext &c) { return c.to ? Text(QStringLiteral("TEL. ") + c.to->tel) : std::nullopt; }
Text customerNo12(const HeaderContext &c) {
    return c.to ? Text(QStringLiteral("お客様コードNo.") + Utility::RightFormat(Currency(c.head.torCode), QStringLiteral("000000")))
                : std::nullopt;
}
Text date12(const HeaderContext &c) {
    const QDate d = c.head.hizuke;
    if (c.session->gCalendarMode == 1)
        return QStringLiteral("%1 %2 年 %3 月 %4 日").arg(eraName(d)).arg(Era::eraYear(d)).arg(d.month()).arg(d.day());
    return d.toString(QStringLiteral("yyyy 年 MM 月 dd 日"));
}
Text company12(const HeaderContext &c) { return c.issuer ? Text(c.companyName) : std::nullopt; }
Text issuerAddress12(const HeaderContext &c) {
    return c.issuer ? Text(c.issuer->addr1.trimmed() + c.issuer->addr2.trimmed()) : std::nullopt;
}
Text issuerPhones12(const HeaderContext &c) {
    return c.issuer ? Text(QStringLiteral("TEL. ") + c.issuer->tel + QStringLiteral("   FAX.") + c.issuer->fax) : std::nullopt;
}
Text staff12(const HeaderContext &c) {
    if (!c.issuer) return std::nullopt;
    const auto name = NameOf(c.session->db(), QStringLiteral("Tan"), c.head.tanCode);
    return name ? Text(QStringLiteral("担当 : ") + *name) : std::nullopt;
}
Text slipAmount12(const HeaderContext &c) { return Utility::RightFormat(c.slipAmount, QStringLiteral("#,###,###,##0")); }

#define FIXED(text) [](const HeaderContext &) -> Text { return QStringLiteral(text); }

const HeaderText halfHeader12[] = {
    {10, 720, 780, zipMark},        {10, 720, 1080, addr1},         {10, 720, 1560, addr2},
    {10, 720, 2040, nameLine},      {10, 720, 2280, contactLine},   {9, 720, 2520, telLine12},
    {9, 720, 3000, customerNo12},   {9, 8300, 540, slipNo},         {9, 7000, 780, date12},
    {12, 7700, 1260, company12},    {10, 7000, 1740, issuerZip},    {10, 7000, 1980, issuerAddress12},
    {9, 7000, 2400, issuerPhones12}, {9, 7200, 2700, staff12},
    {9, 7800, 3040, FIXED("下記の通り納品致しました")},
    {9, 1800, 3420, FIXED("  品　　　　　　　名")},
    {9, 4450, 3420, FIXED("摘 要")},
    {9, 5440, 3420, FIXED("   数 量")},
    {9, 6400, 3420, FIXED(" 単位")},
    {9, 7000, 3420, FIXED("   単　 価")},
    {9, 8300, 3420, FIXED("   金　 額")},
    {9, 9600, 3420, FIXED("  備　考")},
    {9, 7520, 5980, FIXED("合 計")},
    {7, 8060, 5900, FIXED("税")},  // in the narrow box between 8030 and 8230
    {7, 8060, 6060, FIXED("抜")},
    {9, 8270, 5980, slipAmount12, true},  // ten digits end clear of the rule at 9480
    {8, 500, 5980, FIXED("備考:")},
};

std::vector<HeaderText> header12() {
    std::vector<HeaderText> texts = {{20, 4600, 240, FIXED("納 品 書")},
                                     {20, 4600, 240 + CopyOffset, FIXED("納 品 書（控）")}};
    const std::vector<HeaderText> halves = inBothHalves(halfHeader12);
    texts.insert(texts.end(), halves.begin(), halves.end());
    return texts;
}

#undef FIXED

const ColumnSpec halfColumns12[] = {
    {"HinNamae", "S", "50", false, 10, 560, 0}, {"SizNamae", "S", "20", false, 8, 3880, 0},
    {"Suu", "N", "###,###", false, 9, 5660, 0}, {"@3", "S", "6", false, 7, 6420, 0},  // three characters in the unit's box
    {"UTanka", "N", "###,###,###", false, 9, 7120, 0}, {"UGaku", "N", "###,###,###", true, 9, 8430, 0},
    {"@4", "S", "12", false, 9, 9650, 0},
};

QVariant alpha12(PrintJobState &job, const Slip_prn &form, int index) {
    switch (index) {
    case 3: return unitName(job);
    case 4: return line(job).text(QStringLiteral("Bikou"));
    default: return QString("");
    }
}

// The rules down the lines' table of each copy: the name's box holds
// thirty bytes in 10 points, the size's twenty in 8.
constexpr int ColumnRules12[] = {3840, 5620, 6380, 6930, 8230, 9480};

std::vector<print::RuleDown> rulesDown12() {
    std::vector<print::RuleDown> rules;
    for (const int h : {0, CopyOffset}) {
        for (const int x : ColumnRules12) rules.push_back({x, h + 3320, h + 5820});
        for (const int x : {8030, 8230, 9480}) rules.push_back({x, h + 5820, h + 6340});
    }
    return rules;
}

void tables12(PrintJobState &job, const Slip_prn &) {
    const auto &columnRules = ColumnRules12;
    for (const int h : {0, CopyOffset}) {
        std::vector<QLineF> rules = {{520, h + 3320.0, 10750, h + 3320.0}, {520, h + 3640.0, 10750, h + 3640.0},
                                     {520, h + 5820.0, 10750, h + 5820.0}, {520, h + 3320.0, 520, h + 5820.0},
                                     {10750, h + 3320.0, 10750, h + 5820.0}, {7430, h + 6340.0, 9480, h + 6340.0},
                                     {7430, h + 5820.0, 7430, h + 6340.0}, {8030, h + 5820.0, 8030, h + 6340.0},
                                     {8230, h + 5820.0, 8230, h + 6340.0}, {9480, h + 5820.0, 9480, h + 6340.0}};
        for (const int x : columnRules) rules.push_back({double(x), h + 3320.0, double(x), h + 5820.0});
        drawRules(job, rules);
    }
}

const LayoutSpec layout12{
    .number = 12,
    .width = 11280,
    .height = 19420,
    .columns = inBothHalves(halfColumns12),
    .header = header12(),
    .readsIssuer = true,
    .readsCompanyName = true,
    .pageX = 10000,
    .pageY = 540,
    .dataTop = 3720,
    .pitch = 300,
    .linesPerPage = 7,
    .pageEnd = {},
    .alpha = alpha12,
    .background = tables12,
    .rulesDown = rulesDown12(),
    .amountColumn = 10,
    .copyOffset = CopyOffset,
};

}  // namespace

const LayoutSpec *LayoutSpecOf(int number) {
    switch (number) {
    case 0: return &layout0;
    case 1: return &layout1;
    case 5: return &layout5;
    case 2: return &layout2;
    case 3: return &layout3;
    case 4: return &layout4;
    case 6: return &layout6;
    case 7: return &layout7;
    case 9: return &layout9;
    case 10: return &layout10;
    case 11: return &layout11;
    case 12: return &layout12;
    case 13: return &layout13;
    default: return nullptr;
    }
}

namespace {

// The delivery notes of the layouts `describe` has a description of.
QStringList describedNoteNames(const LayoutSpec *(*describe)(int)) {
    QStringList names;
    for (int layout : Slip_prn::Layouts())
        if (describe(layout)) names << Slip_prn::NoteName(layout);
    return names;
}

// Each layout described here is a delivery note of its own.
const bool describedNotesListed = print::PrintCatalogue::list(describedNoteNames(LayoutSpecOf));

}  // namespace

}  // namespace zv::slipprint
