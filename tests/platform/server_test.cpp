/*
 * Checks the rewriting of SQL into the server's form and the behaviour of connections to it. The
 * rewriting tests work on text alone and need no server, and the unreachable-server test supplies
 * a folder with no socket in it. The others work on years made for them on the test server. The
 * loss tests use two sessions: one is ended in the middle of a transaction, and the other ends it
 * and then reads what was really stored.
 */
#include "platform/db/Database.h"
#include "platform/db/PgEngine.h"
#include "platform/db/ServerYear.h"
#include "support/DbErrors.h"
#include "support/EngineYear.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zv;
using namespace zv::db;
using test::errorNumberOf;

TEST(ServerSql, MarksNumberedAndQuotedNamesInServerCase) {
    struct Case {
        const char *in, *out;
        int marks;
    };
    // Question marks become $1, $2 in order, except inside literals and comments. Quoted names go
    // to lower case, as the server folds unquoted ones, so "Dur" and Dur name the same table; a
    // doubled quote inside a name is kept.
    const Case cases[] = {
        {"SELECT * FROM \"Dur\" WHERE Dno=? AND EigCode=?", "SELECT * FROM \"dur\" WHERE Dno=$1 AND EigCode=$2", 2},
        {"SELECT '?', 'It''s \"X\"' FROM T WHERE a=?", "SELECT '?', 'It''s \"X\"' FROM T WHERE a=$1", 1},
        {"SELECT 1 -- what? \"Q\"\nFROM \"A\"\"B\" WHERE x=?", "SELECT 1 -- what? \"Q\"\nFROM \"a\"\"b\" WHERE x=$1", 1},
        {"UPDATE Eig SET DurNo=DurNo", "UPDATE Eig SET DurNo=DurNo", 0},
    };
    for (const Case &c : cases) {
        // Starts at a value no count can have, so a call that never sets it fails even where 0
        // marks are expected.
        int marks = -1;
        EXPECT_EQ(serverSql(QString::fromUtf8(c.in), &marks), QByteArray(c.out)) << c.in;
        EXPECT_EQ(marks, c.marks) << c.in;
    }
}

TEST(ServerSql, SchemaTypesBecomeServerTypesOutsideLiteralsAndComments) {
    // INTEGER and CURRENCY are each tried as a column type in either case and inside a literal,
    // and INTEGER in a comment too. The apostrophe in "shop's" must not be taken for the start of
    // a literal, or the types after it would stay as they were.
    EXPECT_EQ(serverDdl("CREATE TABLE T (a INTEGER PRIMARY KEY, -- the shop's INTEGER code\n"
                        "  b currency DEFAULT 0, c TEXT);\n"
                        "INSERT INTO T (c) VALUES ('INTEGER or ''CURRENCY''');"),
              QStringLiteral("CREATE TABLE T (a bigint PRIMARY KEY, -- the shop's INTEGER code\n"
                             "  b numeric(19,4) DEFAULT 0, c TEXT);\n"
                             "INSERT INTO T (c) VALUES ('INTEGER or ''CURRENCY''');"));
}

TEST(Server, UnreachableServerIsReportedWithItsMessageWithinTheTimeout) {
    // A host that begins with a slash is taken by the client library as the folder of a Unix
    // socket. This one is empty, so the connection fails without any network.
    QTemporaryDir noServerHere;
    QElapsedTimer clock;
    clock.start();
    QString why;
    EXPECT_EQ(errorNumberOf([&] { Database::connect("host=" + noServerHere.path() + " dbname=zorvek", 2); }, &why),
              err::ServerLost);
    // The time-out asked for is 2 seconds; the other 3 are slack for a slow machine.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(why.startsWith(QStringLiteral("データベース サーバーに接続できません。"))) << why.toStdString();
    EXPECT_TRUE(why.contains(noServerHere.path())) << "the server library's own message names the socket";
}

