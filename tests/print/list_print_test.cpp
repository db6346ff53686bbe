// The list prints of the system (a table: each list and each of its
// variants has its row), recorded with a fixed year of 49 partners,
// products and ledger lines, so that every list runs onto a second page.
// Each is read back from the recording: its title and the top-right page
// number and date on every page, the heading row in the order of its
// columns, the rows per page the paper in use takes, evenly apart, every
// value under its heading, the paper the job declares, and no message;
// and on A4 either way up, B4 and A3 every list comes out whole.

#include "PrintLayoutCheck.h"
#include "PrintTestSupport.h"

#include "accounting/ReceivableLedger.h"
#include "accounting/ReceivableListPrint.h"
#include "analysis/ItemRowsInMemory.h"
#include "analysis/ItemTotalsView.h"
#include "analysis/PeriodSummary.h"
#include "analysis/PeriodSummaryPrint.h"
#include "analysis/ProductTotalsView.h"
#include "billing/interim/BillingList.h"
#include "exchange/MasterPrint.h"
#include "foundation/YearFixture.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/LedgerPrint.h"
#include "ledgers/lists/LedgerView.h"
#include "platform/print/PrintFont.h"
#include "prices/MakerPriceList.h"
#include "print/LayoutDate.h"
#include "stock/StockList.h"
#include "stock/StockListPrint.h"
#include "support/CurrentFolder.h"

#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace zv::test {
namespace {

constexpr int ListRows = 49;  // two pages at 45 or 48 rows a page, one at 50
constexpr int B4 = 12;
constexpr int A3 = 8;

QString product(int i) { return QStringLiteral("商品%1").arg(i, 2, 10, QLatin1Char('0')); }
QString partner(int i) { return QStringLiteral("取引先%1").arg(i, 2, 10, QLatin1Char('0')); }
QString shortName(int i) { return QStringLiteral("略%1").arg(i, 2, 10, QLatin1Char('0')); }
QString sizeCode(int i) { return QString::asprintf("%013d", i); }

class ListPrintTest : public YearFixture, protected CaughtPrints {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        catchPrints({laserPrinter()}, folder.filePath(QStringLiteral("config")));
        fixedYear();
    }
    void TearDown() override {
        releasePrints();
        YearFixture::TearDown();
    }

