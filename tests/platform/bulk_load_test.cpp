// Many rows loaded into one table at once (Database::loadRows): on a
// server streamed in by its bulk load, on a file row by row; the same
// values come back on both.
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/DbErrors.h"
#include "support/EngineYear.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

using namespace zv;
using namespace zv::db;
using test::EngineTest;
using test::errorNumberOf;

namespace {

class BulkLoad : public EngineTest {};
ZV_ON_BOTH_ENGINES(BulkLoad);

const QStringList LineColumns{QStringLiteral("Dno"), QStringLiteral("Eda"), QStringLiteral("EigCode"),
                              QStringLiteral("HinNamae"), QStringLiteral("UTanka")};

// A line of slip 1 with its name and unit price.
QVariantList line(int eda, const QVariant &name, const QVariant &price) { return {1, eda, 1, name, price}; }

// Every line stored: its branch number, name ("<null>" for Null) and unit
// price, in branch order.
QStringList storedLines(Database &db) {
    QStringList rows;
    db.forEachRow(QStringLiteral("SELECT Eda, HinNamae, UTanka FROM Dud ORDER BY Eda"), {}, [&](const Recordset &r) {
        rows << QStringLiteral("%1|%2|%3")
                    .arg(r.integer(QStringLiteral("Eda")))
                    .arg(r.isNull(QStringLiteral("HinNamae")) ? QStringLiteral("<null>") : r.text(QStringLiteral("HinNamae")))
                    .arg(r.isNull(QStringLiteral("UTanka")) ? QStringLiteral("<null>")
                                                            : r.currency(QStringLiteral("UTanka")).toString());
    });
    return rows;
}

// Each row's values handed to the load, in order.
RowFeed feedOf(const QVector<QVariantList> &rows) {
    return [rows](const RowPut &put) {
        for (const QVariantList &row : rows) put(row);
    };
}

TEST_P(BulkLoad, TextsThatLookLikeTheLoadsOwnMarksComeBackAsGiven) {
    auto db = open();
    const QVector<QVariantList> rows{
        line(1, QStringLiteral("タブ\tの後"), Currency::fromRaw(1234567).toVariant()),
        line(2, QStringLiteral("一行目\n二行目\r\n"), Currency(-3).toVariant()),
        line(3, QStringLiteral("C:\\data\\N"), QVariant()),
        line(4, QStringLiteral("\\N"), 0),
        line(5, QVariant(), Currency::fromRaw(5).toVariant()),
        line(6, QStringLiteral(" "), qlonglong(123456789012)),
        line(7, QStringLiteral("𠮷野家"), 1.5),
    };
    Transaction tx(*db);
    EXPECT_EQ(db->loadRows(QStringLiteral("Dud"), LineColumns, feedOf(rows)), rows.size());
    tx.commit();
    const auto price = [](qint64 raw) { return Currency::fromRaw(raw).toString(); };
    EXPECT_EQ(storedLines(*db),
              (QStringList{QStringLiteral("1|タブ\tの後|") + price(1234567),
                           QStringLiteral("2|一行目\n二行目\r\n|") + price(-30000), QStringLiteral("3|C:\\data\\N|<null>"),
                           QStringLiteral("4|\\N|") + price(0), QStringLiteral("5|<null>|") + price(5),
                           QStringLiteral("6| |") + price(1234567890120000), QStringLiteral("7|𠮷野家|") + price(15000)}));
}

TEST_P(BulkLoad, ManyRowsGoInWholeAndNoRowsLoadNothing) {
    auto db = open();
    constexpr int Lines = 6000;  // far more than one piece of the server's load
    EXPECT_EQ(db->loadRows(QStringLiteral("Dud"), LineColumns, feedOf({})), 0);
    EXPECT_EQ(db->loadRows(QStringLiteral("Dud"), LineColumns,
                           [](const RowPut &put) {
                               for (int e = 1; e <= Lines; ++e)
                                   put(line(e, QStringLiteral("商品%1").arg(e), Currency(e).toVariant()));
                           }),
              Lines);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Dud").toInt(), Lines);
    EXPECT_EQ(Currency::fromVariant(db->scalar("SELECT sum(UTanka) FROM Dud")), Currency(qint64(Lines) * (Lines + 1) / 2));
    EXPECT_EQ(db->scalar("SELECT HinNamae FROM Dud WHERE Eda = ?", {Lines}).toString(), QStringLiteral("商品6000"));
}

// How a load fails: a row the table refuses, a feed that fails part-way,
// a row of the wrong width. Each leaves none of its rows, on its own and
// inside a transaction, which goes on with what it wrote before.
TEST_P(BulkLoad, AFailedLoadLeavesNoneOfItsRows) {
    const struct {
        const char *what;
        RowFeed feed;
        int error;  // 0: the feed's own exception
    } cases[] = {
        {"a key given twice",
         [](const RowPut &put) {
             put(line(1, QStringLiteral("a"), 1));
             put(line(1, QStringLiteral("b"), 2));
         },
         err::DuplicateKey},
        {"the feed fails",
         [](const RowPut &put) {
             for (int e = 1; e <= 3000; ++e) put(line(e, QStringLiteral("x"), e));
             throw std::runtime_error("source lost");
         },
         0},
        {"a row short of a value",
         [](const RowPut &put) {
             put(line(1, QStringLiteral("a"), 1));
             put({1, 2, 1});
         },
         err::General},
    };
    auto db = open();
    int offices = 0;
    for (const auto &c : cases)
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? " in a transaction" : ""));
            std::optional<Transaction> tx;
            if (inTransaction) {
                tx.emplace(*db);
                db->execute("INSERT INTO Eig (Code) VALUES (?)", {++offices});
            }
            int error = 0;
            bool feedFailed = false;
            try {
                db->loadRows(QStringLiteral("Dud"), LineColumns, c.feed);
            } catch (const DbError &e) {
                error = e.number();
            } catch (const std::runtime_error &) {
                feedFailed = true;
            }
            EXPECT_EQ(feedFailed, c.error == 0);
            EXPECT_EQ(error, c.error);
            if (tx) tx->commit();
            EXPECT_EQ(db->scalar("SELECT count(*) FROM Dud").toInt(), 0);
            EXPECT_EQ(db->scalar("SELECT count(*) FROM Eig").toInt(), offices);
        }
}

TEST_P(BulkLoad, ATableOrColumnThatIsNotThereIsNamed) {
    auto db = open();
    EXPECT_EQ(errorNumberOf([&] { db->loadRows(QStringLiteral("Nope"), LineColumns, feedOf({line(1, QStringLiteral("a"), 1)})); }),
              err::InputTableMissing);
    EXPECT_NE(errorNumberOf([&] { db->loadRows(QStringLiteral("Dud"), {QStringLiteral("Missing")}, feedOf({{1}})); }),
              0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Dud").toInt(), 0);
}

}  // namespace
