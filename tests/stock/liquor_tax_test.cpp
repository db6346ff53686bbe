// Liquor-tax volumes per class and the report template.

#include "foundation/YearFixture.h"
#include "ledgers/engine/LedgerRunner.h"
#include "masters/YearSessionFixture.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxPackage.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "stock/LiquorTax.h"
#include "stock/Stocktaking.h"
#include "stock/Syuzei_frm.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QXmlStreamReader>

namespace zv::test {
namespace {

namespace lt = stock::LiquorTax;

class LiquorTaxTest : public YearSessionFixture {
protected:
    void SetUp() override {
        YearSessionFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'ml'), (2, 'kg'), (3, '本'), (4, 'L')");
    }
    // Product n of liquor class `bgr`: one size with pieces per case, content and unit.
    QString product(int n, int bgr, long irisu, const Currency &youryo, int tni) {
        const QString hin = QString::asprintf("%013d", n);
        exec("INSERT INTO Hin (Code, Namae, BgrCode) VALUES (?, 'x', ?)", {hin, bgr});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Irisu, Youryo, TniCode) VALUES (?, '1', 'x', ?, ?, ?)",
             {hin, qlonglong(irisu), youryo.toVariant(), tni});
        return hin;
    }
    void line(const char *table, int dno, const QString &hin, const QDate &day, long suu, int eig = 1) {
        exec(QString("INSERT INTO %1 (Dno, Eda, Hizuke, HinCode, SizCode, Suu, EigCode) VALUES (?, 1, ?, ?, '1', ?, ?)").arg(table),
             {dno, db::dateParam(day), hin, qlonglong(suu), eig});
    }
    // The lines written so far, none posted yet, posted by the ledger run,
    // each in the month of its day.
    void postLines() {
        for (const char *table : {"Dsd", "Dud"})
            exec(QStringLiteral("UPDATE %1 SET ThiFlag = -1, Getudo = CAST(substr(Hizuke, 6, 2) AS INTEGER)").arg(QLatin1String(table)));
        ledgers::RunLedger(ledgers::PostingContext::of(session, {}), -1, false);
    }
    // Office 1's count of the product's size on a day, posted as the
    // stocktaking screen posts it.
    void count(const QString &hin, long counted, const QDate &day) {
        stock::Stocktaking::StoreCount(session.db(), 1, hin, "1", Currency(counted), day.month(), stock::Stocktaking::Mode::Replace);
        stock::Stocktaking::Post(session, 1, day, day.month(), [](const QString &) {});
    }
    // Office 1's size with `stock` carried into the year, as the annual
    // update leaves it: its head, and every month row and the carried
    // month (13) standing at the stock, without moves.
    void carriedIntoTheYear(const QString &hin, long stock) {
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan) VALUES (?, '1', 1, 2024, ?)", {hin, qlonglong(stock)});
        for (int getudo = 1; getudo <= 13; ++getudo)
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, '1', 1, ?, ?, ?)",
                 {hin, getudo, qlonglong(stock), qlonglong(stock)});
    }
    lt::Figures compute(const QDate &start = QDate(2024, 4, 1), const QDate &end = QDate(2024, 6, 30)) const {
        return lt::Compute(session, start, end);
    }
    static QString cell(const lt::Figures &f, int row, int column) { return f.cells[size_t(row)][size_t(column)].toString(); }

    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
};

// The figures, on the file and on the server engine.
class LiquorTaxEnginesTest : public OnBothEngines<LiquorTaxTest> {};
ZV_ON_BOTH_ENGINES(LiquorTaxEnginesTest);

