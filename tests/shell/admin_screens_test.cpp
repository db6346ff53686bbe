// The administrator's screens: the backup folder, the slip counters and
// the backup of the working year.
#include "../foundation/BinderTestForm.h"
#include "foundation/Global.h"
#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"
#include "shell/Backup_frm.h"
#include "shell/Opt_frm.h"
#include "shell/SlipDno_frm.h"
#include "shell/YearBackup.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

using namespace zv;
using namespace zv::test;

namespace {

class AdminScreens : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2004);
        gYearFolders = -1;
        gNendo = 2004;
        gEigCode = 1;
        gSqlServerMode = 0;
        MasterDB = td.openYear(2004);
        MasterDB->execute(QStringLiteral("DELETE FROM Eig"));
        MasterDB->execute(QStringLiteral("INSERT INTO Eig (Code, Namae, MitNo, DcrNo, DhrNo, DsrNo, DurNo, DshNo, DnyNo, "
                                         "SeikyuNo) VALUES (1, '本店', 1, 1, 1, 1, 1234, 1, 1, 1), "
                                         "(2, '支店', 7, 7, 7, 7, 7, 7, 7, 7)"));
    }
    void TearDown() override { MasterDB.reset(); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return MasterDB->scalar(sql, params); }
    qint64 counter(const char *field, int office = 1) {
        return value(QStringLiteral("SELECT %1 FROM Eig WHERE Code = ?").arg(QLatin1String(field)), {office}).toLongLong();
    }

    TestData td;
    CurrentFolder here{td.root()};
    FakeDialogs dialogs;
};

TEST_F(AdminScreens, BackupFolderIsStoredWithoutItsBlanks) {
    const struct { const char *typed, *stored; } cases[] = {{"  /srv/bk  ", "/srv/bk"}, {"", " "}};
    for (const auto &c : cases) {
        Opt_frm f;
        showActive(f);
        f.ebox[0]->setText(QString::fromUtf8(c.typed));
        press(Qt::Key_Return);  // to the confirmation box
        press(Qt::Key_Return);  // saves
        EXPECT_EQ(value("SELECT contents FROM UserOP WHERE Code = 5").toString(), QString::fromUtf8(c.stored));
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isVisible());
    }
    Opt_frm again;
    EXPECT_EQ(again.ebox[0]->text(), QStringLiteral(" "));
}

TEST_F(AdminScreens, CountersOfTheCurrentOfficeAreShownInFull) {
    MasterDB->execute(QStringLiteral("UPDATE Eig SET SeikyuNo = 12345678 WHERE Code = 1"));
    SlipDno_frm f;
    EXPECT_EQ(f.office->text(), QStringLiteral("営業所：本店"));
    EXPECT_EQ(f.ebox[4]->text(), QStringLiteral("  1234"));
    EXPECT_EQ(f.ebox[7]->text(), QStringLiteral("12345678"));
    gEigCode = 2;
    SlipDno_frm branch;
    EXPECT_EQ(branch.office->text(), QStringLiteral("営業所：支店"));
    EXPECT_EQ(branch.ebox[4]->text(), QStringLiteral("     7"));
}

TEST_F(AdminScreens, CountersAreWholeNumbersOfAtLeastOne) {
    SlipDno_frm f;
    for (const char *typed : {"0", "", "abc", "-5", "1.5"}) {
        f.ebox[2]->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(f.SaveCounters()) << typed;
        EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「発注伝票No」には1以上の整数を入力してください。")) << typed;
    }
    EXPECT_EQ(counter("DhrNo"), 1);
}

