// The menu's small administration commands.
#include "menu_script.h"
#include "support/FakeDialogs.h"
#include "foundation/Passwords.h"
#include "shell/AdminCommands.h"
#include "shell/DispatchRegistry.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"
#include "platform/db/Recordset.h"
#include "support/CurrentFolder.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Records the proposal each prompt came with.
class ProposalDialogs : public test::FakeDialogs {
public:
    // Grows through the whole test and is not cleared, so entry n belongs to the nth prompt since
    // the test began. A test of several dispatches reads it with last() or by index.
    QStringList proposals;
    // Starts true so that a run in which no notice is shown fails the test that expects false.
    // Only a notice shown while the watched file is still absent turns it.
    bool repairStartedAtNotice = true;
    // Path of the .BAK file to look for when a notice comes. Left empty, notices leave the flag
    // above alone.
    QString watchedBackup;
    // The base class supplies the scripted answer; this override just keeps the default that it is
    // handed on the way.
    QString request(const QString &prompt, const QString &defaultAnswer, bool masked) override {
        proposals << defaultAnswer;
        return FakeDialogs::request(prompt, defaultAnswer, masked);
    }
    // Looks at the disk at the moment the notice is shown. A check made after the command could
    // not tell the order, because the backup exists by then either way.
    void showMessage(const QString &text) override {
        if (!watchedBackup.isEmpty()) repairStartedAtNotice = QFileInfo::exists(watchedBackup);
        FakeDialogs::showMessage(text);
    }
};

// Runs the menu over a 2026 year folder. A test scripts the answers, sends a title through the
// dispatcher as the menu does, then reads the recorded dialogs, the rows and the files.
class AdminTest : public ::testing::Test {
protected:
    // The members, the menu among them, are already built when this runs, so the year is put into
    // the menu's session by assignment. gSettingsFromSettingsDB 0 makes the commands use MasterDB,
    // and gYearFolders -1 stands for one folder per year, such as 2026/MASTER.MDB.
    void SetUp() override {
        data.makeYear(2026);  // with its path files
        Session year;
        year.gSettingsFromSettingsDB = 0;
        year.gYearFolders = -1;
        year.gNendo = 2026;
        year.MasterDB = data.openYear(2026);
        running() = year;
    }
    // Lets go of the database handles while the data folder still stands, since the members are
    // destroyed only after TearDown. Where a command ended the program the pointer is already
    // empty and the reset does nothing.
    void TearDown() override {
        running().MasterDB.reset();
        running().SettingsDB.reset();
        running().gSettingsFromSettingsDB = 0;
    }
    // Reads MasterDB even when the commands work on SettingsDB, which the settings database test
    // relies on. A missing row and empty contents both give "" from toString(); isNull() or
    // isValid() tells them apart.
    QVariant setting(int code) {
        return running().MasterDB->scalar("SELECT Contents FROM zSysFunc WHERE Code=?", {code});
    }
    // Returns the whole table, so comparing it with a list of one entry also proves that a second
    // answer changed the row instead of adding another.
    QStringList remarks() {
        QStringList all;
        running().MasterDB->forEachRow("SELECT Tekiyo FROM Tek", {}, [&](const db::Recordset &r) { all << r.text("Tekiyo"); });
        return all;
    }

    // The order of these members matters: the current folder needs data.root(), the menu needs the
    // program session, and the two references below point into the menu. Destruction runs the
    // other way, so the data folder outlives what uses it.
    test::TestData data;
    test::CurrentFolder here{data.root()};
    ProposalDialogs dialogs;
    Session program;  // the session start-up made
    main_menu menu{program};
    MenuScreen &screen = menu.Screen();
    MenuSession &session = menu.Session();
    // The menu's session: the year and office the screens open with.
    Session &running() const { return session.session(); }
    // Counts the requests to end the program. The service below captures it and only adds one, so
    // a command that ends the program returns to the test, which can then look at what was left
    // behind.
    int ended = 0;
    const test::TestServices ending{{.programEnd = [this] { ++ended; }}};
};

}  // namespace

