// The markup invoice layouts as tables on one machinery: the paper, the
// frame's style, the amounts' grouping and the detail columns.
//
// Layout 0, the standard invoice: 15600 x 13200 twips of stationery, the
// frame on every page, 14 detail lines a page at a pitch of 480 twips,
// each on two rows; every page's foot holds the page and running totals
// of amounts and tax, in which receipt rows do not count.
// Layout 1: one page of frame and amounts only, whatever the lines.
// Layout 4: 15600 x 13080 twips, the amounts regrouped on page 1 only,
// no issuer, the size name split at "|", page totals only.
// Layout 8: a portrait form of 11280 x 19420 twips moved 200 twips right
// and down, with its title, captions and ruled background, 36 rows of 300
// twips a page, the line remark beside each line, no page foot.
// Layout 9: values only onto printed stationery, rows of 240 twips (34 a
// page: they end above the remark at the foot of the stationery), six
// amounts, no issue date, no page foot.
// Layout 10: plain paper in a Gothic font with the company's bank
// accounts, five amounts in the head and three total rows after the
// lines (purchases, tax, purchases with tax); no page foot. Its unit
// price prints as a figure with its decimals, ending a blank before the
// amount.
// Layout 9's screen prints layout 9's head on two documents of its own:
// the summary invoice (receipts and delivery places, each with its
// amount) and the detail statement (the sales lines by delivery place,
// with quantity, unit and unit price). Each sets its own area.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/invoices/InvoiceVariant.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/FixedTextFit.h"

#include <memory>
#include <vector>