TEST_F(AdminScreens, ACounterUnderStoredSlipsIsSavedOnlyWhenAgreed) {
    MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (1233, 1), (-1234, 1), (5000, 2)"));
    SlipDno_frm f;
    f.ebox[4]->setText(QStringLiteral("1000"));
    dialogs.choices = {false};
    EXPECT_FALSE(f.SaveCounters());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0],
              QStringLiteral("「売上伝票No」の1000は登録済みの伝票番号(1234まで)と重なります。保存してよろしいですか？"));
    EXPECT_EQ(counter("DurNo"), 1234);
    dialogs.choices = {true};
    EXPECT_TRUE(f.SaveCounters());
    EXPECT_EQ(counter("DurNo"), 1000);
    // Above the stored slips nothing is asked.
    SlipDno_frm again;
    again.ebox[4]->setText(QStringLiteral("1235"));
    EXPECT_TRUE(again.SaveCounters());
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(counter("DurNo"), 1235);
}

TEST_F(AdminScreens, ACounterChangedElsewhereIsNotOverwritten) {
    SlipDno_frm f;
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
    SlipDno_frm f;
    showActive(f);
    f.ebox[0]->setText(QStringLiteral("99"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(counter("MitNo"), 1);
}

// Every file of a backup opens, passes the engine's check and holds every
// slip committed before it began, while another workstation writes.
TEST_F(AdminScreens, BackupIsAConsistentCopyUnderTheYearsNames) {
    QDir(td.root()).mkpath(QStringLiteral("bk"));
    for (const QString &folder : {td.file(QStringLiteral("bk")), td.file(QStringLiteral("bk/"))}) {
        SCOPED_TRACE(folder.toStdString());
        MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ?) "
                                         "ON CONFLICT (Code) DO UPDATE SET contents = excluded.contents"),
                          {folder});
        MasterDB->execute(QStringLiteral("DELETE FROM Dur"));
        for (int i = 1; i <= 200; ++i) MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (?, 1)"), {i});
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            auto other = td.openYear(2004);
            for (int i = 1000; !stop; ++i) {
                try {
                    other->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (?, 2)"), {i});
                } catch (const db::DbError &) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a workstation saving slips
            }
        });
        QString failure;
        try {
            YearBackup::Run(YearBackup::Folder(*MasterDB), 2004);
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
        auto master = db::Database::open(td.file(QStringLiteral("bk/MAST2004.MDB")), db::OpenMode::ReadOnly);
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = 5")).toString(), folder);
        EXPECT_EQ(QDir(td.file(QStringLiteral("bk"))).entryList(QDir::Files).size(), 2);  // no temporary file left
    }
}

TEST_F(AdminScreens, ABlankFolderMeansTheDataFolder) {
    MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ' ')"));
    EXPECT_EQ(YearBackup::Folder(*MasterDB), dbAccess::ProgramFolder());
}

// A copy that cannot be made leaves the earlier backup as it was, and
// the operator is told.
TEST_F(AdminScreens, AFailedBackupKeepsTheEarlierOneAndSaysSo) {
    const QString folder = td.file(QStringLiteral("bk"));
    QDir(td.root()).mkpath(QStringLiteral("bk"));
    QFile earlier(folder + QStringLiteral("/SLIP2004.MDB"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ?)"), {folder});
    const QString slip = dbAccess::SlipDbPath(2004);
    ASSERT_TRUE(QFile::rename(slip, slip + QStringLiteral(".away")));  // the year's slip file cannot be read
    Backup_frm f;
    f.Command->click();
    QFile::rename(slip + QStringLiteral(".away"), slip);
    EXPECT_EQ(dialogs.alerts,
              QStringList{QStringLiteral("バックアップ機器の電源が入っていないか,\rパスの設定が異なります。")});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/SLIP2004.MDB.part")));

    // A folder that is no folder fails the same way and writes nothing.
    dialogs.alerts.clear();
    const QStringList before = QDir(folder).entryList(QDir::Files);
    const QString notAFolder = folder + QStringLiteral("/SLIP2004.MDB");
    MasterDB->execute(QStringLiteral("UPDATE UserOP SET contents = ? WHERE Code = 5"), {notAFolder});
    f.Command->click();
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
}

TEST_F(AdminScreens, ServerModeIsNotOfferedYet) {
    gSqlServerMode = -1;
    Backup_frm f;
    f.Command->click();
    gSqlServerMode = 0;
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("この機能はまだ使用できません。")});
}

}  // namespace
