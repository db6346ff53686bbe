// Start-up in server mode: row 384 of the workstation's settings database
// holds the server's connection string.
#include "foundation/Session.h"
#include "foundation/SlipCounters.h"
#include "foundation/dbAccess.h"
#include "platform/db/ServerYear.h"
#include "shell/Nendo_frm.h"
#include "shell/StartUp.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <optional>

using namespace zv;

namespace {

// Sets up a workstation folder with a settings database and a NENDO file but no year files. Tests
// that need a server year make one under a year number tied to the process, and TearDown drops
// what makeServerYear recorded.
class ServerStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<test::CurrentFolder>(data.root());
        // Points the settings folder at the test's config folder, so that the row 384 read at
        // start-up is the one serverRow writes.
        settingsFolder.emplace(Services{.settingsFolder = data.file("config")});
        data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
        // A year of its own for this process, so tests beside it never meet it.
        // Even years: a test that also makes the year before never takes
        // another process's.
        year = 5000 + 2 * int(QCoreApplication::applicationPid() % 2000);
        // Process 12345 gives 5000 + 2 * 345 = 5690, and the largest possible value is 8998. The
        // year before is then odd, so it cannot be another process's own year.
        data.writeFile("NENDO", QByteArray::number(year) + "\r\n");
        session.gYearFolders = 0;
        session.gNendo = 0;
    }
    void TearDown() override {
        // The session lets go of its connection before the schemas are dropped, because a
        // transaction still open on them would make the DROP wait.
        session.MasterDB.reset();
        settingsFolder.reset();
        dropMadeYears();
    }
    // The year `year` on the test server, its company named `company`.
    void makeServerYear(long year, const QString &company) {
        auto server = db::Database::connect(test::testServer());
        // Process numbers come round again, so an earlier run that broke off may have left schemas
        // with these names, and creating them would then fail.
        dropServerYear(*server, year);
        const db::ServerSchemas schemas = db::serverSchemas(year);
        db::createServerYear(*server, schemas, test::schemaDir());
        server->execute(QStringLiteral("UPDATE %1.com SET kaisya = ?").arg(db::quoteIdent(schemas.master)), {company});
        // Recorded for TearDown. A year made without this call has to be dropped by the test
        // itself.
        madeYears << year;
    }
    static void dropServerYear(db::Database &server, long year) {
        const db::ServerSchemas schemas = db::serverSchemas(year);
        // Schema names cannot be bound as parameters, so they are quoted and put into the text. IF
        // EXISTS lets the same call serve before the year is first made, and CASCADE takes the
        // tables along.
        server.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                           .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
    }
    void dropMadeYears() {
        // Without this return, tests that make no year would still connect to the test server in
        // TearDown and fail where there is none.
        if (madeYears.isEmpty()) return;
        auto server = db::Database::connect(test::testServer());
        for (long made : madeYears) dropServerYear(*server, made);
    }
    void serverRow(const QString &connection) {
        db::Database::open(data.file("config/MOKREL.MDB"))
            ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (384, ?)", {connection});
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    std::optional<test::TestServices> settingsFolder;
    // Declared after data and so destroyed before it, while the folder it was given still exists.
    std::unique_ptr<test::CurrentFolder> folder;
    int year = 0;
    QList<long> madeYears;
    Session session;  // the year the opens fill in
};

// The first-run set-up never belongs to a server's workstation.
class NoSetUp : public StartUpUi {
public:
    // StartUp calls this when it wants the first-run set-up, so the failure is recorded at the
    // moment of the call.
    int RunInstall(Session &) override {
        ADD_FAILURE() << "the set-up came up";
        return 0;
    }
};

}  // namespace

TEST_F(ServerStart, TheConnectionStringIsRow384OfTheWorkstationsSettings) {
    // With no row 384 there is no server, and the result is an empty optional, not an empty
    // string.
    EXPECT_FALSE(dbAccess::ServerConnection().has_value());
    // The blanks at both ends are deliberate, and the string must come back trimmed.
    serverRow(QStringLiteral(" host=db1 dbname=zorvek "));
    EXPECT_EQ(dbAccess::ServerConnection(), QStringLiteral("host=db1 dbname=zorvek"));
}

