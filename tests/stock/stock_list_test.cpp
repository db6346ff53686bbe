// The monthly stock list: what it lists, what a row shows, the filters,
// the print's total and the export.

#include "masters/YearSessionFixture.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "stock/ZaikoList_frm.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/TestData.h"
#include "support/ListCells.h"
#include "support/TestServices.h"
#include "support/CellFormats.h"

#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QFile>
#include <functional>

namespace zv::test {
namespace {

const QString Size = QStringLiteral("0000000000001");

class StockListTest : public YearSessionFixture {
protected:
    void SetUp() override {
        YearSessionFixture::SetUp();
        printers->printers = {laserPrinter()};
        QDir().mkpath(data.file("PDF"));
        dialog::SetDefaultPrinter(print::pdfPrinterName());
        item(1, "清酒", QVariant(), 1, 50, 20, 30, -2, 100);
        item(2, "焼酎", 0, 2, 10, 0, 0, 0, 1234567890);
        item(3, "預かり品", 2, 1, 5, 0, 0, 0, 10);  // no stock kept
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu) VALUES ('0000000000001', ?, 2, 6, 999)", {Size});
    }
    void item(int n, const char *name, const QVariant &zaiFlag, int maker, long tSuu, long sSuu, long uSuu, long kSuu,
              long sTanka) {
        const QString hin = QString::asprintf("%013d", n);
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag, MakCode) VALUES (?, ?, ?, ?)", {hin, QString::fromUtf8(name), zaiFlag, maker});
        exec("INSERT INTO Siz (HinCode, Code, Namae, STanka) VALUES (?, ?, '720ml', ?)", {hin, Size, qlonglong(sTanka)});
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) VALUES (?, ?, 1, 6, ?, ?, ?, ?)",
             {hin, Size, qlonglong(tSuu), qlonglong(sSuu), qlonglong(uSuu), qlonglong(kSuu)});
    }
    static QString cell(const stock::ZaikoList_frm &f, int row, int column) {
        return cellText(f.List, row, column).trimmed();
    }
    // The pages of the list printed with the printer choice's OK.
    const print::RecordedDocument &printedPages(stock::ZaikoList_frm &f) {
        ModalAnswer printer({"OK"});
        f.DoPrint_Click();
        return prints->last();
    }
    void listMonth(stock::ZaikoList_frm &f, const QString &month, int filter = 0) {
        f.ebox->setText(month);
        f.cbox->setCurrentIndex(filter);
        dialogs.choices = {true};
        f.Command_Click();
    }

    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    std::shared_ptr<FakePrinters> printers = std::make_shared<FakePrinters>();
    std::shared_ptr<PrintRecord> prints = std::make_shared<PrintRecord>();
    const TestServices services{{.printers = printers, .printed = prints, .pdfFolder = data.file("PDF")}};
};

TEST_F(StockListTest, EachStockKeptItemOfTheOfficeWithItsOpeningAndValue) {
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    listMonth(f, "6");
    EXPECT_EQ(dialogs.questions, QStringList{"時間がかかります。実行しますか？"});
    ASSERT_EQ(test::listRows(f.List), 2) << "a product without a stock flag keeps stock; one that keeps none is left out";
    EXPECT_EQ(cell(f, 0, 0), "1");
    EXPECT_EQ(cell(f, 0, 1), "清酒");
    EXPECT_EQ(cell(f, 0, 4), "62") << "50 - 20 + 30 - (-2)";
    EXPECT_EQ(cell(f, 0, 7), "-2");
    EXPECT_EQ(cell(f, 0, 9), "100.00");
    EXPECT_EQ(cell(f, 0, 10), "5,000");
    EXPECT_EQ(cell(f, 1, 10), "12,345,678,900") << "a value wider than its mask shows whole";
}

