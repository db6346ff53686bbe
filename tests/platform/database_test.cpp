#include "support/DbErrors.h"
#include "platform/db/Database.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Recordset.h"
#include "support/EngineYear.h"
#include "support/ScratchDatabase.h"
#include "support/TestData.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace zv;
using test::errorNumberOf;
using namespace zv::db;
using test::EngineTest;

namespace {
// Adds nothing to EngineTest, which supplies open() and the test data; the type gives the suite a
// name of its own for the instantiation below.
class EngineDatabase : public EngineTest {};
ZV_ON_BOTH_ENGINES(EngineDatabase);
}  // namespace

TEST(Database, SlipTablesReachableByPlainNameAfterAttach) {
    test::TestData data;
    data.makeYear(2026);
    auto db = data.openYear(2026);
    db->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {1, QStringLiteral("本店")});
    EXPECT_EQ(db->scalar("SELECT Namae FROM Eig WHERE Code=?", {1}).toString(), QStringLiteral("本店"));
    // The row went into the slip file, not the master file.
    auto slip = Database::open(data.file("2026/SLIP.MDB"));
    EXPECT_EQ(slip->scalar("SELECT count(*) FROM Eig").toInt(), 1);
    EXPECT_TRUE(db->tableExists("eig"));
    // The name is trimmed and compared without regard to letter case, and tables of the master
    // file count as well as those of the slip file.
    EXPECT_TRUE(db->tableExists("  COM "));
    EXPECT_FALSE(db->tableExists("Nothing"));
}

TEST_P(EngineDatabase, YearTablesReachableByPlainNameInAnyLetterCase) {
    auto db = open();
    db->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {1, QStringLiteral("本店")});
    db->execute("UPDATE Com SET Kaisya=?", {QStringLiteral("商事")});
    EXPECT_EQ(db->scalar("SELECT Namae FROM EIG WHERE Code=?", {1}).toString(), QStringLiteral("本店"));
    // In standard SQL a quoted name keeps its letter case while a plain one is folded, so both
    // ways of writing a name have to reach the same table.
    EXPECT_EQ(db->scalar("SELECT \"Kaisya\" FROM \"Com\"").toString(), QStringLiteral("商事"));
    EXPECT_TRUE(db->tableExists("eig"));
    EXPECT_TRUE(db->tableExists("  COM "));
    EXPECT_FALSE(db->tableExists("Nothing"));
    // Compared without letter case, since the list may give a name in another case than the
    // statements use. Com belongs to the master side and must not appear among the slip tables.
    EXPECT_TRUE(db->tableNames("slip").contains("Eig", Qt::CaseInsensitive));
    EXPECT_FALSE(db->tableNames("slip").contains("Com", Qt::CaseInsensitive));
}

TEST_P(EngineDatabase, ErrorNumbers) {
    auto db = open();
    db->execute("INSERT INTO Eig (Code) VALUES (1)");
    EXPECT_EQ(errorNumberOf([&] { db->execute("INSERT INTO Eig (Code) VALUES (1)"); }), err::DuplicateKey);
    EXPECT_EQ(errorNumberOf([&] { db->openRecordset("SELECT * FROM Nope"); }), err::InputTableMissing);
    auto rs = db->openRecordset("SELECT Code FROM Eig");
    // One number covers two routes: here the field is missing from rows already read, and in the
    // next check the engine itself rejects the column.
    EXPECT_EQ(errorNumberOf([&] { rs.value("Namae"); }), err::ItemNotFound);
    EXPECT_EQ(errorNumberOf([&] { db->scalar("SELECT Missing FROM Eig"); }), err::ItemNotFound);
    // SQLite's plain open creates a file that does not exist; here a wrong path has to be reported
    // instead of leaving an empty database behind.
    EXPECT_EQ(errorNumberOf([&] { Database::open(data.file("missing.mdb")); }), err::FileNotFound);
}

TEST(Database, ForeignFileIsReportedAndLeftUntouched) {
    test::TestData data;
    // The explicit length keeps what follows the zero bytes: 15 + 3 + 18 = 36 characters, repeated
    // to 7,200 bytes, where a plain C string would end after "Jet DB".
    const QByteArray foreign = QByteArray("Standard Jet DB\0\0\0 not sqlite at all", 36).repeated(200);
    data.writeFile("MASTER.MDB", foreign);
    EXPECT_EQ(errorNumberOf([&] { Database::open(data.file("MASTER.MDB")); }), err::NotADatabase);
    QFile f(data.file("MASTER.MDB"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), foreign);
}

