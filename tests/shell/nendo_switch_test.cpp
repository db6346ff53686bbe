// The fiscal-year switch.
#include "menu_script.h"
#include "support/FakeDialogs.h"
#include "shell/DispatchRegistry.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"
#include "shell/Nendo_frm.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "shell/StartUpSettings.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "foundation/TextBox.h"
#include "support/KeyTyping.h"
#include "support/CurrentFolder.h"
#include "support/DamagedFile.h"
#include "support/TestData.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Three years under one data folder; the program works in 2024, opened
// the way the start-up opens it, and switches with its own procedures.
class NendoTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int year : {2022, 2023, 2024}) {
            data.makeYear(year, year == 2024);  // the path files name 2024
            auto slip = db::Database::open(data.file(QString("%1/SLIP.MDB").arg(year)));
            // The year is written into the office name and the company name, for example 2023年の本社
            // in 2023 and 2024年の本社 in 2024, so a later read of either one tells which year's file
            // answered.
            slip->execute("INSERT INTO Eig (Code, Namae) VALUES (1, ?)", {QString("%1年の本社").arg(year)});
            db::Database::open(data.file(QString("%1/MASTER.MDB").arg(year)))
                ->execute("UPDATE Com SET Kaisya = ?", {QString("%1年の商店").arg(year)});
        }
        // The session is filled aside and put in place as a whole. The order matters: the slip
        // tables are attached to the open master database, and after that the separate slip handle
        // is let go, so that officeName() reads Eig through the master connection alone. A switch
        // has to leave the session in this same shape.
        Session opened;
        dbAccess::OpenMasterDB(opened);
        // The work year and the latest year start out equal and the counter year starts at 0. The
        // counter values expected in the switching test depend on this starting point.
        opened.gNendo = opened.gLatestNendo = 2024;
        opened.gCounterNendo = 0;
        dbAccess::OpenSlipDB(opened);
        slipAtatch::AttachSlipTables(opened);
        opened.SlipDB.reset();
        running() = opened;
        menu.SetNendo(2024);
    }
    void TearDown() override {
        // Forms left open by a test go first, while the session they were opened with still holds
        // its databases. Emptying the session then drops its hold on the files before the members,
        // and with them the data folder, are destroyed.
        for (QWidget *w : session.workForms().openForms()) delete w;
        running() = Session{};
    }
    // The form deletes itself on closing, so callers get a QPointer, which turns null at that
    // moment, where a plain pointer would dangle.
    QPointer<Nendo_frm> openForm() {
        auto *f = new Nendo_frm(ScreenOpening{running(), {}, {}, &session});
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        return f;
    }
    // Chooses the year in the list and presses "設定": the form unloads
    // itself once the year is switched, and stays for another choice when
    // the year cannot be opened.
    void switchTo(long year, bool opens = true) {
        QPointer<Nendo_frm> f = openForm();
        auto *years = test::control<QComboBox>(*f, "cbox");
        // A year missing from the list gives index -1 and leaves nothing chosen, so callers must
        // pass a listed year. With 2022, 2023 and 2024 listed, 2023 is index 1.
        years->setCurrentIndex(years->findText(QString::number(year)));
        QTest::mouseClick(test::control<QPushButton>(*f, "Command0"), Qt::LeftButton);
        // Closing merely posts the deletion, and no event loop runs here to carry it out. Without
        // this line the pointer would still be set after a successful switch and the check below
        // would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.isNull(), opens) << (opens ? "the form unloads itself" : "the form stays");
        // After a refused switch this removes the form that stayed; after a successful one the
        // pointer is null and the delete does nothing.
        delete f;
    }
    // The menu's session: the year the program works in.
    Session &running() const { return session.session(); }
    QString officeName() const { return running().db().scalar("SELECT Namae FROM Eig WHERE Code=1").toString(); }
    // The folder holding the connection's main file is named after its year, so this tells which
    // master file is really open, independently of gNendo.
    QString masterYear() const { return QFileInfo(running().db().attachedPath("main")).dir().dirName(); }

    // The order of the members is a rule: the current folder needs the data root, the menu needs
    // the program session, and the two references point into the menu. Destruction runs the other
    // way, so the data folder outlives all that uses it.
    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    const test::TestServices ending{{.programEnd = [] {}}};
    Session program;  // the session start-up made
    main_menu menu{program};
    MenuScreen &screen = menu.Screen();
    MenuSession &session = menu.Session();
};

}  // namespace

