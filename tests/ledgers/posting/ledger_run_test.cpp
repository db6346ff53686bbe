#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "ledgers/screens/AfterWork_frm.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/LedgerRun.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/FakeDialogs.h"
#include "support/ScreenTexts.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QWindow>
#include <functional>

namespace zv::test {
namespace {

class LedgerRunBase : public LedgerFixture {
protected:
    // A posted year, then new, corrected and deleted slips of both sides
    // waiting for the next run: every step of the run has work to do.
    void waitingChanges() {
        addSlip({.dno = 1}, {{.suu = 2, .price = 100, .tax = 20, .zeiFlag = 1}, {.hin = "S", .suu = 1, .amount = Currency(700)}});
        addSlip({.sales = false, .dno = 1}, {{.suu = 5, .price = 60}});
        addSlip({.dno = 2, .partner = 12, .nou = 1}, {{.suu = 1, .price = 90}});
        run();
        // Slip 1 corrected: its negated copy and its new version.
        exec("UPDATE Dud SET Dno = -1, Suu = -Suu, UTanka = -UTanka, UGaku = -UGaku, ZeiGaku = -ZeiGaku, ThiFlag = -1 "
             "WHERE Dno = 1");
        exec("UPDATE Dur SET Dno = -1 WHERE Dno = 1");
        addSlip({.dno = 1}, {{.suu = 3, .price = 110, .tax = 33, .zeiFlag = 1}});
        addSlip({.dno = 3, .partner = 11, .settle = 1}, {{.hin = "B", .suu = 1, .price = 50, .zeiFlag = 1}});
        addSlip({.sales = false, .dno = 2, .partner = 21}, {{.hin = "C", .suu = 4, .price = 40, .zeiFlag = 1}});
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka, IFlag, ICnt) VALUES (20, 'A', '1', 70, 0, 1)");
        addSlip({.sales = false, .dno = 3}, {{.suu = 1, .price = 55}});
    }
    QMap<QString, QStringList> everything() { return dump(session.db(), LedgerTables + SlipAndPriceTables); }
};

// The window system puts the ledger run's window on screen only a while
// after it is shown, as a busy display does: until then nothing painted
// into it reaches the screen.
class LateScreen : public QObject {
public:
    explicit LateScreen(int lateMs) : lateMs_(lateMs) { qApp->installEventFilter(this); }
    ~LateScreen() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() != QEvent::Expose) return false;
        auto *window = qobject_cast<QWindow *>(object);
        if (!window || !isRunWindow(window)) return false;
        if (!clock_.isValid()) clock_.start();
        if (clock_.elapsed() >= lateMs_) return false;
        QCoreApplication::postEvent(window, new QExposeEvent(QRegion(QRect(QPoint(), window->size()))));
        return true;
    }

private:
    static bool isRunWindow(const QWindow *window) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) return qobject_cast<AfterWork_frm *>(w);
        return false;
    }
    const int lateMs_;
    QElapsedTimer clock_;
};

// Run on both engines.
class LedgerRunTest : public OnBothEngines<LedgerRunBase> {};
ZV_ON_BOTH_ENGINES(LedgerRunTest);

TEST_P(LedgerRunTest, AFailingWriteInAnyStepLeavesEveryTableAsItWas) {
    waitingChanges();
    const auto before = everything();
    auto oracleDb = copyYear("oracle");
    ledgers::RunLedger(ledgers::PostingContext::of(sessionOn(oracleDb), {}), -1, true);
    const auto oracle = dump(*oracleDb, LedgerTables + SlipAndPriceTables);
    ASSERT_NE(oracle, before);

    const char *const failingWrites[][2] = {
        {"INSERT", "slip.Thi"},         // products
        {"INSERT", "slip.Tto"},         // customers
        {"UPDATE", "slip.TsiD"},        // suppliers
        {"INSERT", "slip.PriceLearnQueue"},  // learning
        {"UPDATE OF ThiFlag", "slip.Dsd"},  // marks
        {"DELETE", "slip.Dur"},         // negated slips
    };
    for (const auto &[event, table] : failingWrites) {
        SCOPED_TRACE(table);
        failWrites(event, table);
        EXPECT_THROW(run(), db::DbError);
        stopFailing();
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(count("Dud", "ThiFlag=-2") + count("Dsd", "ThiFlag=-2"), 0);
    }
    run();
    EXPECT_EQ(everything(), oracle);
}

