// The ledger rules are written in the ledger engine (src/ledgers/engine)
// and nowhere else, and what keeps them there looks at what the code does,
// not at its words: every test program watches every connection it opens,
// and a write that changes a ledger figure (a balance, a stock, a count,
// its difference, a head's carried figure or count day) must have been
// made by a function of the engine's library, the innermost of the
// project's functions on its stack beyond the database layer
// (support/LedgerWrites.h, installed by the tests' main). A closing
// balance or a stock worked out anywhere else and written back fails
// whichever test takes that road, however its SQL or its arithmetic is
// spelled. These tests show the guard at work on writes of each kind.
#include "foundation/ScratchRows.h"
#include "foundation/YearFixture.h"
#include "ledgers/engine/CarriedBalances.h"
#include "ledgers/engine/LedgerSide.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/LedgerWrites.h"

#include <sqlite3.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class RulesInEngine : public test::YearFixture {
protected:
    // The failures the guard reported while `write` ran, each its message.
    QStringList guardFailures(const std::function<void()> &write) {
        testing::TestPartResultArray results;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            write();
        }
        QStringList messages;
        for (int i = 0; i < results.size(); ++i) messages << QString::fromStdString(results.GetTestPartResult(i).message());
        return messages;
    }
};

// A row written by a library of the program other than the engine (the
// scratch rows' writer of the foundation, which writes into any table it
// is given) fails when it changes a figure of a ledger, and names the
// figure, its table and month, the library and the stack; the same row's
// key and names alone, or figures of 0, do not.
TEST_F(RulesInEngine, AFigureWrittenByAnotherLibraryFailsWithItsTableMonthAndStack) {
    const struct {
        const char *table;
        QStringList columns;
        QVariantList row;
        const char *failure;  // nullptr: none
    } cases[] = {
        {"TtoD", {"TorCode", "NouCode", "EigCode", "Getudo", "Zenkaigaku"}, {10, 0, 1, 5, 4200},
         "the ledger figure Zenkaigaku of TtoD month 5 was written outside the ledger engine (zv_ledgerengine), "
         "by a function of zv_foundationcore"},
        {"TsiD", {"SirCode", "EigCode", "Getudo", "KTotal", "NTotal"}, {30, 1, 6, 1000, 1000},
         "the ledger figure KTotal, NTotal of TsiD month 6"},
        {"ThiD", {"HinCode", "SizCode", "EigCode", "Getudo", "ZSuu"}, {"A", "L", 1, 13, 7}, "the ledger figure ZSuu of ThiD month 13"},
        {"ThiD", {"HinCode", "SizCode", "EigCode", "Getudo", "TSuu", "KSuu"}, {"A", "L", 1, 9, 8, 2},
         "the ledger figure TSuu, KSuu of ThiD month 9"},
        {"Tto", {"TorCode", "NouCode", "EigCode", "Zan"}, {10, 0, 1, 1500}, "the ledger figure Zan of Tto (the head)"},
        {"Thi", {"HinCode", "SizCode", "EigCode", "ETuki", "Ehi"}, {"A", "L", 1, 5, 31},
         "the ledger figure ETuki, Ehi of Thi (the head)"},
        {"ThiTana", {"HinCode", "SizCode", "EigCode", "Getudo", "Hizuke", "Tanaorosi"}, {"A", "L", 1, 5, "2024-05-20", 77},
         "the ledger figure Hizuke, Tanaorosi of ThiTana month 5"},
        {"Thi", {"HinCode", "SizCode", "EigCode", "HinNamae"}, {"B", "L", 1, "名前だけ"}, nullptr},
        {"TtoD", {"TorCode", "NouCode", "EigCode", "Getudo", "Zenkaigaku", "KTotal"}, {11, 0, 1, 4, 0, 0}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QStringList failures = guardFailures(
            [&] { Scratch::InsertRows(*yearSession().MasterDB, QString::fromLatin1(c.table), c.columns, {c.row}); });
        if (!c.failure) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
            continue;
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(c.failure))) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains(QStringLiteral("zv::Scratch::InsertRows"))) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains(QStringLiteral("[zv_foundationcore]"))) << failures[0].toStdString();
    }
}

