// Every print of the system made as the operator makes it, one row of a
// table each: the printer choice opened for the print and left as it
// opens (a workstation without printers, so the PDF file on the paper the
// print declares), then the print built from the long data (both kinds
// of delivery place among them), and again from a year of short names,
// which print in their full size. No text may stand outside the printable
// area of its page, over another text, hanging under another or without
// a blank before the next one of its line, no rule may pass through a
// text or come nearer to it than a gap, a text written on a line ends
// within it, no figure may turn into stars, lose digits or be cut, nor
// print under 7 points (an everyday one, 9,999.5, under 8), a name as
// long as its field (a model, a size, the company's address, its bank)
// is never cut, a label's colon keeps a blank after it, a print addressed
// to a partner keeps its honorific and the shop name it prints whole after
// the name (cut, if at all, at a whole character), and nothing may be
// asked about reaching past the paper. The prints of slip lines are made
// again with whole quantities, whose widest (999999) the screen also takes.

#include "LinePrints.h"
#include "PageReading.h"
#include "LongData.h"
#include "WidestYear.h"
#include "PrintLayoutCheck.h"

#include "accounting/ReceivableLedger.h"
#include "analysis/ItemRowsInMemory.h"
#include "accounting/ReceivableListPrint.h"
#include "analysis/ItemTotalsView.h"
#include "analysis/PeriodSummary.h"
#include "analysis/PeriodSummaryPrint.h"
#include "analysis/ProductTotalsView.h"
#include "billing/interim/BillingList.h"
#include "billing/interim/InterimRun.h"
#include "billing/interim/TransferRequests.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "exchange/MasterCatalogue.h"
#include "exchange/MasterPrint.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/LedgerPrint.h"
#include "ledgers/lists/LedgerView.h"
#include "masters/partners/AddressLabels.h"
#include "prices/MakerPriceList.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "slips/print/OrderSheets.h"
#include "slips/print/Quotation.h"
#include "slips/print/Slip_prn.h"
#include "stock/StockList.h"
#include "stock/StockListPrint.h"

#include <functional>
#include <vector>

