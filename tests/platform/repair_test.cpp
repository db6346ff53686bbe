#include "support/DbErrors.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Repair.h"
#include "support/DamagedFile.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zv;
using test::errorNumberOf;
using namespace zv::db;

namespace {

QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

}  // namespace

TEST(Repair, SalvagesTheRowsAroundADamagedPageAndKeepsTheDamagedFile) {
    test::TestData data;
    const QString path = data.makeDatabase("2026/MASTER.MDB", DbKind::Master);
    int damagedPage = 0;
    {
        auto db = Database::open(path);
        db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?)", {123, QStringLiteral("secret")});
        damagedPage = test::addFillerTable(*db, 2000);
    }
    test::damagePage(path, damagedPage);
    const QByteArray damaged = test::fileBytes(path);
    EXPECT_EQ(errorNumberOf([&] {
                  auto db = Database::open(path);
                  checkIntegrity(*db);
              }),
              err::UnrecognizedFormat);

    const QString backup = repairDatabase(path);

    // The damaged file is kept byte for byte under its backup name.
    ASSERT_FALSE(backup.isEmpty());
    EXPECT_EQ(QFileInfo(backup).path(), QFileInfo(path).path());
    EXPECT_TRUE(backup.endsWith(".BAK"));
    EXPECT_EQ(test::fileBytes(backup), damaged);
    // The repaired file is sound and holds every row off the damaged page.
    auto db = Database::open(path);
    EXPECT_NO_THROW(checkIntegrity(*db));
    EXPECT_EQ(db->scalar("SELECT Contents FROM zSysFunc WHERE Code=123").toString(), QStringLiteral("secret"));
    const int rows = db->scalar("SELECT count(*) FROM Filler").toInt();
    EXPECT_GT(rows, 1900);
    EXPECT_LT(rows, 2000);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Filler WHERE id IN (1, 2000)").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT t FROM Filler WHERE id=1").toString().size(), 100);
    // Tables of the schema stay what they were: keys still refuse duplicates.
    EXPECT_EQ(errorNumberOf([&] { db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'x')"); }),
              err::DuplicateKey);
    // No work file is left behind: the database and its backup only.
    EXPECT_EQ(filesIn(data.file("2026")).size(), 2);
}

TEST(Repair, LeavesASoundFileAlone) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    const QByteArray before = test::fileBytes(path);
    EXPECT_TRUE(repairDatabase(path).isEmpty());
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_EQ(filesIn(data.root()), QStringList{"MASTER.MDB"});
}

TEST(Repair, AnUnreadableCatalogueIsReportedAndTheFileLeftAsItWas) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(100));  // keep the 100-byte file header, spoil the catalogue page
    f.write(QByteArray(3996, char(0x55)));
    f.close();
    const QByteArray damaged = test::fileBytes(path);
    EXPECT_EQ(errorNumberOf([&] { repairDatabase(path); }), err::UnrecognizedFormat);
    EXPECT_EQ(test::fileBytes(path), damaged);
    EXPECT_EQ(filesIn(data.root()), QStringList{"MASTER.MDB"});
}

TEST(Repair, AForeignFileIsNoDatabaseAndIsNotTouched) {
    test::TestData data;
    const QByteArray foreign = QByteArray("Standard Jet DB\0\0\0 data", 24).repeated(300);
    data.writeFile("MASTER.MDB", foreign);
    EXPECT_EQ(errorNumberOf([&] { repairDatabase(data.file("MASTER.MDB")); }), err::NotADatabase);
    EXPECT_EQ(test::fileBytes(data.file("MASTER.MDB")), foreign);
}

TEST(Compaction, WritesACompactCopyAndNeverOverwrites) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    {
        auto db = Database::open(path);
        test::addFillerTable(*db, 2000);
        db->execute("DELETE FROM Filler WHERE id > 10");
    }
    compactDatabase(path, data.file("MASTERN.MDB"));
    auto copy = Database::open(data.file("MASTERN.MDB"));
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM Filler").toInt(), 10);
    EXPECT_LT(QFileInfo(data.file("MASTERN.MDB")).size(), QFileInfo(path).size());
    const QByteArray existing = test::fileBytes(data.file("MASTERN.MDB"));
    EXPECT_EQ(errorNumberOf([&] { compactDatabase(path, data.file("MASTERN.MDB")); }), err::General);
    EXPECT_EQ(test::fileBytes(data.file("MASTERN.MDB")), existing);
}
