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
        ledgers::TypeBroughtForward(*yearSession().MasterDB, ledgers::LedgerSide::Sales(), {10, 0, 1}, 4, Currency(4200));
        ledgers::TypeBroughtForward(*yearSession().MasterDB, ledgers::LedgerSide::Purchases(), {30, 0, 1}, 4, Currency(900));
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu, KSuu) VALUES ('A', 'L', 1, 9, 6, 8, 2)");
        exec("UPDATE TtoD SET Zenkaigaku = Zenkaigaku + KTotal + Zeigaku - NTotal + 1");
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 4")), Currency(4201));
}

}  // namespace