// The masters learn after the postings are stored (the two files commit
// apart): prices that cannot be written wait for the next run.
TEST_P(LedgerRunTest, PricesThatCannotBeLearnedKeepThePostingsAndAreLearnedByTheNextRun) {
    waitingChanges();
    auto oracleDb = copyYear("oracle");
    ledgers::RunLedger(ledgers::PostingContext::of(sessionOn(oracleDb), {}), -1, true);
    const auto oracle = dump(*oracleDb, LedgerTables + SlipAndPriceTables);
    const QStringList prices{"Tka", "Ska"};
    const auto pricesBefore = dump(session.db(), prices);
    ASSERT_NE(dump(*oracleDb, prices), pricesBefore);

    failWrites("INSERT", "main.Tka");
    run();
    stopFailing();
    EXPECT_EQ(dump(session.db(), prices), pricesBefore);
    EXPECT_EQ(dump(session.db(), LedgerTables), dump(*oracleDb, LedgerTables));
    EXPECT_EQ(dump(session.db(), {"Dud", "Dsd"}), dump(*oracleDb, {"Dud", "Dsd"}));
    run();
    EXPECT_EQ(everything(), oracle);
}

TEST_P(LedgerRunTest, ARunWithNothingMarkedChangesNothing) {
    waitingChanges();
    run();
    const auto posted = everything();
    run();
    EXPECT_EQ(everything(), posted);
}

// A run reads its lines, and the months it taxes per invoice, one way when
// they are a few of the stored lines and another when they are all of
// them: a few slips posted onto a posted year leave the ledgers one run of
// every slip leaves.
TEST_P(LedgerRunTest, AFewSlipsRunOnAPostedYearLeaveWhatOneRunOfEverySlipLeaves) {
    session.gTaxRateBefore = Currency(5);
    struct Case {
        const char *name;
        std::function<void()> change;  // what waits for the second run
    };
    const Case cases[] = {
        {"new slips", [&] {
             addSlip({.dno = 40, .partner = 11}, {{.suu = 1, .price = 13, .zeiFlag = 1}, {.hin = "B", .suu = 2, .price = 7, .zeiFlag = 1}});
             addSlip({.dno = 41, .partner = 10, .date = "2024-10-02", .getudo = 10}, {{.suu = 3, .price = 21, .tax = 6, .zeiFlag = 1}});
         }},
        {"a posted slip deleted", [&] {
             exec("UPDATE Dud SET Dno = -Dno, Suu = -Suu, UTanka = -UTanka, UGaku = -UGaku, ZeiGaku = -ZeiGaku, "
                  "ThiFlag = -1 WHERE Dno = 3");
             exec("UPDATE Dur SET Dno = -Dno WHERE Dno = 3");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"ThiD", "Thi", "TtoD", "Tto", "Dud", "Dur"}) exec(QStringLiteral("DELETE FROM ") + table);
        // Thirty slips of a customer taxed per invoice and of another, over
        // two months on either side of the tax change day, some paid in cash.
        for (int dno = 1; dno <= 30; ++dno) {
            const bool june = dno % 2 == 1;
            addSlip({.dno = dno, .partner = dno % 4 == 0 ? 10 : 11, .settle = dno % 7 == 0 ? 1 : 0,
                     .date = june ? "2024-06-10" : "2024-10-01", .getudo = june ? 6 : 10},
                    {{.hin = dno % 3 == 0 ? "B" : "A", .suu = dno % 5 + 1, .price = 11 + dno, .tax = 3, .zeiFlag = 1}});
        }
        run();
        c.change();
        run();
        const auto twoRuns = ledgersWithFigures(session.db());
        // The same final slips, every one waiting for a single run; a line
        // without a month code stays behind, so this run is not one of
        // every stored line and takes its invoice tax from the stored lines.
        for (const char *table : {"ThiD", "Thi", "TtoD", "Tto"}) exec(QStringLiteral("DELETE FROM ") + table);
        exec("UPDATE Dud SET ThiFlag = -1");
        addSlip({.dno = 99, .partner = 11, .getudo = QVariant()}, {{.suu = 1, .price = 5, .zeiFlag = 1}});
        run();
        EXPECT_EQ(twoRuns, ledgersWithFigures(session.db()));
        EXPECT_NE(ttoD(11, 0, 1, 6, "Zeigaku"), Currency(0));
    }
}

