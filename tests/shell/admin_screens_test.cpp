// The administrator's screens: the backup folder, the slip counters and
// the backup of the working year.
#include "../foundation/BinderTestForm.h"
#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "platform/Cp932.h"
#include "platform/db/Recordset.h"
#include "shell/Backup_frm.h"
#include "shell/ChangeNotes.h"
#include "shell/DispatchRegistry.h"
#include "shell/Opt_frm.h"
#include "shell/Orbits.h"
#include "shell/myHistory_frm.h"
#include "shell/SQLControl_frm.h"
#include "shell/SlipDno_frm.h"
#include "shell/SysFunc_frm.h"
#include "shell/YearBackup.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>
#include <optional>

using namespace zv;
using namespace zv::test;

namespace {

// Opens the screens directly on a session over the year 2004 with two offices. A test drives the
// form by keys or by its methods, then compares the database and the files with what the form
// showed.
class AdminScreens : public ::testing::Test {
protected:
    // gEigCode picks the office whose counters are shown, and gSqlServerMode 0 makes a backup copy
    // files instead of asking the server. Office 1 has 1 in each counter but DurNo, and office 2
    // has 7 throughout, so a wrong column or a wrong office is seen in the number.
    void SetUp() override {
        td.makeYear(2004);
        session.gYearFolders = -1;
        session.gNendo = 2004;
        session.gEigCode = 1;
        session.gSqlServerMode = 0;
        session.MasterDB = td.openYear(2004);
        session.MasterDB->execute(QStringLiteral("DELETE FROM Eig"));
        session.MasterDB->execute(QStringLiteral("INSERT INTO Eig (Code, Namae, MitNo, DcrNo, DhrNo, DsrNo, DurNo, DshNo, DnyNo, "
                                         "SeikyuNo) VALUES (1, '本店', 1, 1, 1, 1, 1234, 1, 1, 1), "
                                         "(2, '支店', 7, 7, 7, 7, 7, 7, 7, 7)"));
    }
    // Closes the year's database before td, a member and so destroyed later, gives up its folder.
    void TearDown() override { session.MasterDB.reset(); }
    // Gives an invalid QVariant where no row matches; the tests use isValid() to tell a deleted
    // row from an empty one.
    QVariant value(const QString &sql, const QVariantList &params = {}) { return session.MasterDB->scalar(sql, params); }
    // The column name is put into the text because SQL cannot bind one; the office is bound as
    // usual.
    qint64 counter(const char *field, int office = 1) {
        return value(QStringLiteral("SELECT %1 FROM Eig WHERE Code = ?").arg(QLatin1String(field)), {office}).toLongLong();
    }

    // The current folder is taken from td, so td has to be declared first. The screens look for
    // their files from there.
    TestData td;
    CurrentFolder here{td.root()};
    FakeDialogs dialogs;
    Session session;  // the one the screens open with
};

TEST_F(AdminScreens, BackupFolderIsStoredWithoutItsBlanks) {
    // A folder of a mounted drive is longer than thirty bytes: it is kept
    // whole, never cut into another folder's name.
    const struct { const char *typed, *stored; } cases[] = {
        {"/media/yamada/USB-DRIVE/山田酒店/バックアップ/2026",
         "/media/yamada/USB-DRIVE/山田酒店/バックアップ/2026"},
        {"  /srv/bk  ", "/srv/bk"},
        {"", " "}};
    // Each case opens a new form over what the last one stored, and the box is cleared first
    // because it already shows that folder.
    for (const auto &c : cases) {
        Opt_frm f(ScreenOpening{session});
        showActive(f);
        f.ebox[0]->clear();
        type(QString::fromUtf8(c.typed));
        press(Qt::Key_Return);  // to the confirmation box
        press(Qt::Key_Return);  // saves
        // The blanks around a path go, while an empty box is stored as one blank. The last case
        // leaves that blank behind for the form opened after the loop.
        EXPECT_EQ(value("SELECT contents FROM UserOP WHERE Code = 5").toString(), QString::fromUtf8(c.stored));
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isVisible());
    }
    Opt_frm again(ScreenOpening{session});
    EXPECT_EQ(again.ebox[0]->text(), QStringLiteral(" "));
}

TEST_F(AdminScreens, CountersOfTheCurrentOfficeAreShownInFull) {
    // Eight digits are more than the six places that the counters are padded to. The number has to
    // be shown whole: 1234 gets two blanks before it, 7 gets five, and 12345678 none.
    session.MasterDB->execute(QStringLiteral("UPDATE Eig SET SeikyuNo = 12345678 WHERE Code = 1"));
    SlipDno_frm f(ScreenOpening{session});
    EXPECT_EQ(f.office->text(), QStringLiteral("営業所：本店"));
    EXPECT_EQ(f.ebox[4]->text(), QStringLiteral("  1234"));
    EXPECT_EQ(f.ebox[7]->text(), QStringLiteral("12345678"));
    // The office is read when the screen opens, so the branch's counters need a second form.
    session.gEigCode = 2;
    SlipDno_frm branch(ScreenOpening{session});
    EXPECT_EQ(branch.office->text(), QStringLiteral("営業所：支店"));
    EXPECT_EQ(branch.ebox[4]->text(), QStringLiteral("     7"));
}

TEST_F(AdminScreens, CountersAreWholeNumbersOfAtLeastOne) {
    SlipDno_frm f(ScreenOpening{session});
    // "0" and "-5" are below one, "1.5" and "abc" are no whole numbers, and an empty box is not
    // taken as "leave as it is". SaveCounters is called directly, so its own check is what refuses
    // them.
    for (const char *typed : {"0", "", "abc", "-5", "1.5"}) {
        f.ebox[2]->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(f.SaveCounters()) << typed;
        EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「発注伝票No」には1以上の整数を入力してください。")) << typed;
    }
    EXPECT_EQ(counter("DhrNo"), 1);
}