TEST_P(LiquorTaxEnginesTest, VolumesByUnit) {
    const QString sake = product(1, 1, 12, 720, 1);                    // 12 x 720 ml
    const QString powder = product(2, 15, 1, Currency::fromRaw(5000), 2);  // 0.5 kg
    const QString bottled = product(3, 6, 1, 1, 3);                    // "本"
    line("Dud", 1, sake, QDate(2024, 5, 1), 10);
    line("Dsd", 1, powder, QDate(2024, 5, 1), 2);
    line("Dud", 2, bottled, QDate(2024, 5, 1), 99);
    const lt::Figures f = compute();
    EXPECT_EQ(cell(f, 0, 1), "86.4");
    EXPECT_EQ(cell(f, 19, 2), "1000") << "grams of a product sold by weight";
    EXPECT_EQ(cell(f, 6, 1), "0") << "a unit without volume adds nothing";
    EXPECT_EQ(cell(f, 18, 1), "86.4");
    EXPECT_EQ(cell(f, 18, 2), "0") << "粉末酒 stays out of the total";
}

// The stock of every office, posted in April and May; office 1 counted
// at the end of June.
TEST_P(LiquorTaxEnginesTest, OpeningOfAllOfficesCountedStockAndShortage) {
    const QString whisky = product(1, 9, 1, 1, 4);
    line("Dsd", 1, whisky, QDate(2024, 4, 10), 100);
    line("Dsd", 2, whisky, QDate(2024, 4, 10), 50, 2);
    line("Dsd", 3, whisky, QDate(2024, 5, 1), 80);
    line("Dud", 1, whisky, QDate(2024, 5, 2), 5, 2);
    postLines();
    count(whisky, 120, QDate(2024, 6, 30));
    const lt::Figures f = compute(QDate(2024, 5, 1), QDate(2024, 6, 30));
    EXPECT_EQ(cell(f, 10, 0), "150") << "every office's opening";
    EXPECT_EQ(cell(f, 10, 3), "225");
    EXPECT_EQ(cell(f, 10, 4), "165") << "the counted stock at the end of the period, every office's";
    EXPECT_EQ(cell(f, 10, 5), "60");
    EXPECT_EQ(cell(f, 12, 3), "225");
}

TEST_P(LiquorTaxEnginesTest, ASetCountsThroughItsLiquorComponents) {
    const QString beer = product(1, 6, 1, 1, 4);
    const QString gift = product(2, 6, 1, 10, 4);   // a liquor set
    const QString glass = product(3, 0, 1, 1, 4);   // not liquor
    const QString pack = product(4, 6, 1, 3, 4);    // a liquor set of non-liquor parts
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, '1', ?, '1', 6), (?, '1', ?, '1', 2)",
         {gift, beer, pack, glass});
    line("Dud", 1, gift, QDate(2024, 5, 1), 3);
    line("Dud", 2, pack, QDate(2024, 5, 1), 1);
    const lt::Figures f = compute();
    EXPECT_EQ(cell(f, 6, 1), "21") << "18 litres of beer from the sets, 3 of the set without liquor parts";
}

TEST_P(LiquorTaxEnginesTest, ASetOutsideTheClassesCountsItsLiquorPartsBoughtAndSoldInThePeriod) {
    const QString sake = product(1, 1, 1, 2, 4);
    const QString wine = product(2, 3, 1, 1, 4);
    const QString box = product(3, 0, 1, 1, 4);  // a gift box, not liquor itself
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, '1', ?, '1', 2), (?, '1', ?, '1', 1)",
         {box, sake, box, wine});
    line("Dsd", 1, box, QDate(2024, 4, 1), 5);
    line("Dsd", 2, box, QDate(2024, 7, 1), 100);  // after the period
    line("Dud", 1, box, QDate(2024, 6, 30), 2, 2);
    line("Dud", 2, sake, QDate(2024, 5, 1), 1);
    line("Dud", 3, sake, QDate(2024, 3, 31), 100);  // before it
    const lt::Figures f = compute();
    EXPECT_EQ(cell(f, 0, 2), "20") << "ten bottles of two litres bought in five boxes";
    EXPECT_EQ(cell(f, 0, 1), "10") << "four bottles in two boxes and one on its own";
    EXPECT_EQ(cell(f, 2, 2), "5");
    EXPECT_EQ(cell(f, 2, 1), "2");
    EXPECT_EQ(cell(f, 18, 1), "12");
}

