// A shop's day on a server year, through the program's menu and screens:
// slips saved by two workstations at once, the ledger run, a cash slip
// typed in, slips received from another program, the balance list, the
// sales history over the years, an invoice run to PDF, the backup (whose
// two files open as a year of files), the server maintenance screen, the
// annual update (which a server year does not run) and the year switch
// (until the program ends).
#include "ServerWorkstation.h"

#include "accounting/AccountingMonths.h"
#include "analysis/PartnerBoxes.h"
#include "analysis/Reki_frm.h"
#include "accounting/ReceivableLedger.h"
#include "billing/invoices/Seikyu_frm.h"
#include "foundation/comboSetting.h"
#include "exchange/MastToExcel_frm.h"
#include "exchange/ReceiveErr_frm.h"
#include "exchange/Receive_frm.h"
#include "foundation/SlipCounters.h"
#include "foundation/TextBox.h"
#include "foundation/slipAtatch.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/LedgerYearLinks.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "ledgers/lists/Zandaka_frm.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/PrintTestSupport.h"
#include "shell/Backup_frm.h"
#include "shell/YearBackup.h"
#include "support/BuildPaths.h"
#include "support/FolderCuts.h"
#include "shell/Nendo_frm.h"
#include "shell/NenjiKosin_frm.h"
#include "shell/SQLControl_frm.h"
#include "shell/SysFunc_frm.h"
#include "slips/cash/newCashier_frm.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/ListCells.h"
#include "support/TestServices.h"
#include "support/ScreenControls.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace zv;
using test::ServerWorkstation;