// Month code 13 holds the stock carried into the year: the monthly list
// takes it as it stands, a line waiting for the run moving only the months
// the run posts into; a month code no ledger row has is refused in its
// box.
TEST_F(StockListTest, TheCarriedMonthIsListedAndAMonthNoLedgerHasRefused) {
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) VALUES (?, ?, 1, 13, 48, 3, 5, 0)",
         {QString::asprintf("%013d", 1), Size});
    exec("INSERT INTO Dsd (Dno, Eda, Hizuke, HinCode, SizCode, Suu, EigCode, Getudo, ThiFlag) "
         "VALUES (1, 1, '2024-04-05', ?, ?, 7, 1, 4, -1)",
         {QString::asprintf("%013d", 1), Size});
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    f.show();
    QApplication::setActiveWindow(&f);
    listMonth(f, "13");
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
    ASSERT_EQ(test::listRows(f.List), 1);
    EXPECT_EQ(cell(f, 0, 4), "50") << "48 - 3 + 5";
    EXPECT_EQ(cell(f, 0, 8), "48");
    EXPECT_EQ(cell(f, 0, 10), "4,800");
    for (const char *month : {"14", "0", ""}) {
        SCOPED_TRACE(month);
        dialogs.alerts.clear();
        f.cbox->setFocus();
        listMonth(f, month);
        EXPECT_EQ(dialogs.alerts, QStringList{"「月」の範囲は１から１３です。"});
        EXPECT_TRUE(f.ebox->hasFocus());
        ASSERT_EQ(test::listRows(f.List), 1) << "the list made before stays";
    }
    // The day list reads the month's days: a month of the calendar.
    stock::ZaikoList_frm day(session, stock::ZaikoList_frm::Kind::Day);
    dialogs.alerts.clear();
    listMonth(day, "13");
    EXPECT_EQ(dialogs.alerts, QStringList{"「月」の範囲は１から１２です。"});
}

TEST_F(StockListTest, ExtendedProductListNamesTheProductInFullInOneColumn) {
    exec("UPDATE Hin SET PNamae = '特選' WHERE Code = '0000000000001'");
    session.gExtendedProductList = 1;
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    listMonth(f, "6");
    ASSERT_EQ(f.List->model()->columnCount(), 9) << "no size columns";
    ASSERT_EQ(test::listRows(f.List), 2);
    EXPECT_EQ(cell(f, 0, 1), "清酒特選");
    EXPECT_EQ(cell(f, 1, 1), "焼酎");
    EXPECT_EQ(cell(f, 0, 2), "62");
    EXPECT_EQ(cell(f, 0, 8), "5,000");
}

TEST_F(StockListTest, FiltersNarrowTheListAndACancelledLookupKeepsThePreviousOne) {
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    QStringList asked;
    std::optional<QString> answer = QString("2");
    f.lookup = [&](const QString &table, const QString &, const QString &) {
        asked << table;
        return answer;
    };
    listMonth(f, "6", 2);  // maker
    EXPECT_EQ(asked, QStringList{"Mak"});
    ASSERT_EQ(test::listRows(f.List), 1);
    EXPECT_EQ(cell(f, 0, 1), "焼酎");
    answer.reset();
    listMonth(f, "6", 1);
    EXPECT_EQ(test::listRows(f.List), 1) << "the list stays";
    EXPECT_EQ(cell(f, 0, 1), "焼酎");
    listMonth(f, "7", 2);
    EXPECT_EQ(test::listRows(f.List), 1);
    answer = QString("2");
    listMonth(f, "7", 2);
    EXPECT_EQ(test::listRows(f.List), 0) << "a list that finds nothing is emptied";
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
}

