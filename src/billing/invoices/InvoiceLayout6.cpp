// Invoice layout 6, across an A4 sheet laid landscape: the title, the
// customer as addressee on the lines of the form (a delivery place's
// invoice names the place's contact person, on a line of its own under
// the name's rule), the issue date and page, the closing caption, eight
// amounts on the first page only, ten detail rows of 480 twips a page in
// a Gothic font, and the footer
// band with the company's bank accounts, the legend of the line kinds,
// the invoice remark and the page and detail totals. The issuer block
// comes from the company's row; the ruled background from BKGRD. The
// invoice takes its number from the counter but does not print it.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/TextFit.h"
#include "print/FixedTextFit.h"
#include "slips/print/SlipBlocks.h"

namespace zv::invoices {

namespace {

const QString Layout6AmountMask = QStringLiteral("###,###,##0");
// The footer band's legend of the line kinds and its remark, right of
// the bank accounts' box (whose rule stands at 5880) and of the rule
// beside the remark's caption (at 6955).
constexpr int FootLegendX = 6120;
constexpr int RemarkX = 7075;

// The slip number (eight figures in its full size) ends a blank before
// the line number, clear of the rules of its box (1560 to 2520); the unit
// price, with its decimals, the rule gap before the rule of its box
// (12000 to 13540), the widest the slip screen takes in full size.
const std::vector<DetailColumn> Columns = {
    {"@0", "S", "5", 900, 0, 9, false, "ＭＳ ゴシック"},           {"@1", "N", "########", 1680, 0, 9, false, "ＭＳ ゴシック"},
    {"@2", "S", "2", 2640, 0, 9, false, "ＭＳ ゴシック"},          {"@3", "S", "10", 3300, 0, 9, false, "ＭＳ ゴシック"},
    {"@5", "S", "10", 3300, 240, 9, false, "ＭＳ ゴシック"},       {"@4", "S", "50", 4720, 240, 8, false, "ＭＳ ゴシック"},
    {"SizNamae", "S", "30", 7240, 240, 8, false, "ＭＳ ゴシック"}, {"@11", "S", "4", 11520, 0, 9, false, "ＭＳ ゴシック"},
    {"@7", "S", "1", 13800, 0, 9, false, "ＭＳ ゴシック"},         {"Suu", "N", "###,###", 10500, 0, 9, false, "ＭＳ ゴシック"},
    {"@8", "N", "###,###,##0.00", 12240, 0, 9, false, "ＭＳ ゴシック"},        {"@9", "N", "###,###,###", 14280, 0, 9, true, "ＭＳ ゴシック"}};

// The customer's address and name on a place's invoice too; the
// contact is the account's.
void addAddressee(PrintJobState &job, const Invoice &head) {
    const slipprint::Addressee &to = head.customer;
    PB::AddSize(job, 11);
    PB::AddFree(job, 840, 1440, QStringLiteral("〒") + options::ZipText(to.yubin));
    // The address lines on their rules (at 1980 and 2260), in 11 points
    // with a gap to each.
    PB::AddSize(job, 11);
    PB::AddFree(job, 840, 1736, to.addr1);
    PB::AddFree(job, 840, 2012, to.addr2);
    PB::AddSize(job, 12);
    // The name, the shop name a blank after it (not run into it) and the
    // honorific, above their rule at 2700 with a gap and within its end:
    // only the name is ever cut.
    const QString shop = to.tenmei.trimmed();
    PB::AddFree(job, 840, 2430,
                print::LineText(to.namae.trimmed(), (shop.isEmpty() ? QString() : QLatin1Char(' ') + shop) +
                                                        QStringLiteral("  ") + options::HonorificText(to.keishoCode)));
    const print::LineText contact = head.to.contactLine();
    // Under the name's rule, before the greeting.
    if (!contact.text().isEmpty()) {
        PB::AddSize(job, 9);
        PB::AddFree(job, 840, 2760, contact);
    }
}

void addCaptions(PrintJobState &job, const Session &session, const RunInput &in) {
    PB::AddSize(job, 11);
    const QDate issued = in.issueDate;
    PB::AddFree(job, 12880, 1080, Utility::RightFormat(Currency(Utility::CalendarYear(issued, session.gCalendarMode)), QStringLiteral("####年")));
    PB::AddFree(job, 13860, 1080, Utility::RightFormat(Currency(issued.month()), QStringLiteral("##月")));
    PB::AddFree(job, 14560, 1080, Utility::RightFormat(Currency(issued.day()), QStringLiteral("##日 発行")));
    PB::AddLine(job, QStringLiteral("<LOCATE>14660,1320"));
    PB::AddLine(job, QStringLiteral("<PAGE>"));
    PB::AddFree(job, session.gCalendarMode == 1 ? 6600 : 6960, 1860,
                ClosingYearText(session, in.month, in.closingDay) + QStringLiteral("年"));
    PB::AddFree(job, 7980, 1860, QString::number(in.month) + QStringLiteral("月"));
    PB::AddFree(job, 8600, 1860, ClosingDayText(in.closingDay) + QStringLiteral("日 締切分"));
    PB::AddFree(job, 3480, 2820, QStringLiteral("毎度ありがとうございます。下記の通り、御請求申し上げます。"));
    const std::pair<QPoint, const char *> captions[] = {
        {{1080, 3250}, "前回御請求額"}, {{3000, 3250}, "御入金金額"},     {{4920, 3250}, "繰越金額"},
        {{6440, 3250}, "税抜今回買上額"}, {{8160, 3250}, "税抜返品・値引等"}, {{10380, 3250}, "消費税額"},
        {{11880, 3250}, "今回御買上合計"}, {{14040, 3250}, "御請求額"},       {{960, 4680}, "月 日"},
        {{1620, 4680}, "伝票番号"},       {{2570, 4680}, "区分"},
        {{4480, 4680}, "品　　　名　･　メーカー　･　規　　格"},
        {{10320, 4680}, "数量"},          {{11400, 4680}, "単位"},           {{12340, 4680}, "単　　価"},
        {{14100, 4500}, "御買上額"},      {{14100, 4770}, "消費税額"},       {{12280, 9960}, "ページ小計"},
        {{12400, 10380}, "明細合計"},     {{FootLegendX, 9960}, "区　分 　01=売上 02=返品 03=値引 04=経費"},
        {{FootLegendX, 10380}, "摘　要"}};
    for (const auto &[at, text] : captions) PB::AddFree(job, at.x(), at.y(), QString::fromUtf8(text));
}

// The company's name (its legal form apart), address, telephone and fax,
// and its four bank accounts in the footer band.
void addIssuer(PrintJobState &job, const Session &session) {
    const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(session, 1);
    if (issuer) {
        const QPair<QString, QString> name = LegalFormAndName(issuer->name.trimmed());
        PB::AddSize(job, 8);
        PB::AddFree(job, 11400, 1620, name.first.left(2));
        PB::AddFree(job, 11400, 1800, name.first.mid(2));
        PB::AddSize(job, 19);
        PB::AddFree(job, 12000, 1620, name.second);
        PB::AddSize(job, 8);
        // Each address line whole on a line of its own, the second under
        // the first after the postal code, the phones side by side under them.
        const QString zip = QStringLiteral("〒") + options::ZipText(issuer->yubin) + QLatin1Char(' ');
        PB::AddFree(job, 11400, 2340, zip + issuer->addr1.trimmed());
        PB::AddFree(job, 11400 + 10 * 80, 2580, issuer->addr2.trimmed());
        PB::AddFree(job, 11400, 2820, QStringLiteral("TEL ") + issuer->tel);
        PB::AddFree(job, 13000, 2820, QStringLiteral("FAX ") + issuer->fax);
    }
    // The caption over the four accounts, each account whole on a line
    // of its own across the box: five lines of 7 points between its rules.
    PB::AddSize(job, 7);
    PB::AddFree(job, 960, 9880, QStringLiteral("《振 込 先》"));
    for (int i = 1; i <= 4; ++i) PB::AddFree(job, 960, 9880 + 150 * i, BankLine(session.db(), i));
}

// The eight amounts of the sheet, on the first page only, each ending
// inside the right rule of its box.
void addAmounts(PrintJobState &job, const std::optional<InvoiceAmounts> &sheet) {
    const int amountsRight[] = {2655, 4470, 6285, 8100, 9915, 11730, 13545, 15360};
    const EightAmounts amounts = StandardAmounts(sheet.value_or(InvoiceAmounts{}));
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    PB::AddLine(job, QStringLiteral("<FONT>") + gothic);
    PB::AddSize(job, 12);
    for (size_t i = 0; i < amounts.size(); ++i) {
        const QString text = Utility::RightFormat(amounts[i], Layout6AmountMask);
        PB::AddLine(job, QStringLiteral("<FREETOP>%1,3780,%2").arg(print::EndingBefore(amountsRight[i], text, gothic, 12)).arg(text));
    }
    PB::AddLine(job, QStringLiteral("<FONT>HG丸ｺﾞｼｯｸM-PRO"));
}

bool printLayout6(InvoiceRun &run, long torCode, long nouCode, int) {
    const Invoice head = run.GatherHead(torCode, nouCode);
    PrintJobState &job = BeginInvoiceJob(run, head, QStringLiteral("SELECT * FROM Mei ORDER BY ") + MeiOrder);
    job.Paper = LayoutPaper{LayoutPaper::A4, LayoutPaper::Landscape};  // drawn across the sheet
    run.InvoiceNumber();  // not printed, but the customer's invoice counts
    run.drawing().addColumns(Columns, TableDividers(6, 5070, 0));
    PB::AddSize(job, 18);
    PB::AddLine(job, QStringLiteral("<FONT>HG丸ｺﾞｼｯｸM-PRO"));
    PB::AddFree(job, 6740, 960, QStringLiteral(" 請　　求　　書"));
    addAddressee(job, head);
    addCaptions(job, run.session(), run.Input);
    addIssuer(job, run.session());
    PB::AddSize(job, 11);
    PB::AddFree(job, RemarkX, 10380, Utility3::TekiyoText(run.db()));
    addAmounts(job, head.amounts);
    AddDetailRows(job, 0, 5070, 480, 10);
    PB::AddLine(job, QStringLiteral("<BKGRD>"));
    print::FitFixedTexts(job, RulesDown(6), Underlines(6));
    run.drawing().printJob();
    return true;
}

const bool invoiceLayout6Installed = InvoiceForms::Install(InvoiceForm::Layout6, &printLayout6);

}  // namespace

}  // namespace zv::invoices
