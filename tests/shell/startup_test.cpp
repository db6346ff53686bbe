#include "foundation/DamageCheck.h"
#include "foundation/Session.h"
#include "foundation/Passwords.h"
#include "foundation/RepairCompact.h"
#include "foundation/ResidentForms.h"
#include "foundation/SysFunc.h"
#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"
#include "shell/InstallSetup.h"
#include "shell/Opening_frm.h"
#include "shell/StartUp.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/DamagedFile.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <optional>
#endif

using namespace zv;

namespace {

// The set-up answered without a window: left, or completed with an entry.
class TestUi : public StartUpUi {
public:
    // Returns 0 for a set-up that was left and -1 for one that was completed. The completed path
    // runs the real InstallSetup::Complete on the program folder, so start-up goes on with files
    // truly moved, not with a pretended result.
    int RunInstall(Session &) override {
        ++shown;
        if (!complete) return 0;
        InstallSetup::Complete(dbAccess::ProgramFolder(), entry);
        return -1;
    }
    // Counts the calls, so a test can tell a set-up that was left from one that was never offered.
    int shown = 0;
    bool complete = false;
    // The first date gives the year of the folder the set-up makes: 20260401 leads to
    // 2026/MASTER.MDB and gNendo 2026.
    InstallSetup::Entry entry{QStringLiteral("テスト商事"), QStringLiteral("20260401"), QStringLiteral("20270331")};
};

// Shared ground for the start-up tests. One Session and one set of recorded dialogs serve the
// whole test, so a test that starts more than once must clear them or use its own.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The databases and path files are looked for in the test's own folder, so it has to be
        // current before any StartUp is made.
        folder = std::make_unique<test::CurrentFolder>(data.root());
        // The settings database is looked for in config under the same folder. That folder holds
        // no MOKREL.MDB unless a test makes one.
        settingsFolder.emplace(Services{.settingsFolder = data.file("config")});
    }
    void TearDown() override { settingsFolder.reset(); }

    // A prepared year 2026 with the company and its settings rows.
    void prepareYear(const QList<QPair<int, QString>> &settings = {}) {
        data.makeYear(2026);
        // The handle is local, so it is gone before start-up opens the same file.
        auto master = db::Database::open(data.file("2026/MASTER.MDB"));
        master->execute("UPDATE Com SET Kaisya=?", {QStringLiteral("サンプル商事")});
        // The prepared year already brings settings rows of its own; OR REPLACE lets a test
        // override one of them by its code instead of failing on a duplicate.
        for (const auto &row : settings)
            master->execute("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (?, ?)", {row.first, row.second});
    }
    // Runs one whole start and hands the StartUp to the caller, who must hold it as long as the
    // menu or the workstation's lock is needed: destroying it gives both up. The ending goes into
    // the fixture because the return value is already taken by the object.
    std::unique_ptr<StartUp> start() {
        auto s = std::make_unique<StartUp>(ui, session, data.file("zorvek.lock"));
        ending = s->Form_Load();
        return s;
    }
    // Returns the first top-level window of type T that is visible now, or nullptr. A window that
    // exists but is hidden counts as absent, which is how the tests see that the opening window
    // has been put away.
    template <class T>
    T *visibleWindow() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) return t;
        return nullptr;
    }

    // Declared first and so destroyed last: the session's databases and the current-folder setting
    // are released before the folder they refer to.
    test::TestData data;
    test::FakeDialogs dialogs;
    TestUi ui;
    Session session;  // what start-up makes
    std::unique_ptr<test::CurrentFolder> folder;
    std::optional<test::TestServices> settingsFolder;
    // Starts as a failure, so a test that never ran start() cannot pass for one that reached the
    // menu.
    StartUp::Ending ending = StartUp::Ending::ErrorBox;
};

}  // namespace