TEST_F(AdminScreens, ACounterUnderStoredSlipsIsSavedOnlyWhenAgreed) {
    // The highest number used by office 1 is 1234: the slip numbered -1234 counts without its
    // sign, and 5000 belongs to office 2 and is left out.
    session.MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (1233, 1), (-1234, 1), (5000, 2)"));
    SlipDno_frm f(ScreenOpening{session});
    // 1000 is not above 1234, so the save asks first. Answered no, it returns false and the stored
    // counter stays; answered yes, the lower number is stored.
    f.ebox[4]->setText(QStringLiteral("1000"));
    dialogs.choices = {false};
    EXPECT_FALSE(f.SaveCounters());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0],
              QStringLiteral("「売上伝票No」の1000は登録済みの伝票番号(1234まで)と重なります。保存してよろしいですか？"));
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);  // a hasty Enter keeps the numbers
    EXPECT_EQ(counter("DurNo"), 1234);
    dialogs.choices = {true};
    EXPECT_TRUE(f.SaveCounters());
    EXPECT_EQ(counter("DurNo"), 1000);
    // Above the stored slips nothing is asked.
    SlipDno_frm again(ScreenOpening{session});
    // 1235 is the first number above the stored slips. The count of questions stays at the two
    // asked by the saves before.
    again.ebox[4]->setText(QStringLiteral("1235"));
    EXPECT_TRUE(again.SaveCounters());
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(counter("DurNo"), 1235);
}

TEST_F(AdminScreens, ACounterChangedElsewhereIsNotOverwritten) {
    SlipDno_frm f(ScreenOpening{session});
    // The operator changes MitNo while another connection changes DurNo. The save as a whole is
    // refused although the two columns differ, and the typed 50 is dropped when the form loads the
    // current numbers.
    f.ebox[0]->setText(QStringLiteral("50"));
    td.openYear(2004)->execute(QStringLiteral("UPDATE Eig SET DurNo = 1240 WHERE Code = 1"));  // a slip saved elsewhere
    EXPECT_FALSE(f.SaveCounters());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("伝票番号がほかの端末で変更されました。最新の番号を表示します。"));
    EXPECT_EQ(counter("DurNo"), 1240);
    EXPECT_EQ(counter("MitNo"), 1);
    EXPECT_EQ(f.ebox[4]->text(), QStringLiteral("  1240"));
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("     1"));
}

TEST_F(AdminScreens, EscClosesWithoutSaving) {
    SlipDno_frm f(ScreenOpening{session});
    showActive(f);
    // The box holds 99 when the form closes, so a close that saved would show in the stored
    // counter.
    f.ebox[0]->setText(QStringLiteral("99"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(counter("MitNo"), 1);
}

// Every file of a backup opens, passes the engine's check and holds every
// slip committed before it began, while another workstation writes.
TEST_F(AdminScreens, BackupIsAConsistentCopyUnderTheYearsNames) {
    QDir(td.root()).mkpath(QStringLiteral("bk"));
    // The folder is tried with and without a slash at its end; both must lead to the same two
    // files.
    for (const QString &folder : {td.file(QStringLiteral("bk")), td.file(QStringLiteral("bk/"))}) {
        SCOPED_TRACE(folder.toStdString());
        // The second round finds row 5 already there, so the folder is inserted or updated.
        session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ?) "
                                         "ON CONFLICT (Code) DO UPDATE SET contents = excluded.contents"),
                          {folder});
        // Clears the slips of the round before, including those of the writer, so that the count
        // of 200 holds for each round.
        session.MasterDB->execute(QStringLiteral("DELETE FROM Dur"));
        // These slips belong to office 1 and the writer's to office 2, so counting by office
        // leaves out those that came in while the backup ran.
        for (int i = 1; i <= 200; ++i) session.MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (?, 1)"), {i});
        // Atomic because the writer reads it while the test's thread sets it.
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            // The writer opens a connection of its own inside its thread, as another workstation
            // would.
            auto other = td.openYear(2004);
            for (int i = 1000; !stop; ++i) {
                try {
                    // The write may fail while the database is busy. Such a slip is simply left
                    // out, since the writer's slips are not counted, and an exception leaving the
                    // thread would end the whole test program.
                    other->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (?, 2)"), {i});
                } catch (const db::DbError &) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a workstation saving slips
            }
        });
        QString failure;
        // A failure is kept as text and checked after the join. An exception or a failed assertion
        // in between would destroy a thread that is still running, which ends the program.
        try {
            YearBackup::Run(YearBackup::Folder(session.db()), session);
        } catch (const db::DbError &e) {
            failure = e.description();
        }
        stop = true;
        writer.join();
        ASSERT_EQ(failure, QString());
        for (const char *name : {"MAST2004.MDB", "SLIP2004.MDB"}) {
            auto copy = db::Database::open(td.file(QStringLiteral("bk/%1").arg(QLatin1String(name))), db::OpenMode::ReadOnly);
            EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << name;
        }
        auto slips = db::Database::open(td.file(QStringLiteral("bk/SLIP2004.MDB")), db::OpenMode::ReadOnly);
        EXPECT_EQ(slips->scalar(QStringLiteral("SELECT COUNT(*) FROM Dur WHERE EigCode = 1")).toInt(), 200);
        // The folder setting is in the master's UserOP table, so finding this round's folder in
        // the copy shows that the master was copied afresh and not left from the round before.
        auto master = db::Database::open(td.file(QStringLiteral("bk/MAST2004.MDB")), db::OpenMode::ReadOnly);
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = 5")).toString(), folder);
        // Hidden files are listed too, because a temporary copy has a name that begins with a dot.
        // Just the master and the slip copy may be there.
        EXPECT_EQ(QDir(td.file(QStringLiteral("bk"))).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left
    }
}

TEST_F(AdminScreens, ABlankFolderMeansTheDataFolder) {
    // One blank is what the folder screen stores for an empty box, so it has to be read as "no
    // folder chosen" and not as a folder with a blank for its name.
    session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ' ')"));
    EXPECT_EQ(YearBackup::Folder(session.db()), dbAccess::ProgramFolder());
}