namespace {

// A customer on account (class 1 小売, closing day 20) with the rows its
// slips need.
void addCustomer(db::Database &db) {
    db.execute("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
    db.execute("INSERT INTO Tan (Code, Namae) VALUES (4, '佐藤')");
    db.execute("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
    db.execute("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Tenmei, KeishoCode, Yubin, Addr1, Sime, TanCode, "
               "Shicode, Zeituuchi) VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', '', 2, '5300001', '大阪市北区梅田1-1', 20, 4, 3, 1)");
}

// A new sales slip of customer 100 dated `date`: one line of 1,000 and its tax.
slips::SlipDraft salesSlip(long number, const QDate &date, slips::SlipLines &lines) {
    slips::SlipLine l;
    l.Kubun = 0;
    l.HinCode = QStringLiteral("1001");
    l.HinNamae = QStringLiteral("ボールペン");
    l.Suu = Currency(10);
    l.UTanka = Currency(100);
    l.Gaku = l.UGaku = Currency(1000);
    l.ZeiFlag = 1;
    l.ZeiGaku = Currency(100);
    l.TniCode = 1;
    lines[0] = l;
    slips::SlipDraft d;
    d.kind = slips::SlipKind::of(QStringLiteral("Dur"));
    d.number = number;
    d.date = date;
    d.getudo = QString::number(date.month());
    d.tanCode = 4;
    d.classCode = 1;
    d.partnerCode = 100;
    d.lines = &lines;
    return d;
}

class ServerScreens : public ServerWorkstation {
protected:
    void SetUp() override {
        ServerWorkstation::SetUp();
        if (IsSkipped()) return;
        addCustomer(*running().MasterDB);
    }
    QDate day(int month, int d) const { return QDate(month < running().gFiscalStartMonth ? int(year) + 1 : int(year), month, d); }
    // June's invoices of closing day 20 from customer 100 on, printed as
    // the operator prints them, to a PDF file in `folder`.
    void printJuneInvoices(const QString &folder) {
        auto printers = std::make_shared<test::FakePrinters>();
        printers->printers = {test::laserPrinter()};
        printers->systemDefault = test::laserPrinter().name;
        std::optional<test::TestServices> services(std::in_place, Services{.printers = printers, .pdfFolder = folder});
        dialog::SetDefaultPrinter(print::pdfPrinterName());
        dialogs.choices = {true, true};  // the ledger run, offered by the menu and by the run
        auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
        ASSERT_NE(form, nullptr);
        const auto type = [](QLineEdit *box, const QString &text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        type(form->ebox[0], QStringLiteral("6"));
        type(form->ebox[1], QStringLiteral("20"));
        type(form->ebox[2], QStringLiteral("100"));
        {
            test::ModalAnswer printer({QStringLiteral("OK")});
            form->Command->click();
        }
        services.reset();
    }
    void saveSale(const QDate &date) {
        slips::SlipLines lines(15);
        const slips::RegisterResult r = slips::RegisterSlip(running(), salesSlip(Utility::LastSlipNo(running().db(), "Dur", 1), date, lines));
        ASSERT_TRUE(r.saved) << r.message.toStdString();
    }
};

}  // namespace

TEST_F(ServerScreens, TheDailyClosingPostsTheSlipsAndEndsTheProgram) {
    saveSale(day(6, 10));
    ASSERT_EQ(seen("SELECT ThiFlag FROM Dud").toInt(), -1);
    dialogs.choices = {true};  // "台帳処理を行い、Zorvekを終了しますか？"
    session().dispatcher().DispatchMenu(QStringLiteral("日次確定"));
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud WHERE ThiFlag <> 0").toInt(), 0);
    EXPECT_EQ(Currency::fromVariant(seen("SELECT Gaku FROM TtoD WHERE TorCode = 100 AND NouCode = 0 AND Getudo = 6")),
              Currency(1000));
    EXPECT_EQ(seen("SELECT SUM(USuu) FROM ThiD WHERE Getudo = 6").toInt(), 10) << "the product ledger too";
}

TEST_F(ServerScreens, ACashSlipTypedInIsSavedWithItsBalancePosting) {
    running().gCashSlipDate = QDateTime(day(5, 21), QTime());
    auto *form = open<cash::newCashier_frm>(QStringLiteral("入金伝票処理"));
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    settle();
    ASSERT_EQ(focus(), zv::test::control<TextBox>(*form, QStringLiteral("ebox0")));
    enter();  // the proposed number
    typeCashReceipt(15000);
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dny WHERE Dno = 1 AND TorCode = 100 AND NNo = 7").toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(seen("SELECT NTotal FROM TtoD WHERE TorCode = 100 AND NouCode = 0 AND Getudo = 6")),
              Currency(15000));
    EXPECT_EQ(zv::test::control<TextBox>(*form, QStringLiteral("ebox0"))->text(), QStringLiteral("2"));
}

TEST_F(ServerScreens, TheBalanceListShowsTheMonthsBalances) {
    saveSale(day(6, 10));
    dialogs.choices = {true};  // the ledger run offered first
    auto *form = open<lists::Zandaka_frm>(QStringLiteral("売掛残高一覧"));
    ASSERT_NE(form, nullptr);
    form->ebox[0]->setText(QStringLiteral("6"));
    form->ebox[1]->setText(QString());
    form->Command_Click();
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(form->Cells[0][0]->text().trimmed(), QStringLiteral("100"));
    EXPECT_EQ(form->Cells[0][1]->text().trimmed(), QStringLiteral("山田商店"));
}

TEST_F(ServerScreens, AnInvoiceRunPrintsToPdf) {
    saveSale(day(6, 10));
    QTemporaryDir pdfFolder;
    printJuneInvoices(pdfFolder.path());
    EXPECT_EQ(dialogs.errors, QStringList{});
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("PDFファイルに保存しました。"))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(dialogs.alerts[1], QStringLiteral("請求書を 1 枚発行しました。\n請求書番号：100"));
    EXPECT_EQ(test::pdfFilesIn(pdfFolder.path()).size(), 1);
    EXPECT_EQ(seen("SELECT SeikyuNo FROM Eig WHERE Code = 1").toInt(), 101);
}

// The server puts Nulls last where files put them first: the invoice
// still lists a day's sales before its receipts.
TEST_F(ServerScreens, AnInvoiceListsADaysSalesBeforeItsReceipts) {
    running().gInvoiceLayout = 6;
    saveSale(day(6, 10));
    running().db().execute(QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, "
                                          "Getudo, EigCode) VALUES (1, 1, ?, 100, 0, 1, '六月分内入', 500, 6, 1)"),
                           {db::dateParam(day(6, 10))});
    QTemporaryDir pdfFolder;
    printJuneInvoices(pdfFolder.path());
    EXPECT_EQ(dialogs.errors, QStringList{});
    const QStringList pdfs = test::pdfFilesIn(pdfFolder.path());
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = test::pdfToText(QDir(pdfFolder.path()).filePath(pdfs[0]), {QStringLiteral("-layout")});
    // The sale's line (ten pieces at 100.00) and the receipt's, by its remark.
    const QStringList lines = text.split(u'\n');
    qsizetype sale = -1, receipt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("六月分内入"))) receipt = i;
        if (lines[i].contains(QStringLiteral("本")) && lines[i].contains(QStringLiteral("100.00"))) sale = i;
    }
    ASSERT_GE(sale, 0) << text.toStdString();
    ASSERT_GE(receipt, 0) << text.toStdString();
    EXPECT_LT(sale, receipt) << text.toStdString();
}