// The same set lines read twice: the product ledger keeps a set bought
// under the set and takes a set sold apart; the report counts the liquor
// in a set bought as liquor bought, as it counts the liquor sold.
TEST_P(LiquorTaxEnginesTest, TheReportSplitsTheSetBoughtThatTheLedgerKeepsUnderTheSet) {
    const QString sake = product(1, 1, 1, 2, 4);  // a two-litre bottle
    const QString box = product(2, 0, 1, 1, 4);   // a gift box of three, not liquor itself
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, '1', ?, '1', 3)", {box, sake});
    line("Dsd", 1, box, QDate(2024, 5, 1), 4);
    line("Dud", 1, box, QDate(2024, 5, 2), 1);
    postLines();

    const auto ledger = [this](const QString &hin, const char *column) {
        return Currency::fromVariant(
            scalar(QStringLiteral("SELECT SUM(%1) FROM ThiD WHERE HinCode = ? AND Getudo = 5").arg(QLatin1String(column)),
                   {hin}));
    };
    EXPECT_EQ(ledger(box, "SSuu"), Currency(4)) << "the ledger keeps the boxes bought under the box";
    EXPECT_EQ(ledger(sake, "SSuu"), Currency());
    EXPECT_EQ(ledger(sake, "USuu"), Currency(3)) << "and sells the box as its bottles";
    EXPECT_EQ(ledger(box, "USuu"), Currency());

    const lt::Figures f = compute();
    EXPECT_EQ(cell(f, 0, 2), "24") << "the report buys the twelve bottles in the boxes";
    EXPECT_EQ(cell(f, 0, 1), "6");
}

// A set bought stays in the ledger's stock under the set until it is
// sold; the report counts that stock as the liquor in it, as it counts
// the set bought, so nothing is missing where nothing is.
TEST_P(LiquorTaxEnginesTest, ASetBoughtAndInStockShowsNoShortage) {
    const QString sake = product(1, 1, 1, 720, 1);  // a 720 ml bottle, class row 0
    const QString beer = product(2, 6, 1, 350, 1);  // a 350 ml can, class row 6
    const QString gift = product(3, 0, 1, 1, 3);    // 2 bottles and 3 cans: 2.49 litres
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, '1', ?, '1', 2), (?, '1', ?, '1', 3)",
         {gift, sake, gift, beer});
    line("Dsd", 1, gift, QDate(2024, 5, 1), 2);
    line("Dud", 1, gift, QDate(2024, 5, 2), 1);
    postLines();

    // April to June: two sets bought, one sold, one in stock.
    const struct {
        int row;
        const char *figures[lt::Columns];  // 前月末, 売上, 仕入, 在庫, 棚卸, 欠減
    } quarter[] = {
        {0, {"0", "1.44", "2.88", "1.44", "1.44", "0"}},
        {6, {"0", "1.05", "2.1", "1.05", "1.05", "0"}},
        {18, {"0", "2.49", "4.98", "2.49", "2.49", "0"}},
    };
    const lt::Figures f = compute();
    for (const auto &c : quarter)
        for (int column = 0; column < lt::Columns; ++column)
            EXPECT_EQ(cell(f, c.row, column), QString::fromLatin1(c.figures[column])) << "row " << c.row << " column " << column;
    // June alone opens on May's stock: the set in stock holds its liquor.
    const lt::Figures june = compute(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_EQ(cell(june, 18, 0), "2.49");
    EXPECT_EQ(cell(june, 18, 5), "0");
}