TEST_F(StockListTest, ThePrintTotalsOnlyTheStockValueAndTheExportReadsBack) {
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    listMonth(f, "6");
    const print::RecordedDocument &doc = printedPages(f);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto label = doc.find(0, "頁計：");
    ASSERT_TRUE(label.has_value());
    QStringList totals;
    // A total wider than its column stands on the line in a smaller size.
    for (const auto &t : doc.texts(0))
        if (std::abs(t.y - label->y) < 120 && t.text != "頁計：") totals << t.text.trimmed();
    EXPECT_EQ(totals, QStringList{"12,345,683,900"});

    f.DoExcel_Click();
    const QStringList files = QDir(data.root()).entryList({"在庫表*"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << dialogs.alerts.join('\n').toStdString();
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(data.file(files[0]), "Sheet1", &error)) << error.toStdString();
    // Figures are numbers in the screen's formats, codes and names texts.
    using Kind = xlsx::CellValue::Kind;
    EXPECT_EQ(book.value(1, 5).text, "前月末残");
    EXPECT_EQ(book.value(2, 1).kind, Kind::Text);
    EXPECT_EQ(book.value(2, 1).text, "1");
    EXPECT_EQ(book.value(2, 5).kind, Kind::Number);
    EXPECT_EQ(book.value(2, 5).number, 62);
    EXPECT_EQ(zv::test::numberFormat(book, 2, 5), "###,###,##0");
    EXPECT_EQ(book.value(2, 8).number, -2);
    EXPECT_EQ(book.value(2, 10).kind, Kind::Number);
    EXPECT_EQ(book.value(2, 10).number, 100);
    EXPECT_EQ(zv::test::numberFormat(book, 2, 10), "#,###,##0.00");
    EXPECT_EQ(book.value(3, 11).kind, Kind::Number);
    EXPECT_EQ(book.value(3, 11).number, 12345678900.0) << "a value wider than its mask is whole";
}

// With decimal quantities, a stock of 12.5 shows as 12.5 on screen, in
// the book and on paper alike, never rounded on one of them.
TEST_F(StockListTest, DecimalQuantitiesKeepTheirTenthOnScreenInTheBookAndOnPaper) {
    session.gDecimalQuantities = 1;
    exec("UPDATE ThiD SET TSuu = 12.5, SSuu = 0.5, USuu = 3.5, KSuu = -0.5 WHERE HinCode = ? AND EigCode = 1 AND Getudo = 6",
         {QString::asprintf("%013d", 1)});
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    listMonth(f, "6");
    ASSERT_EQ(test::listRows(f.List), 2);
    // 前月末残, 仕入, 売上, 欠減, 当月末残, 仕入原価, 在庫金額
    const QStringList shown{"16.0", "0.5", "3.5", "-0.5", "12.5", "100.00", "1,250"};
    for (int c = 0; c < shown.size(); ++c) EXPECT_EQ(cell(f, 0, 4 + c), shown[c]) << "column " << 4 + c;

    const print::RecordedDocument &doc = printedPages(f);
    QStringList printed;
    for (const auto &t : doc.texts(0)) printed << t.text.trimmed();
    for (const char *figure : {"16.0", "0.5", "3.5", "-0.5", "12.5"}) EXPECT_TRUE(printed.contains(figure)) << figure;

    f.DoExcel_Click();
    const QStringList files = QDir(data.root()).entryList({"在庫表*"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(data.file(files[0]), "Sheet1", &error)) << error.toStdString();
    EXPECT_EQ(book.value(2, 9).number, 12.5);
    EXPECT_EQ(zv::test::numberFormat(book, 2, 9), zv::test::numberFormat(book, 2, 5));
    EXPECT_TRUE(zv::test::numberFormat(book, 2, 9).endsWith("0.0")) << zv::test::numberFormat(book, 2, 9).toStdString();
}

// F9 and F10 print and export the list from wherever the focus is, the
// list itself too; a month typed over the listed one and printed at once
// is refused in its box, never printed as the other month's list.
TEST_F(StockListTest, PrintAndExportKeysActOnTheListOnlyWhileTheMonthIsItsOwn) {
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Month);
    f.show();
    QApplication::setActiveWindow(&f);
    listMonth(f, "6");
    ASSERT_EQ(test::listRows(f.List), 2);
    const auto exported = [&] { return QDir(data.root()).entryList({"在庫表*"}, QDir::Files).size(); };
    f.List->setFocus();
    QTest::keyClick(f.List, Qt::Key_F10);
    EXPECT_EQ(exported(), 1) << "F10 in the list exports it";
    for (const QString &file : QDir(data.root()).entryList({"在庫表*"}, QDir::Files)) QFile::remove(data.file(file));

    const print::RecordedDocument *printed = &prints->last();
    f.ebox->setText("7");
    f.ebox->setFocus();
    struct Case {
        const char *name;
        std::function<void()> press;
    } const pressed[] = {
        {"F9 in the month box", [&] { QTest::keyClick(f.ebox, Qt::Key_F9); }},
        {"F10 in the month box", [&] { QTest::keyClick(f.ebox, Qt::Key_F10); }},
        {"the print button", [&] { f.DoPrint_Click(); }},
        {"the export button", [&] { f.DoExcel_Click(); }},
    };
    for (const Case &c : pressed) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        ModalAnswer printer({"OK"});
        c.press();
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts[0].contains("「月」")) << qPrintable(dialogs.alerts[0]);
        EXPECT_TRUE(f.ebox->hasFocus());
        EXPECT_EQ(f.ebox->selectedText(), "7");
        EXPECT_EQ(&prints->last(), printed) << "nothing printed";
        EXPECT_EQ(exported(), 0) << "nothing exported";
    }
    f.ebox->setText("06");
    EXPECT_NE(&printedPages(f), printed) << "the month of the list typed again prints it";
}