// Four more folders probe the limits around 2024. 2027 is listed although its file name is in
// small letters, 2028 and 1994 lie outside the range, and 2025 is left out because it has a master
// database but no slip database.
TEST_F(NendoTest, ListsTheYearsWhoseSlipDatabaseExists) {
    data.makeDatabase("1994/SLIP.MDB", db::DbKind::Slip);
    data.makeDatabase("2027/slip.mdb", db::DbKind::Slip);
    data.makeDatabase("2028/SLIP.MDB", db::DbKind::Slip);
    data.makeDatabase("2025/MASTER.MDB", db::DbKind::Master);
    EXPECT_EQ(NendoSwitch::yearsWithSlipDatabase(data.root() + "/", 2024), (QList<long>{2022, 2023, 2024, 2027}));

    QPointer<Nendo_frm> f = openForm();
    EXPECT_EQ(f->windowTitle(), "対象年度");
    EXPECT_EQ(test::control<QComboBox>(*f, "cbox")->itemText(0), "2022");
    // The list opens on its first year, not on the year at work, which is why the other tests
    // choose a year explicitly before pressing the button.
    EXPECT_EQ(test::control<QComboBox>(*f, "cbox")->currentText(), "2022");
    EXPECT_FALSE(test::control<QComboBox>(*f, "cbox")->isEditable());
    delete f;
}

// Four switches run in a row, because the counter year depends on the year being left. Leaving
// 2024, the latest year, sets it to 2024, whether for 2023 or for 2024 again; leaving 2023 for
// 2022, or 2022 for 2024, sets it to 0.
TEST_F(NendoTest, SwitchingReopensTheOtherYearAndSetsTheCounterYear) {
    switchTo(2023);
    EXPECT_EQ(running().gNendo, 2023);
    EXPECT_EQ(running().gCounterNendo, 2024);
    EXPECT_EQ(running().gLatestNendo, 2024);
    EXPECT_EQ(menu.nendo->text(), "2023");
    EXPECT_EQ(masterYear(), "2023");
    EXPECT_EQ(officeName(), "2023年の本社") << "the slip tables of the chosen year, linked anew";
    EXPECT_EQ(menu.Title[0]->text(), "2023年の商店 業務メニュー") << "the chosen year's company";
    EXPECT_TRUE(running().MasterDB->isAttached(QStringLiteral("slip")));
    EXPECT_FALSE(running().SlipDB);

    switchTo(2022);
    EXPECT_EQ(running().gCounterNendo, 0);
    EXPECT_EQ(masterYear(), "2022");
    EXPECT_EQ(officeName(), "2022年の本社");
    switchTo(2024);
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_EQ(running().gCounterNendo, 0);
    switchTo(2024);
    EXPECT_EQ(running().gCounterNendo, 2024) << "the start year chosen while in it";
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "no message on a switch";
}