TEST_P(EngineDatabase, UserTextIsBoundNeverPasted) {
    auto db = open();
    // Holds what would break a pasted statement: a quote that ends the literal, a second
    // statement, a comment mark, and a "?" that could be counted as one more parameter.
    const QString evil = QStringLiteral("O'Reilly'); DROP TABLE Eig; -- ? \"x\"");
    db->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {7, evil});
    EXPECT_EQ(db->scalar("SELECT Namae FROM Eig WHERE Namae=?", {evil}).toString(), evil);
    EXPECT_TRUE(db->tableExists("Eig"));
}

TEST_P(EngineDatabase, TransactionRollsBackEverythingOnFailure) {
    auto db = open();
    try {
        // The duplicate throws past commit(), so tx is destroyed, and the work undone, before the
        // handler below runs. Both a slip table and a master table are changed, because the
        // rollback has to cover the two together.
        Transaction tx(*db);
        db->execute("INSERT INTO Eig (Code) VALUES (1)");
        db->execute("UPDATE Com SET Kaisya='changed'");
        db->execute("INSERT INTO Eig (Code) VALUES (1)");  // fails: duplicate
        tx.commit();
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), err::DuplicateKey);
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Eig").toInt(), 0);
    EXPECT_NE(db->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("changed"));
}

TEST_P(EngineDatabase, WritesSentLaterKeepTheirOrderAndTheirFailureFailsTheTransaction) {
    auto db = open();
    auto other = open();
    {
        Transaction tx(*db);
        db->executeLater("INSERT INTO Eig (Code, Namae) VALUES (1, 'a')");
        db->executeLater("UPDATE Eig SET Namae = Namae || 'b' WHERE Code = 1");
        // A read has to come after the writes queued before it on the same connection: 'a' is
        // inserted, 'b' appended, and "ab" is read. The next write has no read behind it, so it is
        // left to commit() to see it through.
        EXPECT_EQ(db->scalar("SELECT Namae FROM Eig WHERE Code = 1").toString(), QStringLiteral("ab"));
        db->executeLater("UPDATE Eig SET Namae = Namae || 'c' WHERE Code = 1");
        tx.commit();
    }
    EXPECT_EQ(other->scalar("SELECT Namae FROM Eig WHERE Code = 1").toString(), QStringLiteral("abc"));
    // Reported by the commit at the latest; nothing of the transaction stays.
    const int number = errorNumberOf([&] {
        // The whole block is wrapped, not just commit(), because the failure of a queued write may
        // surface at an earlier call.
        Transaction tx(*db);
        db->executeLater("UPDATE Eig SET Namae = 'x' WHERE Code = 1");
        db->executeLater("INSERT INTO Eig (Code) VALUES (1)");
        db->executeLater("UPDATE Eig SET DurNo = 5 WHERE Code = 1");  // never ran: made again next time
        tx.commit();
    });
    EXPECT_EQ(number, err::DuplicateKey);
    // A failed commit must still close the transaction, or the statements below would join it and
    // the other connection would not see them.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(other->scalar("SELECT Namae FROM Eig WHERE Code = 1").toString(), QStringLiteral("abc"));
    // The same text as the queued statement that was skipped after the failure. It must run
    // properly now and report one changed row, not reuse something that was never completed.
    EXPECT_EQ(db->execute("UPDATE Eig SET DurNo = 5 WHERE Code = 1"), 1);
    // Outside a transaction it runs at once.
    db->executeLater("INSERT INTO Eig (Code) VALUES (2)");
    // Read through the other connection, so a count of 2 proves the row was committed at once.
    EXPECT_EQ(other->scalar("SELECT count(*) FROM Eig").toInt(), 2);
    // A transaction in which nothing ran ends without a word to the engine.
    {
        Transaction tx(*db);
        tx.commit();
    }
    EXPECT_FALSE(db->inTransaction());
}