TEST(Server, EachConnectionHasItsOwnYear) {
    ZV_REQUIRE_SERVER();
    test::TestData data;
    // Both years are on the same server, each in schemas of its own.
    test::EngineYear y2025(test::TestEngine::Server, data, 2025), y2026(test::TestEngine::Server, data, 2026);
    auto a = y2025.open();
    auto b = y2026.open();
    // Both rows have Code 1, so they would collide if the two connections shared a table.
    a->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '2025')");
    b->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '2026')");
    EXPECT_EQ(a->scalar("SELECT Namae FROM Eig").toString(), QStringLiteral("2025"));
    EXPECT_EQ(b->scalar("SELECT Namae FROM Eig").toString(), QStringLiteral("2026"));
    // A year already on the server is never made over it.
    EXPECT_EQ(errorNumberOf([&] { createServerYear(*a, y2025.schemas(), test::schemaDir()); }), err::General);
    EXPECT_EQ(a->scalar("SELECT count(*) FROM Eig").toInt(), 1);
    // Choosing a year whose schemas do not exist gives the same number as a missing file.
    EXPECT_EQ(errorNumberOf([&] { useServerYear(*a, {"master_1900", "slip_1900"}); }), err::FileNotFound);
}

// A workstation's connection whose server session an administrator ends.
class ServerConnectionLoss : public testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        year = std::make_unique<test::EngineYear>(test::TestEngine::Server, data);
        db = year->open();
        admin = year->open();
        // DurNo is left to its default, which the first loss test expects to find as 1.
        db->execute("INSERT INTO Eig (Code) VALUES (1)");
        // Kept as the QVariant it was read as, to be passed straight back as the parameter of
        // pg_terminate_backend.
        pid = db->scalar("SELECT pg_backend_pid()");
    }
    test::TestData data;
    std::unique_ptr<test::EngineYear> year;
    DatabasePtr db, admin;
    QVariant pid;
};

TEST_F(ServerConnectionLoss, LostConnectionRollsBackThenTheNextWriteReconnects) {
    QString why;
    const int number = errorNumberOf(
        [&] {
            Transaction tx(*db);
            db->execute("UPDATE Eig SET Namae='lost' WHERE Code=1");
            admin->scalar("SELECT pg_terminate_backend(?)", {pid});
            // The first statement after the session has ended is where the loss shows; its error
            // leaves the block before commit is reached.
            db->execute("UPDATE Eig SET DurNo=9 WHERE Code=1");
            tx.commit();
        },
        &why);
    EXPECT_EQ(number, err::ServerLost);
    EXPECT_TRUE(why.contains(QStringLiteral("接続が切れました"))) << why.toStdString();
    EXPECT_FALSE(db->inTransaction());
    // Nothing of the broken transaction was stored; the next write reconnects.
    db->execute("UPDATE Eig SET Namae='again' WHERE Code=1");
    EXPECT_EQ(admin->scalar("SELECT Namae FROM Eig").toString(), QStringLiteral("again"));
    // Still the default 1 and not 9, so the update sent after the loss was not repeated on the new
    // session.
    EXPECT_EQ(admin->scalar("SELECT DurNo FROM Eig").toInt(), 1);
    EXPECT_NE(db->scalar("SELECT pg_backend_pid()"), pid);
}

TEST_F(ServerConnectionLoss, ConnectionLostBeforeTheCommitSendsTheWaitingWritesStoresNothing) {
    const int number = errorNumberOf([&] {
        Transaction tx(*db);
        // executeLater holds the writes back until the commit, so the session ends before either
        // has been sent.
        db->executeLater("UPDATE Eig SET Namae='lost' WHERE Code=1");
        db->executeLater("INSERT INTO Eig (Code) VALUES (2)");
        admin->scalar("SELECT pg_terminate_backend(?)", {pid});
        tx.commit();
    });
    EXPECT_EQ(number, err::ServerLost);
    EXPECT_FALSE(db->inTransaction());
    // Only the row from SetUp: the waiting insert was dropped with its transaction and must not go
    // out with the next one.
    EXPECT_EQ(admin->scalar("SELECT count(*) FROM Eig").toInt(), 1);
    // The next transaction reconnects, and its statements are prepared again on the new session.
    {
        // Repeats the same kinds of statement, so one still counted as prepared from the ended
        // session would fail here.
        Transaction tx(*db);
        db->executeLater("UPDATE Eig SET Namae='again' WHERE Code=1");
        db->executeLater("INSERT INTO Eig (Code) VALUES (2)");
        tx.commit();
    }
    EXPECT_EQ(admin->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), QStringLiteral("again"));
    EXPECT_EQ(admin->scalar("SELECT count(*) FROM Eig").toInt(), 2);
}