// A copy that cannot be made leaves the earlier backup as it was, and
// the operator is told.
TEST_F(AdminScreens, AFailedBackupKeepsTheEarlierOneAndSaysSo) {
    const QString folder = td.file(QStringLiteral("bk"));
    QDir(td.root()).mkpath(QStringLiteral("bk"));
    // Plain text under the very name the backup would write, so that any replacement of it is
    // seen.
    QFile earlier(folder + QStringLiteral("/SLIP2004.MDB"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ?)"), {folder});
    const QString slip = dbAccess::SlipDbPath(2004);
    // With the slip file moved away the copy of the slips cannot be made, whatever becomes of the
    // master's copy.
    ASSERT_TRUE(QFile::rename(slip, slip + QStringLiteral(".away")));  // the year's slip file cannot be read
    Backup_frm f(ScreenOpening{session});
    f.Command->click();
    // Put back before the first assertion, because a failed ASSERT leaves the test at once.
    QFile::rename(slip + QStringLiteral(".away"), slip);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("バックアップを作成できませんでした。"))) << dialogs.alerts[0].toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    // Temporary copies are named with a leading dot, so the pattern finds one that a failed run
    // left.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList{})
        << "no temporary file left";

    // A folder that is no folder fails the same way and writes nothing.
    dialogs.alerts.clear();
    const QStringList before = QDir(folder).entryList(QDir::Files);
    // The path of an existing file is given as the folder, so no file can be created below it. The
    // same form is used again, so the folder has to be read at each click and not when the form
    // opens.
    const QString notAFolder = folder + QStringLiteral("/SLIP2004.MDB");
    session.MasterDB->execute(QStringLiteral("UPDATE UserOP SET contents = ? WHERE Code = 5"), {notAFolder});
    f.Command->click();
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
}

TEST_F(AdminScreens, ServerModeBacksUpThroughTheServer) {
    QStringList folders;
    // Stands in for the server's backup and notes the folder it is asked to write to.
    const TestServices server({.tableBackup = [&](const QString &folder, const Session &) { folders << folder; }});
    session.gSqlServerMode = -1;
    Backup_frm f(ScreenOpening{session});
    // The folder is stored after the form was opened and still has to reach the server, since it
    // is read at the click.
    session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, '/srv/bk')"));
    f.Command->click();
    session.gSqlServerMode = 0;
    EXPECT_EQ(folders, QStringList{QStringLiteral("/srv/bk")});
    // The operator sees the same closing message as after a backup of files, with the names the
    // copies of 2004 have, while the workstation itself writes none of them.
    EXPECT_EQ(dialogs.alerts.last(), YearBackup::DoneMessage(YearBackup::Copies(QStringLiteral("/srv/bk"), 2004)));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/srv/bk/MAST2004.MDB")));
}

// The server's log maintenance gets the connection of "PATHRDO", its two
// items joined, and 300 seconds; "終了しました" only once it returned.
TEST_F(AdminScreens, LogDumpUsesTheConnectionOfPathRdo) {
    // Three clicks follow: without a connection file, with a server that refuses, and with one
    // that answers.
    QString connection;
    int timeout = 0;
    bool fail = true;
    // Notes its arguments before it throws, so a timeout that is still 0 after the first click
    // proves that the server was not called at all.
    const TestServices server({.logDump = [&](const QString &c, int seconds) {
        connection = c;
        timeout = seconds;
        if (fail) throw db::DbError(db::err::General, QStringLiteral("refused"));
        return QStringLiteral("CHECKPOINT");
    }});
    SQLControl_frm f;
    f.Command->click();
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("サーバーへの接続が設定されていません。(PATHRDO)"));
    EXPECT_EQ(timeout, 0) << "no server asked without a connection";
    QFile rdo(td.file(QStringLiteral("pathrdo")));
    ASSERT_TRUE(rdo.open(QIODevice::WriteOnly));
    // Each line is one quoted item. The comma inside the first pair of quotes belongs to the text,
    // and the two are joined with nothing between them, which gives
    // "host=db1;user=zv,password=s;dbname=zorvek".
    rdo.write("\"host=db1;user=zv,\"\r\n\"password=s;dbname=zorvek\"\r\n");
    rdo.close();
    f.Command->click();
    // The reason given by the server stands on the second line of the alert; after a success its
    // answer stands there instead.
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("ログのダンプに失敗しました。\nrefused"));
    fail = false;
    f.Command->click();
    EXPECT_EQ(connection, QStringLiteral("host=db1;user=zv,password=s;dbname=zorvek"));
    EXPECT_EQ(timeout, 300);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("終了しました\nCHECKPOINT"));
}

}  // namespace