TEST_F(StartUpTest, APreparedYearOpensWithSlipsLinkedAsksThePasswordAndShowsTheMenu) {
    prepareYear();
    // The office is written to the slip file alone. Finding it later through the master connection
    // is what proves that the slip tables were linked.
    db::Database::open(data.file("2026/SLIP.MDB"))
        ->execute("INSERT INTO Eig (Code, Namae) VALUES (1, ?)", {QStringLiteral("本店")});
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    EXPECT_EQ(StartUp::ExitCode(ending), 0);
    EXPECT_EQ(ui.shown, 0);
    EXPECT_EQ(dialogs.maskedPrompts, QStringList{"パスワードを入力してください。"});
    EXPECT_TRUE(dialogs.errors.isEmpty());
    ASSERT_TRUE(session.MasterDB);
    EXPECT_EQ(session.MasterDB->path(), data.file("2026/MASTER.MDB"));
    // Eig was filled in SLIP.MDB, yet the query goes to MasterDB, so the answer can only come
    // through the link.
    EXPECT_EQ(session.MasterDB->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), QStringLiteral("本店"));
    EXPECT_FALSE(session.SlipDB);  // open only while linking
    main_menu *menu = s->Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->Title[0]->text(), QStringLiteral("サンプル商事 業務メニュー"));
    EXPECT_EQ(menu->Title[1]->text(), QStringLiteral("サンプル商事 業務メニュー"));
    EXPECT_EQ(menu->nendo->text(), QStringLiteral("2026"));
    EXPECT_EQ(menu->windowTitle(), QStringLiteral(" メニュー"));  // scaled once
    QWidget *search = ResidentForms::Find("HinFnd_frm");
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), QStringLiteral(" 商品の検索"));
    EXPECT_EQ(visibleWindow<Opening_frm>(), nullptr);  // closed again
    EXPECT_TRUE(session.gSlipDate.isValid());
    EXPECT_EQ(session.gCashSlipDate, session.gSlipDate);
}

// Both starts use the same lock file, and the first StartUp stays alive through the test, since
// its lock is what the second one meets. The second gets its own Session, as a separate program
// would have.
TEST_F(StartUpTest, ASecondInstanceOnTheWorkstationEndsSilently) {
    prepareYear();
    auto first = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    // The first start has already asked for its password, so silence of the second is measured as
    // no growth of this count, not as an empty list.
    const int prompts = dialogs.prompts.size();
    Session another;  // a second program's
    StartUp second(ui, another, data.file("zorvek.lock"));
    EXPECT_EQ(second.Form_Load(), StartUp::Ending::SecondInstance);
    EXPECT_EQ(dialogs.prompts.size(), prompts);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(StartUp::ExitCode(StartUp::Ending::SecondInstance), 0);
}

TEST_F(StartUpTest, TheWorkstationIsFreeAgainWhenTheRunEnds) {
    prepareYear();
    // The StartUp is destroyed at once, which frees the lock file; the second start would
    // otherwise end as SecondInstance.
    start().reset();
    auto again = start();
    EXPECT_EQ(ending, StartUp::Ending::MenuShown);
}