// The receivable ledger of the fiscal year's last month lists that
// calendar month's slips of the next year too.
TEST_F(ServerScreens, TheLastMonthsReceivableLedgerTakesTheNextYearsLines) {
    saveSale(day(3, 5));
    test::makeServerYear(year + 1);
    auto next = test::openServerYear(year + 1);
    next->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (1, ?, 100, 0, 0, 1)",
                  {db::dateParam(day(3, 2))});
    next->execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, SizNamae, Suu, TniCode, UTanka, UGaku, TorCode, "
                  "EigCode) VALUES (1, 1, ?, 0, '翌年の商品', ' ', 1, 1, 500, 500, 100, 1)",
                  {db::dateParam(day(3, 2))});
    accounting::NextYearSlips nextYear(running(), 3);
    ASSERT_FALSE(nextYear.tables().isEmpty());
    accounting::ReceivableLedgerPrint ledger(running());
    ASSERT_TRUE(ledger.BuildJob({100, 0}, 3, QStringLiteral("3"), nextYear.tables()));
    QStringList listed;
    for (db::Recordset &r = *ledger.job().Data; !r.eof(); r.moveNext()) listed << r.text("HinNamae");
    EXPECT_EQ(listed, (QStringList{QStringLiteral("翌年の商品"), QStringLiteral("ボールペン")}));
}

// The first accounting month, which begins on a closing day of the
// previous fiscal year, takes that year's slips of its period from the
// server as it takes them from the previous year's file.
TEST_F(ServerScreens, TheFirstAccountingMonthTakesThePreviousYearsSlips) {
    const QString date = QStringLiteral("%1-03-25").arg(year + 1);
    test::openServerYear(year)->execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode, "
                                  "Getudo) VALUES (1, 1, ?, 0, 1000, 100, 1, 100, 1, 12)",
                                  {date});
    test::openServerYear(year)->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) "
                                  "VALUES (1, ?, 100, 0, 0, 1)",
                                  {date});
    test::makeServerYear(year + 1);
    running().MasterDB = dbAccess::OpenServerYear(test::testServer(), year + 1);
    running().gNendo = year + 1;
    running().gFiscalStartDate = QStringLiteral("%1/04/21").arg(year + 1);
    running().gCompanySime = 20;
    addCustomer(*running().MasterDB);
    exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
    exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (1, ?, 100, 0, 0, 1)",
         {db::dateParam(QDate(int(year) + 1, 4, 10))});
    exec("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) "
         "VALUES (1, 1, ?, 0, 2000, 200, 1, 100, 1)",
         {db::dateParam(QDate(int(year) + 1, 4, 10))});
    const accounting::RebuildOutcome r = accounting::RebuildAccountingMonth(running(), 4);
    ASSERT_TRUE(r.done) << r.message.toStdString();
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(Currency::fromVariant(running().MasterDB->scalar(
                  "SELECT Gaku FROM TtoD WHERE TorCode = 100 AND NouCode = 0 AND EigCode = 1 AND Getudo = 204")),
              Currency(3000));
}

// The sales history lists the earlier year's lines from the server after
// the working year's.
TEST_F(ServerScreens, TheSalesHistoryListsTheEarlierYearsLinesFromTheServer) {
    // A customer of this test alone, so no other test's year holds its lines.
    const auto customerWithLine = [](db::Database &db, long dno, const QDate &date) {
        db.execute("INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (501, 1, '履歴商店', 'ﾘﾚｷ')");
        db.execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, SizNamae, Suu, UTanka, UGaku, TorCode, EigCode) "
                   "VALUES (?, 1, ?, 0, '清酒', '1.8L', 2, 1500, 3000, 501, 1)",
                   {qlonglong(dno), db::dateParam(date)});
    };
    customerWithLine(*running().MasterDB, 31, day(6, 10));
    test::makeServerYear(year + 1);
    running().MasterDB = dbAccess::OpenServerYear(test::testServer(), year + 1);
    running().gNendo = year + 1;
    addCustomer(*running().MasterDB);
    customerWithLine(*running().MasterDB, 42, QDate(int(year) + 1, 5, 1));
    auto *form = open<Reki_frm>(QStringLiteral("売上履歴一覧"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->years().missing.isEmpty()) << form->years().missing.toStdString();
    EXPECT_TRUE(form->years().earlier.contains(year));
    form->boxes->fillPartners();
    Utility::SelectByItemData(form->boxes->cbox[1], 501);
    form->Action->click();  // 最新の情報に更新
    EXPECT_EQ(dialogs.errors, QStringList{});
    for (const QString &alert : dialogs.alerts) EXPECT_FALSE(alert.contains(QString::number(year))) << alert.toStdString();
    ASSERT_EQ(test::listRows(form->List), 2);  // a line of each year, the working year's first
    EXPECT_EQ(test::cellText(form->List, 0, 0).trimmed(), QStringLiteral("42"));
    EXPECT_EQ(test::cellText(form->List, 1, 0).trimmed(), QStringLiteral("31"));
    EXPECT_EQ(test::cellText(form->List, 1, 1), day(6, 10).toString(QStringLiteral("yy/MM/dd")));
    EXPECT_EQ(test::cellText(form->List, 1, 6).trimmed(), QStringLiteral("3,000"));
}