namespace {

// Puts the settings editor over two databases: the year's, where most rows live, and the
// workstation's own in the config folder, where row 384 belongs. The helpers read each apart, so a
// row that went to the wrong one is found.
class SettingsEditor : public AdminScreens {
protected:
    // The base has to set up the session first. The service that names the settings folder must
    // then be in place before the form is made, because the form already works with the
    // workstation's settings.
    void SetUp() override {
        AdminScreens::SetUp();
        session.gSettingsFromSettingsDB = 0;
        // The workstation's own settings database, apart from the year's.
        td.makeDatabase(QStringLiteral("config/MOKREL.MDB"), db::DbKind::Settings);
        settingsFolder.emplace(Services{.settingsFolder = td.file(QStringLiteral("config"))});
        form = std::make_unique<SysFunc_frm>(ScreenOpening{session}, &session.settings());
        showActive(*form);
    }
    // Undone in the opposite order: the form goes while the service and the session it uses still
    // stand.
    void TearDown() override {
        form.reset();
        settingsFolder.reset();
        AdminScreens::TearDown();
    }
    // "(none)" tells a file that is missing from one that is empty. The bytes are taken one to
    // one, so line ends such as "\r\n" are compared as written.
    QString fileText(const char *name) {
        QFile f(td.file(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(none)");
    }
    // Reads the year's table; workstationRow() below reads the other one.
    QVariant stored(int code) { return value(QStringLiteral("SELECT contents FROM zSysFunc WHERE Code = ?"), {code}); }
    // Opens a new connection at each call and lets it go with the pointer, so it sees what the
    // form has stored and does not hold the file open.
    db::DatabasePtr workstationSettings() { return db::Database::open(td.file(QStringLiteral("config/MOKREL.MDB"))); }
    QVariant workstationRow(int code) {
        return workstationSettings()->scalar(QStringLiteral("SELECT contents FROM zSysFunc WHERE Code = ?"), {code});
    }
    std::unique_ptr<SysFunc_frm> form;
    // Optional because the service needs the folder that SetUp makes and has to be ended before
    // the base's TearDown.
    std::optional<test::TestServices> settingsFolder;  // the workstation's
};

}  // namespace

TEST_F(SettingsEditor, ANewRowWithItsLineOfText) {
    // With the row gone the look-up opens a new one, whose contents are proposed as "NouB". Row
    // 401 has its text in a box of one line; row 404 uses the larger box.
    session.MasterDB->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code = 401"));
    enter(QStringLiteral("401"));
    EXPECT_EQ(form->lines.mode->text(), QStringLiteral("新規"));
    EXPECT_TRUE(form->tbox1->isVisible());
    EXPECT_FALSE(form->tbox->isVisible());
    // The code is padded to eight places, so 401 has five blanks before it.
    EXPECT_EQ(form->extraLabel->text(), QStringLiteral("     401内容"));
    EXPECT_EQ(form->ebox[1]->text(), QStringLiteral("NouB"));
    EXPECT_EQ(QApplication::focusWidget(), form->ebox[1]);
    // Return on the proposed contents accepts them and goes on to the text, then to the
    // confirmation box; the last Return saves.
    enter();
    EXPECT_EQ(QApplication::focusWidget(), form->tbox1);
    form->tbox1->setText(QStringLiteral("Delivery note A"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->lines.RecField);
    press(Qt::Key_Return);
    EXPECT_EQ(stored(401).toString(), QStringLiteral("NouB"));
    // The text is kept in a file named after the code, and its line ends with "\r\n". Looked up
    // again, the row is in viewing mode and the text comes back without the line end.
    EXPECT_EQ(fileText("401"), QStringLiteral("Delivery note A\r\n"));
    EXPECT_FALSE(form->tbox1->isVisible());  // cleared after the save
    form->binder()->focusItem(0);
    enter(QStringLiteral("401"));
    EXPECT_EQ(form->lines.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(form->tbox1->text(), QStringLiteral("Delivery note A"));
}

TEST_F(SettingsEditor, RowTwoSwitchesThePreviewAtOnceAndEmptyIsOneBlank) {
    const struct { const char *contents, *stored; int preview; } cases[] = {{"1", "1", -1}, {"0", "0", 0}, {"", " ", 0}};
    for (const auto &c : cases) {
        // Starts from the opposite of what the case expects, so the session has to be changed in
        // each round. The empty contents are stored as one blank and count as off.
        session.gPrintPreview = c.preview ? 0 : -1;
        form->binder()->focusItem(0);
        enter(QStringLiteral("2"));
        form->ebox[1]->setText(QString::fromUtf8(c.contents));
        press(Qt::Key_F10);
        EXPECT_EQ(stored(2).toString(), QString::fromUtf8(c.stored)) << c.contents;
        EXPECT_EQ(session.gPrintPreview, c.preview) << c.contents;
    }
}

// F2 acts only when the code in the box is the one whose contents are on show. With nothing shown,
// or with 1 typed over 3061 and not looked up, it does not even ask.
TEST_F(SettingsEditor, DeletesOnlyTheRowOnShow) {
    const int rows = value(QStringLiteral("SELECT COUNT(*) FROM zSysFunc")).toInt();
    press(Qt::Key_F2);  // nothing shown yet
    EXPECT_TRUE(dialogs.questions.isEmpty());
    enter(QStringLiteral("3061"));
    form->binder()->focusItem(0);
    form->ebox[0]->setText(QStringLiteral("1"));  // typed over, not looked up
    press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM zSysFunc")).toInt(), rows);
    // Looked up again, the row is on show and can be deleted. The question names the code and its
    // contents, 15, so the operator sees what goes.
    form->ebox[0]->setText(QStringLiteral("3061"));
    press(Qt::Key_Return);
    dialogs.choices = {true};
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("コード : 3061\r\n15\r\nを削除してよろしいですか？")});
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);
    EXPECT_FALSE(stored(3061).isValid());
    // Row 1 was typed over the code earlier and must not have been taken for the row to delete.
    EXPECT_TRUE(stored(1).isValid());
}

// Row 3061 on show, then another code typed over it and F10 at once: the
// contents on show belong to 3061, so the typed code is looked up as by
// Enter and nothing is saved, neither into a stored row nor as a new one.
TEST_F(SettingsEditor, ACodeTypedOverTheRowOnShowIsLookedUpByF10NotSavedWithItsContents) {
    // One of the codes has a row with "0" and the other has none, so the typed code leads once to
    // viewing mode and once to a new row.
    session.MasterDB->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code IN (777, 778)"));
    session.MasterDB->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (778, '0')"));
    const struct {
        const char *typed, *mode;
    } cases[] = {{"778", "参照"}, {"777", "新規"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Invalid for 777, whose contents box is then expected to be empty, and "0" for 778.
        const QVariant before = stored(QString::fromLatin1(c.typed).toInt());
        form->binder()->clearDisplay();
        enter(QStringLiteral("3061"));
        ASSERT_EQ(form->ebox[1]->text(), QStringLiteral("15"));
        form->binder()->focusItem(0);
        form->ebox[0]->setText(QString::fromLatin1(c.typed));
        press(Qt::Key_F10);
        // Had F10 saved at once, the 15 of row 3061 would now stand under the typed code.
        EXPECT_EQ(stored(QString::fromLatin1(c.typed).toInt()), before);
        EXPECT_EQ(stored(3061).toString(), QStringLiteral("15"));
        EXPECT_EQ(form->lines.mode->text(), QString::fromUtf8(c.mode)) << "the typed code is looked up";
        EXPECT_EQ(form->ebox[1]->text(), before.toString());
        EXPECT_EQ(QApplication::focusWidget(), form->ebox[1]);
        // Its own contents are then saved by F10 as usual.
        const QString changed = before.toString() == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1");
        form->ebox[1]->setText(changed);
        press(Qt::Key_F10);
        EXPECT_EQ(stored(QString::fromLatin1(c.typed).toInt()).toString(), changed);
        EXPECT_EQ(stored(3061).toString(), QStringLiteral("15"));
    }
}

// Contents typed and not saved, in the contents box or in the text of row
// 404, are dropped by Esc, F1, another code or the scroll bar only when
// the operator agrees; the question opens on "いいえ", which keeps them.
TEST_F(SettingsEditor, TypedContentsAreDroppedOnlyWhenTheOperatorAgrees) {
    session.MasterDB->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code = 404"));
    session.MasterDB->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (404, 'SeiE')"));
    // The scroll bar takes its range from the rows when the form is made, so a form made before
    // row 404 was added would not reach it.
    form = std::make_unique<SysFunc_frm>(ScreenOpening{session}, &session.settings());  // its bar over the rows now stored
    showActive(*form);
    // The codes in the order the bar runs through them, without the password row 123, which the
    // editor leaves out. An index in this list is therefore a position of the bar.
    const QVector<long> codes = [&] {
        QVector<long> all;
        session.MasterDB->forEachRow(QStringLiteral("SELECT Code FROM zSysFunc WHERE Code <> 123 ORDER BY Code"), {},
                                     [&](const db::Recordset &r) { all << long(r.integer(QStringLiteral("Code"))); });
        return all;
    }();
    enum class Drop { Esc, F1, AnotherCode, ScrollBar };
    const struct {
        Drop how;
        bool contentsBox;  // else the text of row 404
    } cases[] = {{Drop::Esc, true}, {Drop::F1, true}, {Drop::AnotherCode, true}, {Drop::ScrollBar, true},
                 {Drop::Esc, false}, {Drop::ScrollBar, false}};
    for (const auto &c : cases) {
        // One number for each case: Esc is 0 and the scroll bar 3, so the scroll bar with the
        // contents box gives 3 * 2 + 1 = 7 and Esc with the text gives 0.
        SCOPED_TRACE(int(c.how) * 2 + int(c.contentsBox));
        form->binder()->focusItem(0);
        form->ebox[0]->clear();
        enter(c.contentsBox ? QStringLiteral("3061") : QStringLiteral("404"));
        if (c.contentsBox) {
            form->ebox[1]->setText(QStringLiteral("20"));
        } else {
            ASSERT_TRUE(form->tbox->isVisible());
            form->tbox->setPlainText(QStringLiteral("typed"));
        }
        dialogs.questions.clear();
        // Called twice in each round with the contents still typed: first the question is answered
        // no and everything has to stay, then yes and it has to go.
        const auto drop = [&] {
            switch (c.how) {
            case Drop::Esc: press(Qt::Key_Escape); break;
            case Drop::F1: press(Qt::Key_F1); break;
            case Drop::AnotherCode:
                form->binder()->focusItem(0);
                form->ebox[0]->setText(QStringLiteral("1"));
                press(Qt::Key_Return);
                break;
            case Drop::ScrollBar: {
                // To another row than the one typed for.
                const long typed = form->ebox[0]->text().trimmed().toLong();
                // Looks for the first position that is neither the bar's present one, which would
                // send no signal, nor that of the row typed for, which would be no change of row.
                int target = 0;
                while (target == form->Bar->value() || codes.value(target) == typed) ++target;
                form->Bar->setValue(target);
                break;
            }
            }
        };
        drop();  // answered by the question's opening answer, いいえ
        ASSERT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(dialogs.riskyQuestions.last(), dialogs.questions[0]);
        EXPECT_TRUE(form->isVisible());
        // The code box has to show the row typed for again, also where another code had been typed
        // into it.
        EXPECT_EQ(form->ebox[0]->text().trimmed(), QString::fromLatin1(c.contentsBox ? "3061" : "404"));
        if (c.contentsBox) {
            EXPECT_EQ(form->ebox[1]->text(), QStringLiteral("20"));
        } else {
            EXPECT_EQ(form->tbox->toPlainText(), QStringLiteral("typed"));
        }
        if (c.how == Drop::ScrollBar) {
            EXPECT_EQ(form->Bar->value(), int(codes.indexOf(form->ebox[0]->text().trimmed().toLong())))
                << "the bar goes back to the row typed for";
        }
        EXPECT_EQ(stored(3061).toString(), QStringLiteral("15"));

        dialogs.choices = {true};
        drop();
        EXPECT_EQ(dialogs.questions.size(), 2);
        // Esc closes the form once the operator agrees, so it is shown again for the next round.
        // The other ways leave it open with different contents.
        if (c.how == Drop::Esc) {
            EXPECT_FALSE(form->isVisible());
            showActive(*form);
        } else {
            EXPECT_NE(form->ebox[1]->text(), QStringLiteral("20"));
        }
        // Leaves nothing unsaved behind, so the next round's look-up does not ask.
        form->binder()->clearDisplay();
    }
    // Shown and not changed, nothing is asked.
    dialogs.questions.clear();
    // The same moves with unchanged contents, by the bar and then by F1, have to pass without a
    // question.
    form->binder()->focusItem(0);
    enter(QStringLiteral("3061"));
    form->Bar->setValue(0);
    press(Qt::Key_F1);
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(SettingsEditor, ACodeThatIsNoNumberAndAnUnwritableFileSaveNothing) {
    enter(QStringLiteral("abc"));
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「コード」には数値を入力してください。"));
    // The text file cannot be written (a folder stands in its place): the row is not saved either.
    QDir(td.root()).mkpath(QStringLiteral("404"));
    session.MasterDB->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code = 404"));
    form->ebox[0]->clear();
    enter(QStringLiteral("404"));
    EXPECT_TRUE(form->tbox->isVisible());
    // The row and its file are saved together or not at all. With a folder in the way the file
    // fails, so row 404 must not appear either.
    form->tbox->setPlainText(QStringLiteral("one\ntwo"));
    press(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.last().startsWith(QStringLiteral("ファイル「"))) << dialogs.alerts.last().toStdString();
    EXPECT_FALSE(stored(404).isValid());
    // The form has kept the typed text, so a second F10 is enough once the folder is gone. Each
    // line, the last one too, is written with "\r\n".
    QDir(td.root()).rmdir(QStringLiteral("404"));
    press(Qt::Key_F10);
    EXPECT_EQ(fileText("404"), QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(stored(404).toString(), QStringLiteral("SeiE"));
}

// The texts of rows 401, 403 and 404 are read back from their CP932 files:
// a character the code page cannot carry is refused with its line, and
// neither the row nor the file changes.
TEST_F(SettingsEditor, ATextCharacterTheFileCannotCarryIsRefusedWithItsLine) {
    session.MasterDB->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code = 404"));
    enter(QStringLiteral("404"));
    // The first line uses characters that CP932 does carry and has to pass. The one at fault opens
    // the second line and takes two UTF-16 units, so the message must show the pair whole and
    // count lines, not characters.
    form->tbox->setPlainText(QStringLiteral("髙﨑①\n𠮷野家より"));
    press(Qt::Key_F10);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("404内容の 2 行目の「𠮷」はシフトJIS にない文字のため、ファイル「%1」に書けません。\n"
                                                    "保存しませんでした。")
                                         .arg(td.file(QStringLiteral("404"))));
    EXPECT_FALSE(stored(404).isValid());
    // The refusal comes before the file is opened for writing, since not even an empty one was
    // made.
    EXPECT_EQ(fileText("404"), QStringLiteral("(none)"));
    form->tbox->setPlainText(QStringLiteral("髙﨑①\n吉野家より"));
    press(Qt::Key_F10);
    EXPECT_EQ(stored(404).toString(), QStringLiteral("SeiE"));
    QFile file(td.file(QStringLiteral("404")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read back through the code page, the special characters of the first line have to return
    // unchanged.
    EXPECT_EQ(cp932::decode(file.readAll()), QStringLiteral("髙﨑①\r\n吉野家より\r\n"));
}

// The texts of rows 401, 403 and 404 when their files are links to files
// elsewhere: the operator is told that the link is not written, and
// neither the row, the link nor the file it points at changes.
TEST_F(SettingsEditor, TextFilesThatAreLinksAreRefusedWithAWord) {
    QTemporaryDir elsewhere;
    for (const char *code : {"401", "403", "404"}) {
        SCOPED_TRACE(code);
        const QString outside = elsewhere.filePath(QLatin1String(code));
        // The link points at a file that exists and has contents, so a write through it would
        // succeed and be seen in the bytes.
        QFile kept(outside);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept\r\n");
        kept.close();
        const QString link = td.file(QLatin1String(code));
        ASSERT_TRUE(QFile::link(outside, link));
        // Row contents before the attempt, invalid where there is no row; the same value is
        // expected afterwards.
        const QVariant before = stored(QString::fromLatin1(code).toInt());
        form->binder()->focusItem(0);
        form->ebox[0]->clear();
        enter(QLatin1String(code));
        // The rows differ in the box that holds their text, so the one on show is filled.
        if (form->tbox->isVisible()) form->tbox->setPlainText(QStringLiteral("new text"));
        else form->tbox1->setText(QStringLiteral("new text"));
        dialogs.alerts.clear();
        press(Qt::Key_F10);
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts[0].contains(
            QStringLiteral("'%1' はリンクのため、書き込みません。\nリンクを取り除いてから、もう一度実行してください。")
                .arg(QDir::toNativeSeparators(link))))
            << dialogs.alerts[0].toStdString();
        EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("保存しませんでした"))) << dialogs.alerts[0].toStdString();
        QFile after(outside);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), QByteArray("kept\r\n"));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), outside);
        EXPECT_EQ(stored(QString::fromLatin1(code).toInt()), before);
        // Drops the text that was not saved, so the next look-up does not ask about it and the
        // count of one alert holds.
        form->binder()->clearDisplay();
    }
}