// A backup killed after its new master copy took its name, before the
// slip copy took its own: the start puts the earlier pair back and
// clears the hidden files the backup left.
TEST_F(StartUpTest, TheStartPutsBackTheEarlierPairOfABackupKilledBetweenItsMoves) {
    prepareYear();
    QDir(data.root()).mkpath("bk");
    // Start-up learns the backup folder from this row, so without it the leftovers in bk would not
    // be found.
    db::Database::open(data.file("2026/MASTER.MDB"))
        ->execute("INSERT OR REPLACE INTO UserOP (Code, contents) VALUES (5, ?)", {data.file("bk")});
    // The state at the moment of the kill: the new master already bears its final name, the new
    // slips still have their hidden working name, and both earlier files wait as .previous.
    // Keeping MAST2026.MDB would pair a new master with earlier slips, so both files must go back.
    const QMap<QString, QByteArray> killed = {{".MAST2026.MDB.previous", "earlier master"},
                                              {".SLIP2026.MDB.previous", "earlier slips"},
                                              {"MAST2026.MDB", "new master"},
                                              {".SLIP2026.MDB.x7Yq2b", "new slips"}};
    for (auto it = killed.begin(); it != killed.end(); ++it) {
        QFile f(data.file("bk/" + it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    // The names of the leftovers begin with a dot, so without QDir::Hidden they would be missing
    // from the list and the test could not see them. Sorting by name gives the comparison a fixed
    // order.
    EXPECT_EQ(QDir(data.file("bk")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"MAST2026.MDB", "SLIP2026.MDB"}));
    // The right names are not enough: MAST2026.MDB existed before the start with the new content,
    // so only its bytes show that the earlier one came back.
    for (const auto &[name, content] : {std::pair{"MAST2026.MDB", "earlier master"}, {"SLIP2026.MDB", "earlier slips"}}) {
        QFile f(data.file(QStringLiteral("bk/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(content)) << name;
    }
}

TEST_F(StartUpTest, ASetUpLeftEndsWithoutAMessageAndOpensNothing) {
    // Both databases lying directly in the program folder are what brings up the set-up; the next
    // test shows that one alone does not.
    data.makeDatabase("MASTER.MDB", db::DbKind::Master);
    data.makeDatabase("slip.mdb", db::DbKind::Slip);  // found in any letter case
    auto s = start();
    EXPECT_EQ(ending, StartUp::Ending::SetUpLeft);
    EXPECT_EQ(ui.shown, 1);
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(session.MasterDB);
    // Leaving the set-up must not move the files, so that it can be offered again at the next
    // start.
    EXPECT_TRUE(QFile::exists(data.file("MASTER.MDB")));
}

// With the master alone the set-up is passed over and start-up tries to open a year. This folder
// has none prepared, so the start ends in the error box.
TEST_F(StartUpTest, OnlyOneDatabaseInTheFolderShowsNoSetUp) {
    data.makeDatabase("MASTER.MDB", db::DbKind::Master);
    auto s = start();
    EXPECT_EQ(ui.shown, 0);
    EXPECT_EQ(ending, StartUp::Ending::ErrorBox);  // no path files to open by
}

TEST_F(StartUpTest, ACompletedSetUpGoesOnToTheMenuOfTheNewYear) {
    data.makeDatabase("MASTER.MDB", db::DbKind::Master);
    data.makeDatabase("SLIP.MDB", db::DbKind::Slip);
    ui.complete = true;
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    // Completing the set-up moves the pair into the year's folder. Were a pair left here, the next
    // start would offer the set-up again.
    EXPECT_EQ(QDir(data.root()).entryList({"*.MDB"}, QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(data.file("2026/MASTER.MDB")));
    EXPECT_TRUE(QFile::exists(data.file("2026/SLIP.MDB")));
    EXPECT_EQ(s->Menu()->Title[0]->text(), QStringLiteral("テスト商事 業務メニュー"));
    // The new year has a single office, so it becomes current and the menu has no choice of
    // offices to show.
    EXPECT_EQ(session.gEigCode, 1);
    EXPECT_FALSE(s->Menu()->EigListBox->isVisible());
    EXPECT_EQ(session.gNendo, 2026);
}

TEST_F(StartUpTest, ThePasswordIsComparedExactly) {
    const QString hashed = Passwords::Store(QStringLiteral("Abc1"));
    // Each case gives the stored row, the typed answer and whether the start gets in. A null
    // QString means that no row is written at all, which differs from a row with a text in it.
    const struct { QString stored; const char *answer; bool in; } cases[] = {
        {"Abc1", "Abc1", true},  // an old plain row still opens
        {"Abc1", "abc1", false},
        {"Abc1", "", false},
        {hashed, "Abc1", true},
        {hashed, "abc1", false},
        {hashed, "", false},
        {QString(), "", true},  // no password row: only the empty answer
        {QString(), "x", false},
    };
    // The stored text is no password itself.
    EXPECT_FALSE(Passwords::Verify(hashed, hashed));
    for (const auto &c : cases) {
        // Every case gets its own year and lock file, since a successful start rewrites the
        // password row and would change what the next case meets.
        test::TestData year;
        test::CurrentFolder here(year.root());
        year.makeYear(2026);
        if (!c.stored.isNull())
            db::Database::open(year.file("2026/MASTER.MDB"))
                ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, ?)", {c.stored});
        // These dialogs take over from the fixture's for this case, so prompts and alerts of
        // earlier cases do not mix with its own.
        test::FakeDialogs answers;
        answers.answers.push_back(QString::fromUtf8(c.answer));
        StartUp s(ui, session, year.file("zorvek.lock"));
        const StartUp::Ending end = s.Form_Load();
        if (c.in) {
            EXPECT_EQ(end, StartUp::Ending::MenuShown) << c.answer;
            EXPECT_TRUE(answers.alerts.isEmpty());
            // A plain row is replaced by the hash of the password that opened it.
            const QVariant row = session.MasterDB->scalar("SELECT Contents FROM zSysFunc WHERE Code = 123");
            // With no row both sides are empty, so start-up must not have made up a password. In
            // the other cases the row must equal gPassword: "Abc1" has been turned into a hash by
            // then, and the checks below verify that hash against the answer.
            EXPECT_EQ(row.toString(), c.stored.isEmpty() ? c.stored : session.gPassword);
            if (!c.stored.isEmpty()) {
                EXPECT_TRUE(Passwords::IsHashed(session.gPassword));
                EXPECT_TRUE(Passwords::Verify(session.gPassword, QString::fromUtf8(c.answer)));
            }
        } else {
            EXPECT_EQ(end, StartUp::Ending::WrongPassword) << c.answer;
            EXPECT_EQ(answers.alerts, QStringList{"パスワードが異なります。"});
            // A refused password leaves the session without an open master, so nothing can go on
            // to use the year's data.
            EXPECT_FALSE(session.MasterDB);
            EXPECT_EQ(StartUp::ExitCode(end), 1);
        }
    }
}

TEST_F(StartUpTest, AMissingPathFileShowsTheErrorBoxAndEndsCleanly) {
    prepareYear();
    // The year's databases are intact; only the file that tells where the slips are is gone, so
    // the failure comes from finding them and not from reading them.
    QFile::remove(data.file("PATHSLIP"));
    auto s = start();
    EXPECT_EQ(ending, StartUp::Ending::ErrorBox);
    EXPECT_EQ(StartUp::ExitCode(ending), 1);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errorTitles, QStringList{"エラー"});
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("エラー番号  53 Zorvek でエラーが発生しました。 \n")));
    EXPECT_FALSE(session.MasterDB);
    EXPECT_EQ(visibleWindow<Opening_frm>(), nullptr);
    // The menu object exists even after a failed start, so it is checked for being hidden and not
    // for being null.
    EXPECT_FALSE(s->Menu()->isVisible());
}

TEST_F(StartUpTest, AnErrorAfterOpeningShowsTheStartUpErrorBox) {
    prepareYear();
    // The file opens as usual; the missing date is met only when start-up reads the company row.
    // This reaches the error handling with a database already open, and the last check shows that
    // it is let go again.
    db::Database::open(data.file("2026/MASTER.MDB"))->execute("UPDATE Com SET Hiz=NULL");
    auto s = start();
    EXPECT_EQ(ending, StartUp::Ending::ErrorBox);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("エラー番号 94 Zorvek でエラーが発生しました。 \nNull")))
        << dialogs.errors[0].toStdString();
    EXPECT_FALSE(session.MasterDB);
}