TEST_P(LedgerRunTest, LinesWithoutAMonthCodeArePostedNowhereKeepTheirMarkAndAreNamed) {
    addSlip({.dno = 7, .getudo = QVariant()}, {{.suu = 1}});
    addSlip({.sales = false, .dno = 8, .office = 2, .getudo = 14}, {{.suu = 1}});
    addSlip({.dno = -9, .getudo = 0}, {{.suu = -1}});
    addSlip({.dno = 10}, {{.suu = 2}});
    const auto outcome = run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(200));
    EXPECT_EQ(thiD("A", "1", 1, 6, "USuu"), Currency(2));
    EXPECT_EQ(count("TsiD"), 0);
    EXPECT_EQ(value("SELECT ICnt FROM Tka", {}), Currency(1));
    EXPECT_EQ(count("Dud", "ThiFlag=-1"), 2);
    EXPECT_EQ(count("Dsd", "ThiFlag=-1"), 1);
    EXPECT_EQ(count("Dur", "Dno=-9"), 1);
    ASSERT_EQ(outcome.heldBack.size(), 3);
    const QString told = ledgers::HeldBackMessage(outcome.heldBack);
    for (const char *slip : {"売上伝票 No.-9（営業所 1）", "売上伝票 No.7（営業所 1）", "仕入伝票 No.8（営業所 2）"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(slip))) << qPrintable(told);
}

TEST_P(LedgerRunTest, ARunWaitsForAnotherWorkstationAndThenPostsNothing) {
    addSlip({}, {{.suu = 1}});
    auto other = connectAgain();
    other->begin();
    other->execute("UPDATE Dud SET Kubun = Kubun");
    session.db().setBusyTimeout(50);
    try {
        run();
        ADD_FAILURE() << "the run did not wait for the lock";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::Locked);
        EXPECT_TRUE(e.description().contains("ほかの端末")) << qPrintable(e.description());
    }
    other->rollback();
    EXPECT_EQ(count("ThiD") + count("TtoD"), 0);
    EXPECT_EQ(count("Dud", "ThiFlag=-1"), 1);
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(100));
}

TEST_P(LedgerRunTest, WhileARunPostsOtherWorkstationsReadButWriteNoSlipLedgerOrPrice) {
    addSlip({}, {{.suu = 1}});
    auto other = connectAgain();
    other->setBusyTimeout(50);
    ledgers::InPostingTransaction(session.db(), [&] {
        exec("UPDATE Dud SET ThiFlag = 0");
        EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM Dud WHERE ThiFlag = -1").toInt(), 1);
        for (const char *table : {"Dur", "Dud", "Dsr", "Dsd", "ThiD", "TtoD", "TsiD", "Tka", "Ska"}) {
            SCOPED_TRACE(table);
            try {
                other->execute(QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table));
                ADD_FAILURE() << "another workstation wrote during the run";
            } catch (const db::DbError &e) {
                EXPECT_EQ(e.number(), db::err::Locked) << qPrintable(e.description());
            }
        }
    });
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM Dud WHERE ThiFlag = -1").toInt(), 0);
}

class LedgerRunOnServer : public LedgerRunBase {
protected:
    TestEngine engine() const override { return TestEngine::Server; }
};