// The password row is written only by the menu's パスワード title: the
// editor neither shows, saves nor deletes it.
TEST_F(SettingsEditor, ThePasswordRowIsOutOfTheEditorsReach) {
    session.MasterDB->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'pbkdf2-sha256$100000$c2FsdA==$aGFzaA==')"));
    const QVariant hash = stored(123);
    form = std::make_unique<SysFunc_frm>(ScreenOpening{session}, &session.settings());  // its bar over the rows now stored
    showActive(*form);
    // Walks through each position of the bar; the password row has to be skipped and not shown as
    // an empty one.
    for (int i = 0; i <= form->Bar->maximum(); ++i) {
        form->Bar->setValue(i);
        EXPECT_NE(form->ebox[0]->text().trimmed(), QStringLiteral("123"));
    }
    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    enter(QStringLiteral("123"));
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("「パスワード」"))) << dialogs.alerts.last().toStdString();
    EXPECT_NE(form->ebox[1]->text(), hash.toString());
    // Typed over and saved without a look-up: refused all the same.
    form->ebox[0]->setText(QStringLiteral("123"));
    form->ebox[1]->setText(QStringLiteral("plain"));
    press(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("「パスワード」")));
    EXPECT_EQ(stored(123), hash);
}

// A server connection string never stores a password, nor anything that
// could carry one (a password emptied by a later keyword, a URI of another
// letter case, options the server is sent), and no message shows one: the
// delete question of an older row masks it. The row is the workstation's
// own.
TEST_F(SettingsEditor, AConnectionStringWithAPasswordIsRefusedAndNeverShown) {
    const QString pgpass = QStringLiteral("~/.pgpass");
    const QString nameIsAString = QStringLiteral("データベース名（dbname）に接続文字列は書けません。");
    // Each text is paired with what the refusal has to say. Percent signs are decoded first:
    // "p%61ssword" is "password" because %61 is the letter a, and the last dbname becomes "host=db
    // password=s3cret". A dbname that is itself a connection string gets a message of its own, and
    // an unknown keyword is named without its value.
    const struct {
        const char *text;
        QString said;
    } refused[] = {
        {"host=db password=s3cret dbname=z", pgpass},
        {"host=db PASSWORD = 's3 cret'", pgpass},
        {"postgresql://zv:s3cret@db/z", pgpass},
        {"postgres://db/z?user=zv&password=s3cret", pgpass},
        {"postgresql://db/z?user=zv&p%61ssword=s3cret", pgpass},
        {"postgresql://zv:s%33cret@db/z", pgpass},
        {"host=db p%61ssword=s3cret", pgpass},
        {"host=db PGPASSWORD=s3cret", pgpass},
        {"host=db password=s3cret password=", pgpass},
        {"host=db password='s3cret' password=''", pgpass},
        {"postgresql://db/z?password=s3cret&password=", pgpass},
        {"POSTGRESQL://shop:s3cret@db/z", pgpass},
        {"Postgresql://shop:s3cret@db/z", pgpass},
        {"host=db options='-c password=s3cret'", pgpass},
        {"host=db options='-c pass\\\\word=s3cret'", pgpass},
        {"host=db colour=s3", QStringLiteral("キーワード「colour」は使えません")},
        {"host=db dbname='user=shop password=s3cret'", nameIsAString},
        {"host=db dbname=postgresql://u:s3cret@db/z", nameIsAString},
        {"postgresql://db/?dbname=host%3Ddb%20password%3Ds3cret", nameIsAString},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.text);
        // Starts without the row, so that finding none afterwards means this text was refused.
        workstationSettings()->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code = 384"));
        form->binder()->focusItem(0);
        form->ebox[0]->clear();
        enter(QStringLiteral("384"));
        form->ebox[1]->setText(QString::fromUtf8(c.text));
        press(Qt::Key_F10);
        // The text must be in neither database: not in the workstation's, where the row belongs,
        // nor in the year's.
        EXPECT_FALSE(workstationRow(384).isValid());
        EXPECT_FALSE(stored(384).isValid());
        const QString said = dialogs.alerts.last();
        EXPECT_TRUE(said.contains(c.said) && said.contains(QStringLiteral("保存しませんでした"))) << said.toStdString();
        // Looks for the first two characters, because one of the passwords has a blank in it and
        // an unknown keyword's value is just "s3".
        EXPECT_FALSE(said.contains(QStringLiteral("s3"))) << said.toStdString();
    }
    // Both ways of writing a connection are taken when they name a user and no password.
    for (const char *text : {"host=db dbname=z user=zv", "postgresql://zv@db/z"}) {
        form->binder()->focusItem(0);
        form->ebox[0]->clear();
        enter(QStringLiteral("384"));
        form->ebox[1]->setText(QString::fromUtf8(text));
        press(Qt::Key_F10);
        EXPECT_EQ(workstationRow(384).toString(), QString::fromUtf8(text));
    }
    // Written past the editor, as a row stored by other means would be. The question may show the
    // rest of the string but has to put **** in place of the password.
    workstationSettings()->execute(QStringLiteral("UPDATE zSysFunc SET Contents = 'host=db password=s3cret' WHERE Code = 384"));
    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    enter(QStringLiteral("384"));
    dialogs.choices = {false};
    press(Qt::Key_F2);
    ASSERT_FALSE(dialogs.questions.isEmpty());
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("コード : 384\r\nhost=db password=****\r\nを削除してよろしいですか？"));
}