TEST_F(ServerStart, AnUnreachableServerShowsItsMessageInTheErrorBoxWithinTheTimeout) {
    // An empty folder given as the host: on Unix the PostgreSQL client takes a host that begins
    // with a slash as a socket folder, and no socket is there to answer. The test thus needs
    // neither a network nor a server.
    QTemporaryDir noServerHere;
    serverRow("host=" + noServerHere.path() + " dbname=zorvek");
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(dbAccess::OpenMasterDB(session), ProgramEnd);
    // In milliseconds. An unreachable server must end the start within this time and not leave the
    // user waiting.
    EXPECT_LT(clock.elapsed(), 6000);
    ASSERT_EQ(dialogs.errors.size(), 1);
    const QString box = dialogs.errors[0];
    EXPECT_TRUE(box.startsWith(QStringLiteral("エラー番号  3043"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("データベース サーバーに接続できません。"))) << box.toStdString();
    EXPECT_TRUE(box.contains(noServerHere.path())) << box.toStdString();
    EXPECT_FALSE(session.MasterDB);
}

TEST_F(ServerStart, Row384StartsOnTheServersYear) {
    ZV_REQUIRE_SERVER();
    // This test makes its year by hand and not through makeServerYear, so TearDown does not know
    // of it and the last statement drops it.
    auto server = db::Database::connect(test::testServer());
    const db::ServerSchemas schemas = db::serverSchemas(year);
    server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                        .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
    db::createServerYear(*server, schemas, test::schemaDir());
    server->execute(QStringLiteral("UPDATE %1.com SET kaisya = 'サーバー商事'").arg(db::quoteIdent(schemas.master)));
    serverRow(test::testServer());
    dbAccess::OpenMasterDB(session);
    ASSERT_TRUE(session.MasterDB);
    EXPECT_EQ(session.gNendo, year);
    EXPECT_EQ(session.MasterDB->engineKind(), db::EngineKind::Server);
    EXPECT_EQ(session.MasterDB->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("サーバー商事"));
    // Dur belongs to the slip tables, so one connection has to reach both of the year's schemas by
    // plain table names.
    EXPECT_TRUE(session.MasterDB->tableExists("Dur"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Released before the DROP below, so that the session's connection cannot hold it up.
    session.MasterDB.reset();
    server->execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                        .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
}

TEST_F(ServerStart, TheWholeStartReachesTheMenuOnTheServerWithOnlyNendoInTheFolder) {
    ZV_REQUIRE_SERVER();
    makeServerYear(year, QStringLiteral("サーバー商事"));
    serverRow(test::testServer());
    // The year's own settings (its master's rows) leave row 384 out.
    session.gSqlServerMode = 0;
    NoSetUp ui;
    StartUp start(ui, session, data.file("config/zorvek.lock"));
    ASSERT_EQ(start.Form_Load(), StartUp::Ending::MenuShown) << dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(session.gSettingsFromSettingsDB, 0) << "the settings are the year's";
    // The value was 0 before the start, so the -1 must have come from the workstation's row 384,
    // even though the other settings were read from the year's master.
    EXPECT_EQ(session.gSqlServerMode, -1) << "server mode is the workstation's";
    EXPECT_EQ(session.gCompanyName, QStringLiteral("サーバー商事"));
    EXPECT_EQ(start.Check(), nullptr) << "no year file to check";
    EXPECT_TRUE(start.Menu()->isEnabled());
    // The start must not create year files here. The config folder is not listed, because
    // QDir::Files leaves folders out.
    EXPECT_EQ(QDir(data.root()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"NENDO"});
}

TEST_F(ServerStart, TheYearSwitchOffersTheServersYearsAndOpensOneWithoutFiles) {
    ZV_REQUIRE_SERVER();
    makeServerYear(year, QStringLiteral("今年の商事"));
    makeServerYear(year - 1, QStringLiteral("去年の商事"));
    serverRow(test::testServer());
    dbAccess::OpenMasterDB(session);
    // The server may also hold years made by other test processes, so the checks below ask whether
    // these two are contained and not for an exact list.
    const QList<long> offered = NendoSwitch::yearsToOffer(session, year);
    EXPECT_TRUE(offered.contains(year) && offered.contains(year - 1)) << offered.size();
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
    // A second session is opened for the other year, while the running one keeps its own
    // connection and year, as the last two checks show.
    Session lastYear = NendoSwitch::yearSession(session, year - 1);
    ASSERT_TRUE(NendoSwitch::openYearDatabases(lastYear)) << dialogs.errors.join('\n').toStdString();
    const db::DatabasePtr last = lastYear.MasterDB;
    EXPECT_EQ(last->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("去年の商事"));
    EXPECT_TRUE(last->tableExists("Dur")) << "the slip tables come with the connection";
    EXPECT_EQ(session.MasterDB->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("今年の商事"))
        << "the running year is kept until the switch is made";
    EXPECT_EQ(session.gNendo, year);
}

TEST_F(ServerStart, AfterTheYearSwitchANewSlipNumberAlsoRaisesTheStartYearsCounterOnTheServer) {
    ZV_REQUIRE_SERVER();
    makeServerYear(year, QStringLiteral("今年の商事"));
    makeServerYear(year - 1, QStringLiteral("去年の商事"));
    auto server = db::Database::connect(test::testServer());
    // The counters start apart, 3 in the start year and 7 in the year before, so the results below
    // show which of them was used.
    for (const auto &[made, next] : {std::pair{year, 3}, std::pair{year - 1, 7}})
        server->execute(QStringLiteral("INSERT INTO %1.eig (Code, Namae, DurNo) VALUES (1, '本店', ?)")
                            .arg(db::quoteIdent(db::serverSchemas(made).slip)),
                        {next});
    serverRow(test::testServer());
    dbAccess::OpenMasterDB(session);
    session.gLatestNendo = year;
    Session lastYear = NendoSwitch::yearSession(session, year - 1);
    NendoSwitch::openYearDatabases(lastYear);
    // The order matters: the other year's databases are opened first, and then its session takes
    // the place of the working one. The start year is kept in gCounterNendo.
    NendoSwitch::makeWorkingYear(session, lastYear);
    ASSERT_EQ(session.gCounterNendo, year);
    // The number comes from the working year's counter: 7 is handed out and 8 is stored.
    EXPECT_EQ(Utility::TakeSlipNo(session, QStringLiteral("Dur"), 1), 7);
    EXPECT_EQ(Utility::LastSlipNo(session.db(), QStringLiteral("Dur"), 1), 8);
    // The start year's counter jumps from 3 to 8, not to its own next number 4, so it cannot later
    // give out a number already used.
    EXPECT_EQ(Utility::LastSlipNoInYear(session, QStringLiteral("Dur"), 1), 8) << "the start year's counter follows";
    session.gCounterNendo = 0;
}