// The same figures written by the engine, or by a test laying out its
// case itself, pass.
TEST_F(RulesInEngine, TheEnginesWritesAndATestsOwnPass) {
    const QStringList failures = guardFailures([&] {
        ledgers::TypeBroughtForward(*yearSession().MasterDB, ledgers::LedgerSide::ofSales(), {10, 0, 1}, 4, Currency(4200));
        ledgers::TypeBroughtForward(*yearSession().MasterDB, ledgers::LedgerSide::ofPurchases(), {30, 0, 1}, 4, Currency(900));
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu, KSuu) VALUES ('A', 'L', 1, 9, 6, 8, 2)");
        exec("UPDATE TtoD SET Zenkaigaku = Zenkaigaku + KTotal + Zeigaku - NTotal + 1");
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 4")), Currency(4201));
}

// The connection keeps the statements it made and hands the same one to
// whoever runs the same text again: a statement copied word for word from
// the engine's, run from outside it after the engine made it, fails at
// its run though it sets the figure to what it holds already, so no row
// changes; the engine's own runs of it keep passing.
TEST_F(RulesInEngine, AStatementOfTheEnginesRunFromOutsideItFailsThoughTheConnectionMadeItForTheEngine) {
    db::Database &db = *yearSession().MasterDB;
    const auto typed = [&] {
        ledgers::TypeBroughtForward(db, ledgers::LedgerSide::ofSales(), {10, 0, 1}, 4, Currency(4200));
    };
    ASSERT_TRUE(guardFailures(typed).isEmpty());
    ASSERT_TRUE(guardFailures(typed).isEmpty()) << "the engine runs its kept statement again";
    QByteArray enginesText;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
        if (QByteArray(sqlite3_sql(s)).startsWith("UPDATE TtoD SET Zenkaigaku = ?")) enginesText = sqlite3_sql(s);
    ASSERT_FALSE(enginesText.isEmpty()) << "the engine's statement is kept on the connection";

    const QStringList failures = guardFailures([&] {
        const test::WritingOutsideEngine outside;
        db.execute(QString::fromUtf8(enginesText), {4200, 10, 0, 1, 4});
    });
    ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral(
        "a statement that sets the ledger figure Zenkaigaku of TtoD was run outside the ledger engine (zv_ledgerengine)")))
        << failures[0].toStdString();
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 4")), Currency(4200));
}

// A row deleted outside the engine takes its figures with it, and so does
// one replaced by a row of zeros (INSERT OR REPLACE deletes the row it
// meets first): either fails, naming the table, month and figures (each
// writer once for each table and figures in a test); a row
// that holds no figure goes freely, and a test's own deletion is its own.
TEST_F(RulesInEngine, ARowHoldingFiguresDeletedOrReplacedOutsideTheEngineFails) {
    const struct {
        const char *write;
        const char *failure;  // nullptr: none
    } cases[] = {
        {"DELETE FROM TtoD WHERE TorCode = 10", "a row of TtoD month 5 holding the ledger figure Zenkaigaku, KTotal was deleted"},
        {"INSERT OR REPLACE INTO TtoD (TorCode, NouCode, EigCode, Getudo, NTotal) VALUES (12, 0, 1, 6, 0)",
         "a row of TtoD month 6 holding the ledger figure NTotal was deleted"},
        {"DELETE FROM Thi WHERE HinCode = 'A'", "a row of Thi (the head) holding the ledger figure Zan was deleted"},
        {"DELETE FROM ThiD WHERE HinCode = 'A'", "a row of ThiD month 9 holding the ledger figure TSuu was deleted"},
        {"DELETE FROM ThiTana WHERE HinCode = 'A'",
         "a row of ThiTana month 9 holding the ledger figure Hizuke, Tanaorosi was deleted"},
        {"DELETE FROM TtoD WHERE TorCode = 11", nullptr},
    };
    const auto layOut = [&] {
            exec("DELETE FROM TtoD");
            exec("DELETE FROM Thi");
            exec("DELETE FROM ThiD");
            exec("DELETE FROM ThiTana");
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal) VALUES (10, 0, 1, 5, 4200, 300)");
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal) VALUES (11, 0, 1, 5, 0, 0)");
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, NTotal) VALUES (12, 0, 1, 6, 500)");
            exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES ('A', 'L', 1, 6)");
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu) VALUES ('A', 'L', 1, 9, 8)");
            exec("INSERT INTO ThiTana (HinCode, SizCode, EigCode, Getudo, Hizuke, Tanaorosi) "
                 "VALUES ('A', 'L', 1, 9, '2024-09-20', 8)");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        layOut();
        EXPECT_TRUE(guardFailures([&] { exec(QString::fromLatin1(c.write)); }).isEmpty()) << "the test's own";
        layOut();
        const QStringList failures = guardFailures([&] {
            const test::WritingOutsideEngine outside;
            exec(QString::fromLatin1(c.write));
        });
        if (!c.failure) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
            continue;
        }
        ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(c.failure))) << failures[0].toStdString();
    }
}

