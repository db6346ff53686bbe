// The backup window: what the operator is told after "開始", and the two
// copies of a backup, which change as a pair whatever moment a cut comes.
#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"
#include "shell/Backup_frm.h"
#include "shell/DispatchRegistry.h"
#include "shell/YearBackup.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/FolderCuts.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace zv;
using namespace zv::test;

namespace {

class BackupScreen : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2004);
        session.gYearFolders = -1;
        session.gNendo = 2004;
        session.gEigCode = 1;
        session.gSqlServerMode = 0;
        session.MasterDB = td.openYear(2004);
        QDir(td.root()).mkpath(QStringLiteral("bk"));
        setFolder(folder());
    }
    void TearDown() override { session.MasterDB.reset(); }

    QString folder() const { return td.file(QStringLiteral("bk")); }
    void setFolder(const QString &path) {
        session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (5, ?) "
                                                 "ON CONFLICT (Code) DO UPDATE SET contents = excluded.contents"),
                                  {path});
    }
    // The operator clicks "開始" on a new backup window; what it said.
    QString backUp() {
        Backup_frm f(ScreenOpening{session});
        f.show();
        dialogs.alerts.clear();
        QTest::mouseClick(f.Command, Qt::LeftButton);
        return dialogs.alerts.join(QStringLiteral(" / "));
    }
    // The year's data as one backup holds it: the company's name and slips 1 to `slips`.
    void holdYear(const QString &company, int slips) {
        session.MasterDB->execute(QStringLiteral("UPDATE Com SET Kaisya = ?"), {company});
        session.MasterDB->execute(QStringLiteral("DELETE FROM Dur"));
        for (int dno = 1; dno <= slips; ++dno)
            session.MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode) VALUES (?, 1)"), {dno});
    }
    // Which backup a copy in the folder comes from: the company's name in
    // the master copy, the number of slips in the slip copy; empty when
    // the copy is not there.
    QString companyIn(const QString &name) const {
        const QString path = QDir(folder()).filePath(name);
        if (!QFileInfo::exists(path)) return {};
        return db::Database::open(path, db::OpenMode::ReadOnly)->scalar(QStringLiteral("SELECT Kaisya FROM Com")).toString();
    }
    int slipsIn(const QString &name) const {
        const QString path = QDir(folder()).filePath(name);
        if (!QFileInfo::exists(path)) return -1;
        return db::Database::open(path, db::OpenMode::ReadOnly)->scalar(QStringLiteral("SELECT COUNT(*) FROM Dur")).toInt();
    }
    QStringList entries() const {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QString done() const { return YearBackup::DoneMessage(YearBackup::Copies(folder(), 2004)); }
    // What the folder held before a backup, at each step of it and after
    // it: made over an earlier pair (the earlier: company 前回 with 1 slip)
    // or into an empty folder; the new: 今回 with 2 slips.
    QVector<FolderCuts::Files> cutsOfABackup(bool overAnEarlierPair) {
        FolderCuts::putBack(folder(), {});
        if (overAnEarlierPair) {
            holdYear(QStringLiteral("前回"), 1);
            EXPECT_EQ(backUp(), done());
        }
        holdYear(QStringLiteral("今回"), 2);
        QVector<FolderCuts::Files> cuts{FolderCuts::filesOf(folder())};
        {
            FolderCuts watch(folder());
            EXPECT_EQ(backUp(), done());
            cuts += watch.cuts();
        }
        cuts << FolderCuts::filesOf(folder());
        return cuts;
    }

    TestData td;
    CurrentFolder here{td.root()};
    FakeDialogs dialogs;
    Session session;
};

}  // namespace

TEST_F(BackupScreen, ABackupSaysWhereItsTwoCopiesWent) {
    const QString said = backUp();
    EXPECT_EQ(said, QStringLiteral("バックアップを作成しました。\n%1\n%2\nシステムを一旦終了します。")
                        .arg(QDir::toNativeSeparators(folder() + "/MAST2004.MDB"),
                             QDir::toNativeSeparators(folder() + "/SLIP2004.MDB")));
    EXPECT_EQ(entries(), (QStringList{"MAST2004.MDB", "SLIP2004.MDB"}));
}