// A ledger of another fiscal year reads that year's slips from the server.
TEST_F(ServerScreens, AnotherYearsLedgerReadsThatYearsSlips) {
    test::makeServerYear(year + 1);
    const QVariant date = db::dateParam(QDate(int(year) + 1, 6, 2));
    auto next = test::openServerYear(year + 1);
    next->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (41, ?, 100, 0, 0, 1)", {date});
    next->execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, UGaku, TorCode, EigCode, Getudo) "
                  "VALUES (41, 1, ?, 0, '清酒', 700, 100, 1, 6)",
                  {date});
    lists::LedgerRange r;
    r.month = 6;
    r.torCode = 100;
    r.nendo = year + 1;
    ASSERT_TRUE(lists::LedgerYearLinks::Link(running().db(), QStringLiteral("Tdc"), year + 1, nullptr));
    db::Recordset rows = lists::LedgerLines::Read(running(), r, false);
    ASSERT_FALSE(rows.eof());
    EXPECT_EQ(rows.integer("Dno"), 41);
    EXPECT_EQ(rows.currency("UGaku"), Currency(700));
    lists::LedgerYearLinks::DropAll(running().db());
    EXPECT_FALSE(running().MasterDB->tableExists("DudEtc"));
    QString missing = QStringLiteral("?");
    EXPECT_FALSE(lists::LedgerYearLinks::Link(running().db(), QStringLiteral("Tdc"), 1990, &missing));
    EXPECT_EQ(missing, QString()) << "no file on a server";
}

// The ledger window reads its lines from the server a block at a time,
// newest first, each time it is shown again.
TEST_F(ServerScreens, TheLedgerWindowListsTheLinesNewestFirst) {
    saveSale(day(6, 10));
    saveSale(day(6, 12));
    lists::ListDaichou_frm window(ScreenOpening{running(), QString(), QString()});
    lists::LedgerRange r;
    r.byDates = true;
    r.sTuki = 6;
    r.sHi = 1;
    r.eTuki = 6;
    r.eHi = 30;
    r.torCode = 100;
    for (int shown = 1; shown <= 2; ++shown) {
        ASSERT_TRUE(window.init(r));
        EXPECT_EQ(dialogs.errors, QStringList{});
        ASSERT_EQ(window.LineCount(), 2) << "shown " << shown;
        EXPECT_EQ(window.Cells[0][0]->text(), day(6, 12).toString(QStringLiteral("MM月dd日")));
        EXPECT_EQ(window.Cells[1][0]->text(), day(6, 10).toString(QStringLiteral("MM月dd日")));
        EXPECT_EQ(window.Cells[0][7]->text().trimmed(), QStringLiteral("1,000"));
    }
}

// A month of many lines on the server: every screen, those read from the
// end included, shows its own lines, a day's slip lines before its
// receipt, the oldest line last.
TEST_F(ServerScreens, TheLedgerWindowShowsAMonthOfManyLinesScreenByScreen) {
    db::Database &db = running().db();
    QStringList expected;  // the amounts, newest day first
    for (int d = 20; d >= 1; --d) {
        const QVariant date = db::dateParam(day(6, d));
        for (int dno = d * 10 + 1; dno <= d * 10 + 4; ++dno) {
            db.execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, ?, 100, 0, 0, 1)", {dno, date});
            db.execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, UGaku, TorCode, EigCode, Getudo) "
                       "VALUES (?, 1, ?, 0, '清酒', ?, 100, 1, 6)",
                       {dno, date, dno});
            expected << QString::number(dno);
        }
        db.execute("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
                   "VALUES (?, 1, ?, 100, 0, 3, '振込', ?, 6, 1)",
                   {500 + d, date, 5000 + d});
        expected << QStringLiteral("5,%1").arg(d, 3, 10, QLatin1Char('0'));
    }
    lists::ListDaichou_frm window(ScreenOpening{running(), QString(), QString()});
    lists::LedgerRange r;
    r.month = 6;
    r.torCode = 100;
    ASSERT_TRUE(window.init(r));
    EXPECT_EQ(dialogs.errors, QStringList{});
    ASSERT_EQ(window.LineCount(), expected.size());
    for (int first : {0, 30, 45, 60, window.Bar->maximum()}) {
        window.Bar->setValue(first);
        QStringList shown;
        for (int line = 0; line < lists::ListDaichou_frm::Rows; ++line) shown << window.Cells[line][7]->text().trimmed();
        EXPECT_EQ(shown, expected.mid(first, lists::ListDaichou_frm::Rows)) << "from row " << first;
    }
    EXPECT_EQ(window.Cells[lists::ListDaichou_frm::Rows - 1][7]->text().trimmed(), "5,001");
}