// A posted slip deleted on the slip screen leaves its negated copy for
// the next ledger run; the report counts the slips as they now stand,
// so the deleted sale and purchase count nothing, before the run and
// after it.
TEST_P(LiquorTaxEnginesTest, ASlipDeletedAfterPostingCountsNothing) {
    const QString sake = product(1, 1, 12, 720, 1);  // 8.64 litres a case
    exec("INSERT INTO Dur (Dno, EigCode, TorCode, NouCode, Kubun, Hizuke) VALUES (1, 1, 10, 0, 0, ?), (2, 1, 10, 0, 0, ?)",
         {db::dateParam(QDate(2024, 5, 1)), db::dateParam(QDate(2024, 5, 2))});
    exec("INSERT INTO Dsr (Dno, EigCode, SirCode, Kubun, Hizuke) VALUES (1, 1, 20, 0, ?)", {db::dateParam(QDate(2024, 5, 1))});
    line("Dud", 1, sake, QDate(2024, 5, 1), 10);
    line("Dud", 2, sake, QDate(2024, 5, 2), 1);
    line("Dsd", 1, sake, QDate(2024, 5, 1), 5);
    for (const char *table : {"Dsd", "Dud"})
        exec(QStringLiteral("UPDATE %1 SET ThiFlag = 0, Getudo = 5").arg(QLatin1String(table)));
    for (const char *kindName : {"Dur", "Dsr"}) {
        const slips::SlipKind &kind = *slips::SlipKind::of(QString::fromLatin1(kindName));
        const slips::WriteOutcome deleted =
            slips::DeleteStoredSlip(session, kind, 1, 1, slips::StoredSlipStamp(session.db(), kind.tables(), 1, 1));
        ASSERT_TRUE(deleted.committed) << qPrintable(deleted.message);
    }
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Dud WHERE Dno = -1").toInt(), 1) << "the negated copy waits for the run";

    const lt::Figures waiting = compute();
    EXPECT_EQ(cell(waiting, 0, 1), "8.64") << "the sale that stands, not it less the deleted one";
    EXPECT_EQ(cell(waiting, 0, 2), "0") << "the deleted purchase";
    ledgers::RunLedger(ledgers::PostingContext::of(session, {}), -1, false);
    const lt::Figures posted = compute();
    EXPECT_EQ(cell(posted, 0, 1), "8.64");
    EXPECT_EQ(cell(posted, 0, 2), "0");
}

// The year's first and last months: a period starting in the first month
// opens on the stock carried into the year, never on the year-end month
// of the same number; one ending in the last closes on the year's end. 100
// carried into the year, 10 sold in April and 30 in February, counted at
// 40 on 15 March.
TEST_P(LiquorTaxEnginesTest, APeriodAtEitherEndOfTheYearTakesThisYearsStock) {
    const QString whisky = product(1, 9, 1, 1, 4);
    carriedIntoTheYear(whisky, 100);
    line("Dud", 1, whisky, QDate(2024, 4, 20), 10);
    line("Dud", 2, whisky, QDate(2025, 2, 10), 30);
    postLines();
    count(whisky, 40, QDate(2025, 3, 15));
    struct Period {
        QDate from, to;
        const char *opening, *counted;
    } const periods[] = {
        {QDate(2024, 4, 1), QDate(2024, 4, 30), "100", "90"},
        {QDate(2024, 4, 10), QDate(2024, 4, 30), "100", "90"},
        {QDate(2024, 4, 1), QDate(2025, 3, 31), "100", "40"},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), "60", "40"},
        {QDate(2025, 3, 15), QDate(2025, 3, 31), "60", "40"},
        {QDate(2025, 3, 16), QDate(2025, 3, 31), "40", "40"},
    };
    for (const Period &p : periods) {
        SCOPED_TRACE(p.from.toString(Qt::ISODate).toStdString());
        const lt::Figures f = compute(p.from, p.to);
        EXPECT_EQ(cell(f, 10, 0), p.opening);
        EXPECT_EQ(cell(f, 10, 4), p.counted);
    }
}

