// "年次更新" as the operator meets it: from the menu to the next start.
#include "closing_year.h"
#include "foundation/PathFiles.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "shell/DispatchRegistry.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuSession.h"
#include "shell/NenjiKosin_frm.h"
#include "shell/StartUpSettings.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/DamagedFile.h"
#include "support/FakeDialogs.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class AnnualUpdateScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::makeClosingYear(data);
        Session closing = test::closingYearSession();
        dbAccess::OpenMasterDB(closing);
        dbAccess::OpenSlipDB(closing);
        slipAtatch::AttachSlipTables(closing);
        closing.SlipDB.reset();
        running() = closing;
    }
    void TearDown() override {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &menu) windows << w;
        for (const QPointer<QWidget> &w : windows) delete w.data();
        running() = Session{};
    }
    // The menu's session: the year the screens open for.
    Session &running() const { return session.session(); }
    NenjiKosin_frm *openedScreen() const {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<NenjiKosin_frm *>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    bool newYearMade() const { return QFileInfo::exists(data.file("2009/SLIP.MDB")); }

    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session program;  // the session start-up made
    main_menu menu{program};
    MenuSession &session = menu.Session();
    bool ended = false;
    const test::TestServices ending{{.programEnd = [this] { ended = true; }}};
};

TEST_F(AnnualUpdateScreenTest, FromTheMenuTheRunEndsTheProgramAndTheNextStartOpensTheNewYear) {
    session.dispatcher().DispatchMenu("年次更新");
    NenjiKosin_frm *f = openedScreen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().trimmed(), "年次更新");
    EXPECT_EQ(f->Title->text(), "2008年度より 2009年度への、年次更新を行います");
    EXPECT_EQ(f->sServer->text(), "ファイル モード");
    EXPECT_TRUE(f->Caution->text().startsWith("年次更新での注意！！\n\n会計年度の終了後に"));
    EXPECT_EQ(f->Command[0]->text(), "実行する");
    EXPECT_EQ(f->Command[1]->text(), "中止する");

    QTest::mouseClick(f->Command[0], Qt::LeftButton);
    EXPECT_EQ(dialogs.alerts.last(), "年次更新は無事に終了しました。\n一旦Zorvekを終了します。");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(newYearMade());

    running().MasterDB.reset();
    dbAccess::OpenMasterDB(running());
    EXPECT_EQ(running().gNendo, 2009) << "the next start works in the new year";
    EXPECT_EQ(running().MasterDB->scalar("SELECT SKai FROM Com").toString(), "20090401");
}

// The running interim invoice period (month code 101) of a customer and
// of a supplier opens the new year with the closing balance of its first
// month as the update's rebuild of that month leaves it, on the first run
// and on a run again.
TEST_F(AnnualUpdateScreenTest, TheRunningInterimRowsOpenWithTheFirstMonthAsRebuilt) {
    running().db().execute("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, NTotal) "
                           "VALUES (10, 0, 1, 101, 800, 40, 40, 2, 30)");
    running().db().execute("INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, NTotal) "
                           "VALUES (30, 1, 101, 800, 40, 40, 2, 30)");
    for (const char *run : {"first run", "run again"}) {
        SCOPED_TRACE(run);
        session.dispatcher().DispatchMenu("年次更新");
        NenjiKosin_frm *f = openedScreen();
        ASSERT_TRUE(f);
        QTest::mouseClick(f->Command[0], Qt::LeftButton);
        ASSERT_EQ(dialogs.alerts.last(), "年次更新は無事に終了しました。\n一旦Zorvekを終了します。");
        delete f;
        auto next = data.openYear(2009);
        for (const char *table : {"TtoD", "TsiD"}) {
            SCOPED_TRACE(table);
            const QString key = QString::fromLatin1(table) == "TtoD" ? "TorCode = 10" : "SirCode = 30";
            const auto figure = [&](const char *what, int month) {
                return next->scalar(QString("SELECT %1 FROM %2 WHERE %3 AND Getudo = %4")
                                        .arg(QLatin1String(what), QLatin1String(table), key).arg(month))
                    .toInt();
            };
            const int firstMonthClosing = figure("Zenkaigaku + KTotal + Zeigaku - NTotal", 4);
            EXPECT_EQ(firstMonthClosing, 1225) << "the rebuilt first month holds none of the closing year's movements";
            EXPECT_EQ(figure("Zenkaigaku", 101), firstMonthClosing);
            EXPECT_EQ(figure("Gaku + KTotal + Zeigaku + NTotal", 101), 0);
        }
    }
}