// Three rounds work on the same row: the first makes it, the second proposes what the first stored
// and replaces it, and the third leaves it alone.
TEST_F(AdminTest, RemarkIsAddedThenChangedAndKeptToEighteenCharacters) {
    dialogs.answers = {"ABC"};
    session.dispatcher().DispatchMenu("摘要");
    EXPECT_EQ(dialogs.prompts, QStringList{"摘要を入力します。"});
    EXPECT_EQ(dialogs.proposals, QStringList{""});
    EXPECT_EQ(remarks(), QStringList{"ABC"});

    // The sentence has 19 characters, so twice gives 38 and left(40) leaves that whole. Stored are
    // the first 18, which is the sentence without its full stop.
    const QString forty = QString("お振込は月末までにお願い申し上げます。").repeated(2).left(40);
    dialogs.answers = {forty};
    session.dispatcher().DispatchMenu("摘要");
    EXPECT_EQ(dialogs.proposals.last(), "ABC");
    EXPECT_EQ(remarks(), QStringList{forty.left(18)});

    dialogs.answers = {""};
    session.dispatcher().DispatchMenu("摘要");
    EXPECT_EQ(remarks(), QStringList{forty.left(18)}) << "an empty answer changes nothing";
}

// A number outside the range is moved to the nearer bound without an alert, unlike text that is no
// number, which the next test sees refused.
TEST_F(AdminTest, ScreenScaleIsKeptBetweenPointSevenAndTwo) {
    // Without the row the first prompt has to fall back on 1 and the first save has to insert. The
    // count at the end shows that the later saves updated that same row.
    running().MasterDB->execute("DELETE FROM zSysFunc WHERE Code=1");
    // The order of the cases matters, because each round starts from what the one before stored.
    // The empty answer expects 1.5, left by the full-width digits just above it, which are stored
    // as plain ones.
    const struct { const char *answer; const char *stored; } cases[] = {
        {"0.5", "0.7"}, {"3", "2"}, {"2", "2"}, {"0.7", "0.7"}, {"1.25", "1.25"}, {"１．５", "1.5"},
        {"", "1.5"},  // nothing typed: nothing changes
    };
    for (const auto &c : cases) {
        dialogs.answers = {QString::fromUtf8(c.answer)};
        session.dispatcher().DispatchMenu("画面スケール");
        EXPECT_EQ(setting(1).toString(), c.stored) << c.answer;
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.prompts.first(), "画面スケールを入力します。(標準=1)");
    EXPECT_EQ(dialogs.proposals.first(), "1") << "no row yet";
    // The first round typed 0.5 and stored 0.7, so the second prompt proposes the value as kept
    // and not as typed.
    EXPECT_EQ(dialogs.proposals[1], "0.7") << "the stored value";
    EXPECT_EQ(running().MasterDB->scalar("SELECT count(*) FROM zSysFunc WHERE Code=1").toInt(), 1);
    // The row holds 1.5 by now while the running session still has 1, so the command must not
    // touch the session.
    EXPECT_EQ(running().gScreenScale, Currency(1)) << "applies from the next start";
}

// A negative number is refused, though 0.5 in the test above is raised to 0.7. "1e1" is refused as
// well, although a general number parser would read it as 10. After each refusal the row still
// holds the 1 it came with.
TEST_F(AdminTest, ScreenScaleThatIsNoNumberIsRefused) {
    for (const char *answer : {"abc", "1.2漢", "-1", "1..2", "1e1"}) {
        dialogs.answers = {QString::fromUtf8(answer)};
        session.dispatcher().DispatchMenu("画面スケール");
        EXPECT_EQ(dialogs.alerts.last(), "画面スケールには数値を入力してください。") << answer;
        EXPECT_EQ(setting(1).toString(), "1") << answer;
    }
}

// Both databases have a row 1, so a command that wrote to the wrong one would show in the second
// check.
TEST_F(AdminTest, CommandsWorkOnTheSettingsDatabaseWhenTheSettingsComeFromThere) {
    running().SettingsDB = db::Database::open(data.makeDatabase("MOKREL.MDB", db::DbKind::Settings));
    running().gSettingsFromSettingsDB = -1;
    dialogs.answers = {"1.5"};
    session.dispatcher().DispatchMenu("画面スケール");
    EXPECT_EQ(running().SettingsDB->scalar("SELECT Contents FROM zSysFunc WHERE Code=1").toString(), "1.5");
    EXPECT_EQ(setting(1).toString(), "1") << "the master's row is not the source";
    running().SettingsDB.reset();
}

