// Invoice layout 5 on a dot printer: the month's sales slips of the
// account, one row each (date, number, amount, tax), in the two ruled
// blocks of a page, and on every page its frame: title, issuer, issue
// date, period, addressee, the month's amounts, the page subtotal and
// the detail total so far, and the ruled background. The slips are the
// print engine's rows: they break their pages by its one rule, each block
// ending above the rule that closes it (on a sheet too short for the
// block, above the foot of the printable area), so the rows a block
// holds are the ones that rule lets in. It prints no invoice number.
// Only the run's office's slips and month row are read (the run's month
// lines), so slips of two offices with one number never merge.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/TextFit.h"
#include "print/FixedTextFit.h"
#include "slips/print/SlipBlocks.h"

#include <memory>

namespace zv::invoices {

namespace {

// The ruled blocks: their first row, the pitch of their rows, the rule
// that closes them and how far right of the first the second stands.
constexpr int FirstSlipY = 5550;
constexpr int SlipPitch = 240;
constexpr int BlockEndRule = 9840;
constexpr int BlockShift = 6800;
// No count of rows of its own: a block holds the rows the one rule lets
// in above its closing rule.
constexpr int AsManyAsFit = 32767;
// The month's amounts and the page totals, ten digits in 10 points: the
// narrowest of the amount columns is 1440 twips.
const QString TotalMask = QStringLiteral("#,###,###,##0");
// The tops of the page foot's rows (ruled at 10080, 10320 and 10560)
// and the rules down its figures' box.
constexpr int FootRows[] = {10110, 10345};
constexpr int FootBoxLeft = 13680, FootBoxRight = 15120;
const QString Mincho = QStringLiteral("ＭＳ 明朝");

// The columns of a slip's row in the first block, each clear of its box's
// rules in either block: the date (the owner's), the slip number of eight
// figures, the slip's amount of twelve figures (a slip at its capacity of
// the widest lines) and its tax of eleven.
constexpr int AmountColumn = 2;
const DetailColumn SlipColumns[] = {
    {"@0", "S", "5", 2400, 0, 9},
    {"Dno", "N", "########", 4000, 0, 9},
    {"tUGaku", "N", "###,###,###,###", 5300, 0, 9, true},
    {"tZeiGaku", "N", "##,###,###,###", 7000, 0, 9},
};

QString money(Currency c) { return Utility::RightFormat(c, TotalMask); }
// A figure in the form's Mincho, ending the rule gap before a rule down.
void dot5FigureBefore(PrintJobState &job, int rule, int y, int points, const QString &text) {
    PB::AddFree(job, print::EndingBefore(rule, text, Mincho, points), y, text);
}

// What the engine asks of the form while its job prints: the slip's date,
// the page foot's figures (the page's amounts, and all so far) and the
// ruled background, which is the run's drawing's. It owns the drawing's
// job while it lives.
class DotSlips : public PrintOwner {
public:
    // Adds the columns to the run's job, whose owner it becomes.
    explicit DotSlips(InvoiceRun &run) : drawing_(run.drawing()) {
        PrintJobState &job = drawing_.job();
        fitted_ = AddDetailColumns(job, run.session(), {std::begin(SlipColumns), std::end(SlipColumns)});
        job.Owner = this;
    }
    DotSlips(const DotSlips &) = delete;
    DotSlips &operator=(const DotSlips &) = delete;
    // The drawing owns its job again.
    ~DotSlips() override { drawing_.job().Owner = &drawing_; }

    QVariant alpha(int index) override {
        return FittedDetailText(drawing_.job(), fitted_, index, [this](int) {
            return drawing_.job().Data->date(QStringLiteral("aHizuke")).toString(QStringLiteral("MM/dd"));
        });
    }

    void NoTotalAction() override {
        PrintJobState &job = drawing_.job();
        footFigure(job, FootRows[0], PB::PageSum(job, AmountColumn));
        footFigure(job, FootRows[1], PB::RunningSum(job, AmountColumn));
        PB::ClearPageSums(job);
    }

    void BKGRD() override { drawing_.BKGRD(); }

private:
    // A figure in the foot's box, shrunk where it is wider than the box.
    static void footFigure(PrintJobState &job, int y, Currency amount) {
        const print::PlacedFigure figure = FigureInBox(FootBoxLeft, FootBoxRight, money(amount), Mincho, 9);
        PB::SetFontSize(job, figure.points);
        PB::SetX(job, figure.x);
        PB::SetY(job, y);
        PB::PutText(job, figure.text);
    }