namespace zv::test {
namespace {

using Document = print::RecordedDocument;

// Figures of the long data as the prints show them, blanks, commas and
// yen signs aside.
const QString SlipNo = QString::number(LongSlipNo);
const QString Quantity = QStringLiteral("9999.5");         // a slip line's
const QString UnitPrice = QStringLiteral("12345.67");      // its unit price
const QString LineAmount = QStringLiteral("123450527");    // its amount
const QString SlipTotal = QStringLiteral("1481406324");    // the slip's
// The customer's sales with those of the place billed through it, and
// every sale of the month (the place invoiced to itself too).
const QString CustomerTotal = QStringLiteral("1728307378");
const QString AllSales = QStringLiteral("1975208432");
const QString PlaceSlip = QString::number(PlaceSlipAmount);  // a delivery place's slip
const QString Nine = QStringLiteral("123456789");          // prices, month amounts
const QString TwelveNines = QStringLiteral("1481481468");  // the month's sales
const QString Balance = QStringLiteral("2037037019");      // the month's balance
const QString TotalsQuantity = QStringLiteral("1.5");      // an item's total quantity
const QString Stock = QStringLiteral("1500.5");            // a size's stock

struct PrintCase {
    QString name;        // the print's name in the printer choice
    LayoutPaper paper;   // the paper it declares
    QStringList shows;   // figures it must show whole
    std::function<Document(const Session &)> print;  // with the session given
    std::optional<Addressing> addressee = std::nullopt;  // none: the print is addressed to no partner
};

// The printer choice of a print, left as it opens.
void chooseAsItOpens(const PrintCase &c) {
    Prt_frm choice(nullptr, c.name, c.paper);
    pressOk(choice);
}

// The pages of the last print run of the session's work.
Document lastRun(const Session &s) { return PrintRecord::of(s.services).last(); }

// Runs a print's own job and gives its pages.
Document runJob(PrintJobState &job) {
    PB::RunJob(job);
    return PB::LastDocument(job);
}

// --- slips -----------------------------------------------------------------

// Every markup delivery note of the long slip (with its set and its line
// without quantity) and of the slips of both kinds of delivery place.
std::vector<PrintCase> deliveryNotes() {
    std::vector<PrintCase> out;
    const struct {
        long dno;
        const char *addressee;
    } slips[] = {{LongSlipNo, ""}, {PlaceSlipNo, " 納入先"}, {OwnAccountSlipNo, " 別請求の納入先"}};
    for (int layout = 0; layout <= 20; ++layout) {
        const std::optional<LayoutPaper> paper = Slip_prn::PaperOf(layout);
        if (!paper) continue;  // a spreadsheet note
        for (const auto &slip : slips)
            out.push_back({QStringLiteral("納品書 %1").arg(layout) + QString::fromUtf8(slip.addressee), *paper,
                           {QString::number(slip.dno), Quantity, LineAmount}, [layout, dno = slip.dno](const Session &s) {
                               Session session = s;
                               session.gSlipLayout = layout;
                               // Else layout 7 is the spreadsheet note.
                               Slip_prn prn(session, {.dotPrinterBox = layout == 7});
                               prn.PrintSlip(dno, layout);
                               return lastRun(s);
                           },
                           // Layouts 6 and 11 are stationery with no honorific after the
                           // name; 3 and 11 print no postal code.
                           Addressing{.honorific = layout != 6 && layout != 11, .postalCode = layout != 3 && layout != 11}});
    }
    return out;
}

Document quotation(const Session &s, const YearNames &names) {
    slipprint::QuotationSheet sheet;
    sheet.number = QStringLiteral("No.99999999");
    sheet.date = QStringLiteral("2024/06/05");
    sheet.addressee = slipprint::ReadQuotationHead(s, LongSlipNo).addressee;  // as the window shows it
    sheet.texts = lineprints::longestQuotationTexts(names.partner);
    slipprint::QuotationPrint job(s);
    EXPECT_TRUE(job.prepare(LongSlipNo, sheet));
    return runJob(job.job());
}

Document orderSheet(const Session &s) {
    slipprint::OrderSheetPrint job(s);
    EXPECT_TRUE(job.prepare(LongSlipNo, {QStringLiteral("2024"), QStringLiteral("6"), QStringLiteral("5")}));
    return runJob(job.job());
}

// --- invoices ----------------------------------------------------------------

// What an invoice form shows of the long data: the balance, and the
// lines (with their unit price) or the slips of the month.
QStringList invoiceFigures(const invoices::PublishChoice &c) {
    if (c.variant) return {Balance, LineAmount};
    switch (c.layout) {
    case 1: return {Balance};
    case 5: return {Balance, SlipNo, SlipTotal};
    // A statement for each delivery place, the first with the customer's
    // own amounts.
    case 7: return {Balance, PlaceSlip};
    case 9: return {Balance, SlipNo, Quantity, LineAmount};  // its unit price has no decimals
    case 8: return {Balance, Quantity, LineAmount};
    default: return {Balance, SlipNo, Quantity, UnitPrice, LineAmount};
    }
}

// Every invoice form drawn in markup.
std::vector<PrintCase> invoiceLayouts() {
    std::vector<PrintCase> out;
    for (const invoices::PublishChoice &c : lineprints::drawnInvoiceChoices())
        out.push_back({invoices::InvoiceRun::PrintName(c), *invoices::InvoiceRun::PaperOf(c), invoiceFigures(c),
                       [c](const Session &s) { return lineprints::invoiceMonth(s, c); },
                       // Layout 5 for the dot printer names no shop, layout 1's
                       // contact line has no honorific.
                       Addressing{.shop = c.variant || c.layout != 5, .contactHonorific = c.variant || c.layout != 1}});
    return out;
}

std::vector<PrintCase> interimInvoices() {
    std::vector<PrintCase> out;
    for (const int layout : {0, 2})
        out.push_back({QStringLiteral("請求書印字 %1").arg(layout), interim::InterimPaper(),
                       {SlipNo, Quantity, LineAmount, CustomerTotal},
                       [layout](const Session &s) { return lineprints::interimMonth(s, layout); },
                       // Layout 2 writes no honorific after the name.
                       Addressing{.honorific = layout != 2}});
    return out;
}

std::vector<PrintCase> transferRequests(const YearNames &names) {
    std::vector<PrintCase> out;
    for (const int layout : {0, 1})
        out.push_back({QStringLiteral("振込依頼書発行 %1").arg(layout), interim::TransferPaper(layout), {}, [layout](const Session &s) {
                           const interim::TransferRequests found = interim::CollectRequests(s, 6, 20, {}, {});
                           EXPECT_EQ(found.requests.size(), 1) << found.skipped.join('\n').toStdString();
                           return interim::PrintRequests(s, found.requests, layout);
                       }});
    out.push_back({QStringLiteral("振込依頼書発行"), interim::TransferPaper(0), {}, [&names](const Session &s) {
                       return interim::PrintAmountOnly(s, QStringLiteral("99999999"), true, QStringLiteral("ZV-00001"),
                                                       names.partner);
                   }});
    return out;
}

// --- addresses ---------------------------------------------------------------

// Each paper for a partner with a contact person (the honorific on the
// contact's line) and for one without (after the shop name).
std::vector<PrintCase> addresses(const YearNames &names) {
    std::vector<PrintCase> out;
    const struct {
        atena::Paper paper;
        const char *name;
    } papers[] = {{atena::Paper::BusinessEnvelope, "業務封筒"}, {atena::Paper::SecondEnvelope, "学院封筒"},
                  {atena::Paper::Labels, "タックシール"}};
    for (const auto &p : papers)
        for (const bool contact : {true, false})
            out.push_back({QStringLiteral("宛名 ") + QString::fromUtf8(p.name), atena::PaperOf(p.paper),
                           {QStringLiteral("〒530-0001")}, [paper = p.paper, contact, &names](const Session &s) {
                               atena::AddressBoxes boxes;
                               boxes.postal = atena::PostalBox(QStringLiteral("5300001"));
                               boxes.addr1 = names.address;
                               boxes.addr2 = names.address;
                               const QString honorific = QStringLiteral("御中");
                               boxes.names = atena::NameLines(
                                   names.partner, names.shop,
                                   contact ? atena::ContactLine(names.contact.left(4), names.contact, QStringLiteral("様"))
                                           : QString(),
                                   honorific, paper);
                               QStringList markup;
                               const auto take = [&markup](const QStringList &lines) { markup = lines; };
                               if (paper == atena::Paper::Labels) {
                                   atena::LabelSheet sheet(QString(), take);
                                   sheet.place(boxes, atena::LabelSheet::Positions);
                               } else {
                                   take(atena::EnvelopeLines(paper, boxes, QString()));
                               }
                               // One print-engine job, as the address screen prints a sheet.
                               PrintJobState job(PrintOptions::of(s));
                               PB::BeginJob(job);
                               for (const QString &line : markup) PB::AddLine(job, line);
                               PB::PrintDocument(job);
                               return lastRun(s);
                           },
                           // A label's name shrinks as far as it must: never cut.
                           Addressing{.wholeName = p.paper == atena::Paper::Labels}});
    return out;
}

// --- lists -------------------------------------------------------------------

const analysis::ItemInputs June{"2024", "6", "1", "2024", "6", "30", ""};

// The figures of the item and product totals: a row's quantity, the
// first row's amount and every other row's.
struct TotalsFigures {
    Currency quantity, firstAmount, amount;
};
const TotalsFigures LongTotals{Currency::fromRaw(15000), Currency(NineDigits), Currency(NineDigits)};

// The year's product and size names on the item and product totals.
analysis::ItemTotals itemTotals(const YearNames &names, const TotalsFigures &f) {
    QVector<analysis::ItemRow> rows;
    analysis::TotalsLine totals{};
    for (int i = 0; i < LongLines; ++i) {
        const Currency amount = i == 0 ? f.firstAmount : f.amount;
        analysis::ItemRow r;
        r.hinCode = QString::asprintf("%013d", 1000 + i);
        r.sizCode = QStringLiteral("0000000000001");
        r.hinNamae = names.product;
        r.sizNamae = names.size;
        r.suu = f.quantity;
        r.amount = amount;
        r.counter = amount / 2;
        r.taxSums.taxedAfter = amount;
        r.stock = f.quantity + Currency(1);
        rows << r;
        totals[analysis::Quantity] += r.suu;
        totals[analysis::Amount] += r.amount;
        totals[analysis::Counter] += r.counter;
        totals[analysis::GrossProfit] += r.amount - r.counter;
        totals[analysis::Tax] += amount / 10;
    }
    return test::itemTotalsOf(rows, totals);
}

analysis::ProductTotals productTotals(const YearNames &names, const TotalsFigures &f) {
    analysis::ProductTotals t;
    for (int i = 0; i < LongLines; ++i) {
        const Currency amount = i == 0 ? f.firstAmount : f.amount;
        analysis::ProductRow r;
        r.hinCode = QString::asprintf("%013d", 1000 + i);
        r.hinNamae = names.product;
        r.suu = f.quantity;
        r.amount = amount;
        r.returnSuu = -f.quantity / 3;
        r.returnAmount = -amount / 10;
        r.assumedPrice = amount / 2;
        r.grossProfit = -amount / 2;
        t.rows << r;
    }
    for (Currency &c : t.totals) c = f.firstAmount + f.amount * (LongLines - 1);
    return t;
}

std::vector<PrintCase> ledgers() {
    std::vector<PrintCase> out;
    for (const char *kind : {"Tdc", "Sdc", "Jdc", "Hdc"}) {
        const QString k = QString::fromLatin1(kind);
        const QString total = k == QLatin1String("Tdc") ? CustomerTotal : SlipTotal;
        out.push_back({lists::LedgerPrint::Title(k), lists::LedgerPrint::Paper(), {Quantity, LineAmount, total}, [k](const Session &s) {
                           lists::LedgerRange range;
                           range.kind = k;
                           range.month = 6;
                           range.torCode = k == QLatin1String("Tdc") || k == QLatin1String("Jdc") ? 100 : 200;
                           EXPECT_TRUE(lists::LedgerPrint::Build(lists::LedgerView::Make(s, range)));
                           return lastRun(s);
                       }});
    }
    return out;
}

std::vector<PrintCase> balanceLists() {
    std::vector<PrintCase> out;
    for (const char *kind : {"Uza", "UzaDtl", "Kza"}) {
        const QString k = QString::fromLatin1(kind);
        out.push_back({lists::BalanceOutputs::Title(k), lists::BalanceOutputs::Paper(), {TwelveNines, Balance}, [k](const Session &s) {
                           lists::BalanceList list(s, k, true);
                           list.Run(6, 0);
                           lists::BalanceOutputs::BuildPrint(list);
                           return lastRun(s);
                       }});
    }
    return out;
}

std::vector<PrintCase> masterLists() {
    std::vector<PrintCase> out;
    for (int number = 1; number <= 16; ++number)
        out.push_back({QStringLiteral("マスタ一覧 ") + exchange::masterEntry(number)->title, exchange::MasterPrint::paper(),
                       number == 1 ? QStringList{Nine} : QStringList{}, [number](const Session &s) {
                           exchange::MasterPrint list(s);
                           EXPECT_TRUE(list.BuildJob(number));
                           return runJob(list.job());
                       }});
    return out;
}

std::vector<PrintCase> totals(const YearNames &names, const TotalsFigures &figures = LongTotals) {
    std::vector<PrintCase> out;
    for (const bool sales : {true, false}) {
        const QString side = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
        out.push_back({QStringLiteral("商品別集計 ") + side, analysis::totalsPaper(), {TotalsQuantity, Nine, TwelveNines}, [sales, &names, figures](const Session &s) {
                           const analysis::ItemTotals totals = itemTotals(names, figures);
                           analysis::ItemTotalsPrint owner(s, totals, sales, June);
                           owner.prepare();
                           return runJob(owner.job());
                       }});
        out.push_back({QStringLiteral("商品毎集計 ") + side, analysis::totalsPaper(), {TotalsQuantity, Nine, TwelveNines}, [sales, &names, figures](const Session &s) {
                           const analysis::ProductTotals totals = productTotals(names, figures);
                           analysis::ProductTotalsPrint owner(s, totals, sales, June);
                           owner.prepare();
                           return runJob(owner.job());
                       }});
    }
    return out;
}

std::vector<PrintCase> periodSummaries() {
    std::vector<PrintCase> out;
    for (const analysis::SummaryMode mode :
         {analysis::SummaryMode::Customers, analysis::SummaryMode::Suppliers, analysis::SummaryMode::Staff})
        out.push_back({analysis::summaryTitle(mode), analysis::PeriodSummaryPrint::paper(),
                       {mode == analysis::SummaryMode::Suppliers ? SlipTotal : AllSales}, [mode](const Session &s) {
                           analysis::fillPeriodSummary(s.db(), {mode, QDate(2024, 6, 1), QDate(2024, 6, 30), 1,
                                                                   analysis::SummaryOrder::ByCode});
                           analysis::PeriodSummaryPrint owner(s.db(), mode, PrintOptions::of(s));
                           EXPECT_TRUE(owner.prepare(analysis::SummaryOrder::ByCode));
                           return runJob(owner.job());
                       }});
    return out;
}

std::vector<PrintCase> stockLists() {
    std::vector<PrintCase> out;
    for (const bool daily : {false, true})
        out.push_back({daily ? QStringLiteral("在庫日報") : QStringLiteral("在庫一覧表"), stock::StockListPrint::Paper(),
                       daily ? QStringList{} : QStringList{Stock},
                       [daily](const Session &s) {
                           stock::StockList list(s);
                           list.Build(6, daily ? 5 : 0, 0, {});
                           EXPECT_TRUE(stock::StockListPrint::Print(list, [](PrintJobState &job) { PB::RunJob(job); }));
                           return lastRun(s);
                       }});
    return out;
}

std::vector<PrintCase> singlePrints(const YearNames &names) {
    return {
        {QStringLiteral("見積書"), slipprint::QuotationPrint::paper(), {Quantity, LineAmount, SlipTotal},
         [&names](const Session &s) { return quotation(s, names); },
         Addressing{.shop = false, .postalCode = false}},
        // The supplier's name and shop name on lines of their own.
        {QStringLiteral("注文書"), slipprint::OrderSheetPrint::paper(), {Quantity}, orderSheet,
         Addressing{.honorific = false, .postalCode = false}},
        // The company's block with its name (of twenty characters) whole.
        {QStringLiteral("メーカー価格表"), prices::makerListPaper(), {Nine, names.company},
         [&names](const Session &s) {
             prices::MakerPrintChoice choice;
             choice.makCode = 1;
             choice.makerName = names.partner;
             choice.companyBlock = true;
             PrintJobState job(PrintOptions::of(s));
             EXPECT_TRUE(prices::prepareMakerPriceList(job, s.db(), choice));
             return runJob(job);
         }},
    };
}

// The billing list and the accounting's receivables.
std::vector<PrintCase> billingAndReceivables() {
    return {
        // The lines' amounts with their tax, the places' too: 135,795,579 a line.
        {QStringLiteral("請求一覧表"), interim::BillingListPaper(), {Quantity, QStringLiteral("2172729264")},
         [](const Session &s) { return interim::PrintBillingLists(s, {100}, QDate(2024, 6, 1), QDate(2024, 6, 30)); }},
        {QStringLiteral("会計売掛残高一覧表"), accounting::ReceivableListPrint::paper(), {TwelveNines, Balance},
         [](const Session &s) {
             accounting::ReceivableListPrint list(s);
             EXPECT_TRUE(list.BuildJob(6, QStringLiteral("6")));
             return runJob(list.job());
         }},
        {QStringLiteral("売掛台帳"), accounting::ReceivableLedgerPrint::paper(), {LineAmount, Balance},
         [](const Session &s) {
             accounting::ReceivableLedgerPrint ledger(s);
             EXPECT_TRUE(ledger.BuildJob({100, 0}, 6, QStringLiteral("6"), QString()));
             return runJob(ledger.job());
         }},
    };
}

std::vector<PrintCase> everyPrint(const YearNames &names) {
    std::vector<PrintCase> all;
    for (const auto &part : {deliveryNotes(), singlePrints(names), billingAndReceivables(), invoiceLayouts(),
                             interimInvoices(), transferRequests(names), addresses(names), ledgers(), balanceLists(),
                             masterLists(), totals(names), periodSummaries(), stockLists()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The names a print shows whole wherever it shows them: each is as long as
// its master's field, so no print has cause to cut it.
QStringList wholeNames(const YearNames &names) {
    return {names.model, names.size, names.companyAddress1, names.companyAddress2, names.bank, names.branch};
}

// The year with its long names, and with short ones: a short name in its
// full size keeps to its box and line as a long one shrunk does.
class EveryPrintTest : public LongDataTest, public ::testing::WithParamInterface<YearNames> {
protected:
    const YearNames &names() const override { return GetParam(); }
};

TEST_P(EveryPrintTest, EveryPrintReadsWholeOnThePaperTheChoiceOpensOn) {
    for (const PrintCase &c : everyPrint(names())) {
        SCOPED_TRACE(c.name.toStdString());
        chooseAsItOpens(c);
        PrintJobState blank(PrintOptions::of(yearSession()));
        PB::BeginJob(blank);
        PB::RunJob(blank);  // a print that makes nothing leaves this blank page
        const Document doc = c.print(yearSession());
        ASSERT_GT(doc.pageCount(), 0);
        ASSERT_FALSE(inkedTexts(doc, 0).empty());
        EXPECT_EQ(doc.page(0).geometry.paper, c.paper.paper);
        EXPECT_EQ(doc.page(0).geometry.orientation, c.paper.orientation);
        const QStringList faults = layoutFaults(doc);
        EXPECT_TRUE(faults.isEmpty()) << faultReport(faults, 60);
        const QStringList small = smallFigures(doc);
        EXPECT_TRUE(small.isEmpty()) << faultReport(small, 20);
        const PageTexts pages = pageTexts(doc);
        EXPECT_EQ(missingFigures(pages, c.shows), QStringList());
        EXPECT_EQ(cutNames(pages, wholeNames(names())), QStringList());
        EXPECT_EQ(colonsRunOn(pages), QStringList());
        if (c.addressee) {
            EXPECT_EQ(addresseeFaults(pages, addresseeOf(names()), *c.addressee), QStringList());
        }
        EXPECT_EQ(questions, QStringList());  // nothing asked about reaching past the paper
        questions.clear();
    }
}

// The same year with decimal quantities off: the slip screen then takes
// quantities of six figures, and every slip line holds the widest,
// 999999. Each print of slip lines shows it whole, at 7 points or more.
class WholeQuantityPrintTest : public LongDataTest {
protected:
    void SetUp() override {
        LongDataTest::SetUp();
        yearSession().gDecimalQuantities = 0;
        for (const char *lines : {"Dud", "Mtd", "Dcd", "Dsd", "Dhd"})
            exec(QStringLiteral("UPDATE %1 SET Suu = %2 WHERE Suu = 9999.5").arg(QLatin1String(lines), WidestWholeQuantity));
    }
    static inline const QString WidestWholeQuantity = QStringLiteral("999999");
};

TEST_F(WholeQuantityPrintTest, TheWidestQuantityReadsWholeOnEveryPrintOfSlipLines) {
    for (const auto &part : {deliveryNotes(), singlePrints(names()), billingAndReceivables(), invoiceLayouts(), interimInvoices()})
        for (const PrintCase &c : part) {
            if (!c.shows.contains(Quantity)) continue;
            SCOPED_TRACE(c.name.toStdString());
            chooseAsItOpens(c);
            const Document doc = c.print(yearSession());
            ASSERT_GT(doc.pageCount(), 0);
            const QStringList faults = layoutFaults(doc) + smallFigures(doc);
            EXPECT_TRUE(faults.isEmpty()) << faultReport(faults, 20);
            EXPECT_EQ(missingFigures(pageTexts(doc), {WidestWholeQuantity}), QStringList());
            questions.clear();
        }
}

// The long data's counterpart in the widest year of each figure a print
// shows; a figure without one (a slip number, a postal code) as it is.
QStringList widestShows(const QStringList &shows, const WidestFigures &f) {
    const std::map<QString, Currency> counterparts{
        {Quantity, f.quantity},
        {UnitPrice, f.price},
        {LineAmount, f.amount},
        {SlipTotal, f.slipTotal()},
        {CustomerTotal, f.amount * (LongLines + 2)},
        {AllSales, f.amount * (LongLines + 4)},
        {PlaceSlip, f.amount * 2},
        {Nine, f.purchases},
        {TwelveNines, f.purchases},
        {Balance, f.billed()},
        {TotalsQuantity, f.quantity},
        {Stock, f.quantity},
        {QStringLiteral("2172729264"), (f.amount + f.tax) * (LongLines + 4)},
    };
    QStringList out;
    for (const QString &figure : shows) {
        const auto found = counterparts.find(figure);
        out << (found == counterparts.end() ? figure : figureText(found->second));
    }
    return out;
}

class WidestYearPrintTest : public WidestYearTest {};

// The bills and lists of the widest year, positive and negative: every
// figure whole inside its box, clear of its neighbours and of every rule,
// at 7 points or more, and every name whole, the partners' with their
// shop name and honorific.
TEST_P(WidestYearPrintTest, EveryBoxHoldsItsWidestFigureAndEveryNameWhole) {
    const WidestFigures &f = figures();
    for (const auto &part : {billingAndReceivables(), invoiceLayouts(), interimInvoices(), transferRequests(names()),
                             addresses(names()), ledgers(), balanceLists(),
                             totals(names(), {f.quantity, f.purchases, f.amount}), periodSummaries(), stockLists()})
        for (const PrintCase &c : part) {
            SCOPED_TRACE(c.name.toStdString());
            chooseAsItOpens(c);
            const Document doc = c.print(yearSession());
            ASSERT_GT(doc.pageCount(), 0);
            ASSERT_FALSE(inkedTexts(doc, 0).empty());
            const QStringList faults = layoutFaults(doc) + smallFigures(doc);
            EXPECT_TRUE(faults.isEmpty()) << faultReport(faults, 40);
            const PageTexts pages = pageTexts(doc);
            EXPECT_EQ(missingFigures(pages, widestShows(c.shows, f)), QStringList());
            EXPECT_EQ(namesCutShort(pages, fullNames()), QStringList());
            if (c.addressee) {
                Addressing whole = *c.addressee;
                whole.wholeName = true;
                EXPECT_EQ(addresseeFaults(pages, addresseeOf(names()), whole), QStringList());
            }
            questions.clear();
        }
}

INSTANTIATE_TEST_SUITE_P(Figures, WidestYearPrintTest, ::testing::Values(PositiveFigures, NegativeFigures, FullSizeFigures),
                         [](const ::testing::TestParamInfo<WidestFigures> &info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(Names, EveryPrintTest, ::testing::Values(LongNames, ShortNames),
                         [](const ::testing::TestParamInfo<YearNames> &info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zv::test