TEST_F(AdminTest, PasswordIsNeverShownAndChangesOnlyWhenTypedTwiceAndConfirmed) {
    // The blanks around the old password are part of the data: a refused change must leave the row
    // exactly so, without trimming it or turning it into a hash.
    running().MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, ' secret ')");  // an old plain row
    // The first pair agrees but is answered with no; the second differs in the case of its last
    // letter. The single alert expected after both rounds belongs to the second, so declining is
    // not reported as an error.
    const struct { const char *first, *second; bool confirm; } refused[] = {
        {"new pass", "new pass", false},  // not confirmed
        {"new pass", "new pasS", true},   // the two do not agree
    };
    for (const auto &c : refused) {
        dialogs.answers = {c.first, c.second};
        dialogs.choices = {c.confirm};
        session.dispatcher().DispatchMenu("パスワード");
        EXPECT_EQ(setting(123).toString(), " secret ") << c.second;
    }
    EXPECT_EQ(dialogs.alerts, QStringList{"パスワードが一致しません。変更しませんでした。"});
    // Every box was masked, none proposed the stored password, no message
    // repeated the new one.
    EXPECT_EQ(dialogs.maskedPrompts, dialogs.prompts);
    // Two rounds of two prompts make four proposals, each of them empty.
    EXPECT_EQ(dialogs.proposals, QStringList(4, QString()));
    for (const QString &q : dialogs.questions) EXPECT_FALSE(q.contains("new pass")) << q.toStdString();

    dialogs.answers = {"new pass", "new pass"};
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("パスワード");
    // The row must hold a hash that opens with the new password and no longer with the old one;
    // checking the form of the row alone would not show which password went in.
    const QString stored = setting(123).toString();
    EXPECT_FALSE(stored.contains("new pass"));
    EXPECT_TRUE(Passwords::IsHashed(stored));
    EXPECT_TRUE(Passwords::Verify(stored, "new pass"));
    EXPECT_FALSE(Passwords::Verify(stored, " secret "));

    // An empty password is stored as an empty string and not as the hash of one. The row stays,
    // which the isNull() check tells from a row that is gone or holds NULL.
    dialogs.answers = {"", ""};
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("パスワード");
    EXPECT_EQ(setting(123).toString(), "") << "an empty password";
    EXPECT_FALSE(setting(123).isNull());
}

// Both prompts left with Esc, or left empty, would take the password away:
// that question says so and opens on "いいえ", so the Return that follows
// the two Esc keeps the password; a new password asks as before.
TEST_F(AdminTest, TakingThePasswordAwayIsAskedWithTheSafeAnswerFirst) {
    // The first half sets a password, so that the second has something to take away, and shows
    // that setting one does not use the question that opens on no.
    dialogs.answers = {"abc", "abc"};
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("パスワード");
    const QString kept = setting(123).toString();
    ASSERT_TRUE(Passwords::Verify(kept, "abc"));
    EXPECT_TRUE(dialogs.riskyQuestions.isEmpty()) << "a new password is no risk";

    // Cleared so that the single question counted below belongs to the second dispatch. The risky
    // questions were empty up to here, so the two lists can be compared whole.
    dialogs.questions.clear();
    dialogs.answers = {"", ""};
    dialogs.choices = {false};  // Return on the answer the question opens on
    session.dispatcher().DispatchMenu("パスワード");
    EXPECT_EQ(setting(123).toString(), kept);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);
    EXPECT_TRUE(dialogs.questions[0].startsWith("パスワードを解除します。")) << dialogs.questions[0].toStdString();
}

// With no row 123 an UPDATE alone would match nothing and the new password would be lost without a
// word, so the command has to insert.
TEST_F(AdminTest, PasswordRowIsMadeWhenMissing) {
    dialogs.answers = {"abc", "abc"};
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("パスワード");
    EXPECT_TRUE(Passwords::Verify(setting(123).toString(), "abc"));
}

