// Start-up in server mode: row 384 of the workstation's settings database
// holds the server's connection string.
#include "foundation/Global.h"
#include "foundation/dbAccess.h"
#include "platform/db/ServerYear.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zv;

namespace {

class ServerStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<test::CurrentFolder>(data.root());
        dbAccess::SetSettingsFolder(data.file("config"));
        data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
        // A year of its own for this process, so tests beside it never meet it.
        year = 5000 + int(QCoreApplication::applicationPid() % 4000);
        data.writeFile("NENDO", QByteArray::number(year) + "\r\n");
        gYearFolders = 0;
        gNendo = 0;
    }
    void TearDown() override {
        MasterDB.reset();
        dbAccess::SetSettingsFolder({});
    }
    void serverRow(const QString &connection) {
        db::Database::open(data.file("config/MOKREL.MDB"))
            ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (384, ?)", {connection});
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    std::unique_ptr<test::CurrentFolder> folder;
    int year = 0;
};

}  // namespace

TEST_F(ServerStart, TheConnectionStringIsRow384OfTheWorkstationsSettings) {
    EXPECT_FALSE(dbAccess::ServerConnection().has_value());
    serverRow(QStringLiteral(" host=db1 dbname=zorvek "));
    EXPECT_EQ(dbAccess::ServerConnection(), QStringLiteral("host=db1 dbname=zorvek"));
}

TEST_F(ServerStart, AnUnreachableServerShowsItsMessageInTheErrorBoxWithinTheTimeout) {
    QTemporaryDir noServerHere;
    serverRow("host=" + noServerHere.path() + " dbname=zorvek");
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(dbAccess::OpenMasterDB(), ProgramEnd);
    EXPECT_LT(clock.elapsed(), 6000);
    ASSERT_EQ(dialogs.errors.size(), 1);
    const QString box = dialogs.errors[0];
    EXPECT_TRUE(box.startsWith(QStringLiteral("エラー番号  3043"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("データベース サーバーに接続できません。"))) << box.toStdString();
    EXPECT_TRUE(box.contains(noServerHere.path())) << box.toStdString();
    EXPECT_FALSE(MasterDB);
}

TEST_F(ServerStart, Row384StartsOnTheServersYear) {
    ZV_REQUIRE_SERVER();
    auto server = db::Database::connect(test::testServer());
    const db::ServerSchemas schemas = db::serverSchemas(year);
    server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                        .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
    db::createServerYear(*server, schemas, test::schemaDir());
    server->execute(QStringLiteral("UPDATE %1.com SET kaisya = 'サーバー商事'").arg(db::quoteIdent(schemas.master)));
    serverRow(test::testServer());
    dbAccess::OpenMasterDB();
    ASSERT_TRUE(MasterDB);
    EXPECT_EQ(gNendo, year);
    EXPECT_EQ(MasterDB->engineKind(), db::EngineKind::Server);
    EXPECT_EQ(MasterDB->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("サーバー商事"));
    EXPECT_TRUE(MasterDB->tableExists("Dur"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    MasterDB.reset();
    server->execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                        .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
}