// The run's statements may take longer than the statement time-out that
// takes a silent server for hung (here every write of the ledger rows
// takes half a second); outside the run the time-out holds.
TEST_F(LedgerRunOnServer, AStatementOutlastingTheStatementTimeOutDoesNotCutTheRun) {
    exec("CREATE FUNCTION slow_write() RETURNS trigger LANGUAGE plpgsql AS "
         "'BEGIN PERFORM pg_sleep(0.5); RETURN NULL; END'");
    exec("CREATE TRIGGER slow_ledger BEFORE INSERT OR UPDATE ON TtoD FOR EACH STATEMENT EXECUTE FUNCTION slow_write()");
    addSlip({.dno = 1}, {{.suu = 1}});
    session.db().setStatementTimeout(300);
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(100));
    EXPECT_EQ(session.db().statementTimeout(), 300);
    try {
        exec("UPDATE TtoD SET Gaku = Gaku");
        ADD_FAILURE() << "a write outside the run outlasted the time-out";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::ServerLost) << qPrintable(e.description());
    }
}

TEST_P(LedgerRunTest, TheProgramsLedgerRunShowsItsStepsAndNamesSlipsLeftUnposted) {
    FakeDialogs dialogs;
    addSlip({.dno = 1}, {{.suu = 1}});
    addSlip({.dno = 2, .getudo = QVariant()}, {{.suu = 1}});
    EXPECT_TRUE(LedgerRun::run(session));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(100));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains("売上伝票 No.2")) << qPrintable(dialogs.alerts[0]);

    // A failure is told with its number and text, and nothing is posted.
    failWrites("UPDATE", "slip.TtoD");
    addSlip({.dno = 3}, {{.suu = 1}});
    EXPECT_FALSE(LedgerRun::run(session));
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_TRUE(dialogs.alerts[1].startsWith("エラー：")) << qPrintable(dialogs.alerts[1]);
    EXPECT_TRUE(dialogs.alerts[1].contains("書き込みできません"));
    EXPECT_EQ(count("Dud", "Dno=3 AND ThiFlag=-1"), 1);
}

// A line dated outside the fiscal period reaches no month of the product
// ledger: the run posts it to its partner's ledger and names its slip.
TEST_P(LedgerRunTest, TheProgramsLedgerRunNamesSlipsDatedOutsideThePeriod) {
    FakeDialogs dialogs;
    addSlip({.dno = 1}, {{.suu = 1}});
    addSlip({.dno = 2, .date = "2025-06-10"}, {{.suu = 4}});
    addSlip({.sales = false, .dno = 3, .partner = 20, .date = "2024-03-25", .getudo = 4}, {{.suu = 2}});
    EXPECT_TRUE(LedgerRun::run(session));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    const QString told = dialogs.alerts[0];
    for (const char *part : {"2024/04/01", "2025/03/31", "商品台帳", "売上伝票 No.2（営業所 1）", "仕入伝票 No.3（営業所 1）"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << part << "\n" << qPrintable(told);
    EXPECT_FALSE(told.contains("No.1")) << qPrintable(told);
    EXPECT_EQ(thiD("A", "1", 1, 6, "USuu"), Currency(1));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(500));
    EXPECT_EQ(tsiD(20, 1, 4, "Gaku"), Currency(200));
    EXPECT_EQ(count("Dud", "ThiFlag <> 0") + count("Dsd", "ThiFlag <> 0"), 0);
}

TEST_P(LedgerRunTest, DailyClosingPostsAndEndsTheProgram) {
    FakeDialogs dialogs;
    dialogs.choices = {true};
    addSlip({.dno = 1}, {{.suu = 1}});
    addSlip({.sales = false, .dno = 1, .partner = 20}, {{.suu = 3}});
    WorkForms forms;
    QWidget menu;
    ExitActions exits(session, forms, &menu);
    int ended = 0;
    const TestServices ending({.programEnd = [&] { ++ended; }});
    ASSERT_TRUE(exits.LedgerRunAndExit());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(session.MasterDB);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
    session.MasterDB = connectAgain();
    useYear(session.MasterDB);
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(100));
    EXPECT_EQ(tsiD(20, 1, 6, "Gaku"), Currency(300));
    EXPECT_EQ(thiD("A", "1", 1, 6, "TSuu"), Currency(2));
    EXPECT_EQ(count("Dud", "ThiFlag <> 0") + count("Dsd", "ThiFlag <> 0"), 0);
}