class DailyStockTest : public StockListTest {
protected:
    void SetUp() override {
        StockListTest::SetUp();
        // The June row of 清酒 as the office's June lines below post it:
        // opening 62, 5 bought, 3 + 7 sold, a count's difference of -2.
        exec("UPDATE ThiD SET SSuu = 5, USuu = 10, TSuu = 55 WHERE HinCode = '0000000000001' AND EigCode = 1 AND Getudo = 6");
    }
    void line(const char *table, int dno, const QDate &day, long suu, int eig = 1) {
        exec(QString("INSERT INTO %1 (Dno, Eda, Hizuke, HinCode, SizCode, Suu, EigCode, Getudo) VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                 .arg(table),
             {dno, db::dateParam(day), QString::asprintf("%013d", 1), Size, qlonglong(suu), eig, day.month()});
    }
    void listDay(stock::ZaikoList_frm &f, const QString &day) {
        f.dayBox->setText(day);
        listMonth(f, "6");
    }
    // The row of 清酒 a day's list shows: the opening, the sales, the
    // shortage (none: its column hidden) and the closing.
    struct DayRow {
        const char *day;
        const char *opening, *sold, *shortage, *closing;
    };
    void expectDays(stock::ZaikoList_frm &f, std::initializer_list<DayRow> rows) {
        for (const DayRow &r : rows) {
            SCOPED_TRACE(r.day);
            listDay(f, r.day);
            EXPECT_EQ(cell(f, 0, 4), r.opening);
            EXPECT_EQ(cell(f, 0, 6), r.sold);
            EXPECT_EQ(f.List->isColumnHidden(7), r.shortage == nullptr);
            if (r.shortage) {
                EXPECT_EQ(cell(f, 0, 7), r.shortage);
            }
            EXPECT_EQ(cell(f, 0, 8), r.closing);
        }
    }
    // The texts of the list's one page as printed.
    QStringList printedTexts(stock::ZaikoList_frm &f) {
        const print::RecordedDocument &doc = printedPages(f);
        EXPECT_EQ(doc.pageCount(), 1);
        QStringList printed;
        for (const auto &t : doc.texts(0)) printed << t.text.trimmed();
        return printed;
    }
    // The book the list of June `day` exported.
    void openExported(stock::ZaikoList_frm &f, int day, xlsx::Book &book) {
        f.DoExcel_Click();
        const QStringList files = QDir(data.root()).entryList({QStringLiteral("日次在庫表(6月%1日)*").arg(day)}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << QDir(data.root()).entryList(QDir::Files).join(' ').toStdString();
        QString error;
        ASSERT_TRUE(book.open(data.file(files[0]), "Sheet1", &error)) << error.toStdString();
    }
};

TEST_F(DailyStockTest, TheDayMovesTheMonthsOpeningByTheOfficesLines) {
    line("Dsd", 1, QDate(2024, 6, 1), 5);
    line("Dud", 1, QDate(2024, 6, 1), 3);
    line("Dud", 2, QDate(2024, 6, 1), 40, 2);  // another office
    line("Dud", 3, QDate(2024, 6, 2), 7);
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Day);
    listDay(f, "1");
    EXPECT_EQ(cell(f, 0, 4), "62");
    EXPECT_EQ(cell(f, 0, 5), "5");
    EXPECT_EQ(cell(f, 0, 6), "3");
    EXPECT_EQ(cell(f, 0, 8), "64");
    EXPECT_EQ(cell(f, 0, 10), "6,400");
    EXPECT_TRUE(f.List->isColumnHidden(7)) << "no stocktaking difference in a day";

    // The month's last day (and a day past it) closes on the month's
    // closing stock, the difference of a count without a day (an older
    // version's) shown as the day's.
    expectDays(f, {{"2", "64", "7", nullptr, "57"}, {"30", "57", "0", "-2", "55"}, {"31", "57", "0", "-2", "55"}});
    f.ClearScreen();
    EXPECT_TRUE(f.List->isColumnHidden(7));
}

TEST_F(DailyStockTest, PrintAndExportKeepTheDayTheListWasMadeFor) {
    line("Dsd", 1, QDate(2024, 6, 1), 5);
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Day);
    listDay(f, "1");
    // A day typed over the listed one is refused in its box first.
    f.dayBox->setText("9");
    const print::RecordedDocument *before = &prints->last();
    {
        ModalAnswer printer({"OK"});
        f.DoPrint_Click();
    }
    EXPECT_EQ(&prints->last(), before) << "the list of the 1st is not printed for the 9th";
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains("「日」")) << qPrintable(dialogs.alerts[0]);
    f.ebox->setText("06");
    f.dayBox->setText("01");
    const QStringList printed = printedTexts(f);
    EXPECT_TRUE(printed.contains("6,700")) << "the value of the day the list was made for";
    EXPECT_TRUE(printed.contains("12,345,685,600")) << printed.join('|').toStdString();
    xlsx::Book book;
    openExported(f, 1, book);
    if (HasFatalFailure()) return;
    EXPECT_EQ(book.value(1, 8).text, "当日末残") << "the difference column is not exported";
    EXPECT_EQ(book.value(2, 8).kind, xlsx::CellValue::Kind::Number);
    EXPECT_EQ(book.value(2, 8).number, 67);
}