// A connection string longer than the 50 bytes of the other rows, typed
// key by key, is stored and shown whole; the other rows keep their 50.
TEST_F(SettingsEditor, ALongConnectionStringIsTakenWhole) {
    // Has 95 characters, well past the 50 of an ordinary row.
    const QString connection =
        QStringLiteral("host=db1.branch-office.example port=5432 dbname=shop_main user=shop_office_3 connect_timeout=10");
    ASSERT_GT(connection.size(), 90);
    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    enter(QStringLiteral("384"));
    ASSERT_EQ(QApplication::focusWidget(), form->ebox[1]);
    // Sent as key presses so that the limit of the contents box applies as it does to an operator.
    // The limit has to follow the row that was looked up.
    QTest::keyClicks(QApplication::focusWidget(), connection);
    press(Qt::Key_Return);  // to the confirmation box
    press(Qt::Key_Return);  // saves
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(workstationRow(384).toString(), connection);
    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    enter(QStringLiteral("384"));
    EXPECT_EQ(form->ebox[1]->text(), connection);

    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    // Row 5 is an ordinary row. The text is plain ASCII, so 50 bytes are 50 characters and the box
    // stops at "port=5432 dbname=sh".
    enter(QStringLiteral("5"));
    QTest::keyClicks(QApplication::focusWidget(), connection);
    EXPECT_EQ(form->ebox[1]->text(), connection.left(50));
}

