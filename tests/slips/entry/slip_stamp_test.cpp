// The stamp a correction is checked against: any change of a stored
// slip's values changes it; the posting mark and the order the engine
// returns rows in do not.
#include "platform/db/Database.h"
#include "slips/entry/SlipStamp.h"
#include "support/EngineYear.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zv;
using test::EngineTest;

namespace {

// Parameterised by database engine: each TEST_P below runs once per engine, so the stamp rules
// have to hold on both.
class SlipStamp : public EngineTest {};
ZV_ON_BOTH_ENGINES(SlipStamp);

// Header, lines and remarks of a sales slip. The stamp is taken over all three, so a change in any
// of them must show.
const QStringList SalesTables{QStringLiteral("Dur"), QStringLiteral("Dud"), QStringLiteral("DudB")};

// Sales slip 5 of office 1 with two lines (one of a figure with
// decimals) and a remark; slip 6 beside it.
void storeSlips(db::Database &db) {
    db.execute("INSERT INTO Dur (Dno, EigCode, TorCode, Hizuke, Tekiyo) VALUES (5, 1, 10, '2026-04-02', '摘要')");
    db.execute("INSERT INTO Dur (Dno, EigCode, TorCode, Hizuke) VALUES (6, 1, 10, '2026-04-02')");
    db.execute("INSERT INTO Dud (Dno, Eda, EigCode, HinCode, HinNamae, Suu, UTanka, ThiFlag) "
               "VALUES (5, 1, 1, 'A', '商品', 2, 1.5, -1), (5, 2, 1, 'B', NULL, 1, 100, -1)");
    db.execute("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (5, 1, 1, '備考')");
}

TEST_P(SlipStamp, AChangeOfAnyValueChangesItThePostingMarkDoesNot) {
    // The true cases include near misses: NULL turned into an empty text, a trailing blank, and a
    // remark row added or a line removed. The false ones touch the posting mark or rows that do
    // not belong to slip 5 of office 1.
    const struct {
        const char *change;
        bool changes;
    } cases[] = {
        {"UPDATE Dud SET Suu = 3 WHERE Dno = 5 AND Eda = 1", true},
        {"UPDATE Dud SET UTanka = 1.25 WHERE Dno = 5 AND Eda = 1", true},
        {"UPDATE Dud SET HinNamae = '' WHERE Dno = 5 AND Eda = 2", true},
        {"UPDATE Dur SET Tekiyo = NULL WHERE Dno = 5", true},
        {"UPDATE DudB SET Bikou = '備考 ' WHERE Dno = 5", true},
        {"INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (5, 2, 1, 'x')", true},
        {"DELETE FROM Dud WHERE Dno = 5 AND Eda = 2", true},
        {"UPDATE Dud SET ThiFlag = 0 WHERE Dno = 5", false},
        {"UPDATE Dud SET Suu = 9 WHERE Dno = 6", false},
        {"UPDATE Dur SET TorCode = 11 WHERE Dno = 5 AND EigCode = 2", false},
    };
    auto db = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from the same rows, as the change made by the previous one is still in
        // the tables.
        db->execute("DELETE FROM Dur");
        db->execute("DELETE FROM Dud");
        db->execute("DELETE FROM DudB");
        storeSlips(*db);
        const QByteArray read = slips::StoredSlipStamp(*db, SalesTables, 5, 1);
        // An empty stamp would let the cases expecting no change pass without testing anything.
        ASSERT_FALSE(read.isEmpty());
        EXPECT_EQ(slips::StoredSlipStamp(*db, SalesTables, 5, 1), read) << "read twice";
        db->execute(QString::fromUtf8(c.change));
        EXPECT_EQ(slips::StoredSlipStamp(*db, SalesTables, 5, 1) != read, c.changes);
    }
}

TEST_P(SlipStamp, TheSameRowsStoredInAnotherOrderGiveTheSameStampAndNoRowsNone) {
    auto db = open();
    // Before anything is stored the stamp is empty, which tells a slip that does not exist from
    // one that does.
    EXPECT_TRUE(slips::StoredSlipStamp(*db, SalesTables, 5, 1).isEmpty());
    storeSlips(*db);
    const QByteArray read = slips::StoredSlipStamp(*db, SalesTables, 5, 1);
    // The lines stored again, the second first.
    db->execute("DELETE FROM Dud WHERE Dno = 5");
    db->execute("INSERT INTO Dud (Dno, Eda, EigCode, HinCode, HinNamae, Suu, UTanka, ThiFlag) "
                "VALUES (5, 2, 1, 'B', NULL, 1, 100, -1), (5, 1, 1, 'A', '商品', 2, 1.5, -1)");
    EXPECT_EQ(slips::StoredSlipStamp(*db, SalesTables, 5, 1), read);
}

}  // namespace