// Lines another program left in the year's staging table become slips
// when the operator presses Enter on "売上伝票受信".
TEST_F(ServerScreens, AMasterGoesIntoABook) {
    running().MasterDB->execute("INSERT INTO Hin (Code, Namae, Ryaku, Kana, ZaiFlag) VALUES ('0000000001234', '品名', 'R', 'K', 1)");
    running().MasterDB->execute("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('0000000001234', '0000000000000', '標準', 1500)");
    menu->Table().AddMenuTitle(0, QStringLiteral("商品"));  // the masters listed are the menu's
    auto *form = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"));
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->cbox->count(), 0) << "the masters the menu holds";
    QApplication::setActiveWindow(form);
    QTest::keyClick(form->cbox, Qt::Key_F10);
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(dialogs.alerts, QStringList{});
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(data.file(QStringLiteral("商品マスター覧表.xlsx")), QStringLiteral("Sheet1"), &error))
        << error.toStdString();
    EXPECT_EQ(book.value(6, 1).text, QStringLiteral("0000000001234"));
    EXPECT_EQ(book.value(6, 5).text, QStringLiteral("標準"));
}

TEST_F(ServerScreens, ReceivingTurnsTheStagedLinesIntoNumberedSlips) {
    exec("INSERT INTO Hin (Code, Namae, ZeiFlag) VALUES ('0000000001001', 'ボールペン', 1)");
    exec("INSERT INTO Siz (HinCode, Code, Namae, STanka) VALUES ('0000000001001', '0000000000000', ' ', 60)");
    exec("UPDATE Eig SET DurNo = 51 WHERE Code = 1");
    struct Staged {
        QDate date;
        int quantity, amount, tax;
    };
    auto other = test::openServerYear(year);
    for (const Staged &row : {Staged{day(6, 10), 10, 1000, 100}, Staged{day(6, 11), 1, 100, 9}, Staged{day(6, 10), 3, 300, 30}})
        other->execute("INSERT INTO DudR (EigCode, Hizuke, TorCode, HinCode, SizCode, KubunD, HinNamae, Suu, UTanka, "
                       "UGaku, ZeiFlag, ZeiGaku) VALUES (1, ?, 100, '1001', '0000000000000', 0, 'ボールペン', ?, 100, ?, 1, ?)",
                       {db::dateParam(row.date), row.quantity, row.amount, row.tax});
    auto *form = open<Receive_frm>(QStringLiteral("データ受信"));
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    settle();
    ASSERT_EQ(focus(), form->Start[0]);  // 売上伝票受信
    key(Qt::Key_Return);
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。")});
    EXPECT_EQ(seen("SELECT COUNT(*) FROM DudR").toInt(), 0);
    EXPECT_EQ(seen("SELECT Hizuke FROM Dur WHERE Dno = 51 AND TorCode = 100").toString(), db::dateParam(day(6, 10)).toString());
    EXPECT_EQ(seen("SELECT Hizuke FROM Dur WHERE Dno = 52 AND TorCode = 100").toString(), db::dateParam(day(6, 11)).toString());
    EXPECT_EQ(seen("SELECT DurNo FROM Eig WHERE Code = 1").toInt(), 53);
    const auto sum = [this](const char *field, int dno) {
        return Currency::fromVariant(seen(QStringLiteral("SELECT SUM(%1) FROM Dud WHERE Dno = ?").arg(QLatin1String(field)), {dno}));
    };
    EXPECT_EQ(sum("UGaku", 51), Currency(1300));
    EXPECT_EQ(sum("ZeiGaku", 51), Currency(130));
    EXPECT_EQ(sum("SGaku", 51), Currency(60 * 13));
    EXPECT_EQ(sum("UGaku", 52), Currency(100));
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud WHERE Dno = 51 AND ThiFlag = -1").toInt(), 2);
}

// A received row that makes no valid line is listed, filed in エラー.txt
// of the workstation's folder and left in the staging table, where it is
// corrected; the next run takes it.
TEST_F(ServerScreens, ARefusedReceivedRowStaysInTheStagingTableUntilCorrectedThere) {
    exec("INSERT INTO Hin (Code, Namae, ZeiFlag) VALUES ('0000000001001', 'ボールペン', 1)");
    exec("INSERT INTO Siz (HinCode, Code, Namae, STanka) VALUES ('0000000001001', '0000000000000', ' ', 60)");
    auto other = test::openServerYear(year);
    for (const char *name : {"ボールペン", "ボール\nペン"})
        other->execute("INSERT INTO DudR (EigCode, Hizuke, TorCode, HinCode, SizCode, KubunD, HinNamae, Suu, UTanka, "
                       "UGaku, ZeiFlag, ZeiGaku) VALUES (1, ?, 100, '1001', '0000000000000', 0, ?, 1, 100, 100, 1, 10)",
                       {db::dateParam(day(6, 10)), QString::fromUtf8(name)});
    // Enter on 売上伝票受信; the reasons the list of refused rows gives.
    const auto receiveSales = [&] {
        QStringList listed;
        test::ModalAnswer answer([&listed](QWidget *dialog) {
            auto *list = qobject_cast<ReceiveErr_frm *>(dialog);
            if (!list) return;
            for (int r = 0; r < test::listRows(list->List); ++r) listed << test::cellText(list->List, r, 3);
            QTest::keyClick(list->Command, Qt::Key_Return);
        });
        auto *form = open<Receive_frm>(QStringLiteral("データ受信"));
        if (!form) return QStringList{QStringLiteral("no screen")};
        QApplication::setActiveWindow(form);
        settle();
        QTest::keyClick(form->Start[0], Qt::Key_Return);
        return listed;
    };

    EXPECT_EQ(receiveSales(), QStringList{QStringLiteral("商品名に制御文字があります")});
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。")});
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud").toInt(), 1);
    EXPECT_EQ(seen("SELECT COUNT(*) FROM DudR WHERE Flag = 0 AND HinNamae = ?", {QStringLiteral("ボール\nペン")}).toInt(), 1);
    EXPECT_EQ(seen("SELECT COUNT(*) FROM DudR").toInt(), 1);
    QFile errors(data.file(QStringLiteral("エラー.txt")));
    EXPECT_TRUE(errors.exists()) << "filed in the workstation's folder";

    // Run again as it stands, it is refused again; corrected where it
    // stands, it is taken.
    dialogs.alerts.clear();
    EXPECT_EQ(receiveSales(), QStringList{QStringLiteral("商品名に制御文字があります")});
    other->execute("UPDATE DudR SET HinNamae = 'ボールペン'");
    dialogs.alerts.clear();
    EXPECT_EQ(receiveSales(), QStringList{});
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。")});
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud").toInt(), 2);
    EXPECT_EQ(seen("SELECT COUNT(*) FROM DudR").toInt(), 0);
}