// The day a count stands on prints and exports its difference: the
// month's last day for a count without a day (an older version's), and
// the day counted for a count kept with its day, the 2nd, after that
// day's sale; the days after it stand on the count.
TEST_F(DailyStockTest, TheDayACountStandsOnPrintsAndExportsItsDifference) {
    line("Dsd", 1, QDate(2024, 6, 1), 5);
    line("Dud", 1, QDate(2024, 6, 1), 3);
    line("Dud", 2, QDate(2024, 6, 2), 7);
    stock::ZaikoList_frm f(session, stock::ZaikoList_frm::Kind::Day);
    for (const int counted : {30, 2}) {
        SCOPED_TRACE(counted);
        if (counted == 2) {
            exec("INSERT INTO ThiTana (HinCode, SizCode, EigCode, Getudo, Hizuke, Tanaorosi) "
                 "VALUES ('0000000000001', ?, 1, 6, ?, 55)",
                 {Size, db::dateParam(QDate(2024, 6, 2))});
            expectDays(f, {{"1", "62", "3", nullptr, "64"}, {"2", "64", "7", "-2", "55"}, {"3", "55", "0", nullptr, "55"},
                           {"30", "55", "0", "0", "55"}});
        }
        listDay(f, QString::number(counted));
        const QStringList printed = printedTexts(f);
        for (const char *text : {"欠減数", "-2", "55", "5,500", "12,345,684,400"})
            EXPECT_TRUE(printed.contains(text)) << text << ": " << printed.join('|').toStdString();
        xlsx::Book book;
        openExported(f, counted, book);
        if (HasFatalFailure()) return;
        EXPECT_EQ(book.value(1, 8).text, "欠減");
        EXPECT_EQ(book.value(2, 8).number, -2);
        EXPECT_EQ(book.value(1, 9).text, "当日末残");
        EXPECT_EQ(book.value(2, 9).number, 55);
    }
}

}  // namespace
}  // namespace zv::test