// The same password is stored differently each time (its own salt).
TEST(Passwords, EachStoreHasItsOwnSalt) {
    const QString a = Passwords::Store("abc"), b = Passwords::Store("abc");
    EXPECT_NE(a, b);
    EXPECT_TRUE(Passwords::Verify(a, "abc"));
    EXPECT_TRUE(Passwords::Verify(b, "abc"));
    EXPECT_EQ(Passwords::Store(""), "");
    // The prefix is right, but "x" is no iteration count and both salt and hash are empty.
    // Comparing an empty hash with an empty result must not count as a match.
    EXPECT_FALSE(Passwords::Verify("pbkdf2-sha256$x$$", "")) << "a damaged hash opens nothing";
}

TEST(Passwords, AStoredIterationCountOutOfBoundsOpensNothing) {
    const QString hashed = Passwords::Store("Abc1");
    // A hand-edited row naming a cheap count (here a true one-round hash
    // of the password) or an endless one opens nothing.
    QMessageAuthenticationCode oneRound(QCryptographicHash::Sha256, "Abc1");
    // With one round the derived key is the HMAC of the salt followed by the block number 1 in
    // four bytes, so this is a true hash of "Abc1" and only its count can have it refused. The
    // length 8 is given because the zero bytes would otherwise end the text after "salt".
    oneRound.addData(QByteArray("salt\x00\x00\x00\x01", 8));
    const QString cheap = QStringLiteral("pbkdf2-sha256$1$%1$%2")
                              .arg(QString::fromLatin1(QByteArray("salt").toBase64()),
                                   QString::fromLatin1(oneRound.result().toBase64()));
    EXPECT_FALSE(Passwords::Verify(cheap, "Abc1"));
    // A stored password has four parts split by "$": the scheme, the count, the salt and the hash.
    // Base64 has no "$", so replacing part 1 and joining again changes the count alone.
    QStringList endless = hashed.split(u'$');
    // The largest signed 32-bit number still parses as a count, so it has to be refused by its
    // bound before any hashing starts; working through that many rounds would hold the program up.
    endless[1] = QStringLiteral("2147483647");
    EXPECT_FALSE(Passwords::Verify(endless.join(u'$'), "Abc1"));
    // The untouched text still opens, which shows that the altered count caused the refusal above.
    EXPECT_TRUE(Passwords::Verify(hashed, "Abc1"));
}

TEST_F(AdminTest, SubMenuWithoutItsProgramSaysSoAndGoesOn) {
    // Row 26 names the folder and row 27 the program in it. Here the folder is set and the program
    // is not, so nothing can be started and the run goes on with its database open.
    running().MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (26, '/opt/tools')");
    session.dispatcher().DispatchMenu("サブメニュー");
    EXPECT_EQ(dialogs.alerts, QStringList{"サブメニューのプログラムが設定されていません。"});
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(running().MasterDB);
}

// A program the rows name that is not there, or cannot be run, is told
// before anything closes: the run goes on with its data open.
TEST_F(AdminTest, SubMenuWhoseProgramCannotBeStartedSaysSoAndGoesOn) {
    const QString tools = data.file("tools");
    QDir().mkpath(tools);
    data.writeFile("tools/plain.txt", "not a program\n");
    running().MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (26, ?)", {tools});
    running().MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (27, 'missing.sh')");
    // Row 27 is rewritten for each round, so the alert has to name the folder of row 26 joined
    // with the file of that round.
    for (const char *file : {"missing.sh", "plain.txt"}) {
        SCOPED_TRACE(file);
        running().MasterDB->execute("UPDATE zSysFunc SET Contents = ? WHERE Code = 27", {QString::fromLatin1(file)});
        dialogs.alerts.clear();
        session.dispatcher().DispatchMenu("サブメニュー");
        EXPECT_EQ(dialogs.alerts,
                  QStringList{QStringLiteral("サブメニューのプログラム '%1' を起動できません。\n設定画面「System Function」のコード26と27を確かめてください。")
                                  .arg(QDir(tools).filePath(QString::fromLatin1(file)))});
        EXPECT_EQ(ended, 0);
        ASSERT_TRUE(running().MasterDB);
        // A query is made because a pointer that is still set does not prove that the connection
        // behind it is open.
        EXPECT_TRUE(running().MasterDB->scalar("SELECT COUNT(*) FROM zSysFunc").isValid());
    }
}