TEST_F(ServerScreens, TheBackupsTwoFilesOpenAsAYearOfFiles) {
    saveSale(day(6, 10));
    QDir(data.root()).mkpath(QStringLiteral("bk"));
    exec("INSERT INTO UserOP (Code, contents) VALUES (5, ?)", {data.file(QStringLiteral("bk"))});
    auto *form = open<Backup_frm>(QStringLiteral("バックアップ"));
    ASSERT_NE(form, nullptr);
    form->Command->click();
    EXPECT_EQ(dialogs.alerts, QStringList{YearBackup::DoneMessage(YearBackup::Copies(data.file(QStringLiteral("bk")), year))});
    EXPECT_EQ(ended, 1);

    // The two files become a year folder of a workstation working on files.
    test::TestData files;
    files.makeYear(int(year));
    for (const auto &[backup, file] : {std::pair{"MAST%1.MDB", "%1/MASTER.MDB"}, std::pair{"SLIP%1.MDB", "%1/SLIP.MDB"}}) {
        const QString from = data.file(QStringLiteral("bk/") + QString::fromLatin1(backup).arg(year));
        const QString to = files.file(QString::fromLatin1(file).arg(year));
        ASSERT_TRUE(QFile::exists(from)) << from.toStdString();
        ASSERT_TRUE(QFile::remove(to) && QFile::copy(from, to));
    }
    test::CurrentFolder there(files.root());
    const test::TestServices settingsFolder({.settingsFolder = files.file(QStringLiteral("config"))});
    running().gSqlServerMode = 0;
    dbAccess::OpenMasterDB(running());
    dbAccess::OpenSlipDB(running());
    slipAtatch::AttachSlipTables(running());
    running().SlipDB.reset();
    EXPECT_EQ(running().MasterDB->engineKind(), db::EngineKind::File);
    EXPECT_EQ(running().MasterDB->scalar("SELECT Namae FROM Tor WHERE Code = 100").toString(), QStringLiteral("山田商店"));
    EXPECT_EQ(running().MasterDB->scalar("SELECT COUNT(*) FROM Dud WHERE TorCode = 100").toInt(), 1);
    EXPECT_EQ(running().MasterDB->scalar("SELECT DurNo FROM Eig WHERE Code = 1").toInt(), 2);
}