    // Departments, customers and suppliers 1 to 49, each with a JuneInputs
    // month row (6) and an accounting month row (206); one maker's
    // product in 49 sizes with a JuneInputs stock; customer 1's JuneInputs slip of 49
    // lines and one line for each other customer; a JuneInputs purchase line of
    // each supplier.
    void fixedYear() {
        exec("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (1, '本店', 100)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
        exec("INSERT INTO Mak (Code, Namae) VALUES (1, '月桂酒造')");
        exec("UPDATE Com SET Kaisya = '本社商事', Yubin = '5300001', Addr1 = '大阪市北区', Addr2 = '梅田1-1', "
             "Tel = '06-0000-0000', Fax = '06-0000-0001'");
        exec("INSERT INTO Hin (Code, Namae, Ryaku, Kana, MakCode, Kata, ZaiFlag) "
             "VALUES ('0000000001001', '吟醸酒', '吟醸', 'ギンジョウ', 1, 'K1', 1)");
        for (int i = 1; i <= ListRows; ++i) {
            exec("INSERT INTO Bum (BgrCode, Code, Kana, Namae, Ryaku) VALUES (1, ?, 'ブモン', ?, ?)",
                 {i, partner(i), shortName(i)});
            const qlonglong amount = 1000 * i;
            exec("INSERT INTO Tor (Code, Namae, Ryaku, Kana, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Sime, TbnCode, "
                 "Zeituuchi) VALUES (?, ?, ?, 'カナ', '', 2, '5300001', '大阪市', '北区', 31, 1, 1)",
                 {i, partner(i), shortName(i)});
            exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, NouNamae, SeiFlag, Sime, TbnCode) "
                 "VALUES (?, 0, 1, ?, '', 0, 31, 1)",
                 {i, partner(i)});
            exec("INSERT INTO Sir (Code, Namae, Ryaku, Kana, Addr1, Addr2, Sime, SbnCode) "
                 "VALUES (?, ?, ?, 'カナ', '大阪市', '北区', 31, 1)",
                 {i, partner(i), shortName(i)});
            exec("INSERT INTO Tsi (SirCode, SirNamae, SbnCode, Sime, EigCode) VALUES (?, ?, 1, 31, 1)", {i, partner(i)});
            exec("INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku, Gaku, Zeigaku, KTotal, NTotal) "
                 "VALUES (?, 1, 6, ?, ?, ?, ?, ?)",
                 {i, amount * 3, amount, amount / 10, amount, amount});
            for (int getudo : {6, 206})
                exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, "
                     "KGaku, Zeigaku, KTotal, Genkin) VALUES (?, 0, 1, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
                     {i, getudo, amount * 3, amount, amount * 2, -amount / 2, amount / 5, amount * 3 / 2, amount});
            exec("INSERT INTO Siz (HinCode, Code, Namae, STanka, Teika, Uri1, Uri2, Uri3, Uri4, Uri5) "
                 "VALUES ('0000000001001', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {sizeCode(i), product(i), 100 + i, 300 + i, 200 + i, 210 + i, 220 + i, 230 + i, 240 + i});
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) "
                 "VALUES ('0000000001001', ?, 1, 6, ?, 10, 3, 0)",
                 {sizeCode(i), 100 + i});
            const int dno = i == 1 ? 1 : 100 + i;
            exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode) "
                 "VALUES (?, '2024-06-05', ?, 0, 0, '', 1)",
                 {dno, i});
            line(dno, 1, i, i);
            exec("INSERT INTO Dsd (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, STanka, "
                 "SGaku, UTanka, UGaku, SirCode, EigCode, Getudo) VALUES (?, 1, 0, '2024-06-06', '0000000001001', "
                 "'吟醸酒', ?, ?, 1, 2, 100, 200, 400, ?, ?, 1, 6)",
                 {i, sizeCode(i), product(i), 800 + i, i});
        }
        // Customer 1's slip: 48 more lines, 49 in all.
        for (int eda = 2; eda <= ListRows; ++eda) line(1, eda, 1, eda);
    }
    void line(int dno, int eda, int customer, int size) {
        exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
             "UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo) VALUES (?, ?, 0, '2024-06-05', '0000000001001', "
             "'吟醸酒', ?, ?, 1, 2, 500, ?, ?, 100, 1, 1, 6)",
             {dno, eda, sizeCode(size), product(size), 1000 + size, customer});
    }

    QTemporaryDir folder;
    CurrentFolder here{folder.path()};
};

using Document = print::RecordedDocument;

const analysis::ItemInputs JuneInputs{"2024", "6", "1", "2024", "6", "30", ""};

analysis::ItemTotals listedItemTotals() {
    QVector<analysis::ItemRow> rows;
    for (int i = 1; i <= ListRows; ++i) {
        analysis::ItemRow r;
        r.hinCode = sizeCode(1000 + i);
        r.sizCode = sizeCode(i);
        r.hinNamae = product(i);
        r.sizNamae = QStringLiteral("サイズ%1").arg(i);
        r.suu = Currency(i);
        r.amount = Currency(1000 * i);
        r.counter = Currency(500 * i);
        r.taxSums.taxedAfter = Currency(100 * i);
        r.stock = Currency(i);
        rows << r;
    }
    return test::itemTotalsOf(rows);
}

analysis::ProductTotals listedProductTotals() {
    analysis::ProductTotals t;
    for (int i = 1; i <= ListRows; ++i) {
        analysis::ProductRow r;
        r.hinCode = sizeCode(1000 + i);
        r.hinNamae = product(i);
        r.suu = Currency(i);
        r.amount = Currency(1000 * i);
        r.returnSuu = Currency(-1);
        r.returnAmount = Currency(-100);
        r.assumedPrice = Currency(500 * i);
        r.grossProfit = Currency(500 * i);
        t.rows << r;
    }
    return t;
}

// The job of the list run last, kept here once its print is gone.
std::optional<PrintJobState> ownJobRun;
const PrintJobState &lastJob() { return ownJobRun.value(); }