TEST_F(AdminTest, SubMenuStartsTheProgramInItsFolderAndEnds) {
    const QString tools = data.file("tools");
    QDir().mkpath(tools);
    // The script writes its working folder into a file with a relative name, so both the place
    // where "started" appears and its text show where the program was run.
    data.writeFile("tools/sub.sh", "#!/bin/sh\npwd > started\n");
    // The owner's right to execute is what makes this file a program that can be started.
    QFile::setPermissions(data.file("tools/sub.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString folder = tools;
    // The command has to turn the backslashes into a path the platform knows, or the folder would
    // not be found.
    folder.replace('/', '\\');  // written as the settings editor would have it
    running().MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (26, ?)", {folder});
    running().MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (27, 'sub.sh')");

    session.dispatcher().DispatchMenu("サブメニュー");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(running().MasterDB);
    const QString marker = data.file("tools/started");
    // The started program runs on its own, so its marker is waited for in steps of 20 ms, for at
    // most ten seconds.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(marker) && !deadline.hasExpired()) QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(marker));
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // pwd may print the folder with its links resolved, so the canonical path is compared;
    // trimming drops the newline that pwd adds.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), QFileInfo(tools).canonicalFilePath());
}

namespace {

// A file that cannot be opened reads as no bytes, so a backup that was not made shows up as a
// difference from the real file's bytes.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(AdminTest, RepairAndCompactionTreatBothFilesThenEnd) {
    // Eig lies in SLIP.MDB and Com in MASTER.MDB, though one handle reaches both. Reading this row
    // and the Com row after the run therefore checks both rebuilt files.
    running().MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
    // Taken before the command runs, because the .BAK files must be the previous files byte for
    // byte and not the compacted ones.
    const QByteArray masterBefore = bytesOf(data.file("2026/MASTER.MDB"));
    const QByteArray slipBefore = bytesOf(data.file("2026/SLIP.MDB"));
    dialogs.choices = {true};
    dialogs.watchedBackup = data.file("2026/MASTER.BAK");
    session.dispatcher().DispatchMenu("データ最適化");

    EXPECT_EQ(dialogs.questions, QStringList{"実行しますか？"});
    EXPECT_EQ(dialogs.notices, QStringList{"データベース修復中です。"});
    EXPECT_FALSE(dialogs.repairStartedAtNotice) << "the notice comes before the first repair";
    EXPECT_EQ(dialogs.alerts, QStringList{"Zorvekを終了します。"});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(running().MasterDB);
    EXPECT_EQ(bytesOf(data.file("2026/MASTER.BAK")), masterBefore);
    EXPECT_EQ(bytesOf(data.file("2026/SLIP.BAK")), slipBefore);
    // The compacted copies are made under the names ending in N and have to be moved into the
    // place of the originals, not left beside them.
    EXPECT_FALSE(QFileInfo::exists(data.file("2026/MASTERN.MDB")));
    EXPECT_FALSE(QFileInfo::exists(data.file("2026/SLIPN.MDB")));
    auto reopened = data.openYear(2026);
    EXPECT_EQ(reopened->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), "本社");
    EXPECT_EQ(reopened->scalar("SELECT count(*) FROM Com").toInt(), 1);
}

// Links at the names of the run's own compacted copies, pointing nowhere:
// each name counts as taken and is never written through, so nothing
// comes into being outside the year folder.
TEST_F(AdminTest, RepairAndCompactionNeverWriteThroughALink) {
    QTemporaryDir elsewhere;
    const QStringList names = {"MASTERN.MDB", "SLIPN.MDB"};
    // A link that points nowhere does not "exist" for QFileInfo::exists, so a plain look for the
    // file would take the name as free and create the target through it.
    for (const QString &name : names)
        ASSERT_TRUE(QFile::link(elsewhere.filePath(name), data.file("2026/" + name)));
    const QByteArray masterBefore = bytesOf(data.file("2026/MASTER.MDB"));
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("データ最適化");

    EXPECT_EQ(dialogs.alerts.last(), "Zorvekを終了します。");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{}) << "nothing made through a link";
    // Had the link been moved into place as if it were the compacted copy, the master itself would
    // be a link now.
    EXPECT_FALSE(QFileInfo(data.file("2026/MASTER.MDB")).isSymLink());
    EXPECT_EQ(bytesOf(data.file("2026/MASTER.BAK")), masterBefore);
    EXPECT_EQ(data.openYear(2026)->scalar("SELECT count(*) FROM Com").toInt(), 1);
}