// Every failure says why, in the operator's words, and where to put it
// right; the earlier pair stays.
TEST_F(BackupScreen, AFailedBackupSaysTheRealReason) {
    QTemporaryDir elsewhere;
    const struct {
        const char *what;
        std::function<void()> arrange;
        QString reason;
        QString never = {};  // what the reason must not say
    } cases[] = {
        {"a folder that is not there", [&] { setFolder(td.file("gone")); },
         QStringLiteral("バックアップ先のフォルダ '%1' がありません。\nバックアップ機器の電源が入っているか、"
                        "メニューの「オプション」のバックアップパスを確かめてください。")
             .arg(QDir::toNativeSeparators(td.file("gone")))},
        {"a file named as the folder", [&] { setFolder(td.file("2004/MASTER.MDB")); },
         QStringLiteral("バックアップ先 '%1' はフォルダではありません。")
             .arg(QDir::toNativeSeparators(td.file("2004/MASTER.MDB")))},
        // /proc takes no file, from the super-user (who is refused the
        // copy's name) as from anyone (refused the folder).
        {"a folder that takes no file", [&] { setFolder(QStringLiteral("/proc")); }, QStringLiteral("に書き込めません。"),
         QStringLiteral("ありません")},
        {"the year's slip file missing",
         [&] { QFile::rename(td.file("2004/SLIP.MDB"), td.file("2004/SLIP.away")); },
         QStringLiteral("ファイル '%1' がありません。").arg(QDir::toNativeSeparators(td.file("2004/SLIP.MDB")))},
        {"a link at the slip copy's name",
         [&] {
             QFile::remove(QDir(folder()).filePath("SLIP2004.MDB"));
             QFile::link(elsewhere.filePath("SLIP2004.MDB"), QDir(folder()).filePath("SLIP2004.MDB"));
         },
         QStringLiteral("'%1' はリンクのため、書き込みません。\nリンクを取り除いてから、もう一度実行してください。")
             .arg(QDir::toNativeSeparators(folder() + "/SLIP2004.MDB"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        holdYear(QStringLiteral("前回"), 1);
        setFolder(folder());
        ASSERT_EQ(backUp(), done());
        holdYear(QStringLiteral("今回"), 2);
        c.arrange();
        const QString said = backUp();
        EXPECT_TRUE(said.startsWith(QStringLiteral("バックアップを作成できませんでした。\n"))) << said.toStdString();
        EXPECT_TRUE(said.contains(c.reason)) << said.toStdString();
        if (!c.never.isEmpty()) {
            EXPECT_FALSE(said.contains(c.never)) << said.toStdString();
        }
        EXPECT_TRUE(said.endsWith(QStringLiteral("システムを一旦終了します。"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("バックアップ機器の電源が入っていないか"))) << said.toStdString();
        EXPECT_EQ(companyIn("MAST2004.MDB"), QStringLiteral("前回"));
        EXPECT_FALSE(QFileInfo(QDir(folder()).filePath("MAST2004.MDB")).isSymLink());
        // Put right for the next case.
        QFile::rename(td.file("2004/SLIP.away"), td.file("2004/SLIP.MDB"));
        QFile::remove(QDir(folder()).filePath("SLIP2004.MDB"));
    }
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{}) << "nothing written through the link";
}

// A backup over an earlier pair and the first one into an empty folder.
constexpr struct {
    const char *what;
    bool overAnEarlierPair;
} kBackups[] = {{"over an earlier pair", true}, {"into an empty folder", false}};

// A cut at any moment of a backup leaves copies of one backup only: the
// earlier pair, the new one, or a part of one of them, never a new master
// beside an earlier slip copy. The next backup clears what the cut left,
// hidden files included, and leaves the new pair whole.
TEST_F(BackupScreen, TheTwoCopiesChangeAsAPairWhereverACutComes) {
    for (const auto &backup : kBackups) {
        SCOPED_TRACE(backup.what);
        const QVector<FolderCuts::Files> cuts = cutsOfABackup(backup.overAnEarlierPair);
        ASSERT_GE(cuts.size(), 4) << "the backup changes the folder step by step";
        for (int i = 0; i < cuts.size(); ++i) {
            SCOPED_TRACE(i);
            FolderCuts::putBack(folder(), cuts[i]);
            const QString master = companyIn("MAST2004.MDB");
            const int slips = slipsIn("SLIP2004.MDB");
            if (!master.isEmpty() && slips >= 0) {
                EXPECT_EQ(slips, master == QStringLiteral("前回") ? 1 : 2) << master.toStdString() << " beside " << slips;
            }

            EXPECT_EQ(backUp(), done());
            EXPECT_EQ(entries(), (QStringList{"MAST2004.MDB", "SLIP2004.MDB"}));
            EXPECT_EQ(companyIn("MAST2004.MDB"), QStringLiteral("今回"));
            EXPECT_EQ(slipsIn("SLIP2004.MDB"), 2);
        }
    }
}

// A cut that found the earlier pair set aside: the next backup puts it
// back before it writes, so a backup that then fails leaves it whole.
TEST_F(BackupScreen, AnEarlierPairSetAsideByACutIsPutBack) {
    const QVector<FolderCuts::Files> cuts = cutsOfABackup(true);
    ASSERT_FALSE(cuts.isEmpty());
    int aside = 0;
    for (const FolderCuts::Files &cut : cuts) {
        if (cut.contains("MAST2004.MDB") && cut.contains("SLIP2004.MDB")) continue;
        ++aside;
        FolderCuts::putBack(folder(), cut);
        QFile::rename(td.file("2004/SLIP.MDB"), td.file("2004/SLIP.away"));
        EXPECT_TRUE(backUp().startsWith(QStringLiteral("バックアップを作成できませんでした。")));
        QFile::rename(td.file("2004/SLIP.away"), td.file("2004/SLIP.MDB"));
        EXPECT_EQ(entries(), (QStringList{"MAST2004.MDB", "SLIP2004.MDB"}));
        EXPECT_EQ(companyIn("MAST2004.MDB"), QStringLiteral("前回"));
        EXPECT_EQ(slipsIn("SLIP2004.MDB"), 1);
    }
    EXPECT_GT(aside, 0) << "some cut came while the pair was set aside";
}

// A backup killed at any step, before its first move, between its moves
// or after its last, leaves once the folder is settled (as the next start
// settles it) the earlier pair or the new one whole and visible, and
// nothing hidden beside it; where no earlier pair stood, the new pair or
// no copy at all, never a lone new copy that a restore would take for a
// backup.
TEST_F(BackupScreen, ABackupKilledAtAnyStepLeavesAWholeVisiblePairOnceSettled) {
    for (const auto &backup : kBackups) {
        SCOPED_TRACE(backup.what);
        const QVector<FolderCuts::Files> cuts = cutsOfABackup(backup.overAnEarlierPair);
        // Which copies a cut left visible: none, the master alone, both.
        QSet<QString> visibleAtSomeCut;
        for (int i = 0; i < cuts.size(); ++i) {
            SCOPED_TRACE(i);
            FolderCuts::putBack(folder(), cuts[i]);
            visibleAtSomeCut << QStringLiteral("%1%2").arg(cuts[i].contains("MAST2004.MDB") ? "M" : "-",
                                                            cuts[i].contains("SLIP2004.MDB") ? "S" : "-");
            YearBackup::Settle(folder());
            const QString master = companyIn("MAST2004.MDB");
            if (master.isEmpty() && !backup.overAnEarlierPair) {
                EXPECT_EQ(entries(), QStringList{});
                continue;
            }
            EXPECT_EQ(entries(), (QStringList{"MAST2004.MDB", "SLIP2004.MDB"}));
            EXPECT_TRUE(master == QStringLiteral("今回") || (backup.overAnEarlierPair && master == QStringLiteral("前回")))
                << master.toStdString();
            EXPECT_EQ(slipsIn("SLIP2004.MDB"), master == QStringLiteral("前回") ? 1 : 2) << master.toStdString();
        }
        for (const char *visible : {"--", "M-", "MS"})
            EXPECT_TRUE(visibleAtSomeCut.contains(visible)) << visible << ": a cut before, between or after the moves";
    }
}

// Settling leaves alone what no backup made, and a folder that is not there.
TEST_F(BackupScreen, SettlingLeavesOtherFilesAndAMissingFolderAlone) {
    for (const char *name : {".MAST2004.MDB.notes", ".MASTER.MDB.previous", "MAST2004.MDB.previous"}) {
        QFile f(QDir(folder()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    YearBackup::Settle(folder());
    EXPECT_EQ(entries(), (QStringList{".MAST2004.MDB.notes", ".MASTER.MDB.previous", "MAST2004.MDB.previous"}));
    YearBackup::Settle(td.file("gone"));
    EXPECT_FALSE(QFileInfo::exists(td.file("gone")));
}