TEST_P(EngineDatabase, RowsInsertedLaterTakeTheirValuesRowByRowAndFailAsOne) {
    auto db = open();
    const QString insert = QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES ");
    {
        Transaction tx(*db);
        // A sub-query's mark in the row takes its value in turn like the others.
        db->insertRowsLater(insert, QStringLiteral("((SELECT ? + 0), ?)"), {1, "一", 2, "二", 3, "三"});
        // An empty list of values is no rows and no error, so callers need not test for it first.
        db->insertRowsLater(insert, QStringLiteral("(?, ?)"), {});
        tx.commit();
    }
    QStringList rows;
    db->forEachRow("SELECT Code, Namae FROM Eig ORDER BY Code", {},
                   [&](const Recordset &r) { rows << r.valueAt(0).toString() + r.valueAt(1).toString(); });
    EXPECT_EQ(rows, (QStringList{"1一", "2二", "3三"}));
    // A failing row leaves none of the transaction's rows.
    EXPECT_EQ(errorNumberOf([&] {
                  Transaction tx(*db);
                  // Row 4 is valid and row 1 is a duplicate; the count stays at 3 because neither
                  // is kept.
                  db->insertRowsLater(insert, QStringLiteral("(?, ?)"), {4, "四", 1, "重複"});
                  tx.commit();
              }),
              err::DuplicateKey);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Eig").toInt(), 3);
    // Values ending in a part of a row write none of its rows.
    EXPECT_THROW(db->insertRowsLater(insert, QStringLiteral("(?, ?)"), {5, "五", 6}), std::invalid_argument);
    // The call above runs outside a transaction, so a row 5 written before the lengths were
    // checked would have stayed and made the count 4.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Eig").toInt(), 3);
}

TEST_P(EngineDatabase, NestedTransactionsAreSavepoints) {
    auto db = open();
    {
        Transaction outer(*db);
        db->execute("INSERT INTO Eig (Code) VALUES (1)");
        {
            // Goes out of scope without commit(), which takes back only what was done since it
            // began; the outer transaction stays usable and can still commit.
            Transaction inner(*db);
            db->execute("INSERT INTO Eig (Code) VALUES (2)");
        }  // inner rolled back
        outer.commit();
    }
    EXPECT_FALSE(db->inTransaction());
    // The sum tells which rows stayed: 1 means the outer row alone, 3 would mean the inner one
    // survived.
    EXPECT_EQ(db->scalar("SELECT sum(Code) FROM Eig").toInt(), 1);
}

// A failure the file engine ends the whole transaction for (a full disk,
// say) leaves no savepoint to go back to: undoing the open levels then
// ends quietly, so the caller's own error is the one reported.
TEST(Database, UndoingLevelsTheEngineAlreadyEndedReportsNothing) {
    test::TestData data;
    data.makeYear(2026);
    auto db = data.openYear(2026);
    // Two levels are open from here, the transaction and a savepoint in it. The ROLLBACK run as a
    // plain statement ends both in the engine while the connection still counts two, so each
    // rollback() below has to lower the count without finding anything to undo.
    db->begin();
    db->begin();
    db->execute("INSERT INTO Eig (Code) VALUES (1)");
    db->execute("ROLLBACK");  // as the engine does on its own
    EXPECT_NO_THROW(db->rollback());
    EXPECT_NO_THROW(db->rollback());
    EXPECT_FALSE(db->inTransaction());
    {
        // Must start a real transaction again and not a savepoint of one that is gone. A sum of 2
        // at the end shows that row 1 was undone and row 2 kept.
        Transaction again(*db);
        db->execute("INSERT INTO Eig (Code) VALUES (2)");
        again.commit();
    }
    EXPECT_EQ(db->scalar("SELECT sum(Code) FROM Eig").toInt(), 2);
}

TEST_P(EngineDatabase, SecondConnectionWaitsThenReportsLock) {
    auto a = open();
    auto b = open();
    a->execute("INSERT INTO Eig (Code) VALUES (1)");
    // A short wait of 50 milliseconds keeps the test quick, since the lock below is held until
    // after the attempt has failed.
    b->setBusyTimeout(50);
    {
        Transaction tx(*a);
        a->execute("UPDATE Eig SET Namae='a' WHERE Code=1");
        EXPECT_EQ(errorNumberOf([&] { b->execute("UPDATE Eig SET Namae='b' WHERE Code=1"); }), err::Locked);
        tx.commit();
    }
    // With the lock released by the commit, the connection that was refused can write again
    // without being reopened.
    b->execute("UPDATE Eig SET Namae='b' WHERE Code=1");
    EXPECT_EQ(a->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), QStringLiteral("b"));
}