// A link at the name the previous file is kept under (.BAK): the operator
// is told before anything changes, and the link stays.
TEST_F(AdminTest, ALinkWhereThePreviousFileIsKeptIsToldAndNothingChanges) {
    // Each file's backup name is tried in turn in the same session, so the second round also shows
    // that the first refusal left the program able to go on.
    for (const char *kept : {"MASTER.BAK", "SLIP.BAK"}) {
        SCOPED_TRACE(kept);
        QTemporaryDir elsewhere;
        const QString link = data.file(QStringLiteral("2026/") + QLatin1String(kept));
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QLatin1String(kept)), link));
        // QDir::System is needed because a link that points nowhere is not listed among plain
        // files. The same list afterwards shows, for SLIP.BAK too, that the master was not treated
        // first.
        const QStringList before = QDir(data.file("2026")).entryList(QDir::Files | QDir::System);
        dialogs.alerts.clear();
        dialogs.choices = {true};
        session.dispatcher().DispatchMenu("データ最適化");

        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(dialogs.alerts[0],
                  QStringLiteral("データベースを修復できません。\n'%1' はリンクのため、書き込みません。\n"
                                 "リンクを取り除いてから、もう一度実行してください。")
                      .arg(QDir::toNativeSeparators(link)));
        EXPECT_EQ(ended, 0) << "the program goes on";
        EXPECT_EQ(QDir(data.file("2026")).entryList(QDir::Files | QDir::System), before);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), elsewhere.filePath(QLatin1String(kept)));
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{});
        // Removes the link itself, so the next round meets only its own.
        QFile::remove(link);
    }
}

TEST_F(AdminTest, RepairAndCompactionOfFilesInWriteAheadLogModeKeepEveryRow) {
    // In this mode a committed row can still stand in the log beside the file, so copying the main
    // file alone would lose it. One row goes into each database, and both are looked for in the
    // new file and in the backup.
    running().MasterDB->useWriteAheadLog();
    running().MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
    running().MasterDB->execute("UPDATE Com SET Kaisya='ログの中'");
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("データ最適化");

    EXPECT_EQ(dialogs.alerts, QStringList{"Zorvekを終了します。"});
    EXPECT_EQ(ended, 1);
    for (const char *file : {"2026/MASTER.MDB", "2026/MASTER.BAK"}) {
        auto db = db::Database::open(data.file(file), db::OpenMode::ReadOnly);
        EXPECT_EQ(db->scalar("SELECT Kaisya FROM Com").toString(), "ログの中") << file;
    }
    for (const char *file : {"2026/SLIP.MDB", "2026/SLIP.BAK"}) {
        auto db = db::Database::open(data.file(file), db::OpenMode::ReadOnly);
        EXPECT_EQ(db->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), "本社") << file;
    }
    // A log left beside a replaced file would belong to its former contents, so none may remain.
    // The handles opened above are closed again at the end of each round.
    EXPECT_EQ(QDir(data.file("2026")).entryList({"*-wal", "*-shm"}, QDir::Files), QStringList{});
}