// Keeps the job of a print that has run it and gives its pages.
Document keepOwnJob(const PrintJobState &job) {
    ownJobRun = job;
    ownJobRun->Owner = nullptr;
    ownJobRun->Data.reset();
    return PB::LastDocument(job);
}

Document runOwnJob(PrintJobState &job) {
    PB::RunJob(job);
    return keepOwnJob(job);
}

Document customerLedger(const Session &s) {
    lists::LedgerRange range;
    range.kind = QStringLiteral("Tdc");
    range.month = 6;
    range.torCode = 1;
    PrintJobState job(PrintOptions::of(s));
    EXPECT_TRUE(lists::LedgerPrint::Build(job, lists::LedgerView::Make(s, range)));
    return keepOwnJob(job);
}

Document balanceList(const Session &s, const char *kind) {
    lists::BalanceList list(s, QString::fromLatin1(kind), true);
    list.Run(6, 0);
    PrintJobState job(PrintOptions::of(s));
    lists::BalanceOutputs::BuildPrint(job, list);
    return keepOwnJob(job);
}

Document masterList(const Session &s, int number) {
    exchange::MasterPrint list(s);
    EXPECT_TRUE(list.BuildJob(number));
    return runOwnJob(list.job());
}

Document makerList(const Session &s, std::array<bool, 5> ranks, bool company) {
    prices::MakerPrintChoice choice;
    choice.makCode = 1;
    choice.makerName = QStringLiteral("月桂酒造");
    choice.ranks = ranks;
    choice.companyBlock = company;
    PrintJobState job(PrintOptions::of(s));
    EXPECT_TRUE(prices::prepareMakerPriceList(job, s.db(), choice));
    return runOwnJob(job);
}

Document stockList(const Session &s, bool daily) {
    stock::StockList list(s);
    list.Build(6, daily ? 29 : 0, 0, {});  // a day before the month's last: no difference column
    EXPECT_TRUE(stock::StockListPrint::Print(list, [](PrintJobState &job) { runOwnJob(job); }));
    return PB::LastDocument(*ownJobRun);
}

Document periodSummary(const Session &s, analysis::SummaryMode mode) {
    analysis::fillPeriodSummary(s.db(), {mode, QDate(2024, 6, 1), QDate(2024, 6, 30), 1, analysis::SummaryOrder::ByCode});
    analysis::PeriodSummaryPrint owner(s.db(), mode, PrintOptions::of(s));
    EXPECT_TRUE(owner.prepare(analysis::SummaryOrder::ByCode));
    return runOwnJob(owner.job());
}

Document itemTotalsList(const Session &s) {
    const analysis::ItemTotals totals = listedItemTotals();
    analysis::ItemTotalsPrint owner(s, totals, true, JuneInputs);
    owner.prepare();
    return runOwnJob(owner.job());
}

Document productTotalsList(const Session &s) {
    const analysis::ProductTotals totals = listedProductTotals();
    analysis::ProductTotalsPrint owner(s, totals, false, JuneInputs);
    owner.prepare();
    return runOwnJob(owner.job());
}

Document receivableList(const Session &s) {
    accounting::ReceivableListPrint list(s);
    EXPECT_TRUE(list.BuildJob(6, QStringLiteral("6")));
    return runOwnJob(list.job());
}

Document receivableLedger(const Session &s) {
    accounting::ReceivableLedgerPrint ledger(s);
    EXPECT_TRUE(ledger.BuildJob({1, 0}, 6, QStringLiteral("6"), QString()));
    return runOwnJob(ledger.job());
}

Document billingList(const Session &s) {
    interim::BillingListPrint list(s);
    list.print({1}, QDate(2024, 6, 1), QDate(2024, 6, 30));
    return keepOwnJob(list.job());
}

// The stock value of row i: (100 + i) pieces at 100 + i yen.
QString stockValue(int i) { return QLocale(QLocale::English).toString(qlonglong(100 + i) * (100 + i)); }
QString listPrice(int i) { return QStringLiteral("%1.00").arg(300 + i); }