TEST(Database, PageCacheScopeWidensEveryFileAndGivesEachItsOwnBack) {
    test::TestData data;
    data.makeYear(2026);
    auto db = data.openYear(2026);
    // Gives the slip file a setting unlike the master's, so that restoring one file's value to
    // both would be noticed.
    db->execute("PRAGMA slip.cache_size = 300");
    const auto cacheOf = [&](const char *schema) {
        // A schema name cannot be bound as a parameter, so it is put into the text; the callers
        // pass fixed names only.
        return db->scalar(QStringLiteral("PRAGMA %1.cache_size").arg(QLatin1String(schema))).toLongLong();
    };
    const qlonglong mainBefore = cacheOf("main");
    {
        const PageCacheScope scope(*db, 8192);
        // SQLite reads a negative cache_size as KiB and a positive one as pages, so -8192 is 8 MiB
        // whatever the page size.
        EXPECT_EQ(cacheOf("main"), -8192);
        EXPECT_EQ(cacheOf("slip"), -8192);
    }
    EXPECT_EQ(cacheOf("main"), mainBefore);
    EXPECT_EQ(cacheOf("slip"), 300);
}

// A sort of some 4 MB of rows (8 MB as the engine holds them) on a
// connection whose master file keeps a 16 MB cache: held by the scope to
// about its size, the rest spilled, and the master's cache given back on
// every way out, a failing piece of work's too; the slip file's cache is
// left alone.
TEST(Database, SortMemoryScopeHoldsASortToItsSizeAndGivesTheMasterCacheBack) {
    test::TestData data;
    data.makeYear(2026);
    auto db = data.openYear(2026);
    db->execute("PRAGMA main.cache_size = 4000");
    db->execute("PRAGMA slip.cache_size = 300");
    db->execute("CREATE TEMP TABLE Rows (V TEXT)");
    // Writes 40,000 texts of 90 digits, about 3.6 MB. As 7919 shares no factor with 40,000, the
    // remainders are all different and out of order, so the sort has real work to do; the leading
    // zeros make text order equal number order.
    db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                "INSERT INTO Rows SELECT printf('%090d', (i * 7919) % 40000) FROM n");
    const auto sortGrowthMb = [&] {
        const sqlite3_int64 before = sqlite3_memory_used();
        // Resets the peak to the present use, so the later reading covers this sort alone. The
        // counters belong to the whole process, and other SQLite work running at the same time
        // would distort the result.
        sqlite3_memory_highwater(1);
        qlonglong rows = 0;
        db->forEachRow("SELECT V FROM Rows ORDER BY V", {}, [&](const Recordset &) { ++rows; });
        EXPECT_EQ(rows, 40000);
        return double(sqlite3_memory_highwater(0) - before) / (1024 * 1024);
    };
    const auto cacheOf = [&](const char *schema) {
        return db->scalar(QStringLiteral("PRAGMA %1.cache_size").arg(QLatin1String(schema))).toLongLong();
    };
    // Shows that the sort is large without the scope; otherwise the limit of 2 MB below would
    // prove nothing.
    EXPECT_GT(sortGrowthMb(), 4);
    {
        const SortMemoryScope scope(*db, 256);
        EXPECT_EQ(cacheOf("main"), -256);
        EXPECT_LT(sortGrowthMb(), 2);
    }
    EXPECT_EQ(cacheOf("main"), 4000);
    // The exception leaves through the scope object, whose destructor must restore the cache on
    // this way out too.
    EXPECT_THROW(
        {
            const SortMemoryScope scope(*db, 256);
            db->execute("SELECT * FROM NoSuchTable");
        },
        DbError);
    EXPECT_EQ(cacheOf("main"), 4000);
    EXPECT_EQ(cacheOf("slip"), 300);
}