TEST_F(AdminTest, RepairOfADatabaseInUseElsewhereTouchesNothing) {
    // Plain text stands in for the earlier backups, so a run that got as far as replacing either
    // would be seen at once.
    data.writeFile("2026/MASTER.BAK", "earlier master backup");
    data.writeFile("2026/SLIP.BAK", "earlier slip backup");
    const QByteArray masterBefore = bytesOf(data.file("2026/MASTER.MDB"));
    const QByteArray slipBefore = bytesOf(data.file("2026/SLIP.MDB"));
    // Only the slip file is held, by a write that is not yet committed. The master is free and
    // still must not be treated, so both files have to be checked before either is changed.
    auto otherWorkstation = db::Database::open(data.file("2026/SLIP.MDB"));
    otherWorkstation->begin();
    otherWorkstation->execute("INSERT INTO Eig (Code, Namae) VALUES (9, '支店')");

    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("データ最適化");

    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("データベースがほかで使用されているため、修復できません。"));
    EXPECT_TRUE(dialogs.alerts[0].contains("SLIP.MDB"));
    // The refusal comes before the notice that the repair is running.
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(running().MasterDB) << "the program goes on with its databases";
    EXPECT_EQ(running().MasterDB->scalar("SELECT count(*) FROM Com").toInt(), 1);
    EXPECT_EQ(bytesOf(data.file("2026/MASTER.MDB")), masterBefore);
    EXPECT_EQ(bytesOf(data.file("2026/SLIP.MDB")), slipBefore);
    EXPECT_EQ(bytesOf(data.file("2026/MASTER.BAK")), "earlier master backup");
    EXPECT_EQ(bytesOf(data.file("2026/SLIP.BAK")), "earlier slip backup");
    otherWorkstation->commit();
    // The session's own handle sees the row committed elsewhere, so it still works on the same
    // slip file and not on a file that was moved away.
    EXPECT_EQ(running().MasterDB->scalar("SELECT Namae FROM Eig WHERE Code=9").toString(), "支店");
}

TEST_F(AdminTest, RepairWaitsForTheWorkFormsToClose) {
    test::ScopedScreen productScreen("Hin_frm", [] { return new test::StandInForm("Hin_frm"); });
    session.dispatcher().DispatchMenu("商品");
    auto *products = dynamic_cast<test::StandInForm *>(session.workForms().find("Hin_frm", "Hin"));
    ASSERT_TRUE(products);
    products->unsaved = true;
    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("データ最適化");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(running().MasterDB);
    EXPECT_FALSE(QFileInfo::exists(data.file("2026/MASTER.BAK")));
    // The refused close left the form open, so the test deletes it itself.
    delete products;
}

TEST_F(AdminTest, RepairTreatsTheWorkingYearsFilesInTheirLayout) {
    // Folder setting and year together decide the paths: -1 keeps master and slips in the year's
    // folder, 0 keeps one master in MASTER and the slips in the year's folder.
    const struct { int yearFolders; long year; const char *master; const char *slip; } cases[] = {
        {-1, 2025, "2025/MASTER", "2025/SLIP"},  // after a switch to 2025
        {0, 2026, "MASTER/MASTER", "2026/SLIP"},  // the single-folder layout
    };
    // Made without path files, so those written by SetUp still name 2026. A command that followed
    // them instead of the session would leave 2026/MASTER.BAK, which the last check rules out.
    data.makeYear(2025, false);
    data.makeDatabase("MASTER/MASTER.MDB", db::DbKind::Master);
    for (const auto &c : cases) {
        running().gYearFolders = c.yearFolders;
        running().gNendo = c.year;
        // The run before closed the session's database, so each round opens the master of its own
        // layout and sets the counter back to 0.
        running().MasterDB = db::Database::open(data.file(QString(c.master) + ".MDB"));
        ended = 0;
        dialogs.choices = {true};
        session.dispatcher().DispatchMenu("データ最適化");
        EXPECT_EQ(ended, 1) << c.master;
        EXPECT_TRUE(QFileInfo::exists(data.file(QString(c.master) + ".BAK"))) << c.master;
        EXPECT_TRUE(QFileInfo::exists(data.file(QString(c.slip) + ".BAK"))) << c.slip;
    }
    EXPECT_FALSE(QFileInfo::exists(data.file("2026/MASTER.BAK"))) << "the year the path files name was not treated";
}