struct ListCase {
    const char *name;
    LayoutPaper paper;  // the paper the list declares
    QString title;
    bool centredTitle;
    QStringList headings;  // from left to right
    int rows;              // data rows of the fixture
    // The rows a page holds on B4 and on the list's other paper (A3).
    std::pair<int, int> rowsAPage;
    // The column whose texts tell the rows apart, its alignment and its
    // text in row i (1 to rows).
    QString markerHeading;
    bool markerRight;
    std::function<QString(int)> marker;
    std::function<Document(Session &)> print;  // with the session given, which it may change
    bool declaresChosenB4 = false;  // prints on B4 turned, and declares it, when B4 is chosen
};

const LayoutPaper B4Landscape{B4, LayoutPaper::Landscape};
const LayoutPaper A3Landscape{A3, LayoutPaper::Landscape};

const QStringList StockHeadings{"コード", "商品名", "サイズ名", "前月末残", "仕入数量", "売上数量", "欠減数", "当月末残",
                                "仕入原価", "在庫金額"};
const QStringList StockDayHeadings{"コード", "商品名", "サイズ名", "前月末残", "仕入数量", "売上数量", "当月末残", "仕入原価",
                                   "在庫金額"};
const QStringList StockExtendedHeadings{"コード", "商品名", "前月末残", "仕入数量", "売上数量", "欠減数", "当月末残",
                                        "仕入原価", "在庫金額"};