// In server mode the menu says first that the update does not run here
// and how a server's new year is made: no ledger run is offered, no
// window with the caution of a year of files opens, nothing changes.
TEST_F(AnnualUpdateScreenTest, InServerModeTheMenuSaysFirstHowTheServersNewYearIsMadeAndChangesNothing) {
    running().gSqlServerMode = -1;
    dialogs.choices = {true, true};
    session.dispatcher().DispatchMenu("年次更新");
    EXPECT_EQ(dialogs.questions, QStringList{});
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("サーバー モードでは、ここで年次更新はできません。\n"))
        << dialogs.alerts[0].toStdString();
    EXPECT_TRUE(dialogs.alerts[0].contains("zorvek-makedb --copy")) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(openedScreen(), nullptr);
    EXPECT_FALSE(newYearMade());
    EXPECT_FALSE(ended);
}

// NENDO a link to a file elsewhere: the run says so before it changes
// anything, and the link and the file it points at stay as they were.
TEST_F(AnnualUpdateScreenTest, ALinkNamedNendoStopsTheRunWithAWordBeforeAnythingChanges) {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("kept.txt");
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("2008\r\n");
    kept.close();
    ASSERT_TRUE(QFile::remove(data.file("NENDO")));
    ASSERT_TRUE(QFile::link(outside, data.file("NENDO")));
    const QByteArray closingYear = test::fileBytes(data.file("2008/SLIP.MDB"));

    session.dispatcher().DispatchMenu("年次更新");
    NenjiKosin_frm *f = openedScreen();
    ASSERT_TRUE(f);
    QTest::mouseClick(f->Command[0], Qt::LeftButton);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("年次更新を中止しました。\n")) << dialogs.alerts[0].toStdString();
    EXPECT_TRUE(dialogs.alerts[0].contains(
        QStringLiteral("'%1' はリンクのため、書き込みません。\nリンクを取り除いてから、もう一度実行してください。")
            .arg(QDir::toNativeSeparators(data.file("NENDO")))))
        << dialogs.alerts[0].toStdString();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(newYearMade());
    EXPECT_EQ(test::fileBytes(data.file("2008/SLIP.MDB")), closingYear);
    EXPECT_EQ(test::fileBytes(outside), QByteArray("2008\r\n"));
    EXPECT_EQ(QFileInfo(data.file("NENDO")).symLinkTarget(), outside);
}

TEST_F(AnnualUpdateScreenTest, ARunThatCannotFinishSaysWhyAndTheWindowStaysReady) {
    data.writeFile("2009", "a file where the year folder belongs");
    auto *f = new NenjiKosin_frm(ScreenOpening{running(), {}, {}, &session});
    f->show();
    QTest::mouseClick(f->Command[0], Qt::LeftButton);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("年次更新を中止しました。\n")) << dialogs.alerts[0].toStdString();
    EXPECT_TRUE(f->Caution->text().startsWith("年次更新での注意！！"));
    EXPECT_TRUE(f->Command[0]->isEnabled());
    EXPECT_FALSE(ended);
    EXPECT_EQ(running().gNendo, 2008);
}

// The window opens on "中止する", so Return there leaves; Esc leaves as well.
TEST_F(AnnualUpdateScreenTest, TheWindowOpensOnStopAndReturnOrEscLeavesWithoutARun) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QPointer<NenjiKosin_frm> f = new NenjiKosin_frm(ScreenOpening{running(), {}, {}, &session});
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        ASSERT_EQ(QApplication::focusWidget(), f->Command[1]);
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
        EXPECT_FALSE(newYearMade());
    }
}

