// The rows the master selection lists offer, read without a list box:
// each coded master in code order, the one row of a stored code, and a
// table no list offers refused.
#include "foundation/MasterChoices.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zv;
using namespace zv::test;

namespace {

class MasterChoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        db = td.openYear(2026);
    }
    TestData td;
    db::DatabasePtr db;
};

// Every coded master lists Namae by Code; the query names its master and
// reads the rows anew each time it is asked.
TEST_F(MasterChoicesTest, EveryCodedMasterListsItsNamesInCodeOrder) {
    for (const char *master : {"Bgr", "Tbn", "Sbn", "Mak", "Tan", "Tak", "Tni", "Tn1", "Tn2", "Cku", "Chi"}) {
        SCOPED_TRACE(master);
        const QString table = QString::fromLatin1(master);
        db->execute(QStringLiteral("INSERT INTO %1 (Code, Namae) VALUES (12, '後'), (3, '先')").arg(table));
        const ChoiceQuery query = MasterChoices::byCode(*db, table);
        EXPECT_EQ(query.master, table);
        EXPECT_EQ(query.rows(), (QVector<ChoiceEntry>{{QStringLiteral("先"), 3}, {QStringLiteral("後"), 12}}));
        db->execute(QStringLiteral("INSERT INTO %1 (Code, Namae) VALUES (7, '中')").arg(table));
        EXPECT_EQ(query.rows().size(), 3);
    }
    EXPECT_THROW(MasterChoices::byCode(*db, QStringLiteral("Hin")), std::invalid_argument);
    EXPECT_THROW(MasterChoices::byCode(*db, QStringLiteral("Tan; DROP TABLE Tan")), std::invalid_argument);
}

// The one row of a stored code, as its list shows it: a customer with its
// store name, a supplier, a class; nothing for a code no row has.
TEST_F(MasterChoicesTest, OneRowIsShownAsItsListShowsIt) {
    db->execute(QStringLiteral("INSERT INTO Tor (Code, Namae, Tenmei) VALUES (5, '山田', '本店'), (6, '川村', ' ')"));
    db->execute(QStringLiteral("INSERT INTO Sir (Code, Namae) VALUES (8, '酒造')"));
    db->execute(QStringLiteral("INSERT INTO Sbn (Code, Namae) VALUES (2, '蔵元')"));
    const struct {
        const char *master;
        qlonglong code;
        std::optional<ChoiceEntry> entry;
    } cases[] = {
        {"Tor", 5, ChoiceEntry{QStringLiteral("山田･本店"), 5}},
        {"Tor", 6, ChoiceEntry{QStringLiteral("川村"), 6}},
        {"Sir", 8, ChoiceEntry{QStringLiteral("酒造"), 8}},
        {"Sbn", 2, ChoiceEntry{QStringLiteral("蔵元"), 2}},
        {"Tor", 9, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.master);
        EXPECT_EQ(MasterChoices::oneRow(*db, QString::fromLatin1(c.master), c.code), c.entry);
    }
    EXPECT_THROW(MasterChoices::oneRow(*db, QStringLiteral("Hin"), 1), std::invalid_argument);
}

}  // namespace