// An emptied zSysFunc in the master switches the source of all settings. The password row and the
// menu row are therefore put only into config/MOKREL.MDB, and reaching the menu with that password
// shows that both were read from there.
TEST_F(StartUpTest, WithAnEmptyMasterSettingsTableEverythingComesFromTheSettingsDatabase) {
    prepareYear();
    db::Database::open(data.file("2026/MASTER.MDB"))->execute("DELETE FROM zSysFunc");
    data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
    auto settings = db::Database::open(data.file("config/MOKREL.MDB"));
    settings->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'mokrel')");
    settings->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (20001, ?)", {QStringLiteral("1請求書 発行")});
    // Lets go of the file before start-up opens it.
    settings.reset();
    dialogs.answers.push_back("mokrel");
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    EXPECT_EQ(session.gSettingsFromSettingsDB, -1);
    EXPECT_TRUE(session.SettingsDB);
    // The leading 1 of the stored text picks the group and the rest is the title, so the row lands
    // first in group 1.
    EXPECT_EQ(s->Menu()->Table().title(1, 0), QStringLiteral("請求書 発行"));
}

TEST_F(StartUpTest, TheFirstOfficeInCodeOrderIsCurrent) {
    // No office gives code 0 and an empty name. A single one is current without a list. Of 5, 2
    // and 9, entered in that order, code 2 is current, so the order of entry does not count, and
    // the list shows because there is a choice.
    const struct { QList<QPair<int, const char *>> offices; int code; const char *name; bool shown; } cases[] = {
        {{}, 0, "", false},
        {{{3, "本店"}}, 3, "本店", false},
        {{{5, "南"}, {2, "北"}, {9, "西"}}, 2, "北", true},
    };
    for (const auto &c : cases) {
        test::TestData year;
        test::CurrentFolder here(year.root());
        year.makeYear(2026);
        auto slip = db::Database::open(year.file("2026/SLIP.MDB"));
        for (const auto &o : c.offices)
            slip->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {o.first, QString::fromUtf8(o.second)});
        // The offices must be written and the handle closed before start-up links the slip file.
        slip.reset();
        StartUp s(ui, session, year.file("zorvek.lock"));
        ASSERT_EQ(s.Form_Load(), StartUp::Ending::MenuShown);
        EXPECT_EQ(session.gEigCode, c.code);
        EXPECT_EQ(session.gEigName, QString::fromUtf8(c.name));
        EXPECT_EQ(s.Menu()->EigListBox->isVisible(), c.shown);
        EXPECT_EQ(s.Menu()->eigLabel->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(s.Menu()->EigListBox->text(), QString::fromUtf8(c.name));
        }
    }
}