// A report made before the ledger run reads the months as the run will
// post them: a sale of April and one of May waiting for it, taken in by a
// count of 20 at the end of May.
TEST_P(LiquorTaxEnginesTest, APeriodBeforeTheRunOpensAndClosesOnTheStockTheRunWillPost) {
    const QString whisky = product(1, 9, 1, 1, 4);
    line("Dsd", 1, whisky, QDate(2024, 4, 10), 30);
    postLines();
    line("Dud", 1, whisky, QDate(2024, 4, 25), 5);
    line("Dud", 2, whisky, QDate(2024, 5, 10), 3);
    exec("UPDATE Dud SET ThiFlag = -1, Getudo = CAST(substr(Hizuke, 6, 2) AS INTEGER)");
    count(whisky, 20, QDate(2024, 5, 31));
    const QStringList may{"25", "3", "0", "22", "20", "2"};  // 前月末, 売上, 仕入, 在庫, 棚卸, 欠減
    for (const char *when : {"before the run", "after it"}) {
        SCOPED_TRACE(when);
        const lt::Figures f = compute(QDate(2024, 5, 1), QDate(2024, 5, 31));
        for (int column = 0; column < lt::Columns; ++column) EXPECT_EQ(cell(f, 10, column), may[column]) << column;
        ledgers::RunLedger(ledgers::PostingContext::of(session, {}), -1, false);
    }
}

TEST_F(LiquorTaxTest, ThePeriodLiesInTheYear) {
    QDate start, end;
    EXPECT_EQ(lt::CheckPeriod(session, "2024/04/01", "2025/03/31", &start, &end), "");
    for (const auto &[from, to] : {std::pair{"2024/03/31", "2024/06/30"}, std::pair{"2024/06/30", "2024/06/01"},
                                   std::pair{"2024/06/01", "2025/04/01"}, std::pair{"6月", "2024/06/30"}}) {
        SCOPED_TRACE(from);
        EXPECT_EQ(lt::CheckPeriod(session, from, to, &start, &end), "今期を指定して下さい。");
    }
}

// A refused period puts the focus back into the box at fault, the figures
// untouched.
TEST_F(LiquorTaxTest, ARefusedPeriodTakesTheFocusToTheBoxAtFault) {
    stock::Syuzei_frm form(session);
    form.show();
    QApplication::setActiveWindow(&form);
    struct Period {
        const char *from, *to;
        int box;
    } const periods[] = {
        {"2024/03/31", "2024/06/30", 0}, {"6月", "2024/06/30", 0},       {"2024/06/01", "2025/04/01", 1},
        {"2024/06/30", "2024/06/01", 1}, {"2024/06/01", "2024/06/31", 1},
    };
    for (const Period &p : periods) {
        SCOPED_TRACE(p.from);
        form.ebox[0]->setText(QString::fromUtf8(p.from));
        form.ebox[1]->setText(QString::fromUtf8(p.to));
        form.Shuukei->setFocus();
        dialogs.alerts.clear();
        form.Shuukei_Click();
        EXPECT_EQ(dialogs.alerts, QStringList{"今期を指定して下さい。"});
        EXPECT_TRUE(form.ebox[p.box]->hasFocus());
        EXPECT_EQ(form.cellText(0, 18), "") << "nothing computed";
    }
}