// A trigger runs inside the write that fires it, where the stack is the
// writer's: one that writes a ledger table, or that a ledger table fires
// and that writes anything, would change figures inside the engine's own
// writes unseen. The statement that would fire it is refused, the engine's
// write fails and so does the test at work, naming the trigger and what it
// writes; a trigger that only refuses a write changes nothing and goes.
TEST_F(RulesInEngine, ATriggerThatWritesALedgerTableOrThatALedgerTableFiresIsRefused) {
    db::Database &db = *yearSession().MasterDB;
    const struct {
        const char *name;
        const char *trigger;
        const char *fire;     // the write that fires it; nullptr: the engine's, a balance typed
        const char *failure;  // nullptr: none
    } cases[] = {
        {"raise_balance", "CREATE TRIGGER slip.raise_balance AFTER INSERT ON TtoD BEGIN "
         "UPDATE TtoD SET Zenkaigaku = 4242 WHERE TorCode = NEW.TorCode; END",
         nullptr, "the trigger raise_balance on the ledger table TtoD writes TtoD"},
        {"clear_lines", "CREATE TRIGGER slip.clear_lines AFTER INSERT ON TtoD BEGIN UPDATE Dud SET UGaku = 0; END", nullptr,
         "the trigger clear_lines on the ledger table TtoD writes Dud"},
        {"count_again", "CREATE TRIGGER slip.count_again AFTER INSERT ON TtoD BEGIN INSERT INTO ThiTana "
         "(HinCode, SizCode, EigCode, Getudo, Hizuke, Tanaorosi) VALUES ('A', 'L', 1, 5, '2024-05-20', 77); END",
         nullptr, "the trigger count_again on the ledger table TtoD writes ThiTana"},
        {"post_line", "CREATE TRIGGER slip.post_line AFTER UPDATE ON Dud BEGIN UPDATE TsiD SET NTotal = 1; END",
         "UPDATE Dud SET UGaku = UGaku", "the trigger post_line writes TsiD"},
        {"refuse", "CREATE TRIGGER slip.refuse AFTER INSERT ON TtoD BEGIN SELECT RAISE(ABORT, 'locked'); END", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trigger);
        exec(QString::fromLatin1(c.trigger));
        QString refused;
        const QStringList failures = guardFailures([&] {
            try {
                if (c.fire) exec(QString::fromLatin1(c.fire));
                else ledgers::TypeBroughtForward(db, ledgers::LedgerSide::ofSales(), {10, 0, 1}, 4, Currency(4200));
            } catch (const db::DbError &e) {
                refused = e.description();
            }
        });
        exec(QStringLiteral("DROP TRIGGER slip.%1").arg(QString::fromLatin1(c.name)));
        exec("DELETE FROM TtoD");
        if (!c.failure) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
            EXPECT_TRUE(refused.contains(QStringLiteral("locked"))) << refused.toStdString();
            continue;
        }
        ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(c.failure))) << failures[0].toStdString();
        EXPECT_FALSE(refused.isEmpty()) << "the write that would fire it is refused";
    }
}

}  // namespace