TEST_F(StartUpTest, MenuRowsFillTheirGroupsInCodeOrderAndTheExtraTitlesComeAfter) {
    // The first character of a menu row is its group and the rest its title. Codes 20002 and 20001
    // are given out of order, and 20004 names group 9, which the table lacks, so that row must
    // vanish. Group 1 ends with four titles: two from rows 20002 and 20003, then two extra ones.
    prepareYear({{20002, "1請求書 発行"}, {20001, "0売上伝票処理"}, {20003, "1月次更新"}, {20004, "9外れ"},
                 {888, ""}, {301, "8"}});
    // Only these menu rows: the installation's others go.
    db::Database::open(data.file("2026/MASTER.MDB"))->execute("DELETE FROM zSysFunc WHERE Code>20004 AND Code<21000");
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    const MenuTable &t = s->Menu()->Table();
    EXPECT_EQ(t.count(0), 1);
    EXPECT_EQ(t.title(0, 0), QStringLiteral("売上伝票処理"));
    ASSERT_EQ(t.count(1), 4);
    EXPECT_EQ(t.title(1, 0), QStringLiteral("請求書 発行"));
    EXPECT_EQ(t.title(1, 1), QStringLiteral("月次更新"));
    EXPECT_EQ(t.title(1, 2), QStringLiteral("売上履歴一覧"));
    EXPECT_EQ(t.title(1, 3), QStringLiteral("仕入履歴一覧"));
    EXPECT_EQ(t.title(3, 0), QStringLiteral("得意先商品ｺｰﾄﾞ設定"));
    // Looks through all groups, since a row with an unusable group could also have strayed into a
    // valid one.
    for (int group = 0; group < MenuTable::Groups; ++group)
        for (int row = 0; row < t.count(group); ++row) EXPECT_NE(t.title(group, row), QStringLiteral("外れ"));
}