// The rows naming a folder or a file (the sub-menu's folder and program,
// the opening picture) are taken whole: a path cut at 50 bytes names
// another file.
TEST_F(SettingsEditor, AFolderOrFileRowIsTakenWhole) {
    // Has 66 characters. Cut at 50 it would end in "submenu-programs/ope", which is a different
    // file.
    const QString path = QStringLiteral("/media/yamada/USB-DRIVE/tools/submenu-programs/opening-picture.png");
    ASSERT_GT(path.size(), 50);
    for (const int code : {26, 27, 653}) {
        SCOPED_TRACE(code);
        form->binder()->focusItem(0);
        form->ebox[0]->clear();
        enter(QString::number(code));
        ASSERT_EQ(QApplication::focusWidget(), form->ebox[1]);
        // Whatever the row held is removed first, so the stored value is the typed path alone.
        form->ebox[1]->clear();
        QTest::keyClicks(QApplication::focusWidget(), path);
        press(Qt::Key_Return);  // to the confirmation box
        press(Qt::Key_Return);  // saves
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(stored(code).toString(), path);
    }
}

// The year's own settings table may hold a row 384 of its own (a copy
// from elsewhere): the editor shows, saves and deletes the workstation's.
// Deleted, it takes the year the workstation last opened on the server
// with it: the workstation works with files from its next start on.
TEST_F(SettingsEditor, RowThreeEightyFourIsTheWorkstationsOwn) {
    // The two databases get different contents for the same code, so each check tells which one
    // the editor used.
    session.MasterDB->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (384, 'host=years')"));
    workstationSettings()->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (384, 'host=mine')"));
    // Stands for the year last opened on the server; it lies in the settings folder beside the
    // workstation's database.
    td.writeFile("config/LASTNENDO", "2026\r\n");
    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    enter(QStringLiteral("384"));
    EXPECT_EQ(form->ebox[1]->text(), QStringLiteral("host=mine"));
    // Selecting the contents makes the typed keys replace them instead of being added at the end.
    form->ebox[1]->selectAll();
    QTest::keyClicks(form->ebox[1], QStringLiteral("host=db2"));
    press(Qt::Key_F10);
    EXPECT_EQ(workstationRow(384).toString(), QStringLiteral("host=db2"));
    EXPECT_EQ(stored(384).toString(), QStringLiteral("host=years"));
    form->binder()->focusItem(0);
    form->ebox[0]->clear();
    enter(QStringLiteral("384"));
    dialogs.choices = {true};
    press(Qt::Key_F2);
    EXPECT_FALSE(workstationRow(384).isValid());
    // Deleting takes the workstation's row and the file of the last year, while the year's own row
    // 384 stays.
    EXPECT_EQ(stored(384).toString(), QStringLiteral("host=years"));
    EXPECT_FALSE(QFileInfo::exists(td.file("config/LASTNENDO")));
}

TEST_F(SettingsEditor, TheScrollBarShowsTheRowsInCodeOrder) {
    const QVariant first = value(QStringLiteral("SELECT MIN(Code) FROM zSysFunc"));
    // Moved away and back, because setting a bar to the value it already has sends no signal and
    // would show no row.
    form->Bar->setValue(1);
    form->Bar->setValue(0);
    EXPECT_EQ(form->ebox[0]->text().trimmed(), first.toString());
    // Positions start at 0, so the last one is the number of rows less one. No password row is
    // stored in this test; the bar would not count it.
    EXPECT_EQ(form->Bar->maximum(), value(QStringLiteral("SELECT COUNT(*) FROM zSysFunc")).toInt() - 1);
}

