// Through the menu: a shelf counted and posted with F8, the month's stock
// listed, and the liquor-tax report filled.

#include "foundation/YearFixture.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "stock/MultiTana_frm.h"
#include "stock/SingleTana_frm.h"
#include "stock/Syuzei_frm.h"
#include "stock/ZaikoList_frm.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"

#include "platform/xlsx/XlsxBook.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace zv::test {
namespace {

class StockMenuTest : public YearFixture {};

TEST_F(StockMenuTest, AShelfIsCountedPostedListedAndReported) {
    CurrentFolder here(data.root());
    FakeDialogs dialogs;
    Excel::host().showNotice = [](const QString &) {};
    Excel::host().hideNotice = [] {};
    Excel::host().officeProgram = [] { return QString(); };
    Excel::host().alert = [](const QString &) {};
    main_menu menu;
    MenuSession &session = menu.Session();
    const QString sake = QStringLiteral("0000000000001");
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'L')");
    exec("INSERT INTO Hin (Code, Namae, BgrCode, ZaiFlag) VALUES (?, '清酒', 1, 0)", {sake});
    exec("INSERT INTO Siz (HinCode, Code, Namae, Irisu, Youryo, TniCode, STanka) VALUES (?, '0000000000001', '一升', 1, 2, 1, 1000)", {sake});
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, '0000000000001', 1, '清酒', '一升', 9)", {sake});
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, '0000000000001', 1, 6, 9, 9)", {sake});

    session.dispatcher().DispatchMenu(QStringLiteral("在庫棚卸入力"));
    auto *shelf = qobject_cast<stock::MultiTana_frm *>(session.workForms().find("MultiTana_frm", ""));
    ASSERT_NE(shelf, nullptr);
    shelf->Command_Click();
    ASSERT_EQ(shelf->List->rowCount(), 1);
    shelf->ebox[0]->setText("2024");
    shelf->ebox[1]->setText("6");
    shelf->ebox[2]->setText("30");
    shelf->List->setCurrentCell(0, 1);
    shelf->OpenSingleEntry();
    stock::SingleTana_frm *entry = shelf->entry();
    entry->dTsuu->setText("7");
    ASSERT_TRUE(entry->Confirm());
    dialogs.choices = {true};
    entry->Command_Click(1);  // 転記(F8)
    EXPECT_EQ(MasterDB->scalar("SELECT KSuu FROM ThiD WHERE Getudo=6").toInt(), -2);

    session.dispatcher().DispatchMenu(QStringLiteral("在庫一覧表"));
    auto *stockList = qobject_cast<stock::ZaikoList_frm *>(session.workForms().find("ZaikoList_frm", ""));
    ASSERT_NE(stockList, nullptr);
    stockList->ebox->setText("6");
    dialogs.choices = {true};
    stockList->Command_Click();
    ASSERT_EQ(stockList->List->rowCount(), 1);
    EXPECT_EQ(stockList->List->item(0, 8)->text().trimmed(), "7");
    EXPECT_EQ(stockList->List->item(0, 10)->text().trimmed(), "7,000");

    session.dispatcher().DispatchMenu(QStringLiteral("酒税報告"));
    auto *report = qobject_cast<stock::Syuzei_frm *>(session.workForms().find("Syuzei_frm", ""));
    ASSERT_NE(report, nullptr);
    report->ebox[1]->setText("2024/06/30");
    report->Shuukei_Click();
    EXPECT_EQ(report->cellText(4, 0), "14") << "the counted stock of June, 7 bottles of 2 litres";
    QProcess maker;
    maker.start(QDir(QCoreApplication::applicationDirPath()).filePath("../zorvek-templates"), {data.file("Prt")});
    ASSERT_TRUE(maker.waitForFinished(30000));
    auto printers = std::make_shared<FakePrinters>();
    printers->printers = {laserPrinter()};
    print::setPrinterCatalog(printers);
    {
        ModalAnswer printer({"OK"});
        report->Prt_Click();
    }
    const QStringList pages = QDir(data.root()).entryList({"酒税報告書*"}, QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    xlsx::Book page;
    QString error;
    ASSERT_TRUE(page.open(data.file(pages[0]), "Sheet1", &error)) << error.toStdString();
    EXPECT_EQ(page.value(20, 31).text, "14.00");
    print::setPrinterCatalog(nullptr);
    Excel::resetHost();
    for (QWidget *w : session.workForms().openForms()) delete w;
}

// 酒税報告 from the menu closes on Esc wherever the focus is: in either
// period box or on either button.
TEST_F(StockMenuTest, TheLiquorTaxReportClosesOnEscWhereverTheFocusIs) {
    CurrentFolder here(data.root());
    FakeDialogs dialogs;
    main_menu menu;
    MenuSession &session = menu.Session();
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        session.dispatcher().DispatchMenu(QStringLiteral("酒税報告"));
        auto *report = qobject_cast<stock::Syuzei_frm *>(session.workForms().find("Syuzei_frm", ""));
        ASSERT_NE(report, nullptr);
        QApplication::setActiveWindow(report);
        QWidget *const places[] = {report->ebox[0], report->ebox[1], report->Shuukei, report->Prt};
        places[place]->setFocus();
        QTest::keyClick(places[place], Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(report->isVisible());
        EXPECT_EQ(dialogs.alerts, QStringList{});
        for (QWidget *w : session.workForms().openForms()) delete w;
    }
}

}  // namespace
}  // namespace zv::test