// Offices are kept per year: the office of the menu stays where the chosen
// year has it, under that year's name, and becomes the year's first office
// where the year lacks it, so no slip is numbered under an office the year
// does not hold.
TEST_F(NendoTest, TheMenusOfficeIsOneTheChosenYearHolds) {
    // Office 2 exists in 2024 alone, so the switch to 2023 cannot keep it and has to fall back to
    // office 1.
    db::Database::open(data.file("2024/SLIP.MDB"))->execute("INSERT INTO Eig (Code, Namae) VALUES (2, '2024年の支店')");
    running().gEigCode = 2;
    running().gEigName = "2024年の支店";
    menu.SetOffice(running().gEigName, true);

    switchTo(2023);
    EXPECT_EQ(running().gEigCode, 1);
    EXPECT_EQ(running().gEigName, "2023年の本社");
    EXPECT_EQ(menu.EigListBox->text(), "2023年の本社");
    // isVisibleTo asks whether the label would show if the menu did, so the answer does not depend
    // on the menu window being on the screen.
    EXPECT_FALSE(menu.EigListBox->isVisibleTo(&menu)) << "one office: the menu hides the label, as at the start";

    // Going back does not restore office 2: the office now in force is 1, 2024 has a 1 as well,
    // and just the name is read again.
    switchTo(2024);
    EXPECT_EQ(running().gEigCode, 1) << "the office in force stays where the year has it";
    EXPECT_EQ(running().gEigName, "2024年の本社");
    EXPECT_EQ(menu.EigListBox->text(), "2024年の本社");
    EXPECT_TRUE(menu.EigListBox->isVisibleTo(&menu));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(NendoTest, CancelAndEscLeaveTheYear) {
    // The address of the open database is kept for comparison. The year number alone would also
    // match if the same year had been closed and opened again.
    db::Database *before = running().MasterDB.get();
    QPointer<Nendo_frm> f = openForm();
    // Another year, 2022, is chosen before cancelling, so a cancel that took over the choice would
    // be noticed. The Down key does the same for Esc below, moving from 2022 to 2023.
    test::control<QComboBox>(*f, "cbox")->setCurrentIndex(0);
    QTest::mouseClick(test::control<QPushButton>(*f, "Command1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_EQ(running().MasterDB.get(), before);

    f = openForm();
    QTest::keyClick(test::control<QComboBox>(*f, "cbox"), Qt::Key_Down);
    QTest::keyClick(test::control<QComboBox>(*f, "cbox"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_EQ(running().gCounterNendo, 0);
    EXPECT_EQ(running().MasterDB.get(), before);
}

TEST_F(NendoTest, EnterInTheListMovesToTheSetButton) {
    QPointer<Nendo_frm> f = openForm();
    f->activateWindow();
    test::control<QComboBox>(*f, "cbox")->setFocus();
    QTest::keyClick(test::control<QComboBox>(*f, "cbox"), Qt::Key_Return);
    // focusWidget names the child that holds the focus within this form, even if the window is not
    // the active one. The year check after it shows that Enter moved on without pressing the
    // button.
    EXPECT_EQ(f->focusWidget(), test::control<QPushButton>(*f, "Command0"));
    EXPECT_EQ(running().gNendo, 2024);
    delete f;
}

TEST_F(NendoTest, AYearWithoutItsMasterDatabaseIsReportedAndTheCurrentYearStays) {
    // The slip database stays, so 2023 is still offered in the list and the gap comes to light
    // when the year is opened.
    QFile::remove(data.file("2023/MASTER.MDB"));
    db::Database *before = running().MasterDB.get();
    switchTo(2023, false);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("2023年度のデータベースを開けません。"));
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_EQ(running().gCounterNendo, 0);
    EXPECT_EQ(running().MasterDB.get(), before);
    EXPECT_EQ(officeName(), "2024年の本社");
    EXPECT_EQ(menu.nendo->text(), "2024");
}

TEST_F(NendoTest, NoYearToChooseChangesNothing) {
    int opened = 0;
    // The function passed in takes the place of the opening step and counts its calls. A count of
    // 0 shows that pressing the button with an empty list ends before anything is opened.
    QPointer<Nendo_frm> f = new Nendo_frm({}, [&](Session &) { ++opened; return true; }, &session);
    f->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_EQ(test::control<QComboBox>(*f, "cbox")->count(), 0);
    QTest::mouseClick(test::control<QPushButton>(*f, "Command0"), Qt::LeftButton);
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_EQ(opened, 0);
}

TEST_F(NendoTest, ADamagedFileBeyondRepairKeepsTheCurrentYear) {
    test::damagePage(data.file("2022/MASTER.MDB"), 1);
    db::Database *before = running().MasterDB.get();
    switchTo(2022, false);
    // A damaged file is reported through the error box, while the missing file in the test above
    // came through an alert. In both cases the old connection must survive, so it may not be given
    // up before the new year is open.
    EXPECT_EQ(dialogs.errors.size(), 1) << "the open procedure's error box";
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_EQ(running().MasterDB.get(), before);
    EXPECT_EQ(officeName(), "2024年の本社");
}

TEST_F(NendoTest, OpenWorkFormsAreAskedFirstAndARefusalKeepsTheYear) {
    test::ScopedScreen slipScreen("Slip_frm", [] { return new test::StandInForm("Slip_frm"); });
    session.dispatcher().DispatchMenu("売上伝票処理");
    QPointer<test::StandInForm> slip = dynamic_cast<test::StandInForm *>(session.workForms().find("Slip_frm", "Dur"));
    ASSERT_TRUE(slip);
    slip->unsaved = true;

    dialogs.choices = {false};  // the ledger offer
    session.dispatcher().DispatchMenu("対象年度変更");
    auto *nendo = dynamic_cast<Nendo_frm *>(session.workForms().find("Nendo_frm", ""));
    ASSERT_TRUE(nendo);
    EXPECT_EQ(dialogs.questions, QStringList{"「対象年度変更」を開く前に、台帳処理（伝票の台帳への転記）を実行しますか?"});
    auto *years = test::control<QComboBox>(*nendo, "cbox");
    years->setCurrentIndex(years->findText("2023"));
    // The refused window is watched through a QPointer and posted deletions are carried out before
    // the checks, so a window that had wrongly closed would be seen as gone instead of being
    // touched through a stale pointer.
    QPointer<Nendo_frm> refused = nendo;
    QTest::mouseClick(test::control<QPushButton>(*nendo, "Command0"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(running().gNendo, 2024);
    EXPECT_TRUE(slip) << "still open with its entries";
    ASSERT_TRUE(refused) << "the year window stays for another choice";
    EXPECT_TRUE(refused->isVisible());

    slip->unsaved = false;
    session.dispatcher().DispatchMenu("対象年度変更");
    // The window is looked up again after the second menu command, so the test holds whether the
    // menu brings back the open window or makes a new one.
    nendo = dynamic_cast<Nendo_frm *>(session.workForms().find("Nendo_frm", ""));
    ASSERT_TRUE(nendo);
    years = test::control<QComboBox>(*nendo, "cbox");
    years->setCurrentIndex(years->findText("2023"));
    QTest::mouseClick(test::control<QPushButton>(*nendo, "Command0"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(running().gNendo, 2023);
    EXPECT_TRUE(slip.isNull()) << "closed before its databases went";
}

namespace {

// A shop's years 2026 and 2027 (April to March, closing day 20) with a
// customer and a pen; the program started in 2027 as start-up opens a
// year, its company values read from that year.
class NendoPostingTest : public ::testing::Test, protected test::KeyTyping {
protected:
    void SetUp() override {
        for (int year : {2026, 2027}) {
            data.makeYear(year, year == 2027);  // the path files name 2027
            auto db = data.openYear(year);
            // The period is stored as eight digits and runs into the next calendar year: 2026 gets
            // 20260401 to 20270331. The test later expects these dates in the session, written
            // with slashes.
            db->execute("UPDATE Com SET SKai = ?, EKai = ?, Sime = 20",
                        {QString::number(year) + "0401", QString::number(year + 1) + "0331"});
            db->execute("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', 1)");
            db->execute("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
            db->execute("INSERT INTO Tan (Code, Namae) VALUES (4, '佐藤')");
            db->execute("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
            db->execute("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Sime, TanCode, Zeituuchi) "
                        "VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', 20, 4, 1)");
            db->execute("INSERT INTO Hin (Code, Namae, TniCode, ZeiFlag) VALUES ('0000000001001', 'ボールペン', 1, 1)");
            db->execute("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) "
                        "VALUES ('0000000001001', '0000000000001', '黒', 150, 120)");
        }
        // The year is not set by hand here, unlike in the fixture above; the test's first
        // assertion checks that the opening steps arrive at 2027. The company values can be read
        // once the master database is open.
        Session opened;
        dbAccess::OpenMasterDB(opened);
        StartUpSettings::ReadCompany(opened);
        dbAccess::OpenSlipDB(opened);
        slipAtatch::AttachSlipTables(opened);
        opened.SlipDB.reset();
        StartUpSettings::ReadTaxRateRows(opened);
        opened.gEigCode = 1;
        opened.gEigName = QStringLiteral("本店");
        running() = opened;
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        running() = Session{};
    }
    Session &running() const { return session.session(); }

    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session program;
    main_menu menu{program};
    MenuSession &session = menu.Session();
    int ended = 0;
    // The end of the program is replaced by a counter, so the daily closing can run to its end and
    // the test can still read what it wrote.
    const test::TestServices ending{{.programEnd = [this] { ++ended; }}};
};

}  // namespace

// Switched from the menu to the year before, the program works with that
// year's fiscal period: a sales slip typed in there reaches the product
// ledger of its month at the daily closing, as after a start in that year.
TEST_F(NendoPostingTest, ASlipOfTheYearSwitchedToReachesItsProductLedger) {
    ASSERT_EQ(running().gNendo, 2027);
    dialogs.choices = {false};  // the ledger run offered first
    session.dispatcher().DispatchMenu("対象年度変更");
    auto *nendo = dynamic_cast<Nendo_frm *>(session.workForms().find("Nendo_frm", ""));
    ASSERT_TRUE(nendo);
    auto *years = test::control<QComboBox>(*nendo, "cbox");
    years->setCurrentIndex(years->findText("2026"));
    QTest::mouseClick(test::control<QPushButton>(*nendo, "Command0"), Qt::LeftButton);
    // The switch is complete when the click returns, so the session can be read at once; just the
    // deletion of the window is still pending.
    ASSERT_EQ(running().gNendo, 2026);
    // These dates must come from the chosen year. With the period of 2027, from 2027/04/01 to
    // 2028/03/31, the slip of June 2026 typed below would lie outside the fiscal year.
    EXPECT_EQ(running().gFiscalStartDate, "2026/04/01");
    EXPECT_EQ(running().gFiscalEndDate, "2027/03/31");

    // 10 June is before the closing day 20, so the slip belongs to month 6, the Getudo value asked
    // for at the end.
    running().gSlipDate = QDateTime(QDate(2026, 6, 10), QTime());
    session.dispatcher().DispatchMenu("売上伝票処理");
    auto *slip = dynamic_cast<slips::Slip_frm *>(session.workForms().find("Slip_frm", "Dur"));
    ASSERT_TRUE(slip);
    // The entry below follows the focus from box to box, so the slip has to be the active window.
    // The assertions on the focus stop the test where the path differs, before later keys land in
    // the wrong box.
    QApplication::setActiveWindow(slip);
    settle();
    ASSERT_EQ(focus(), zv::test::control<TextBox>(*slip, QStringLiteral("ebox0")));
    enter();                    // the proposed number
    enter(), enter(), enter();  // the proposed date
    choose(1);                  // class
    choose(100);                // customer
    while (focus() != zv::test::control<TextBox>(*slip, QStringLiteral("ebox4"))) enter();  // the header's proposals
    enter();                                   // no remark: the first line
    ASSERT_EQ(focus(), slip->grid().row(0).fKubun);
    enter();                        // 売上
    enter(QStringLiteral("1001"));  // its one size follows
    enter(), enter();               // name, size name
    ASSERT_EQ(focus(), slip->grid().row(0).fSuu);
    // Ten pieces at a typed price of 100, not the 120 stored with the size, make the 1000 expected
    // at the end; the stored price would give 1200.
    enter(QStringLiteral("10"));
    enter();  // unit
    enter(QStringLiteral("100"));
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts, QStringList{});
    // The slip is deleted outright, so no open form is left to be asked when the closing starts.
    delete slip;

    dialogs.choices = {true};  // "台帳処理を行い、Zorvekを終了しますか？"
    session.dispatcher().DispatchMenu("日次確定");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    // The year is opened anew from its folder, so the checks read what reached the 2026 files and
    // not what the session believes.
    auto year = data.openYear(2026);
    // This count would also be 0 if no slip had been saved, so it proves little alone. The two
    // reads below show that the line arrived: a missing row would give 0 in place of 10 and 1000.
    EXPECT_EQ(year->scalar("SELECT COUNT(*) FROM Dud WHERE ThiFlag <> 0").toInt(), 0);
    EXPECT_EQ(year->scalar("SELECT USuu FROM ThiD WHERE HinCode = '0000000001001' AND SizCode = '0000000000001' "
                           "AND EigCode = 1 AND Getudo = 6")
                  .toInt(),
              10);
    EXPECT_EQ(year->scalar("SELECT Gaku FROM TtoD WHERE TorCode = 100 AND NouCode = 0 AND Getudo = 6").toInt(), 1000);
}