// The server's backup writes its two files as one pair too: a cut at any
// moment leaves no master file of one backup beside a slip file of another,
// and the next backup leaves the new pair whole and nothing hidden.
TEST_F(ServerScreens, TheBackupsTwoFilesChangeAsAPairWhereverACutComes) {
    const QString folder = data.file(QStringLiteral("bk"));
    QDir(data.root()).mkpath(QStringLiteral("bk"));
    exec("INSERT INTO UserOP (Code, contents) VALUES (5, ?)", {folder});
    const db::YearFiles copies = YearBackup::Copies(folder, year);
    const QString done = YearBackup::DoneMessage(copies);
    // "開始" on the backup window; the program's end closes the session's
    // connection, which the next step opens again.
    const auto backUp = [&] {
        dialogs.alerts.clear();
        auto *form = open<Backup_frm>(QStringLiteral("バックアップ"));
        if (!form) return QStringLiteral("(no backup window)");
        form->Command->click();
        if (!running().MasterDB) dbAccess::ReopenMasterDB(running());
        return dialogs.alerts.join(QStringLiteral(" / "));
    };
    // Which backup each copy comes from: the company's name, the number of slips.
    const auto company = [&] {
        return QFile::exists(copies.master)
                   ? db::Database::open(copies.master, db::OpenMode::ReadOnly)->scalar("SELECT Kaisya FROM Com").toString()
                   : QString();
    };
    const auto slips = [&] {
        return QFile::exists(copies.slip)
                   ? db::Database::open(copies.slip, db::OpenMode::ReadOnly)->scalar("SELECT COUNT(*) FROM Dur").toInt()
                   : -1;
    };
    exec("UPDATE Com SET Kaisya = '前回'");
    saveSale(day(6, 10));
    ASSERT_EQ(backUp(), done);
    exec("UPDATE Com SET Kaisya = '今回'");
    saveSale(day(6, 11));
    QVector<test::FolderCuts::Files> cuts;
    {
        test::FolderCuts watch(folder);
        ASSERT_EQ(backUp(), done);
        cuts = watch.cuts();
    }
    ASSERT_GE(cuts.size(), 2);
    for (int i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(i);
        test::FolderCuts::putBack(folder, cuts[i]);
        if (!company().isEmpty() && slips() >= 0) {
            EXPECT_EQ(slips(), company() == QStringLiteral("前回") ? 1 : 2);
        }
        // The next backup after the cuts that left hidden files: the first
        // (the temporary copies) and those in the middle of the exchange.
        const bool pairStands = cuts[i].contains(QFileInfo(copies.master).fileName()) &&
                                cuts[i].contains(QFileInfo(copies.slip).fileName());
        if (i > 0 && pairStands) continue;
        EXPECT_EQ(backUp(), done);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  (QStringList{QFileInfo(copies.master).fileName(), QFileInfo(copies.slip).fileName()}));
        EXPECT_EQ(company(), QStringLiteral("今回"));
        EXPECT_EQ(slips(), 2);
    }
}

TEST_F(ServerScreens, TheServerScreenRunsTheServersLogMaintenance) {
    data.writeFile(QStringLiteral("PATHRDO"), "\"" + test::testServer().toUtf8() + "\"\r\n");
    auto *form = open<SQLControl_frm>(QStringLiteral("ＳＱＬ"));
    ASSERT_NE(form, nullptr);
    form->Command->click();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("終了しました\nCHECKPOINT"))) << dialogs.alerts[0].toStdString();
}

// Chosen from the menu on a server's year, the annual update says first
// that it does not run here: no ledger run is offered (an operator would
// answer はい), no window with the caution of a year of files opens, and
// nothing changes.
TEST_F(ServerScreens, TheAnnualUpdateSaysServerModeAndChangesNothing) {
    saveSale(day(6, 10));
    dialogs.choices = {true, true};
    session().dispatcher().DispatchMenu(QStringLiteral("年次更新"));
    EXPECT_EQ(dialogs.questions, QStringList{});
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("サーバー モードでは、ここで年次更新はできません。\n")))
        << dialogs.alerts[0].toStdString();
    EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("zorvek-makedb --copy"))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(session().workForms().openForms(), QList<QWidget *>{});
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(running().gNendo, year);
    auto server = db::Database::connect(test::testServer());
    EXPECT_FALSE(db::serverYearExists(*server, db::serverSchemas(year + 1)));
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud").toInt(), 1);
    EXPECT_EQ(seen("SELECT ThiFlag FROM Dud").toInt(), -1) << "the line waits for the ledger run";
    EXPECT_EQ(seen("SELECT DurNo FROM Eig WHERE Code = 1").toInt(), 2);
}

