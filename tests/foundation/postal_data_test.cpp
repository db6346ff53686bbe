/*
 * Checks that a folder of postal code files fills the address tables of a master database. Each
 * test writes small JSON files wrapped in a callback, runs FillPostalTables on the folder and
 * reads the tables back with SQL. Seven-digit codes go to Zip7 and the five-digit code to Zip, and
 * a folder that cannot be read whole leaves nothing behind.
 */
#include "foundation/PostalData.h"

#include "support/BuildPaths.h"
#include "support/DbErrors.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class PostalDataTest : public ::testing::Test {
protected:
    void SetUp() override { db = db::Database::open(data.makeDatabase("MASTER.MDB", db::DbKind::Master)); }
    QVariant scalar(const QString &sql) { return db->scalar(sql); }
    // Declared before db, so it is destroyed after it: the connection is let go while the object
    // that made the database still stands.
    test::TestData data;
    db::DatabasePtr db;
};

}  // namespace

TEST_F(PostalDataTest, EachCodeGetsPrefectureCityAndTown) {
    // The address joins prefecture, city and town and leaves out the reading in the last field.
    // Codes are stored as numbers, so "_0600001" is found as 600001.
    data.writeFile("json/060.json",
                   "jQuery_jpostal_callback(\n[[\"_0600000\",\"北海道\",\"札幌市中央区\",\"\",\"\",\"\",\"ﾎｯｶｲﾄﾞｳ\"],"
                   "[\"_0600001\",\"北海道\",\"札幌市中央区\",\"北一条西\",\"\",\"\"]]\n);");
    // The emoji takes two UTF-16 units in a QString but must become a single "?".
    data.writeFile("json/100.json",
                   "jQuery_jpostal_callback([[\"_1000001\",\"東京都\",\"千代田区\",\"千代田\"],"
                   "[\"_10000\",\"東京都\",\"千代田区\",\"\"],[\"_1002\",\"東京都\",\"\",\"\"],"
                   "[\"_1000002\",\"東京都\",\"千代田区\",\"髙\U0001F600\"]]);");
    // Six entries are read and five written: four in Zip7 and one in Zip. "_1002", with neither
    // city nor town, is left out.
    EXPECT_EQ(PostalData::FillPostalTables(*db, data.file("json")), 5);
    EXPECT_EQ(scalar("SELECT Addr FROM Zip7 WHERE Code=600001").toString(), QStringLiteral("北海道札幌市中央区北一条西"));
    EXPECT_EQ(scalar("SELECT Addr FROM Zip7 WHERE Code=1000001").toString(), QStringLiteral("東京都千代田区千代田"));
    EXPECT_EQ(scalar("SELECT Addr FROM Zip WHERE Code=10000").toString(), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(scalar("SELECT count(*) FROM Zip7").toInt(), 4);
    // What the code page cannot write is "?".
    EXPECT_EQ(scalar("SELECT Addr FROM Zip7 WHERE Code=1000002").toString(), QStringLiteral("東京都千代田区髙?"));
}

TEST_F(PostalDataTest, AFileOfAnotherFormWritesNothing) {
    data.writeFile("json/100.json", "jQuery_jpostal_callback([[\"_1000001\",\"東京都\",\"千代田区\",\"千代田\"]]);");
    // The file beside it is good, yet its row must not stay either: the tables are filled from the
    // whole folder or not at all.
    data.writeFile("json/101.json", "not the data");
    EXPECT_EQ(test::errorNumberOf([&] { PostalData::FillPostalTables(*db, data.file("json")); }), db::err::General);
    EXPECT_EQ(scalar("SELECT count(*) FROM Zip7").toInt(), 0);
    EXPECT_EQ(test::errorNumberOf([&] { PostalData::FillPostalTables(*db, data.file("none")); }), db::err::General);
}

TEST_F(PostalDataTest, ThePublishedDataWhenFetched) {
    const QString folder = test::sourceFolder() + QStringLiteral("/build/postal/2.14.73/package/json");
    if (!QFileInfo(folder).isDir()) GTEST_SKIP() << "scripts/postal-data.sh has not fetched the data";
    // A lower bound, so the test does not depend on the exact number of codes in the data.
    EXPECT_GT(PostalData::FillPostalTables(*db, folder), 100000);
    EXPECT_EQ(scalar("SELECT Addr FROM Zip7 WHERE Code=1000001").toString(), QStringLiteral("東京都千代田区千代田"));
}