    InvoiceDrawing &drawing_;
    FittedColumns fitted_;
};

// The frame of every page, ending with the ruled background.
void addPageFrame(PrintJobState &job, const InvoiceRun &run, const Invoice &head) {
    PB::AddLine(job, QStringLiteral("<SIZE>16"));
    PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    PB::AddFree(job, 7440, 840, QStringLiteral("請　　求　　書"));
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(run.session(), 1);
    PB::AddFree(job, 11760, 2860, QStringLiteral("〒") + options::ZipText(issuer->yubin) + QLatin1Char(' ') + issuer->addr1 + issuer->addr2);
    PB::AddFree(job, 11760, 3100, QStringLiteral("TEL ") + issuer->tel + QStringLiteral("  FAX ") + issuer->fax);
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    const QDate issued = head.issueDate;
    PB::AddFree(job, 12720, 1440, QStringLiteral("%1年 %2月 %3 日　発行").arg(Utility::CalendarYear(issued, run.session().gCalendarMode)).arg(issued.month()).arg(issued.day()));
    const int month = head.month;
    PB::AddFree(job, 7920, 3000, head.closingDay == 31 ? QStringLiteral("%1月 末日 締切分").arg(month)
                                                       : QStringLiteral("%1月 %2日 締切分").arg(month).arg(head.closingDay));
    PB::AddFree(job, 1920, 3480, QStringLiteral("毎度有難うございます。下記の通り、御請求申し上げます。"));
    // The page foot's two rows of 240 between heavy and thin rules hold
    // 9 points with a gap above and below.
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    PB::AddFree(job, 12240, FootRows[0], QStringLiteral("ページ小計"));
    PB::AddFree(job, 12330, FootRows[1], QStringLiteral("明細合計"));
    PB::AddLine(job, QStringLiteral("<SIZE>14"));
    PB::AddFree(job, 12000, 2500, issuer->name);
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    const std::pair<int, const char *> amountCaptions[] = {
        {2040, "前回請求金額"}, {3840, "御入金金額"}, {5640, "繰越金額"},      {6920, "税抜今回買上額"},
        {8580, "税抜返品･値引額"}, {10560, "消費税額"}, {12000, "今回御買上合計"}, {13800, "御請求金額"}};
    for (const auto &[x, caption] : amountCaptions) PB::AddFree(job, x, 3910, QString::fromUtf8(caption));
    const std::pair<int, const char *> blockCaptions[] = {
        {2160, "月　　日"}, {9000, "月　　日"}, {3720, "伝 票 番 号"}, {10500, "伝 票 番 号"},
        {5420, "御 買 上 額"}, {12120, "御 買 上 額"}, {7080, "消 費 税 額"}, {13740, "消 費 税 額"}};
    for (const auto &[x, caption] : blockCaptions) PB::AddFree(job, x, 5200, QString::fromUtf8(caption));
    const slipprint::Addressee &to = head.to;
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    PB::AddFree(job, 1900, 960, QStringLiteral("〒 ") + options::ZipText(to.yubin));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddFree(job, 1900, 1440, to.addr1);
    PB::AddFree(job, 1900, 1920, to.addr2);
    PB::AddFree(job, 1900, 2430, print::LineText(to.namae, QStringLiteral(" 御中")));
    // Each amount ends inside the right rule of its box.
    const int amountsRight[] = {3480, 5160, 6840, 8520, 10200, 11880, 13560, 15120};
    const EightAmounts amounts = StandardAmounts(head.amounts.value_or(InvoiceAmounts{}));
    PB::AddLine(job, QStringLiteral("<SIZE>10"));
    for (size_t i = 0; i < amounts.size(); ++i) dot5FigureBefore(job, amountsRight[i], 4390, 10, money(amounts[i]));
    PB::AddLine(job, QStringLiteral("<BKGRD>"));
}

// An account without slips of its own in the month still gets its page
// (the frame with its amounts): a balance it owes is billed here.
bool printLayout5Dot(InvoiceRun &run, long torCode, long nouCode, int) {
    const Invoice head = run.GatherHead(torCode, nouCode);
    PrintJobState &job = run.drawing().newJob(head);
    job.Paper = InvoiceRun::PaperOf(run.Input.choice);
    job.NoHeadingRule = true;
    job.OwnerFooter = true;
    job.Data = std::make_shared<db::Recordset>(MonthSlips(run.db(), torCode, nouCode));
    DotSlips owner(run);  // while the job prints
    addPageFrame(job, run, head);
    AddDetailRows(job, 0, FirstSlipY, SlipPitch, AsManyAsFit);
    job.RowsEnd = BlockEndRule;
    job.Blocks = 2;
    job.BlockShift = BlockShift;
    // Every text of the frame fitted to its room on the B4 sheet turned,
    // between the rules and within the line it is written on (the
    // addressee's name within its underline two of its lines below it).
    print::FitFixedTexts(job, RulesDown(5), Underlines(5));
    run.drawing().printJob();
    return true;
}

const bool invoiceLayout5DotInstalled = InvoiceForms::Install(InvoiceForm::Layout5Dot, &printLayout5Dot);

}  // namespace

}  // namespace zv::invoices
