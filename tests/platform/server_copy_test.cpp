// A year's files copied onto the server and backed up off it again.
#include "platform/db/Recordset.h"
#include "platform/db/ServerCopy.h"
#include "support/DbErrors.h"
#include "support/EngineYear.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::db;
using test::errorNumberOf;

namespace {

// Every row of every table of a file, as text, in a fixed order.
QStringList contents(const QString &file) {
    // Read-only, so that comparing a file cannot change it.
    auto db = Database::open(file, OpenMode::ReadOnly);
    QStringList all;
    for (const QString &table : db->tableNames()) {
        QStringList rows;
        db->forEachRow(QStringLiteral("SELECT * FROM %1").arg(quoteIdent(table)), {}, [&](const Recordset &r) {
            QStringList values;
            for (int i = 0; i < r.fieldNames().size(); ++i) {
                const QVariant v = r.valueAt(i);
                // NULL gets a mark of its own, or it would compare equal to an empty text; the
                // second Dud row has a NULL price to try this.
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join('|');
        });
        // The SELECT has no ORDER BY, so rows may come in a different order from the original and
        // from the backup. Sorting their text makes the lists comparable.
        rows.sort();
        // The table's name leads its entry, so an empty table still counts: one missing from the
        // backup makes the lists differ.
        all << table + QStringLiteral(": ") + rows.join(QStringLiteral(" / "));
    }
    return all;
}

// Gives each test a small year in files and a server connection with two schema names that are not
// created yet. Each test makes the schemas itself, through the copy or createServerYear, and
// TearDown drops them.
class ServerCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        year = std::make_unique<test::EngineYear>(test::TestEngine::File, data, 2026);
        auto db = year->open();
        db->execute("UPDATE Com SET Kaisya=?", {QStringLiteral("株式会社 見本")});
        db->execute("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', 3)");
        db->execute("INSERT INTO Dur (Dno, EigCode, TorCode, Hizuke) VALUES (1, 1, 10, '2026-04-02')");
        // The amounts are raw values with a last digit other than zero, so losing the smallest
        // unit on the way would show. 2 pieces at 1234567 make 2469134.
        db->execute("INSERT INTO Dud (Dno, Eda, EigCode, HinCode, Suu, UTanka, UGaku) VALUES (1, 1, 1, 'A', 2, ?, ?)",
                    {Currency::fromRaw(1234567).toVariant(), Currency::fromRaw(2469134).toVariant()});
        db->execute("INSERT INTO Dud (Dno, Eda, EigCode, HinCode, Suu, UTanka) VALUES (1, 2, 1, 'B', 1, NULL)");
        // RowNo is not given, so the file numbers these rows 1 and 2; the round-trip test relies
        // on that.
        db->execute("INSERT INTO DudR (HinCode) VALUES ('R1'), ('R2')");
        server = Database::connect(test::testServer());
        // The process number keeps two runs on the same server apart: process 4711 uses
        // c4711_master and c4711_slip. Tests within one run share the names, so each must find
        // them dropped.
        schemas = {QStringLiteral("c%1_master").arg(QCoreApplication::applicationPid()),
                   QStringLiteral("c%1_slip").arg(QCoreApplication::applicationPid())};
    }
    void TearDown() override {
        // The connection is null if SetUp ended before making it. IF EXISTS covers a test that
        // failed before its schemas were made.
        if (server)
            server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                                .arg(quoteIdent(schemas.master), quoteIdent(schemas.slip)));
    }
    YearFiles files() const { return {data.file("2026/MASTER.MDB"), data.file("2026/SLIP.MDB")}; }

    // Declared before year, which is built from it, so it is destroyed after year.
    test::TestData data;
    std::unique_ptr<test::EngineYear> year;
    DatabasePtr server;
    ServerSchemas schemas;
};

