// The product and partner histories: which lines they list, in which
// order, under which partner name, and the cells they show.

#include "AnalysisFixture.h"
#include "analysis/Histories.h"
#include "platform/db/Recordset.h"
#include "support/ColumnTexts.h"

using namespace zv;
using namespace zv::analysis;

namespace {

// Stores sales and purchase lines from short row lists and compares the histories by the slip
// numbers they return, so that one vector checks both selection and order. Partner names come from
// the masters, and the delivery place from the slip heads in Dur, which the tests write separately
// where they need them. The cell texts are checked on rows found in the database and, for the edge
// cases, on a HistoryLine filled by hand.
struct Line {
    long dno;
    QDate day;
    long partner;
    // Stored as UTanka and STanka. Sales rows mostly give just the first, purchase rows add the
    // second where the order depends on it.
    double unitPrice = 100, sellingPrice = 0;
    int eig = 1;
    // One product and one size by default, so a row names them only when it is meant to fall
    // outside the search.
    const char *hin = "0000000000001";
    const char *siz = "0000000000001";
};

class HistoriesTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        // Partners -1, 99 and 6, used by some lines below, have no master row.
        exec("INSERT INTO Tor (Code, Namae, Ryaku) VALUES (10, '山田商店', '山田'), (20, '鈴木酒店', '鈴木')");
        exec("INSERT INTO Sir (Code, Namae, Ryaku) VALUES (5, '丸一問屋', '丸一')");
    }
    // The table decides between TorCode and SirCode. The quantity is fixed at 2, so a unit price
    // of 300 gives an amount of 600.
    void lines(const char *table, std::initializer_list<Line> rows) {
        const bool sales = QString(table) == "Dud";
        for (const Line &l : rows)
            exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                                "UTanka, STanka, Suu, UGaku, %2) VALUES (?, ?, ?, ?, ?, '清酒', ?, '1.8L', ?, ?, 2, ?, ?)")
                     .arg(table, sales ? "TorCode" : "SirCode"),
                 {qlonglong(l.dno), ++eda_, l.eig, db::dateParam(l.day), l.hin, l.siz, l.unitPrice, l.sellingPrice,
                  l.unitPrice * 2, qlonglong(l.partner)});
    }
    // Reduces a history to its slip numbers in the order listed.
    static QVector<long> numbers(const QVector<HistoryLine> &found) {
        QVector<long> dnos;
        for (const HistoryLine &l : found) dnos << l.dno;
        return dnos;
    }
    // Runs on through all lines of a test, which keeps rows apart even where two offices use the
    // same slip number.
    int eda_ = 0;
};

TEST_F(HistoriesTest, ProductHistoryOrderOfficeAndPartnersWithoutMasterRow) {
    lines("Dud", {{1, QDate(2024, 4, 1), 10, 100},
                  {2, QDate(2024, 5, 1), 20, 300},
                  {3, QDate(2024, 6, 1), 10, 100},            // same price, newer
                  {4, QDate(2024, 6, 1), -1, 200},            // one-time customer: no master row
                  {5, QDate(2024, 6, 1), 10, 900, 0, 2},      // another office
                  {6, QDate(2024, 6, 1), 10, 900, 0, 1, "0000000000001", "0000000000002"}});  // another size
    // Slips 5 and 6 cost 900 and would head the list if the office or the size were ignored.
    const QVector<HistoryLine> sales = productHistory(session.db(), true, "0000000000001", "0000000000001", 1);
    EXPECT_EQ(numbers(sales), (QVector<long>{2, 4, 3, 1}));  // dearest first, newest first within a price
    EXPECT_EQ(sales[0].partnerName, "鈴木");
    // A partner without a master row costs the line its name, not its place in the list.
    EXPECT_EQ(sales[1].partnerName, "");
    lines("Dsd", {{7, QDate(2024, 4, 1), 5, 300}, {8, QDate(2024, 4, 2), 99, 100}});
    const QVector<HistoryLine> purchases = productHistory(session.db(), false, "0000000000001", "0000000000001", 1);
    EXPECT_EQ(numbers(purchases), (QVector<long>{8, 7}));  // cheapest first, the unknown supplier listed
    // Slip 7 shows the short name from Ryaku, not Namae, and its day without year or leading
    // zeros.
    EXPECT_EQ(test::rowTexts(productHistoryColumns(), purchases[1]),
              (QStringList{"     7", "4/1", "丸一", "      300.00", "     2", "      600"}));
}