TEST_F(LiquorTaxTest, TheReportTemplate) {
    QProcess maker;
    maker.start(QDir(QCoreApplication::applicationDirPath()).filePath("../zorvek-templates"), {data.file("Prt")});
    ASSERT_TRUE(maker.waitForFinished(30000));
    auto printers = std::make_shared<FakePrinters>();
    printers->printers = {laserPrinter()};
    const TestServices services({.printers = printers, .spreadsheets = withoutOfficeSuite()});

    const QString sake = product(1, 1, 1, Currency::fromRaw(12345000), 4);  // 1,234.5 litres a piece
    const QString powder = product(2, 15, 1, 3, 4);
    line("Dud", 1, sake, QDate(2024, 5, 1), 1);
    line("Dud", 2, powder, QDate(2024, 5, 1), 1);
    stock::Syuzei_frm form(session);
    EXPECT_EQ(form.ebox[0]->text(), "2024/04/01");
    form.ebox[1]->setText("2024/06/30");
    form.Shuukei_Click();
    EXPECT_EQ(form.cellText(1, 0), "1234.5");
    EXPECT_EQ(form.cellText(1, 1), "") << "a class without products stays empty";
    EXPECT_EQ(form.cellText(1, 4), "0");
    {
        ModalAnswer printer({"OK"});
        form.Prt_Click();
    }
    const QStringList pages = QDir(data.root()).entryList({"酒税報告書*"}, QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(data.file(pages[0]), "Sheet1", &error)) << error.toStdString();
    EXPECT_EQ(book.value(20, 22).text, "1,234.50");
    EXPECT_EQ(book.value(21, 22).text, "") << "a class without products stays empty";
    EXPECT_EQ(book.value(38, 22).text, "1,234.50") << "合計";
    EXPECT_EQ(book.value(39, 22).text, "3.00") << "粉末酒 outside the total";
    EXPECT_EQ(book.value(20, 31).text, "0.00") << "a zero is a figure, not a bare point";

    // Another period typed and printed at once prints that period's
    // figures, shown on the screen too; a period refused prints nothing.
    QFile::remove(data.file(pages[0]));
    form.ebox[1]->setText("2024/04/30");
    {
        ModalAnswer printer({"OK"});
        form.Prt_Click();
    }
    EXPECT_EQ(form.cellText(1, 0), "0") << "April has no sales";
    const QStringList april = QDir(data.root()).entryList({"酒税報告書*"}, QDir::Files);
    ASSERT_EQ(april.size(), 1);
    ASSERT_TRUE(book.open(data.file(april[0]), "Sheet1", &error)) << error.toStdString();
    EXPECT_EQ(book.value(20, 22).text, "0.00");
    QFile::remove(data.file(april[0]));
    form.ebox[1]->setText("2024/13/01");
    {
        ModalAnswer printer({"OK"});
        form.Prt_Click();
    }
    EXPECT_TRUE(QDir(data.root()).entryList({"酒税報告書*"}, QDir::Files).isEmpty()) << "nothing printed";
    EXPECT_EQ(form.ebox[1]->selectedText(), "2024/13/01");
}

// The report form fits A4 portrait at its own size: a sheet wider than
// the page is shrunk to fit, and its rows came out too close to read.
TEST_F(LiquorTaxTest, TheReportFormIsNotShrunkOntoItsPage) {
    QProcess maker;
    maker.start(QDir(QCoreApplication::applicationDirPath()).filePath("../zorvek-templates"), {data.file("Forms")});
    ASSERT_TRUE(maker.waitForFinished(30000));
    xlsx::Package form;
    QString error;
    ASSERT_TRUE(form.read(data.file("Forms/酒税報告書.xlsx"), &error)) << error.toStdString();
    constexpr int Columns = 31;   // A to AE, the print area
    double widths[Columns];
    std::fill(std::begin(widths), std::end(widths), 8.43);  // a column the sheet leaves at the default
    QXmlStreamReader xml(form.part("xl/worksheets/sheet1.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("col")) continue;
        const auto a = xml.attributes();
        for (int c = a.value("min").toInt(); c <= a.value("max").toInt() && c <= Columns; ++c)
            widths[c - 1] = a.value("width").toDouble();
    }
    // A character of the default font is 7 pixels at 96 dpi, 5.25 points.
    double points = 0;
    for (double w : widths) points += w * 5.25;
    const double printable = 595.3 - 2 * 0.4 * 72;  // A4 portrait less the form's side margins
    EXPECT_LE(points, printable);
}

}  // namespace
}  // namespace zv::test
