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
// Layout 10: plain paper in a Gothic font with the company's bank
// accounts, five amounts in the head and three total rows after the
// lines (purchases, tax, purchases with tax); no page foot.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Global.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"

#include <memory>
#include <vector>

namespace zv::invoices {

namespace {

struct Column {
    const char *source, *kind, *format;
    int x, y, size;
    bool totalled = false;
};

enum class Grouping { Standard, Grouped };

struct MarkupLayout {
    const char *area;  // nullptr: the printer's paper
    FrameStyle frame;
    Grouping grouping = Grouping::Standard;
    std::vector<Column> columns;  // none: one page, no lines
    bool plainPaper = false;      // layout 10's own frame and total rows
    const char *font = "ＭＳ 明朝";
    int dataX = 0, dataY = 5040;
};

std::vector<Column> detailColumns(bool splitSize) {
    const int nameX = splitSize ? 3240 : 3600;
    return {
        {"@0", "S", "5", 260, 0, 9},
        {"@1", "N", "######", 940, 0, 9},
        {"@2", "N", "00", 1780, 0, 9},
        {"@3", "S", "13", 2160, 0, 9},
        {"HinNamae", "S", "50", nameX, 0, 12},
        {"@4", "S", "13", 2160, 240, 9},
        splitSize ? Column{"@10", "S", "30", nameX, 240, 12} : Column{"SizNamae", "S", "30", nameX, 240, 12},
        splitSize ? Column{"@11", "S", "20", 7960, 0, 10} : Column{"@6", "S", "20", 7800, 240, 9},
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
    f.zip = {720, 760};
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

MarkupLayout layout10() {
    MarkupLayout l{nullptr, {}, Grouping::Standard,
                   {{"@0", "S", "8", 120, 0, 12},
                    {"@1", "N", "######", 1280, 0, 12},
                    {"HinNamae", "S", "50", 2240, 0, 12},
                    {"SizNamae", "S", "30", 2240, 240, 9},
                    {"Suu", "N", "###,###", 6550, 0, 11},
                    {"@5", "S", "2", 7600, 0, 11},
                    {"UTanka", "S", "12", 9320, 0, 11},
                    {"UGaku", "N", "###,###,##0", 9900, 0, 12, true}}};
    l.plainPaper = true;
    l.font = "ＭＳ ゴシック";
    l.dataX = 80;
    l.dataY = 4850;
    return l;
}

// Layout 10's total rows after the lines, dated 9999-01-01; none when
// nothing was received or bought.
void addTotalRows(const InvoiceAmounts &a) {
    if (a.Received.isZero() && a.PurchasesTotal.isZero()) return;
    const std::pair<const char *, Currency> rows[] = {
        {"【税別御買上計】", a.Purchases}, {"　消費税等", a.Tax}, {"【合　　　　計】", a.PurchasesTotal}};
    int eda = 0;
    for (const auto &[caption, amount] : rows)
        MasterDB->execute(QStringLiteral("INSERT INTO temp.Mei (Dno, Eda, Hizuke, HinNamae, UriFlag, UGaku, ZeiGaku) "
                                         "VALUES (0, ?, '9999-01-01', ?, '1', ?, 0)"),
                          {++eda, QString::fromUtf8(caption), amount.toVariant()});
}

void addColumns(const std::vector<Column> &columns) {
    for (const Column &c : columns) {
        PrintColumn p;
        PB::ClearColumn(p);
        p.Source = QString::fromLatin1(c.source);
        p.Kind = QString::fromLatin1(c.kind);
        p.Format = QString::fromLatin1(c.format);
        p.X = c.x;
        p.Y = c.y;
        p.FontSize = c.size;
        p.Totalled = c.totalled;
        PB::AddColumn(p);
    }
}

std::optional<EightAmounts> amountsOf(InvoiceRun &run, long torCode, long nouCode, Grouping grouping) {
    if (grouping == Grouping::Standard) {
        const std::optional<InvoiceAmounts> a = run.SheetAmounts(torCode, nouCode);
        if (!a) return std::nullopt;
        return StandardAmounts(*a);
    }
    const std::optional<MonthRow> row = run.MonthRowOf(torCode, run.SummaryInvoice ? 0 : nouCode);
    if (!row && !run.SummaryInvoice) return std::nullopt;
    const bool ownBalance = run.SummaryInvoice || nouCode == 0 || row->seiFlag == 2;
    return GroupedAmounts(row.value_or(MonthRow{}), ownBalance);
}

bool printMarkup(const MarkupLayout &layout, InvoiceRun &run, long torCode, long nouCode) {
    run.TorZeituuchi = MasterDB->scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    FrameValues frame;
    frame.torCode = torCode;
    frame.nouCode = nouCode;
    frame.number = run.InvoiceNumber();
    frame.issueDate = run.Input.issueDate;
    frame.month = run.Input.month;
    frame.closingDay = run.Input.closingDay;
    frame.amounts = amountsOf(run, torCode, nouCode, layout.grouping);
    const InvoiceAmounts amounts = run.SheetAmounts(torCode, nouCode).value_or(InvoiceAmounts{});
    if (layout.plainPaper) addTotalRows(amounts);

    PB::BeginJob();
    PrintJob.NoHeadingRule = true;
    PrintJob.OwnerFooter = true;
    PrintJob.Data = std::make_shared<db::Recordset>(MasterDB->openRecordset(
        QStringLiteral("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda")));
    PrintJob.Owner = &run;
    addColumns(layout.columns);
    if (layout.area) PB::AddLine(QStringLiteral("<AREA>") + QString::fromLatin1(layout.area));
    PB::AddLine(QStringLiteral("<FONT>") + QString::fromUtf8(layout.font));
    if (layout.plainPaper)
        AddFrame10(frame, amounts);
    else
        AddFrame(frame, layout.frame);
    if (!layout.columns.empty()) {
        PB::AddLine(QStringLiteral("<LOCATE>%1,%2").arg(layout.dataX).arg(layout.dataY));
        PB::AddLine(QStringLiteral("<DTPOS>"));
        PB::AddLine(QStringLiteral("<ZOUBUN>480"));
        PB::AddLine(QStringLiteral("<DTCNT>14"));
    }
    run.PrintJobDocument();
    return true;
}

FormRoutine routineOf(MarkupLayout layout) {
    return [layout](InvoiceRun &run, long torCode, long nouCode, int) { return printMarkup(layout, run, torCode, nouCode); };
}

const bool installed = InvoiceForms::Install(InvoiceForm::Layout0, routineOf(layout0())) &&
                       InvoiceForms::Install(InvoiceForm::Layout1, routineOf(layout1())) &&
                       InvoiceForms::Install(InvoiceForm::Layout4, routineOf(layout4())) &&
                       InvoiceForms::Install(InvoiceForm::Layout10, routineOf(layout10()));

}  // namespace

}  // namespace zv::invoices