const ListCase cases[] = {
    {"stock-month", B4Landscape, "在庫一覧表", true, StockHeadings, ListRows, {45, 50}, "サイズ名", false, product,
     [](Session &s) { return stockList(s, false); }},
    {"stock-day", B4Landscape, "在庫一覧表", true, StockDayHeadings, ListRows, {45, 50}, "サイズ名", false, product,
     [](Session &s) { return stockList(s, true); }},
    {"stock-extended", B4Landscape, "在庫一覧表", true, StockExtendedHeadings, ListRows, {45, 50}, "在庫金額", true, stockValue,
     [](Session &s) {
         s.gExtendedProductList = -1;
         return stockList(s, false);
     }},
    {"ledger-customer", B4Landscape, "得意先元帳", true,
     {"日  付", "区  分", "商  品  名", "サイズ", "数  量", "単位", "単  価", "税抜金額", ""}, ListRows, {44, 50}, "サイズ", false,
     product, customerLedger},
    {"ledger-long-names", B4Landscape, "得意先元帳", true,
     {"日  付", "区  分", "商 品 名", "数  量", "単位", "単  価", "税抜金額", ""}, ListRows, {44, 50}, "商 品 名", false,
     [](int i) { return QStringLiteral("吟醸酒:") + product(i); },
     [](Session &s) {
         s.gLongProductNames = -1;
         return customerLedger(s);
     }},
    {"balance-receivable", B4Landscape, "売 掛 残 高 一 覧 表", false,
     {" ｺｰﾄﾞ", "得 意 先 名 称", "前回請求額", "入 金 額", "繰越金額", "今回売上金額", "返品値引等", "消 費 税",
      "今回税込売上額", "税込売掛残高", ""},
     ListRows, {45, 50}, "得 意 先 名 称", false, partner, [](Session &s) { return balanceList(s, "Uza"); }},
    {"balance-payable", B4Landscape, "買 掛 残 高 一 覧 表", false,
     {" ｺｰﾄﾞ", "仕 入 先 名 称", "前回未払額", "支 払 額", "繰越金額", "今回仕入金額", "返品値引等", "消 費 税",
      "今回税込仕入額", "税込買掛残高", ""},
     ListRows, {45, 50}, "仕 入 先 名 称", false, partner, [](Session &s) { return balanceList(s, "Kza"); }},
    {"maker-all-ranks", B4Landscape, "メーカー別商品価格表", true,
     {"商品名", "型名", "サイズ名", "価格", "価格", "価格", "価格", "価格"}, ListRows, {45, 50}, "サイズ名", false, product,
     [](Session &s) { return makerList(s, {true, true, true, true, true}, true); }},
    {"maker-two-ranks", B4Landscape, "メーカー別商品価格表", true, {"商品名", "型名", "サイズ名", "価格", "価格"}, ListRows, {45, 50},
     "サイズ名", false, product, [](Session &s) { return makerList(s, {true, false, true, false, false}, false); }},
    {"period-customers", A3Landscape, "売上明細表", true,
     {"コード", "得意先", "売上", "返品", "値引", "経費", "売上額", "仕入合計", "粗利"}, ListRows, {45, 50}, "得意先",
     false, partner, [](Session &s) { return periodSummary(s, analysis::SummaryMode::Customers); }},
    {"period-suppliers", A3Landscape, "仕入明細表", true,
     {"コード", "仕入先", "仕入", "返品", "値引", "経費", "仕入額", "売上合計", "粗利"}, ListRows, {45, 50}, "仕入先",
     false, partner, [](Session &s) { return periodSummary(s, analysis::SummaryMode::Suppliers); }},
    {"item-totals", B4Landscape, "商品別売上集計", true,
     {"商品コード", "商品名", "サイズコード", "サイズ名", "数量", "売上額", "想定仕入額", "粗利益", "リベート", "リ込み粗利",
      "在庫", "消費税額"},
     ListRows, {45, 50}, "商品名", false, product, itemTotalsList},
    {"product-totals", B4Landscape, "商品別仕入集計", true,
     {"商品コード", "商品名", "仕入数", "仕入額", "返品数", "返品額", "単価", "想定売上@", "粗利"}, ListRows, {45, 50}, "商品名", false,
     product, productTotalsList},
    {"receivable-list", B4Landscape, "売掛残高一覧表  6月度", true,
     {"ｺｰﾄﾞ", "得意先", "前回請求額", "現金", "小切手", "振込", "手形", "相殺", "調整", "入金合計", "売上", "返品", "値引", "経費",
      "消費税", "請求額"},
     ListRows, {45, 48}, "得意先", false, partner, receivableList},
    {"receivable-ledger", B4Landscape, "売掛台帳  6月度", true,
     {"月日", "伝票No", "区分", "商品名", "サイズ名", "数量", "単位", "単価", "売上額", "入金額"}, ListRows, {45, 50}, "サイズ名", false,
     product, receivableLedger},
    {"master-products", A3Landscape, "商品マスター", true,
     {"商品コード", "商品名", "略称", "ﾌﾘｶﾞﾅ", "在庫", "標準販売価格", "仕入価格", "販売価格1", "販売価格2", "販売価格3",
      "販売価格4", "販売価格5"},
     ListRows, {45, 50}, "標準販売価格", true, listPrice, [](Session &s) { return masterList(s, 1); }},
    {"master-departments", A3Landscape, "部門", true, {"部門ｸﾞ", "ｺｰﾄﾞ", "ﾌﾘｶﾞﾅ", "名称", "略称"}, ListRows, {45, 50}, "名称", false,
     partner, [](Session &s) { return masterList(s, 3); }},
    {"master-makers", A3Landscape, "メーカー", true,
     {"ｺｰﾄﾞ", "ﾌﾘｶﾞﾅ", "名称", "Tel", "Fax", "〒", "住所１", "住所２", "掛率1", "掛率2", "掛率3", "掛率4", "掛率5"}, 1, {45, 50},
     "名称", false, [](int) { return QStringLiteral("月桂酒造"); }, [](Session &s) { return masterList(s, 7); }},
    {"master-customers", A3Landscape, "得意先", true,
     {"分類", "コード", "名前", "Tel", "Fax", "〒", "住所１", "住所２", "税通知", "端数", "処理", "締日"}, ListRows, {45, 50}, "名前", false,
     partner, [](Session &s) { return masterList(s, 14); }},
    {"billing-list", A3Landscape, "請 求 書 一 覧", true,
     {"商品コード", "商品名", "サイズ名", "数量", "単価", "販売金額", "切捨販売額"}, ListRows, {42, 50}, "サイズ名", false, product,
     billingList, true},
};

using Text = Document::Text;

double rightEdge(const Text &t) { return t.x + print::PrintFont(t.fontName, t.fontSize).width(t.text); }

// The texts of a page standing on the line of `y`, from left to right.
QList<Text> lineAt(const Document &doc, int page, double y) {
    QList<Text> line;
    for (const Text &t : doc.texts(page))
        if (t.y == y) line << t;
    std::sort(line.begin(), line.end(), [](const Text &a, const Text &b) { return a.x < b.x; });
    return line;
}

