// Copies of database files: complete, consistent, in either journal mode,
// and never half written over an earlier copy.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FileBackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

TEST(FileBackup, CopiesEveryCommittedRowInEitherJournalMode) {
    for (const char *mode : {"DELETE", "WAL"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a.db")), target = dir.filePath(QStringLiteral("b.db"));
        auto db = db::Database::open(source, db::OpenMode::Create);
        db->execute(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(mode)));
        db->execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"));  // committed rows stay in the log
        db->execute(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        // The recursive query starts at 1 and adds one while x < 500, so the last row made is 500
        // and t holds 1 to 500.
        db->execute(QStringLiteral("WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM s WHERE x < 500) "
                                   "INSERT INTO t SELECT x FROM s"));
        // The source connection is still open here. Closing the last connection to a WAL database
        // would normally move its log into the main file, and a copy of a.db alone would then be
        // enough to pass.
        db::backupDatabaseFile(source, target);
        auto copy = db::Database::open(target, db::OpenMode::ReadOnly);
        EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 500);
        EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The pattern matches only names that begin with a dot, so a.db, b.db and a log beside
        // them do not count.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList{})
            << "no temporary file left";
    }
}

TEST(FileBackup, AFailedCopyLeavesTheEarlierOne) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("b.db"));
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // none.db was never created, so there is nothing to copy and the earlier target has to survive
    // the throw.
    EXPECT_THROW(db::backupDatabaseFile(dir.filePath(QStringLiteral("none.db")), target), db::DbError);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    // Finding b.db alone also shows that the failed call did not create an empty none.db.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"b.db"});
}
