// Leaving the program from the menu, and the ledger-run offer.
#include "menu_script.h"
#include "support/FakeDialogs.h"
#include "shell/DispatchRegistry.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zv;
using test::StandInForm;

namespace {

// Fixture that builds a 2026 data folder and a menu whose only entry is 日次確定, then swaps in
// recording handlers for the program end and the ledger run. The tests send keys or close windows,
// script the answers through dialogs.choices, and read back the counters and database flags.
class ExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        running() = Session{};
        savedFolder = QDir::currentPath();
        // Relative names, such as the "leader" entry the first test creates, resolve inside the
        // test data folder from here on; TearDown puts the old folder back.
        QDir::setCurrent(data.root());
        data.makeYear(2026);
        running().MasterDB = data.openYear(2026);
        menu.Table().AddMenuTitle(0, "日次確定");
        screen.start();
    }
    void TearDown() override {
        // Forms a test left open are deleted first, so they are gone before the database handle is
        // reset.
        for (QWidget *w : session.workForms().openForms()) delete w;
        running().MasterDB.reset();
        QDir::setCurrent(savedFolder);
    }
    // A slip screen opened from the menu.
    QPointer<StandInForm> openSlip(bool unsaved) {
        // Held in a member, not a local, so the registration outlives this call. It must exist
        // before the dispatch below, which opens the form by that name.
        slipScreen = std::make_unique<test::ScopedScreen>("Slip_frm", [] { return new StandInForm("Slip_frm"); });
        session.dispatcher().DispatchMenu("売上伝票処理");
        // Gives null when no such form is open or it has another type; the caller then gets a null
        // QPointer, which its ASSERT catches.
        auto *form = dynamic_cast<StandInForm *>(session.workForms().find("Slip_frm", "Dur"));
        if (form) form->unsaved = unsaved;
        return form;
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    // Declared before menu because menu is constructed from it; screen and session below are
    // references obtained from menu, so this order matters.
    Session program;  // the session start-up made
    main_menu menu{program};
    MenuScreen &screen = menu.Screen();
    MenuSession &session = menu.Session();
    // The menu's session: the year and office the screens open with.
    Session &running() const { return session.session(); }
    QString savedFolder;
    std::unique_ptr<test::ScopedScreen> slipScreen;
    // One entry per ledger run, holding the flag passed in, so the size is also the run count.
    QList<int> ledgerRuns;
    int ended = 0;
    // Counts the end instead of leaving the process, and notes whether the database was still open
    // at that moment.
    const test::TestServices ending{{.programEnd = [this] {
        ++ended;
        databaseOpenAtEnd = bool(running().MasterDB);
    }}};
    // Starts true, and databaseOpenInRun starts false, so each expected value can only come from a
    // handler that really ran.
    bool databaseOpenAtEnd = true;
    bool databaseOpenInRun = false;
    const test::TestServices ledger{{.ledgerRun = [this](const Session &, int thiFlag) {
        ledgerRuns << thiFlag;
        databaseOpenInRun = bool(running().MasterDB);
    }}};
};

}  // namespace

TEST_F(ExitTest, LeaderFileDecidesWhereTheLedgerRuns) {
    EXPECT_TRUE(session.exits().IsLedgerPC()) << "LeaderOnlyLedger off: every workstation";
    // -1 turns the setting on; from here the answer depends on the leader file.
    running().gLeaderOnlyLedger = -1;
    EXPECT_FALSE(session.exits().IsLedgerPC());
    QDir().mkdir("leader");
    EXPECT_FALSE(session.exits().IsLedgerPC()) << "a folder does not count";
    data.writeFile("LeAdEr", "");
    EXPECT_TRUE(session.exits().IsLedgerPC()) << "the letter case does not matter";
}