// The first text of a page that reads `text` with its blanks trimmed.
std::optional<Text> findTrimmed(const Document &doc, int page, const QString &text) {
    for (const Text &t : doc.texts(page))
        if (t.text.trimmed() == text) return t;
    return std::nullopt;
}

int countTrimmed(const Document &doc, int page, const QString &text) {
    int n = 0;
    for (const Text &t : doc.texts(page)) n += t.text.trimmed() == text;
    return n;
}

// Every page of a list: the title (centred on the list's area when the
// list centres it), page number and date at the top right above the heading
// row, the headings in their order on one line, and its share of the rows
// below the headings, evenly apart (at least the 240 twips the lists
// ask), each value under its heading.
void checkList(const ListCase &c, const Document &doc, int rowsPerPage, int calendarMode) {
    const int pages = (c.rows + rowsPerPage - 1) / rowsPerPage;
    ASSERT_EQ(doc.pageCount(), pages);
    const PrintJobState &job = lastJob();
    ASSERT_TRUE(job.Paper.has_value());
    const LayoutPaper declared = c.declaresChosenB4 && dialog::CurrentPaper() == B4 ? B4Landscape : c.paper;
    EXPECT_EQ(job.Paper->paper, declared.paper);
    EXPECT_EQ(job.Paper->orientation, declared.orientation);
    const QString today = print::layoutDate(1, QDate::currentDate(), calendarMode);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(p + 1).toStdString());
        const double width = doc.page(p).geometry.printableWidth();
        const auto heading = findTrimmed(doc, p, c.markerHeading);
        ASSERT_TRUE(heading.has_value());
        QStringList shown;
        for (const Text &t : lineAt(doc, p, heading->y)) shown << t.text;
        EXPECT_EQ(shown, c.headings);

        const auto title = doc.find(p, c.title);
        ASSERT_TRUE(title.has_value());
        if (c.centredTitle) {
            EXPECT_NEAR((title->x + rightEdge(*title)) / 2, job.AreaWidth / 2.0, 1.0);
        }
        for (const QString &corner : {QStringLiteral("ページ %1").arg(p + 1), today}) {
            const auto t = doc.find(p, corner);
            ASSERT_TRUE(t.has_value()) << corner.toStdString();
            EXPECT_GT(t->x, width / 2) << corner.toStdString();
            EXPECT_LT(t->y, heading->y) << corner.toStdString();
        }

        const int first = p * rowsPerPage + 1, last = std::min(c.rows, first + rowsPerPage - 1);
        std::optional<Text> above;
        std::optional<double> pitch;
        for (int i = first; i <= last; ++i) {
            const QString text = c.marker(i);
            EXPECT_EQ(countTrimmed(doc, p, text), 1) << text.toStdString();
            const auto row = findTrimmed(doc, p, text);
            ASSERT_TRUE(row.has_value()) << text.toStdString();
            if (c.markerRight)
                EXPECT_NEAR(rightEdge(*row), rightEdge(*heading), 2.0) << text.toStdString();
            else
                EXPECT_EQ(row->x, heading->x) << text.toStdString();
            EXPECT_GT(row->y, heading->y);
            if (above) {
                if (!pitch) pitch = row->y - above->y;
                EXPECT_EQ(row->y - above->y, *pitch) << text.toStdString();
            }
            above = row;
        }
        if (pitch) {
            EXPECT_GE(*pitch, 240);
        }
        if (p > 0) {
            EXPECT_FALSE(findTrimmed(doc, p, c.marker(first - 1)).has_value());
        }
    }
}

TEST_F(ListPrintTest, EveryListPrintsItsTitleHeadingsAndRowsOnEveryPage) {
    for (const ListCase &c : cases)
        for (const auto &[paper, rowsPerPage] : {std::pair{B4, c.rowsAPage.first}, std::pair{A3, c.rowsAPage.second}}) {
            SCOPED_TRACE(QStringLiteral("%1 on paper %2").arg(QString::fromLatin1(c.name)).arg(paper).toStdString());
            Session s = yearSession();
            s.gExtendedProductList = s.gLongProductNames = 0;
            dialog::SetPaper(paper, LayoutPaper::Landscape);
            ownJobRun.reset();
            checkList(c, c.print(s), rowsPerPage, s.gCalendarMode);
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
            messages.clear();
            questions.clear();
        }
}