TEST_F(StartUpTest, TheOpeningWindowShowsAnExistingPictureOnly) {
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(data.file("opening.png")));
    data.writeFile("notapicture.png", "plain text");
    // The stored path is trimmed before use: blanks round a good path still find the picture, and
    // blanks alone count as no picture. A missing file falls back to the standard window, while a
    // file that exists but is no image is an error.
    const struct { QString row; bool proxy; bool fails; } cases[] = {
        {data.file("missing.png"), false, false},
        {"   ", false, false},
        {"  " + data.file("opening.png") + " ", true, false},
        {data.file("notapicture.png"), false, true},
    };
    for (const auto &c : cases) {
        test::TestData year;
        test::CurrentFolder here(year.root());
        year.makeYear(2026);
        db::Database::open(year.file("2026/MASTER.MDB"))
            ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (653, ?)", {c.row});
        test::FakeDialogs answers;
        bool standard = false, proxy = false;
        QSize proxySize;
        // The opening windows are gone by the time Form_Load returns, so they are looked for while
        // the password is being asked, when one of them is still up. The size is copied because
        // the window does not outlive the prompt for long.
        answers.onPrompt = [&](const QString &) {
            standard = visibleWindow<Opening_frm>() != nullptr;
            if (auto *p = visibleWindow<OpeningProxy_frm>()) {
                proxy = true;
                proxySize = p->size();
            }
        };
        StartUp s(ui, session, year.file("zorvek.lock"));
        const StartUp::Ending end = s.Form_Load();
        if (c.fails) {
            EXPECT_EQ(end, StartUp::Ending::ErrorBox);
            ASSERT_EQ(answers.errors.size(), 1);
            EXPECT_TRUE(answers.errors[0].startsWith(QStringLiteral("エラー番号 481")));
            // The start ended before the menu, so there is no opening window to judge.
            continue;
        }
        EXPECT_EQ(end, StartUp::Ending::MenuShown);
        EXPECT_EQ(proxy, c.proxy) << c.row.toStdString();
        EXPECT_EQ(standard, !c.proxy) << c.row.toStdString();
        if (c.proxy) {
            // The window takes the picture's width of 120 and adds a strip 400 twips high below or
            // above its 80 pixels of height.
            EXPECT_EQ(proxySize, QSize(120, 80 + Twips(400)));
        }
    }
}

// The rates are read from the session and from the stored rows. A start that applied the change of
// rate to the file would show up as a Zeiritu other than 8, even with the session's values right.
TEST_F(StartUpTest, AFreshInstallationKeepsItsTaxRates) {
    prepareYear();
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    EXPECT_EQ(session.gTaxChangeDate, QDate(2019, 9, 30));
    EXPECT_EQ(session.gTaxRateBefore, Currency(8));
    EXPECT_EQ(session.gTaxRateAfter, Currency(10));
    EXPECT_EQ(session.MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 8);
    EXPECT_EQ(session.MasterDB->scalar("SELECT contents FROM UserOP WHERE Code=725").toString(), QStringLiteral("20190930"));
}