TEST_P(LedgerRunTest, TheFormShowsTheCaptionOfEachStep) {
    FakeDialogs dialogs;
    addSlip({.dno = 1}, {{.suu = 1}});
    addSlip({.sales = false, .dno = 1}, {{.suu = 1}});
    AfterWork_frm form(session);
    EXPECT_EQ(form.message->text(), "台帳処理中") << "shown before the run says anything";
    int flag = -1;
    form.ActionAfterWork(flag);
    EXPECT_EQ(form.windowTitle(), "台帳処理");
    EXPECT_EQ(form.message->text(), "カウント (6 / 6)");
    run();  // nothing left: the captions of a run in order, each with its stage
    const QStringList expected{"商品台帳処理中 (3 / 6)",   "商品台帳：Step 1 (3 / 6)", "売上伝票処理中 (4 / 6)",
                               "得意先台帳：Step 1 (4 / 6)", "得意先台帳：Step 9 (4 / 6)", "仕入伝票処理中 (5 / 6)",
                               "仕入先台帳：Step 8 (5 / 6)", "販売単価を設定しています。 (6 / 6)",
                               "仕入単価を設定しています。 (6 / 6)"};
    for (const QString &c : expected) EXPECT_TRUE(captions.contains(c)) << qPrintable(c);
    EXPECT_LT(captions.indexOf("商品台帳処理中 (3 / 6)"), captions.indexOf("得意先台帳：Step 1 (4 / 6)"));
    EXPECT_LT(captions.indexOf("得意先台帳：Step 9 (4 / 6)"), captions.indexOf("仕入先台帳：Step 1 (5 / 6)"));
    // The stages count up from the first caption on, each before its own captions.
    EXPECT_EQ(captions.value(0), "台帳処理中 1 / 6");
    QStringList stages;
    for (const QString &c : std::as_const(captions))
        if (c.startsWith("台帳処理中 ")) stages << c;
    EXPECT_EQ(stages, (QStringList{"台帳処理中 1 / 6", "台帳処理中 2 / 6", "台帳処理中 3 / 6", "台帳処理中 4 / 6",
                                   "台帳処理中 5 / 6", "台帳処理中 6 / 6"}));
    EXPECT_LT(captions.indexOf("台帳処理中 3 / 6"), captions.indexOf("商品台帳処理中 (3 / 6)"));
}

// "日次確定" from the menu: the run's window is readable from its first
// moment, however late the window system shows it, and each caption it
// paints says where the whole run stands and is shown whole.
TEST_P(LedgerRunTest, TheDailyClosingWindowShowsEveryStageWholeFromTheStart) {
    if (onServer()) GTEST_SKIP() << "the window does not depend on the engine";
    FakeDialogs dialogs;
    dialogs.choices = {true};  // "台帳処理を行い、Zorvekを終了しますか？"
    addSlip({.dno = 1}, {{.suu = 1}});
    addSlip({.sales = false, .dno = 1, .partner = 20}, {{.suu = 3}});
    main_menu menu{session};
    int ended = 0;
    const TestServices ending({.programEnd = [&] { ++ended; }});
    const LateScreen late(600);
    const PaintedTexts painted([](const QLabel *l) {
        return l->objectName() == QLatin1String("message") && qobject_cast<const AfterWork_frm *>(l->window());
    });
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("日次確定"));
    EXPECT_EQ(ended, 1);
    const QStringList texts = painted.texts();
    for (int stage = 1; stage <= 6; ++stage) {
        const QString announced = QStringLiteral("台帳処理中 %1 / 6").arg(stage);
        EXPECT_TRUE(texts.contains(announced)) << qPrintable(announced) << " in " << qPrintable(texts.join('|'));
    }
    const QRegularExpression where(QStringLiteral("\\b[1-6] / 6\\b"));
    for (const QString &t : texts)
        if (t != QStringLiteral("台帳処理中")) {
            EXPECT_TRUE(where.match(t).hasMatch()) << qPrintable(t);
        }
    EXPECT_EQ(painted.cut(), QStringList{});
    session.MasterDB = connectAgain();
    useYear(session.MasterDB);
    EXPECT_EQ(count("Dud", "ThiFlag <> 0") + count("Dsd", "ThiFlag <> 0"), 0);
}

}  // namespace
}  // namespace zv::test