// Every row of a list printed on some page, and on one only.
void checkEveryRowOnce(const ListCase &c, const Document &doc) {
    for (int i = 1; i <= c.rows; ++i) {
        int found = 0;
        for (int p = 0; p < doc.pageCount(); ++p) found += countTrimmed(doc, p, c.marker(i));
        EXPECT_EQ(found, 1) << c.marker(i).toStdString();
    }
}

double inkBottom(const Text &t) { return t.y + print::PrintFont(t.fontName, t.fontSize).height(); }

// How far down a page its lowest text reaches.
double lowestInk(const Document &doc, int page) {
    double lowest = 0;
    for (const InkedText &t : inkedTexts(doc, page)) lowest = std::max(lowest, t.ink.bottom());
    return lowest;
}

// Where the paper is too short for the list's own rows a page, every page
// but the last is filled: under its last row it leaves less room than the
// last page's closing lines (page sums, totals) take and two rows more.
void checkPagesFilled(const ListCase &c, const Document &doc, int ownRowsAPage) {
    const int pages = doc.pageCount();
    if (pages < 2) return;
    const auto lastRow = [&](int page) {
        for (int i = c.rows; i >= 1; --i)
            if (const auto row = findTrimmed(doc, page, c.marker(i))) return std::pair{i, *row};
        ADD_FAILURE() << "no row on page " << page + 1;
        return std::pair{0, Text{}};
    };
    if (lastRow(0).first >= ownRowsAPage) return;
    const double pitch = findTrimmed(doc, 0, c.marker(2))->y - findTrimmed(doc, 0, c.marker(1))->y;
    const double closing = lowestInk(doc, pages - 1) - inkBottom(lastRow(pages - 1).second);
    for (int p = 0; p + 1 < pages; ++p) {
        const double room = doc.page(p).geometry.printableHeight() - inkBottom(lastRow(p).second);
        EXPECT_LT(room, closing + 2 * pitch) << "page " << p + 1;
    }
}

// The texts of a document whose ink reaches below the printable area.
QStringList belowThePage(const Document &doc) {
    QStringList below;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const double height = doc.page(p).geometry.printableHeight();
        for (const InkedText &t : inkedTexts(doc, p))
            if (t.ink.bottom() > height + 1)
                below << QStringLiteral("p.%1 「%2」 down to %3 of %4")
                             .arg(p + 1)
                             .arg(t.text)
                             .arg(qRound(t.ink.bottom()))
                             .arg(qRound(height));
    }
    return below;
}

// Whatever paper the operator prints on, a list comes out whole: no text
// runs off the foot of a page and no row is lost or printed twice at a
// page break, and a paper too short for the list's own rows a page is
// filled before the next page begins.
TEST_F(ListPrintTest, EveryListComesOutWholeOnThePaperInUse) {
    const LayoutPaper papers[] = {{LayoutPaper::A4, LayoutPaper::Portrait},
                                  {LayoutPaper::A4, LayoutPaper::Landscape},
                                  B4Landscape,
                                  A3Landscape};
    for (const ListCase &c : cases)
        for (const LayoutPaper &in : papers) {
            SCOPED_TRACE(QStringLiteral("%1 on paper %2 orientation %3")
                             .arg(QString::fromLatin1(c.name))
                             .arg(in.paper)
                             .arg(in.orientation)
                             .toStdString());
            Session s = yearSession();
            s.gExtendedProductList = s.gLongProductNames = 0;
            dialog::SetPaper(in.paper, in.orientation);
            const Document doc = c.print(s);
            const QStringList below = belowThePage(doc);
            EXPECT_TRUE(below.isEmpty()) << faultReport(below);
            checkEveryRowOnce(c, doc);
            checkPagesFilled(c, doc, in.paper == B4 ? c.rowsAPage.first : c.rowsAPage.second);
        }
}

}  // namespace
}  // namespace zv::test