namespace {

// Lets the background check of the year's files finish and its report arrive.
void waitForTheCheck(const StartUp &s) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
    ASSERT_NE(s.Check(), nullptr);
    // Waits in steps of 5 ms, 2000 at most, so a check that hangs fails the test after about ten
    // seconds instead of blocking the run.
    for (int i = 0; i < 2000 && !s.Check()->finished(); ++i) QThread::msleep(5);
    ASSERT_TRUE(s.Check()->finished());
    // The report of the finished check reaches this thread through its event loop. Without this
    // turn of events the alerts would still be missing and the menu could still be disabled.
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(StartUpTest, TheYearIsCheckedAfterTheMenuIsUpAndADamagedFileIsToldWithItsRepair) {
    prepareYear();
    int page = 0;
    {
        // The block closes the database before the page is damaged, so that the damage is done to
        // a finished file and no open connection writes over it.
        auto slip = db::Database::open(data.file("2026/SLIP.MDB"));
        slip->useWriteAheadLog();  // a year in use: its files are opened without a whole check
        page = test::addFillerTable(*slip, 2000);
    }
    test::damagePage(data.file("2026/SLIP.MDB"), page);
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    // The damage lies in a table that start-up does not read, so the start itself notices nothing
    // and offers no repair; only the check finds it.
    EXPECT_TRUE(dialogs.questions.isEmpty());
    waitForTheCheck(*s);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // What is wrong and what to do in Japanese first, the engine's words
    // of what it found in one line under it.
    const QStringList lines = dialogs.alerts[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("データベース '%1' が壊れています。ほかの方の作業を終えてから、メニューの「データ最適化」で"
                                       "修復してください。")
                            .arg(QDir::toNativeSeparators(data.file("2026/SLIP.MDB"))));
    EXPECT_FALSE(lines[1].isEmpty());
    // The second line must not repeat the Japanese explanation of the first.
    EXPECT_FALSE(lines[1].contains(QStringLiteral("データ"))) << "the engine's own words only: " << lines[1].toStdString();
}

#ifdef Q_OS_LINUX
TEST(DamageCheckPriority, TheYieldingThreadAloneRunsAtTheLowestProcessorAndDiskPriority) {
    // On Linux the nice value belongs to the single thread, so passing a thread id asks about that
    // thread and not the whole process.
    const auto niceOf = [](long thread) { return getpriority(PRIO_PROCESS, id_t(thread)); };
    // The class sits above the low 13 bits of the returned value: 24576 shifted right by 13 gives
    // 3, the idle class.
    const auto ioClassOf = [](long thread) { return int(syscall(SYS_ioprio_get, 1, thread) >> 13); };
    const long self = syscall(SYS_gettid);
    const int niceBefore = niceOf(self);
    const int ioClassBefore = ioClassOf(self);
    int yieldedNice = 0, yieldedIoClass = 0;
    // The worker measures itself, since its values can be asked for only while it lives. They are
    // read after join(), so the two threads do not touch them at once.
    std::thread worker([&] {
        DamageCheck::YieldToOtherWork();
        const long thread = syscall(SYS_gettid);
        yieldedNice = niceOf(thread);
        yieldedIoClass = ioClassOf(thread);
    });
    worker.join();
    EXPECT_EQ(yieldedNice, 19);
    EXPECT_EQ(yieldedIoClass, 3) << "the idle class: the disk serves it only when nothing else waits";
    EXPECT_EQ(niceOf(self), niceBefore) << "the operator's thread keeps its priority";
    EXPECT_EQ(ioClassOf(self), ioClassBefore);
}
#endif

// The counterpart to the damaged files: a check that finds nothing shows no alert and leaves the
// menu ready for work.
TEST_F(StartUpTest, ASoundYearIsCheckedWithoutAWord) {
    prepareYear();
    auto s = start();
    ASSERT_EQ(ending, StartUp::Ending::MenuShown);
    waitForTheCheck(*s);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(s->Menu()->isEnabled());
}

TEST_F(StartUpTest, TheYearsCheckStartsOnceTheLoginWindowIsUpNotBeforeIt) {
    prepareYear();
    // Built here and not by start(), because the prompt's callback has to look at the StartUp
    // while Form_Load is still running.
    StartUp s(ui, session, data.file("zorvek.lock"));
    // Each starts as the opposite of what is expected, so the test fails if the callback is never
    // called.
    bool checkingWhenShown = true, checkingWhileWaiting = false;
    // The login window turns its events while it waits for the password.
    dialogs.onPrompt = [&](const QString &) {
        // No check exists when the prompt appears; one turn of the event loop brings it about. The
        // check thus waits for the login window to handle events and does not delay its
        // appearance.
        checkingWhenShown = s.Check() != nullptr;
        QCoreApplication::processEvents();
        checkingWhileWaiting = s.Check() != nullptr;
    };
    ASSERT_EQ(s.Form_Load(), StartUp::Ending::MenuShown);
    EXPECT_EQ(dialogs.maskedPrompts.size(), 1);
    EXPECT_FALSE(checkingWhenShown);
    EXPECT_TRUE(checkingWhileWaiting);
    waitForTheCheck(s);
    EXPECT_TRUE(s.Menu()->isEnabled());
}

TEST_F(StartUpTest, ADamagedMasterFileIsToldBeforeTheMenuTakesWork) {
    prepareYear();
    // As with the slip file, the damage goes into a filler table, so the login still works and the
    // fault is left for the check to find.
    int page = 0;
    {
        auto master = db::Database::open(data.file("2026/MASTER.MDB"));
        master->useWriteAheadLog();  // a year in use: its files are opened without a whole check
        page = test::addFillerTable(*master, 2000);
    }
    test::damagePage(data.file("2026/MASTER.MDB"), page);
    // Whether the menu took work at the moment each alert was shown.
    struct WatchingDialogs : test::FakeDialogs {
        // Must be set before the first alert, since calling an empty std::function throws.
        std::function<void()> onAlert;
        // Records the message first, so the base class's list is complete when the callback looks
        // at the program's state.
        void alert(const QString &message) override {
            FakeDialogs::alert(message);
            onAlert();
        }
    } watching;
    QList<bool> menuAtWork;
    StartUp s(ui, session, data.file("zorvek.lock"));
    // Set before Form_Load, as the alert may come during the start or only later in
    // waitForTheCheck.
    watching.onAlert = [&] { menuAtWork << (s.Menu()->isVisible() && s.Menu()->isEnabled()); };
    ASSERT_EQ(s.Form_Load(), StartUp::Ending::MenuShown);
    EXPECT_EQ(watching.maskedPrompts.size(), 1) << "the password was asked";
    waitForTheCheck(s);
    ASSERT_EQ(watching.alerts.size(), 1);
    EXPECT_TRUE(watching.alerts[0].contains(QDir::toNativeSeparators(data.file("2026/MASTER.MDB")) +
                                            QStringLiteral("' が壊れています")))
        << watching.alerts[0].toStdString();
    // One entry, and it is false: a single alert came, and at that moment the menu was hidden or
    // disabled.
    EXPECT_EQ(menuAtWork, QList<bool>{false});
    EXPECT_TRUE(s.Menu()->isEnabled()) << "the menu leads to the repair";
}

// A year in use whose slip file is found damaged by a read on the way to
// the menu (its offices' page garbled): the repair is offered there, nothing
// is written into the damaged file, and the start goes on once the
// operator takes the repaired file, or ends with the file as it was.
TEST_F(StartUpTest, AFileFoundDamagedOnTheWayIsRepairedThereAndTheStartGoesOn) {
    // Both answers run through the same steps. The end of each round removes the year, so
    // prepareYear can build it afresh for the next.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "repair taken" : "repair declined");
        prepareYear();
        const QString slip = data.file("2026/SLIP.MDB");
        int page = 0;
        {
            auto db = db::Database::open(slip);
            db->useWriteAheadLog();
            // SQLite keeps the number of a table's first page in sqlite_master. Garbling that page
            // makes the very first read of the offices fail, and start-up does read them on its
            // way to the menu.
            page = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Eig'").toInt();
        }
        test::damagePage(slip, page);
        // Taken after the damage, as the measure for both outcomes: the kept copy or the untouched
        // file must match it byte for byte.
        const QByteArray damaged = test::fileBytes(slip);
        // The dialogs are shared by both rounds, so what the first recorded must go before the
        // second is counted.
        dialogs.questions.clear();
        dialogs.alerts.clear();
        dialogs.choices = {accepted};
        {
            auto s = start();
            ASSERT_EQ(dialogs.questions.size(), 1);
            EXPECT_TRUE(dialogs.questions[0].startsWith(
                QStringLiteral("データベース '%1' は壊れています。").arg(QDir::toNativeSeparators(slip))))
                << dialogs.questions[0].toStdString();
            const QStringList kept = QDir(data.file("2026")).entryList({"SLIP.*.BAK"}, QDir::Files);
            if (accepted) {
                EXPECT_EQ(ending, StartUp::Ending::MenuShown);
                ASSERT_EQ(kept.size(), 1);
                EXPECT_TRUE(test::fileBytes(data.file("2026/" + kept[0])) == damaged);
                // Lets the check of the repaired year end before the StartUp is destroyed at the
                // end of the block.
                waitForTheCheck(*s);
            } else {
                EXPECT_EQ(ending, StartUp::Ending::ErrorBox);
                // Declining ends as ErrorBox but shows its own text as an alert; the general error
                // box stays away.
                EXPECT_EQ(dialogs.alerts, QStringList{dbAccess::RepairDeclinedText(slip)});
                EXPECT_TRUE(dialogs.errors.isEmpty());
                EXPECT_TRUE(kept.isEmpty());
                EXPECT_TRUE(test::fileBytes(slip) == damaged);
            }
        }
        // Drops the session's open databases before their folder is removed. The StartUp is
        // already gone with the block above.
        session = Session();
        QDir(data.file("2026")).removeRecursively();
    }
}