TEST_F(AnnualUpdateScreenTest, StopLeavesWithoutARun) {
    QPointer<NenjiKosin_frm> f = new NenjiKosin_frm(ScreenOpening{running(), {}, {}, &session});
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QTest::mouseClick(f->Command[1], Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(newYearMade());
}

// A year closed through the menu for fiscal years starting in January,
// April and October: the slip after the last closing day opens the new
// year's first month, the customer's first month is rebuilt with its sale,
// and every later month of the new year, the carry-over month included,
// opens with the first month's closing stock and balance.
TEST(AnnualUpdateEveryStartTest, TheNewYearsFirstMonthHoldsTheCarriedSlipAndEveryLaterMonthOpensFromIt) {
    for (const int first : {1, 4, 10}) {
        SCOPED_TRACE(first);
        const QDate start(2008, first, 1);
        test::TestData data;
        test::makeYearStarting(data, start);
        test::CurrentFolder here{data.root()};
        test::FakeDialogs dialogs;
        Session program;
        main_menu menu{program};
        MenuSession &session = menu.Session();
        bool ended = false;
        const test::TestServices ending{{.programEnd = [&ended] { ended = true; }}};
        {
            Session closing;
            dbAccess::OpenMasterDB(closing);
            dbAccess::OpenSlipDB(closing);
            slipAtatch::AttachSlipTables(closing);
            closing.SlipDB.reset();
            StartUpSettings::ReadCompany(closing);
            closing.gEigCode = 1;
            session.session() = closing;
        }
        ASSERT_EQ(session.session().gFiscalStartMonth, first);

        session.dispatcher().DispatchMenu("年次更新");
        NenjiKosin_frm *f = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *n = qobject_cast<NenjiKosin_frm *>(w); n && n->isVisible()) f = n;
        ASSERT_TRUE(f);
        QTest::mouseClick(f->Command[0], Qt::LeftButton);
        ASSERT_EQ(dialogs.alerts.value(0), "年次更新は無事に終了しました。\n一旦Zorvekを終了します。");
        EXPECT_TRUE(ended);
        session.session() = Session{};
        {
            auto next = data.openYear(2009);
            EXPECT_EQ(next->scalar("SELECT SKai || '-' || EKai FROM Com").toString(),
                      start.addYears(1).toString("yyyyMMdd") + '-' + start.addYears(2).addDays(-1).toString("yyyyMMdd"));
            EXPECT_EQ(next->scalar("SELECT group_concat(Dno || ':' || Getudo) FROM Dud").toString(), QString("1:%1").arg(first));

            const auto stock = [&](int month) {
                return next->scalar("SELECT ZSuu || '/' || USuu || '/' || TSuu || '/' || KSuu FROM ThiD "
                                    "WHERE HinCode = 'B' AND Getudo = ?",
                                    {month})
                    .toString();
            };
            const auto account = [&](int month) {
                return next->scalar("SELECT Zenkaigaku || '/' || KTotal || '/' || NTotal FROM TtoD "
                                    "WHERE TorCode = 10 AND NouCode = 0 AND Getudo = ?",
                                    {month})
                    .toString();
            };
            // The product ledger keeps calendar months: the sale after the
            // last closing day lies in the closing year's last month, whose
            // book stock of 40 holds it already.
            EXPECT_EQ(stock(first), "40/0/40/0") << "the closing stock, the sale not counted twice";
            EXPECT_EQ(account(first), "1225/300/0") << "the closing balance 1,225 and the sale of 300";
            const int opening = next->scalar("SELECT Zenkaigaku + KTotal + Zeigaku - NTotal FROM TtoD "
                                             "WHERE TorCode = 10 AND NouCode = 0 AND Getudo = ?",
                                             {first})
                                    .toInt();
            EXPECT_GE(opening, 1525);
            for (int month = 1; month <= 13; ++month) {
                if (month == first) continue;
                SCOPED_TRACE(month);
                EXPECT_EQ(stock(month), "40/0/40/0");
                EXPECT_EQ(account(month), QString("%1/0/0").arg(opening));
            }
            EXPECT_EQ(next->scalar("SELECT Zan FROM Tto WHERE TorCode = 10 AND NouCode = 0").toInt(), opening);
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &menu) w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