TEST(ChangeHistory, TopicsAndNotes) {
    myHistory_frm f;
    auto *topics = control<QComboBox>(f, "cbox");
    ASSERT_EQ(topics->count(), 13);
    EXPECT_EQ(topics->itemText(0), QStringLiteral("売上明細表"));
    topics->setCurrentIndex(9);
    // The notes separate their lines with a bare "\r", while the box shows each as "\n".
    EXPECT_EQ(ChangeNotes::note(9),
              QStringLiteral("99/9/13\r\r ＳＱＬ７に対応\rHizuke=#' & aDate & '#' より\rHizuke=CDATE(' & aDate & ')"));
    EXPECT_TRUE(shownText(control(f, "ebox")).startsWith(QStringLiteral("99/9/13\n\n ＳＱＬ７に対応\n")));
    // The picture opens the animation only with Shift, Ctrl and Alt held.
    const auto specials = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) n += qobject_cast<Special_frm *>(w) && w->isVisible();
        return n;
    };
    QWidget *picture = control(f, "Image");
    QTest::mouseClick(picture, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(specials(), 0);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(specials(), 1);
    // Closes the window again, as it stands by itself and does not go with the form.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Special_frm *>(w)) w->close();
}

TEST(ChangeHistory, CirclesOrbitAndTheButtonsChangeTheRadii) {
    Special_frm f;
    auto *lrDown = control<QPushButton>(f, "Command0");
    // The large radius starts at 1500 and each click takes 100 off, so sixteen lead to 1500 - 1600
    // = -100. One click on the other button raises the small radius from 250 to 350.
    for (int i = 0; i < 16; ++i) lrDown->click();
    control<QPushButton>(f, "Command5")->click();  // SR++
    // The circles as the timer places them, 15 twips a pixel: each centre
    // stands its radius from the centre it orbits, whatever the angle
    // (within the pixel each coordinate is rounded to).
    QWidget *large = control(f, "LargeCircle");
    // The circles are at (0, 0) until the timer places them for the first time, so measuring
    // earlier would give nothing of use.
    ASSERT_TRUE(QTest::qWaitFor([&] { return large->pos() != QPoint(0, 0); }));
    // A widget's position is its top left corner, so half its size is added to reach the centre.
    const auto centreOf = [&](const char *circle) {
        const QWidget *w = control(f, circle);
        return QPointF(w->pos() + QPoint(w->width() / 2, w->height() / 2));
    };
    const QPointF window(f.width() / 2, f.height() / 2);
    const QPointF largeAt = centreOf("LargeCircle"), middleAt = centreOf("MiddleCircle"), smallAt = centreOf("SmallCircle");
    // A length has no sign, so the radius of -100 is expected as 100 / 15, about 6.7 pixels; the
    // side is checked in the next line. The outer circles get a wider tolerance because both ends
    // of their distances are rounded.
    EXPECT_NEAR(QLineF(window, largeAt).length(), 100 / 15.0, 1.0);
    EXPECT_LT(largeAt.x(), window.x()) << "a negative radius puts the large circle opposite";
    EXPECT_NEAR(QLineF(largeAt, middleAt).length(), 700 / 15.0, 1.5);
    EXPECT_NEAR(QLineF(middleAt, smallAt).length(), 350 / 15.0, 1.5);

    // Where they stand before they turn: on one line, the large circle
    // opposite, 100 twips from the centre.
    Orbits placed;
    placed.changeRadius(Orbits::Large, -1600);
    placed.changeRadius(Orbits::Small, 100);
    EXPECT_EQ(placed.offset(Orbits::Large), QPoint(-100, 0));
    EXPECT_EQ(placed.offset(Orbits::Small), QPoint(-100 + 700 + 350, 0));
    Orbits o;
    // A step turns the large circle by 0.2 degrees, the middle one by 0.5 and the small one by -1.
    // After 1800 steps that is 360, 900 and -1800, and without the full turns 0, 180 and 0.
    for (int i = 0; i < 1800; ++i) o.step();  // a full turn of the large circle
    EXPECT_EQ(o.angle(Orbits::Large), 0);
    EXPECT_EQ(o.angle(Orbits::Middle), 180);  // two and a half turns, back to 0 at each full one
    EXPECT_EQ(o.angle(Orbits::Small), 0);     // five turns the other way
    o.step();
    EXPECT_DOUBLE_EQ(o.angle(Orbits::Middle), 180.5);
    // The small circle's angle runs below zero and is kept as -1, not as 359.
    EXPECT_DOUBLE_EQ(o.angle(Orbits::Small), -1);
}

// The menu titles and the hidden presses open these screens by name.
TEST_F(AdminScreens, EveryAdministrationScreenIsRegisteredUnderItsName) {
    const struct { const char *name, *className; } screens[] = {
        {"Opt_frm", "zv::Opt_frm"},         {"SlipDno_frm", "zv::SlipDno_frm"},
        {"Backup_frm", "zv::Backup_frm"},   {"SQLControl_frm", "zv::SQLControl_frm"},
        {"SysFunc_frm", "zv::SysFunc_frm"}, {"myHistory_frm", "zv::myHistory_frm"},
    };
    for (const auto &s : screens) {
        const ScreenFactory make = ScreenRegistry::find(QLatin1String(s.name));
        // An unknown name gives an empty factory, which has to be caught here before it is called.
        ASSERT_TRUE(make) << s.name;
        std::unique_ptr<QWidget> w(make(ScreenOpening{session}));
        // The class name comes from Qt's meta-object, which would name the base class if the
        // screen did not declare its own.
        EXPECT_STREQ(w->metaObject()->className(), s.className);
    }
}

TEST_F(AdminScreens, EscOnTheButtonClosesWithoutWork) {
    QDir(td.root()).mkpath(QStringLiteral("bk"));
    // A real folder is set, so a backup started by mistake would succeed and leave files that the
    // last check finds.
    session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ?)"), {td.file(QStringLiteral("bk"))});
    Backup_frm backup(ScreenOpening{session});
    SQLControl_frm server;
    for (OneButtonWindow *w : std::initializer_list<OneButtonWindow *>{&backup, &server}) {
        w->show();
        // The key goes to the button, which holds the focus when such a window opens. Esc there
        // has to reach the window and close it, and must not count as a press of the button.
        QTest::keyClick(w->Command, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(QDir(td.file(QStringLiteral("bk"))).entryList(QDir::Files).isEmpty());
}