TEST(Database, LinksAreConnectionLocalViews) {
    test::TestData data;
    data.makeYear(2025);
    data.makeYear(2026);
    auto db = data.openYear(2026);
    auto other = Database::open(data.file("2025/SLIP.MDB"));
    other->execute("INSERT INTO Eig (Code, Namae) VALUES (3, 'old')");

    // True means the link was made; the second call finds the name taken and returns false without
    // failing.
    EXPECT_TRUE(db->createLink("EigEtc", data.file("2025/SLIP.MDB"), "Eig"));
    EXPECT_FALSE(db->createLink("EigEtc", data.file("2025/SLIP.MDB"), "Eig"));
    EXPECT_EQ(db->scalar("SELECT Namae FROM EigEtc WHERE Code=3").toString(), QStringLiteral("old"));
    // Another workstation's connection to the same master file sees no link.
    auto second = data.openYear(2026);
    // A link kept in the shared master file would show up here, and every workstation would then
    // depend on a path chosen by one of them.
    EXPECT_FALSE(second->tableExists("EigEtc"));

    db->dropTable("EigEtc");
    EXPECT_FALSE(db->tableExists("EigEtc"));
    EXPECT_EQ(other->scalar("SELECT count(*) FROM Eig").toInt(), 1);  // the source stays
    // Dropping removed the link alone, so a second drop finds nothing under that name and reports
    // a missing table.
    EXPECT_EQ(errorNumberOf([&] { db->dropTable("EigEtc"); }), err::InputTableMissing);
}

TEST_P(EngineDatabase, RecordsetEditAddNewAndFind) {
    auto db = open();
    auto rs = db->openTable("Eig", {}, {}, "Code");
    EXPECT_TRUE(rs.eof());
    // Added out of order, so that finding code 1 first after requery() shows the rows are read in
    // the order of Code and not of insertion.
    for (int code : {3, 1, 2}) {
        rs.addNew();
        rs.setValue("Code", code);
        rs.setValue("Namae", QStringLiteral("営業所%1").arg(code));
        rs.update();
    }
    // Defaults of the table are read back with the new row.
    EXPECT_EQ(rs.integer("DurNo"), 1);
    rs.requery();
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.integer("Code"), 1);

    // Moves to the matching row and makes it current; the edit that follows applies to that row.
    EXPECT_TRUE(rs.findFirst([](const Recordset &r) { return r.integer("Code") == 2; }));
    rs.edit();
    rs.setValue("DurNo", 55);
    rs.update();
    EXPECT_EQ(db->scalar("SELECT DurNo FROM Eig WHERE Code=2").toInt(), 55);

    EXPECT_FALSE(rs.findFirst([](const Recordset &r) { return r.integer("Code") == 9; }));
    EXPECT_EQ(rs.integer("Code"), 2);  // position kept on no match

    // A second edit of the same row finds it again.
    rs.edit();
    rs.setValue("DurNo", 56);
    rs.update();
    EXPECT_EQ(db->scalar("SELECT DurNo FROM Eig WHERE Code=2").toInt(), 56);


    auto readOnly = db->openRecordset("SELECT * FROM Eig");
    // Rows from a free SELECT are for reading only, and edit() itself refuses, before any value
    // can be set.
    EXPECT_EQ(errorNumberOf([&] { readOnly.edit(); }), err::NotUpdatable);
}

TEST_P(EngineDatabase, RecordsetEditOfRowDeletedByAnotherConnectionIsReported) {
    auto a = open();
    auto b = open();
    a->execute("INSERT INTO Eig (Code) VALUES (1)");
    auto rs = a->openTable("Eig");
    b->execute("DELETE FROM Eig");
    // Succeeds although the row is already gone, because the recordset still holds what it read.
    // The loss shows only in update(), which must report it instead of quietly changing no row.
    rs.edit();
    rs.setValue("Namae", "x");
    EXPECT_EQ(errorNumberOf([&] { rs.update(); }), err::ChangedByOther);
}

TEST(Recordset, NullSafeReadersAndMoney) {
    auto db = test::scratchDatabase();
    db->execute("CREATE TABLE T (t TEXT, n INTEGER, c CURRENCY, d TEXT)");
    db->execute("INSERT INTO T VALUES (NULL, NULL, NULL, NULL)");
    db->execute("INSERT INTO T VALUES ('a', 7, ?, ?)", {Currency::fromRaw(123455).toVariant(), dateParam(QDate(2026, 3, 31))});
    auto rs = db->openRecordset("SELECT * FROM T");
    // The first row is all NULL: each typed reader gives its empty value, so a caller who must
    // tell NULL from zero has to ask isNull().
    EXPECT_EQ(rs.text("t"), QString(""));
    EXPECT_EQ(rs.integer("n"), 0);
    EXPECT_EQ(rs.currency("c"), Currency(0));
    EXPECT_FALSE(rs.date("d").isValid());
    rs.moveNext();
    EXPECT_EQ(rs.currency("c"), Currency::fromRaw(123455));
    EXPECT_EQ(rs.date("d"), QDate(2026, 3, 31));
    EXPECT_EQ(rs.value("n").typeId(), QMetaType::LongLong);  // a number stays a number
}