namespace zv::invoices {

namespace {

// Which amounts the head prints: the eight of the standard invoice,
// layout 4's regrouped eight, or layout 9's six (purchases with their
// returns, discounts and expenses as one amount).
enum class Grouping { Standard, Grouped, Six };

// The sheets the layouts are drawn for.
constexpr LayoutPaper B4Landscape{12, LayoutPaper::Landscape};  // the 15600 x 13200 stationery
constexpr LayoutPaper B4Portrait{12, LayoutPaper::Portrait};    // layout 8's form
constexpr LayoutPaper A4Portrait{LayoutPaper::A4, LayoutPaper::Portrait};

struct MarkupLayout {
    const char *area;  // nullptr: the printer's paper
    FrameStyle frame;
    Grouping grouping = Grouping::Standard;
    std::vector<DetailColumn> columns;  // none: one page, no lines
    bool plainPaper = false;      // layout 10's own frame and total rows
    bool portraitForm = false;    // layout 8's own frame, offsets and rules
    const char *font = "ＭＳ 明朝";
    int dataX = 0, dataY = 5040;
    int pitch = 480, rowsPerPage = 14;
    const char *order = "Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda";  // of Mei's rows
    void (*fill)(db::Database &db, long torCode, int month, long nouCode) = nullptr;  // fills Mei itself
    LayoutPaper paper = B4Landscape;
};

std::vector<DetailColumn> detailColumns(bool splitSize) {
    const int nameX = splitSize ? 3240 : 3600;
    return {
        {"@0", "S", "5", 260, 0, 9},
        {"@1", "N", "########", 940, 0, 9},  // the widest slip number in its full size
        {"@2", "N", "00", 1780, 0, 9},
        {"@3", "S", "13", 2160, 0, 9},
        {"HinNamae", "S", "50", nameX, 0, 12},
        {"@4", "S", "13", 2160, 240, 9},
        splitSize ? DetailColumn{"@10", "S", "30", nameX, 240, 12} : DetailColumn{"SizNamae", "S", "30", nameX, 240, 12},
        // The list price clear of the product's name above it.
        splitSize ? DetailColumn{"@11", "S", "20", 7960, 0, 10} : DetailColumn{"@6", "S", "20", 7800, 260, 9},
        {"Suu", "N", "###,###", 9220, 0, 11},
        {"@5", "S", "2", 10140, 0, 11},
        {"@8", "S", "12", 10560, 0, 11},
        {"UGaku", "N", "###,###,##0", 12360, 0, 12, true},
        {"@7", "S", "1", 13800, 0, 12},
        {"ZeiGaku", "N", "###,###,###", 12360, 240, 12, true},
        {"@9", "S", "16", 10440, 240, 9},
    };
}

MarkupLayout layout0() { return {"15600,13200", {}, Grouping::Standard, detailColumns(false)}; }

MarkupLayout layout1() {
    FrameStyle f;
    // The postal code's 11 points end where the address line begins.
    f.zip = {720, 740};
    f.zipPrefix.clear();
    f.contactSuffix.clear();
    f.codePrefix.clear();
    f.withRemark = f.withPage = f.withBreakdown = false;
    f.codeSize = 10;
    f.numberSize = 0;
    f.issueSize = 10;
    return {"15600,13200", f, Grouping::Standard, {}};
}

MarkupLayout layout4() {
    FrameStyle f;
    f.withIssuer = false;
    f.amountsOnFirstPageOnly = true;
    return {"15600,13080", f, Grouping::Grouped, detailColumns(true)};
}

// Layout 9's unit price in whole yen, ending where its nine figures end
// on the stationery: a wider one (999,999,999.99 prints 1,000,000,000)
// shrinks into that room rather than run into the amount.
const DetailColumn UnitPriceBeforeAmount{"@4", "N", "#,###,##0", 8000, 0, 11};

MarkupLayout layout9() {
    FrameStyle f;
    f.code = {2160, 240};
    f.codePrefix.clear();
    f.remark = {720, 13200 - 240};  // a line of 12 points at the foot of the area
    f.page = {10080, 600};
    f.number = {10180, 240};
    f.withIssueDate = false;
    f.closingY = 460;
    f.closingEraX = 5880;
    f.closingWesternX = 6240;
    f.closingMonthX = 7200;
    f.closingDayX = 7820;
    f.breakdown = {1680, 2680};
    f.breakdownSize = 12;
    f.issuerName = {7680, 960};
    f.logo = {12120, 960};  // right of the issuer block
    f.issuerZip = {7680, 1440};
    f.issuerAddr1 = {8880, 1440};
    f.issuerAddr2 = {8880, 1680};
    f.issuerTel = {7680, 1920};
    f.issuerFax = {7680, 2160};
    f.amountsAt = {{400, 3720}, {2080, 3720}, {4800, 3720}, {6300, 3720}, {6300, 3960}, {8000, 3720}};
    MarkupLayout l{"15600,13200", f, Grouping::Six,
                   {{"@0", "S", "5", 740, 0, 11},
                    {"@1", "N", "######", 1660, 0, 11},
                    {"HinNamae", "S", "50", 2440, 0, 11},  // a blank after the slip number
                    {"@2", "S", "6", 6580, 0, 11},
                    {"@3", "S", "2", 7500, 0, 11},
                    UnitPriceBeforeAmount,
                    {"UGaku", "N", "###,###,##0", 9240, 0, 11, true},
                    {"@5", "S", "1", 10740, 0, 11}}};
    l.dataY = 4680;
    l.pitch = 240;
    l.rowsPerPage = 46;
    return l;
}

MarkupLayout variantSummary() {
    MarkupLayout l = layout9();
    l.columns = {{"HinNamae", "S", "50", 2400, 0, 11},
                 {"UGaku", "N", "###,###,##0", 9240, 0, 11, true},
                 {"@5", "S", "1", 10740, 0, 11}};
    l.fill = &FillSummaryMei;
    return l;
}

// The detail statement names each delivery place on its first line,
// where layout 9 prints the date and slip number: a place's name of
// twenty bytes whole before the product's name, which ends a blank
// before the quantity at thirty.
MarkupLayout variantDetail() {
    MarkupLayout l = layout9();
    l.columns = {{"@0", "S", "5", 740, 0, 11},
                 {"HinNamae", "S", "50", 3080, 0, 11},
                 {"@2", "S", "6", 6580, 0, 11},
                 {"@3", "S", "2", 7500, 0, 11},
                 UnitPriceBeforeAmount,
                 {"UGaku", "N", "###,###,##0", 9240, 0, 11, true},
                 {"@5", "S", "1", 10740, 0, 11}};
    l.order = "IriSuu IS NOT NULL, IriSuu, Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda";
    l.fill = &FillDetailMei;
    return l;
}

MarkupLayout layout8() {
    // The form's texts stand 200 twips right of these places, each the
    // rule gap right of its box's left rule: a name of thirty bytes whole
    // in 10 points, a size of twenty in 9.
    MarkupLayout l{"11280,19420", {}, Grouping::Standard,
                   {{"@0", "S", "8", 460, 0, 9},
                    {"HinNamae", "S", "50", 1310, 0, 10},
                    {"SizNamae", "S", "20", 4420, 0, 9},
                    // Six figures without commas (999999, 9999.5) in 8
                    // points, clear of the rules of the quantity's box.
                    {"Suu", "N", "######", 6450, 0, 8},
                    {"@5", "S", "4", 7060, 0, 9},
                    // The unit price in whole yen, ending the rule gap before
                    // its box's right rule; a wider one shrinks into the room.
                    {"@8", "N", "###,###,###", 7660, 0, 9},
                    {"UGaku", "N", "###,###,###", 8760, 0, 9, true},
                    {"@9", "S", "12", 9960, 0, 9}}};
    l.portraitForm = true;
    l.paper = B4Portrait;
    l.dataY = 5240;
    l.pitch = 300;
    l.rowsPerPage = 36;
    return l;
}

MarkupLayout layout10() {
    MarkupLayout l{nullptr, {}, Grouping::Standard,
                   {{"@0", "S", "8", 120, 0, 12},
                    {"@1", "N", "######", 1280, 0, 12},
                    {"HinNamae", "S", "50", 2240, 0, 12},
                    {"SizNamae", "S", "30", 2240, 260, 9},  // clear of the name's 12 points above it
                    {"Suu", "N", "###,###", 6550, 0, 11},
                    {"@5", "S", "2", 7600, 0, 11},
                    // the unit price with its decimals, a blank before the amount
                    {"UTanka", "N", "#,###,##0.00", 8470, 0, 11},
                    {"UGaku", "N", "###,###,##0", 9900, 0, 12, true}}};
    l.plainPaper = true;
    l.paper = A4Portrait;
    l.font = "ＭＳ ゴシック";
    l.dataX = 80;
    l.dataY = 4850;
    return l;
}

// Layout 10's total rows after the lines, dated 9999-01-01; none when
// nothing was received or bought. The purchases are net of the returns,
// discounts and expenses listed among the lines, so that they and the tax
// add up to the total below them.
void addTotalRows(db::Database &db, const InvoiceAmounts &a) {
    if (a.Received.isZero() && a.PurchasesTotal.isZero()) return;
    const std::pair<const char *, Currency> rows[] = {{"【税別御買上計】", a.Purchases + a.ReturnsDiscounts},
                                                      {"　消費税等", a.Tax},
                                                      {"【合　　　　計】", a.PurchasesTotal}};
    int eda = 0;
    for (const auto &[caption, amount] : rows)
        db.execute(QStringLiteral("INSERT INTO Mei (Dno, Eda, Hizuke, HinNamae, UriFlag, UGaku, ZeiGaku) "
                                  "VALUES (0, ?, '9999-01-01', ?, '1', ?, 0)"),
                   {++eda, QString::fromUtf8(caption), amount.toVariant()});
}

std::optional<EightAmounts> amountsOf(InvoiceRun &run, const Invoice &head, Grouping grouping) {
    if (grouping != Grouping::Grouped) {
        const std::optional<InvoiceAmounts> &a = head.amounts;
        if (!a) return std::nullopt;
        if (grouping == Grouping::Standard) return StandardAmounts(*a);
        return EightAmounts{a->PrevBilled, a->Received, a->CarriedOver, a->Purchases + a->ReturnsDiscounts, a->Tax, a->Billed};
    }
    const std::optional<MonthRow> row = run.accounts().monthRowOf(head.torCode, head.summary ? 0 : head.nouCode);
    if (!row && !head.summary) return std::nullopt;
    const bool ownBalance = head.summary || head.nouCode == 0 || row->seiFlag == 2;
    return GroupedAmounts(row.value_or(MonthRow{}), ownBalance);
}

bool printMarkup(const MarkupLayout &layout, InvoiceRun &run, long torCode, long nouCode) {
    const Invoice head = run.GatherHead(torCode, nouCode);
    FrameValues frame;
    frame.torCode = torCode;
    frame.nouCode = nouCode;
    frame.breakdown = head.breakdown;
    frame.to = head.to;
    frame.number = run.InvoiceNumber();
    frame.issueDate = head.issueDate;
    frame.month = head.month;
    frame.closingDay = head.closingDay;
    frame.amounts = amountsOf(run, head, layout.grouping);
    const InvoiceAmounts amounts = head.amounts.value_or(InvoiceAmounts{});
    if (layout.plainPaper) addTotalRows(run.db(), amounts);

    PrintJobState &job = BeginInvoiceJob(run, head, QStringLiteral("SELECT * FROM Mei ORDER BY ") + QString::fromLatin1(layout.order));
    job.Paper = layout.paper;
    // Layout 8's form moves its texts 200 twips right and down; its rules stay.
    run.drawing().addColumns(layout.columns, layout.portraitForm ? TableDividers(8, layout.dataY + 200, 200) : std::vector<print::RuleDown>{});
    if (layout.portraitForm) {
        PB::AddLine(job, QStringLiteral("<XOFFSET>200"));
        PB::AddLine(job, QStringLiteral("<YOFFSET>200"));
    }
    if (layout.area) PB::AddLine(job, QStringLiteral("<AREA>") + QString::fromLatin1(layout.area));
    PB::AddLine(job, QStringLiteral("<FONT>") + QString::fromUtf8(layout.font));
    if (layout.plainPaper)
        AddFrame10(job, run.session(), frame, amounts);
    else if (layout.portraitForm)
        AddFrame8(job, run.session(), frame, head.amounts);
    else
        AddFrame(job, run.session(), frame, layout.frame);
    if (!layout.columns.empty()) AddDetailRows(job, layout.dataX, layout.dataY, layout.pitch, layout.rowsPerPage);
    if (layout.portraitForm) PB::AddLine(job, QStringLiteral("<BKGRD>"));
    print::FitFixedTexts(job, layout.portraitForm ? RulesDown(8) : std::vector<print::RuleDown>{});
    run.drawing().printJob();
    return true;
}

FormRoutine routineOf(MarkupLayout layout) {
    return [layout](InvoiceRun &run, long torCode, long nouCode, int getudo) {
        if (layout.fill) layout.fill(run.db(), torCode, getudo, nouCode);
        return printMarkup(layout, run, torCode, nouCode);
    };
}

const bool invoiceLayoutsInstalled = InvoiceForms::Install(InvoiceForm::Layout0, routineOf(layout0())) &&
                       InvoiceForms::Install(InvoiceForm::Layout1, routineOf(layout1())) &&
                       InvoiceForms::Install(InvoiceForm::Layout4, routineOf(layout4())) &&
                       InvoiceForms::Install(InvoiceForm::Layout8, routineOf(layout8())) &&
                       InvoiceForms::Install(InvoiceForm::Layout9, routineOf(layout9())) &&
                       InvoiceForms::Install(InvoiceForm::Layout10, routineOf(layout10())) &&
                       InvoiceForms::Install(InvoiceForm::VariantSummary, routineOf(variantSummary())) &&
                       InvoiceForms::Install(InvoiceForm::VariantDetail, routineOf(variantDetail()));

}  // namespace

}  // namespace zv::invoices