TEST_F(HistoriesTest, PartnerHistoryOrdersAndThePlaceOnItsOwnOfficesSlips) {
    // The last value is the selling price: slips 1 and 3 share 300 and slip 2 has 900. Slip 4
    // belongs to supplier 6 and must not appear.
    lines("Dsd", {{1, QDate(2024, 4, 1), 5, 500, 300}, {2, QDate(2024, 4, 2), 5, 100, 900},
                  {3, QDate(2024, 4, 3), 5, 700, 300}, {4, QDate(2024, 4, 3), 6, 1, 1}});
    // Purchases by the expected selling price, newest first within it.
    EXPECT_EQ(numbers(partnerHistory(session.db(), {false, 5, 0, 1}, PartnerOrder::ByPrice)), (QVector<long>{3, 1, 2}));
    // By date the prices no longer matter, so slip 2 moves between 3 and 1.
    EXPECT_EQ(numbers(partnerHistory(session.db(), {false, 5, 0, 1}, PartnerOrder::ByDate)), (QVector<long>{3, 2, 1}));

    // Slip 11 goes to place 2 of customer 10 at office 1; slip 11 of office 2
    // goes to place 1, and slip 12 of office 1 to place 1.
    exec("INSERT INTO Dur (Dno, EigCode, TorCode, NouCode) VALUES (11, 1, 10, 2), (11, 2, 10, 1), (12, 1, 10, 1)");
    // Slip 13 has no head, so it belongs to no place and can be listed only when no place is asked
    // for.
    lines("Dud", {{11, QDate(2024, 4, 1), 10, 100}, {11, QDate(2024, 4, 1), 10, 100, 0, 2},
                  {12, QDate(2024, 4, 5), 10, 500}, {13, QDate(2024, 4, 6), 10, 300}});
    // The head is matched by number and office together. By number alone, slip 11 of office 1
    // would also come up here through the head of office 2.
    EXPECT_EQ(numbers(partnerHistory(session.db(), {true, 10, 1, 1}, PartnerOrder::ByPrice)), (QVector<long>{12}));
    EXPECT_EQ(numbers(partnerHistory(session.db(), {true, 10, 2, 1}, PartnerOrder::ByPrice)), (QVector<long>{11}));
    // Place 0 means no restriction; the sales then run from the dearest down: 500, 300, 100.
    EXPECT_EQ(numbers(partnerHistory(session.db(), {true, 10, 0, 1}, PartnerOrder::ByPrice)), (QVector<long>{12, 13, 11}));
    EXPECT_EQ(numbers(partnerHistory(session.db(), {true, 10, 1, 2}, PartnerOrder::ByPrice)), (QVector<long>{11}));
}

// One line is changed step by step and passed through the column sets, with no database behind it.
TEST(HistoryTexts, CellsOfTheThreeLists) {
    HistoryLine l;
    l.dno = -42;  // a corrected slip waiting for the posting
    l.day = QDate(2024, 3, 5);
    l.hinNamae = "清酒";
    l.sizNamae = "1.8L";
    l.unitPrice = Currency::fromDouble(1234.5);
    l.quantity = Currency(1234567);
    l.amount = Currency(-12345678);
    EXPECT_EQ(test::rowTexts(partnerHistoryColumns(false), l),
              (QStringList{"   -42", "3/5", "清酒", "1.8L", "    1,234.50", "1,234,567", "-12,345,678"}));
    // The year list writes a two-digit year and pads month and day, where the partner list has
    // "3/5" for the same date.
    EXPECT_EQ(test::rowTexts(yearHistoryColumns(), l)[1], "24/03/05");
    // An invalid date must give an empty cell.
    l.day = QDate();
    l.unitPrice = Currency(12345678);
    EXPECT_EQ(test::rowTexts(yearHistoryColumns(), l)[1], "");
    EXPECT_EQ(test::rowTexts(yearHistoryColumns(), l)[4], "12,345,678.00");  // wider than its mask, whole
    EXPECT_EQ(test::rowTexts(productHistoryColumns(), l)[1], "");
    // Decimal quantities keep their tenth in every list, the widest too.
    l.quantity = Currency::fromDouble(-1234567.5);
    // The second flag turns on the decimals. With the first flag set, the name and size columns
    // become one, so the quantity moves from index 5 to 4.
    EXPECT_EQ(test::rowTexts(partnerHistoryColumns(false, true), l)[5], "-1,234,567.5");
    EXPECT_EQ(test::rowTexts(partnerHistoryColumns(true, true), l)[4], "-1,234,567.5");
    EXPECT_EQ(test::rowTexts(yearHistoryColumns(true), l)[5], "-1,234,567.5");
    l.quantity = Currency::fromDouble(2.5);
    // The decimal column is 7 characters wide, one more than the whole-number column of the same
    // list.
    EXPECT_EQ(test::rowTexts(productHistoryColumns(true), l)[4], "    2.5");
}

TEST_F(HistoriesTest, ExtendedProductListShowsTheMasterNameInOneColumn) {
    exec("INSERT INTO Hin (Code, Namae, PNamae) VALUES ('0000000000001', '純米酒', '特選')");
    // The product of slip 2 has no row in Hin, and the line must be listed all the same.
    lines("Dud", {{1, QDate(2024, 4, 2), 10, 100}, {2, QDate(2024, 4, 1), 10, 100, 0, 1, "0000000000777"}});
    PartnerQuery query{true, 10, 0, 1};
    // The master's names are fetched only on request; the column set with the joined name is
    // chosen separately below.
    query.productNames = true;
    const QVector<HistoryLine> found = partnerHistory(session.db(), query, PartnerOrder::ByDate);
    ASSERT_EQ(numbers(found), (QVector<long>{1, 2}));
    // The joined cell is Namae followed by PNamae, and the list has 6 columns instead of 7.
    const QStringList cells = test::rowTexts(partnerHistoryColumns(true), found[0]);
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells[2], "純米酒特選");  // the master's name, not the line's
    EXPECT_EQ(test::rowTexts(partnerHistoryColumns(true), found[1])[2], "");  // no master row
}

}  // namespace