TEST_P(EngineDatabase, FieldsAreFoundInAnyLetterCaseTheFirstOfTwoNamesWinning) {
    auto db = open();
    db->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {1, QStringLiteral("本店")});
    // Two fields whose names differ only in letter case; even an exact "NAMAE" must find the
    // earlier Namae.
    const QString sql = QStringLiteral("SELECT Code, Namae, 'second' AS NAMAE FROM Eig");
    for (int run = 0; run < 2; ++run) {  // the second run reads a kept statement
        int rows = 0;
        db->forEachRow(sql, {}, [&](const Recordset &rs) {
            ++rows;
            for (const char *name : {"Namae", "namae", "NAMAE", "nAMAE"})
                EXPECT_EQ(rs.text(QString::fromLatin1(name)), QStringLiteral("本店")) << name;
            EXPECT_EQ(rs.integer("CODE"), 1);
            EXPECT_TRUE(rs.hasField("code"));
            EXPECT_FALSE(rs.hasField("Nothing"));
            EXPECT_EQ(errorNumberOf([&] { rs.value("Nothing"); }), err::ItemNotFound);
        });
        // Without this count, a query that returned no rows would skip every check in the callback
        // and still pass.
        EXPECT_EQ(rows, 1);
    }
}

// A scratch table made again with other columns under the same name is
// read by its new columns through the same statement text.
TEST(Recordset, ATableMadeAgainIsReadByItsNewColumns) {
    auto db = test::scratchDatabase();
    const QString read = QStringLiteral("SELECT * FROM temp.Scratch");
    db->execute("CREATE TEMP TABLE Scratch (a INTEGER, b TEXT)");
    db->execute("INSERT INTO temp.Scratch VALUES (1, 'x')");
    EXPECT_EQ(db->openRecordset(read).fieldNames(), (QStringList{"a", "b"}));
    db->execute("DROP TABLE temp.Scratch");
    db->execute("CREATE TEMP TABLE Scratch (b TEXT, c INTEGER)");
    db->execute("INSERT INTO temp.Scratch VALUES ('y', 2)");
    // Column b has moved from second to first place. Field positions remembered from the first run
    // would read the 2 of column c as b, so they must be worked out anew for the same text.
    const Recordset rs = db->openRecordset(read);
    EXPECT_EQ(rs.fieldNames(), (QStringList{"b", "c"}));
    EXPECT_EQ(rs.text("b"), QStringLiteral("y"));
    EXPECT_EQ(rs.integer("c"), 2);
    EXPECT_FALSE(rs.hasField("a"));
}

TEST_P(EngineDatabase, NumbersMoneyAndDatesComeBackAsStored) {
    auto db = open();
    const Currency price = Currency::fromRaw(123455);  // 12.3455
    // UTanka is stored with four decimal places, Suu as a whole number and UGaku as NULL, so each
    // way money can be stored is read back below.
    db->execute("INSERT INTO Dud (Dno, Eda, EigCode, Suu, UTanka, UGaku, Hizuke) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {1, 1, 1, Currency(3).toVariant(), price.toVariant(), QVariant(), dateParam(QDate(2026, 3, 31))});
    auto rs = db->openRecordset("SELECT * FROM Dud");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.currency("UTanka"), price);
    EXPECT_EQ(rs.currency("Suu"), Currency(3));
    EXPECT_EQ(rs.value("Suu").typeId(), QMetaType::LongLong);  // whole money stays a whole number
    EXPECT_EQ(rs.value("Dno").typeId(), QMetaType::LongLong);
    // The money reader turns NULL into zero; the next check shows that the difference is still
    // there to be asked for.
    EXPECT_EQ(rs.currency("UGaku"), Currency(0));
    EXPECT_TRUE(rs.isNull("UGaku"));
    EXPECT_EQ(rs.date("Hizuke"), QDate(2026, 3, 31));
    EXPECT_EQ(db->scalar("SELECT sum(Suu) FROM Dud").toLongLong(), 3);
}