// The settings editor of a workstation whose other settings are the
// server's: row 384 is the workstation's own connection string, shown and
// stored whole (longer than the other rows' 50 bytes), never the server's
// table.
TEST_F(ServerScreens, TheSettingsEditorEditsTheWorkstationsOwnConnection) {
    ASSERT_GT(test::testServer().size(), 50);
    session().dispatcher().openForm(QStringLiteral("SysFunc_frm"));
    SysFunc_frm *editor = nullptr;
    for (QWidget *w : session().workForms().openForms())
        if (auto *f = dynamic_cast<SysFunc_frm *>(w)) editor = f;
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    settle();
    ASSERT_EQ(focus(), editor->ebox[0]);
    enter(QStringLiteral("384"));
    ASSERT_EQ(focus(), editor->ebox[1]);
    EXPECT_EQ(editor->ebox[1]->text(), test::testServer());
    const QString changed = test::testServer() + QStringLiteral(" connect_timeout=7");
    key(Qt::Key_End);
    type(QStringLiteral(" connect_timeout=7"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(dbAccess::ServerConnection(), std::optional<QString>(changed));
    EXPECT_EQ(seen("SELECT COUNT(*) FROM zSysFunc WHERE Code = 384").toInt(), 0);
}

TEST_F(ServerScreens, TheYearSwitchOpensTheNextYearOnTheServer) {
    test::makeServerYear(year + 1);
    test::openServerYear(year + 1)->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '翌年の本店')");
    auto *form = open<Nendo_frm>(QStringLiteral("対象年度変更"));
    ASSERT_NE(form, nullptr);
    auto *years = test::control<QComboBox>(*form, "cbox");
    const int next = years->findText(QString::number(year + 1));
    ASSERT_GE(next, 0) << "the years offered: " << years->count();
    years->setCurrentIndex(next);
    test::control<QPushButton>(*form, "Command0")->click();  // 設定
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(running().gNendo, year + 1);
    ASSERT_TRUE(running().MasterDB);
    EXPECT_EQ(running().MasterDB->scalar("SELECT Namae FROM Eig WHERE Code = 1").toString(), QStringLiteral("翌年の本店"));

    // Until the program ends: NENDO still names the year, and the next
    // start opens it.
    QFile nendo(data.file(QStringLiteral("NENDO")));
    ASSERT_TRUE(nendo.open(QIODevice::ReadOnly));
    EXPECT_EQ(nendo.readAll().trimmed(), QByteArray::number(qlonglong(year)));
    Session started;
    started.gSqlServerMode = -1;
    dbAccess::OpenMasterDB(started);
    EXPECT_EQ(started.gNendo, year);
    ASSERT_TRUE(started.MasterDB);
    EXPECT_EQ(started.MasterDB->scalar("SELECT Namae FROM Eig WHERE Code = 1").toString(), QStringLiteral("本店"));
}

// The next year made empty by the command, then switched to from the
// menu: the menu names that year's company, and a new sales slip takes
// No. 1 in the year's own period.
TEST_F(ServerScreens, AYearTheCommandMakesTakesSlipsOnceSwitchedTo) {
    QProcess made;
    made.start(test::makedbPath(), {QStringLiteral("--server"), test::testServer(), QString::number(year + 1)});
    ASSERT_TRUE(made.waitForFinished(60000));
    ASSERT_EQ(made.exitCode(), 0) << made.readAllStandardError().toStdString();
    auto next = test::openServerYear(year + 1);
    EXPECT_EQ(next->scalar("SELECT SKai FROM Com").toString(), QString::number(year + 1) + "0401");
    EXPECT_EQ(next->scalar("SELECT EKai FROM Com").toString(), QString::number(year + 2) + "0331");
    for (const char *counter : {"DurNo", "DsrNo", "MitNo", "DcrNo", "DhrNo", "DshNo", "DnyNo", "SeikyuNo"})
        EXPECT_EQ(next->scalar(QStringLiteral("SELECT %1 FROM Eig WHERE Code = 1").arg(QLatin1String(counter))).toInt(), 1)
            << counter;
    next->execute("UPDATE Com SET Kaisya = '翌年の商店'");
    menu->SetCompanyName(QStringLiteral("今年の商店"));

    auto *switcher = open<Nendo_frm>(QStringLiteral("対象年度変更"));
    ASSERT_NE(switcher, nullptr);
    auto *years = test::control<QComboBox>(*switcher, "cbox");
    years->setCurrentIndex(years->findText(QString::number(year + 1)));
    test::control<QPushButton>(*switcher, "Command0")->click();  // 設定
    ASSERT_EQ(running().gNendo, year + 1);
    EXPECT_EQ(menu->Title[0]->text(), QStringLiteral("翌年の商店 業務メニュー"));

    running().gSlipDate = QDateTime(QDate(int(year) + 1, 6, 10), QTime());
    auto *slip = open<slips::Slip_frm>(QStringLiteral("売上伝票処理"));
    ASSERT_NE(slip, nullptr);
    QApplication::setActiveWindow(slip);
    settle();
    ASSERT_EQ(focus(), zv::test::control<TextBox>(*slip, QStringLiteral("ebox0")));
    EXPECT_EQ(zv::test::control<TextBox>(*slip, QStringLiteral("ebox0"))->text().trimmed(), QStringLiteral("1"));
    enter();  // the proposed number
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_NE(focus(), zv::test::control<TextBox>(*slip, QStringLiteral("ebox0")));
}

TEST_F(ServerScreens, TwoWorkstationsSaveSlipsAtOnceUnderDistinctNumbers) {
    exec("INSERT INTO Hin (Code, Namae, TniCode, ZeiFlag) VALUES ('0000000001001', 'ボールペン', 1, 1)");
    exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) VALUES ('0000000001001', '0000000000001', '黒', 150, 120)");
    runTwoWorkstations(test::workers::SalesSlipTypist);
    EXPECT_EQ(seen("SELECT COUNT(DISTINCT Dno) FROM Dur").toInt(), 2 * test::workers::SlipsTyped);
    EXPECT_EQ(seen("SELECT MAX(Dno) FROM Dur").toInt(), 2 * test::workers::SlipsTyped);
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud WHERE UGaku = 1000").toInt(), 2 * test::workers::SlipsTyped);
}