// One scripted yes covers the whole exit: the exact match on questions shows that Esc does not ask
// about the ledger separately.
TEST_F(ExitTest, EscYesRunsTheLedgerThenClosesAndEnds) {
    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions, QStringList{"終了しますか？"});
    EXPECT_EQ(ledgerRuns, QList<int>{-1});
    // Together with databaseOpenAtEnd this pins the order: ledger run with the database open, then
    // database closed, then program end.
    EXPECT_TRUE(databaseOpenInRun);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(databaseOpenAtEnd);
}

TEST_F(ExitTest, EscOnAWorkstationThatIsNotTheLeaderEndsWithoutTheLedger) {
    running().gLeaderOnlyLedger = -1;
    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(ledgerRuns.isEmpty());
    EXPECT_EQ(ended, 1);
}

TEST_F(ExitTest, ClosingTheMenuWindowOffersTheLedgerAndEndsWhateverTheAnswer) {
    for (bool yes : {false, true}) {
        dialogs.choices = {yes};
        // Both records are cleared so each pass counts from zero: "no" gives 0 runs and 1 end,
        // "yes" gives 1 run and 1 end.
        ended = 0;
        ledgerRuns.clear();
        main_menu other{program};
        other.show();
        EXPECT_TRUE(other.close());
        EXPECT_EQ(dialogs.questions.last(), "台帳処理を実行しますか?");
        EXPECT_EQ(ledgerRuns.size(), yes ? 1 : 0);
        EXPECT_EQ(ended, 1);
    }
    running().gLeaderOnlyLedger = -1;
    dialogs.questions.clear();
    main_menu last{program};
    // Calls the closing check directly, without a window; true means the menu may close.
    EXPECT_TRUE(last.Session().exits().menuClosing());
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "not the leader: nothing asked";
}

TEST_F(ExitTest, DailyCloseRunsTheLedgerOnAnyWorkstation) {
    // With this setting Esc would skip the ledger, yet the daily close must still run it.
    running().gLeaderOnlyLedger = -1;  // and no leader file
    dialogs.choices = {false};
    QTest::keyClick(&screen, Qt::Key_Return);
    EXPECT_EQ(dialogs.questions, QStringList{"台帳処理を行い、Zorvekを終了しますか？"});
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(running().MasterDB);

    // The refused attempt left the session usable, so the same key now goes through: one run in
    // total, then the end.
    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Return);
    EXPECT_EQ(ledgerRuns, QList<int>{-1});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(running().MasterDB);
}

TEST_F(ExitTest, AWorkFormWithUnsavedEntriesKeepsTheProgramRunning) {
    // QPointer turns null when the form is destroyed, which is how the last step sees that it was
    // closed.
    QPointer<StandInForm> slip = openSlip(true);
    ASSERT_TRUE(slip);

    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Escape);
    // The form was asked once and refused, and that refusal comes before any ledger run, database
    // close or program end.
    EXPECT_EQ(slip->closeQuestions, 1);
    EXPECT_TRUE(slip->isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(ledgerRuns.isEmpty());
    EXPECT_TRUE(running().MasterDB);

    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Return);  // 日次確定
    EXPECT_EQ(ended, 0);
    // Shown first, so that isVisible afterwards tells whether the close was refused.
    menu.show();
    EXPECT_FALSE(menu.close()) << "the menu window stays";
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(ended, 0);

    slip->unsaved = false;  // saved meanwhile
    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(slip.isNull()) << "closed before the program ends";
    EXPECT_EQ(ended, 1);
}

TEST_F(ExitTest, AFailingLedgerRunIsReportedAndTheProgramStillCloses) {
    // Replaces the recording ledger handler for this test, while the fixture's programEnd handler
    // goes on counting.
    const test::TestServices failing({.ledgerRun = [](const Session &, int) { throw db::DbError(3260, "ロックされています。"); }});
    dialogs.choices = {true};
    QTest::keyClick(&screen, Qt::Key_Escape);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // The alert opens with the number carried by the exception; the exit then continues, closing
    // the database before the end.
    EXPECT_TRUE(dialogs.alerts[0].startsWith("エラー：3260")) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(databaseOpenAtEnd);
}