TEST_F(ServerCopy, FilesToServerAndBackGiveEqualFiles) {
    const qint64 copied = copyYearToServer(files(), *server, schemas, test::schemaDir());
    // SetUp alone inserts six rows, so this is a loose lower bound; the exact count is held
    // against the backup's below.
    EXPECT_GT(copied, 4);
    // Selects the year for this connection, so that the bare names Com and Dud below find its
    // tables.
    useServerYear(*server, schemas);
    EXPECT_EQ(server->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("株式会社 見本"));
    EXPECT_EQ(Currency::fromVariant(server->scalar("SELECT UTanka FROM Dud WHERE Eda=1")), Currency::fromRaw(1234567));

    QTemporaryDir folder;
    const YearFiles backup{folder.filePath("MAST2026.MDB"), folder.filePath("SLIP2026.MDB")};
    // A fresh connection on which no year was selected: the backup has to work from the schema
    // names it is given.
    auto reader = Database::connect(test::testServer());
    EXPECT_EQ(backupServerYear(*reader, schemas, backup, test::schemaDir()), copied);
    EXPECT_EQ(contents(backup.master), contents(files().master));
    EXPECT_EQ(contents(backup.slip), contents(files().slip));
    EXPECT_FALSE(QFile::exists(backup.master + ".part"));
    // The backup opens as a normal year.
    auto opened = Database::open(backup.master);
    // Dud is kept in the slip file, so the bare name is found only once that file is attached.
    opened->attach(backup.slip, "slip");
    EXPECT_EQ(opened->scalar("SELECT count(*) FROM Dud").toInt(), 2);
    // A staging row written on the server numbers on after the copied ones.
    server->execute("INSERT INTO DudR (HinCode) VALUES ('R3')");
    // The copied rows hold 1 and 2. A server counter not moved past them would give a number other
    // than 3.
    EXPECT_EQ(server->scalar("SELECT RowNo FROM DudR WHERE HinCode = 'R3'").toInt(), 3);
}

TEST_F(ServerCopy, CopyOntoAYearHoldingRowsIsRefusedAndWritesNothing) {
    createServerYear(*server, schemas, test::schemaDir());  // the installation's rows
    QString why;
    EXPECT_EQ(errorNumberOf([&] { copyYearToServer(files(), *server, schemas, test::schemaDir()); }, &why),
              err::General);
    EXPECT_TRUE(why.contains(QStringLiteral("データがあります"))) << why.toStdString();
    useServerYear(*server, schemas);
    // The files hold two Dud rows, so a count of 0 shows that none of them got through.
    EXPECT_EQ(server->scalar("SELECT count(*) FROM Dud").toInt(), 0);
    EXPECT_NE(server->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("株式会社 見本"));
}

TEST_F(ServerCopy, AFailedBackupKeepsTheEarlierFiles) {
    copyYearToServer(files(), *server, schemas, test::schemaDir());
    QTemporaryDir folder;
    const YearFiles backup{folder.filePath("MAST2026.MDB"), folder.filePath("SLIP2026.MDB")};
    // A few plain bytes stand for the earlier backup; they need not be a database, as only their
    // survival is checked.
    QFile earlier(backup.master);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // Swaps dud for a table of another shape, so the slip half cannot be backed up while the
    // master half is intact. The earlier master file must survive even so.
    server->execute(QStringLiteral("DROP TABLE %1.dud").arg(quoteIdent(schemas.slip)));
    server->execute(QStringLiteral("CREATE TABLE %1.dud (dno text)").arg(quoteIdent(schemas.slip)));
    server->execute(QStringLiteral("INSERT INTO %1.dud VALUES ('x'), (NULL)").arg(quoteIdent(schemas.slip)));
    auto reader = Database::connect(test::testServer());
    EXPECT_NE(errorNumberOf([&] { backupServerYear(*reader, schemas, backup, test::schemaDir()); }), 0);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    // No slip file was there before, so none may appear: a new slip beside the old master would be
    // a mismatched pair.
    EXPECT_FALSE(QFile::exists(backup.slip));
    EXPECT_FALSE(QFile::exists(backup.master + ".part"));
    EXPECT_FALSE(QFile::exists(backup.slip + ".part"));
}

}  // namespace
