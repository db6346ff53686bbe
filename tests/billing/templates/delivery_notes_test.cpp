// The delivery notes of layouts 7, 14 and 16 on their spreadsheet
// templates, read back from the pages handed to the printer.

#include "SheetFixture.h"

#include "slips/print/SlipSpreadsheets.h"

#include <QDateTime>

namespace zv::test {
namespace {

class DeliveryNoteTest : public SheetFormTest {
protected:
    // The slip printer hands the form its session, the slip and the copy
    // the printer choice of this print asked for.
    void print(SlipSpreadsheets::Form form, long dno, bool copyAsked = false) {
        for (const char *name : {"ガモル納品書", "ベスカ納品書", "ロデナ納品書"}) withTemplate(QString::fromUtf8(name));
        SlipSpreadsheets::Run(form, session(), {dno, copyAsked});
    }
    QString cell(int page, const QString &address) const {
        const auto range = xlsx::parseRange(address);
        return pages.at(page)->value(range->first.row, range->first.column).text;
    }
    QString cell(int page, const char *address) const { return cell(page, QString::fromLatin1(address)); }
    QString boxes(int page, std::initializer_list<const char *> columns, int row) const {
        QString text;
        for (const char *column : columns) text += cell(page, QStringLiteral("%1%2").arg(column).arg(row));
        return text;
    }
    void sale(long dno, int count, Currency amount = Currency(1000)) {
        QList<QPair<int, Currency>> lines;
        for (int i = 0; i < count; ++i) lines << qMakePair(0, amount);
        addSale(dno, 1, 0, QDate(2024, 6, 3), 6, lines);
    }
};

TEST_F(DeliveryNoteTest, Layout7PrintsTheKeepersCopyThenTheCustomersEachOnItsOwnPages) {
    addCustomer(1);
    sale(501, 16);
    exec("UPDATE Dud SET ZeiFlag = 2 WHERE Eda = 16");
    exec("INSERT INTO Tak (Code, Namae) VALUES (3, '山田運輸')");
    exec("UPDATE Dur SET TakCode = 3, Koguchi = 2 WHERE Dno = 501");

    print(SlipSpreadsheets::Form::Type7, 501);
    ASSERT_EQ(pages.size(), 4);
    const char *titles[] = {"納  品  書 （控）", "納  品  書 （控）", "納  品  書", "納  品  書"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(cell(p, "H1"), QString::fromUtf8(titles[p])) << p;
        EXPECT_EQ(cell(p, "R4"), QStringLiteral("ページ %1").arg(p % 2 + 1));
        EXPECT_EQ(cell(p, "Q1"), "No.501");
        EXPECT_EQ(cell(p, "C2"), "530-0001");
        EXPECT_EQ(cell(p, "C8"), "山田商店   御中");
        EXPECT_EQ(cell(p, "H4"), "2024 年 06 月 03 日 発行");
        EXPECT_EQ(cell(p, "K46"), " 山田運輸");
        EXPECT_EQ(cell(p, "K49"), " 2 個口");
    }
    for (int copy : {0, 2}) {
        EXPECT_EQ(cell(copy, "A14"), "01");
        EXPECT_EQ(cell(copy, "B14"), "1001");
        EXPECT_EQ(cell(copy, "D14"), "商品") << "a line whose product row is gone is printed";
        EXPECT_EQ(cell(copy, "Q44"), "15,000") << "the sums of lines 1 to 15";
        EXPECT_EQ(cell(copy, "Q15"), "") << "tax per line only for tax flag 2";
        EXPECT_EQ(cell(copy + 1, "Q14"), "1,000") << "line 16 opens page 2";
        EXPECT_EQ(cell(copy + 1, "Q15"), "100");
        EXPECT_EQ(cell(copy + 1, "Q16"), "") << "page 1's lines are cleared";
        EXPECT_EQ(cell(copy + 1, "Q44"), "16,000");
        EXPECT_EQ(cell(copy + 1, "Q48"), "1,600");
        EXPECT_EQ(cell(copy + 1, "Q52"), "17,600");
    }
}

TEST_F(DeliveryNoteTest, Layout7WithAKeptCopyPrintsTheKeepersCopyAndKeepsEveryPage) {
    addCustomer(1);
    sale(501, 16);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Excel")));
    host->now = [] { return QDateTime(QDate(2024, 6, 3), QTime(10, 0)); };
    s.gSlipLayout = 7;
    print(SlipSpreadsheets::Form::Type7, 501, true);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(cell(1, "H1"), "納  品  書 （控）");
    const QStringList kept = QDir(QStringLiteral("Excel")).entryList(QDir::Files);
    EXPECT_EQ(kept.size(), 2) << "one book per page, the second never over the first: " << kept.join(' ').toStdString();

    // The copy was asked for that print only: the next one prints both
    // copies and keeps nothing.
    pages.clear();
    print(SlipSpreadsheets::Form::Type7, 501);
    EXPECT_EQ(pages.size(), 4);
    EXPECT_EQ(QDir(QStringLiteral("Excel")).entryList(QDir::Files).size(), 2);
}

TEST_F(DeliveryNoteTest, Layout14SplitsQuantitiesIntoCasesAndShowsTheSlipTotalOnEverySheet) {
    addCustomer(1);
    sale(501, 14, Currency(980));
    exec("UPDATE Dud SET Suu = 2005 WHERE Eda = 1");
    exec("UPDATE Dud SET Suu = 5 WHERE Eda = 2");
    exec("UPDATE Dud SET Suu = -2005 WHERE Eda = 3");
    exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (501, 2, '冷蔵', 1)");

    print(SlipSpreadsheets::Form::Type14, 501);
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(cell(p, "AJ24"), "15,092") << "14 × 980 and the tax of every line";
        EXPECT_EQ(cell(p, "AJ117"), "15,092");
        EXPECT_EQ(cell(p, "A8"), "山田商店 ");
        EXPECT_EQ(cell(p, "CG1"), "No.501");
        EXPECT_EQ(cell(p, "N16"), "2024");
        EXPECT_EQ(cell(p, "AD16"), "3");
    }
    const std::initializer_list<const char *> Boxes = {"BI", "BK", "BM", "BO", "BQ", "BS", "BU"};
    struct Row {
        int row;
        const char *cases, *pieces, *remark;
    };
    for (const Row &r : {Row{34, "2", "005 本", ""}, Row{38, "", "  5 本", "冷蔵"}, Row{42, "-2", "005 本", ""}}) {
        for (int offset : {0, 93}) {
            EXPECT_EQ(cell(0, QStringLiteral("AH%1").arg(r.row + offset)), QString::fromUtf8(r.cases)) << r.row + offset;
            EXPECT_EQ(cell(0, QStringLiteral("AM%1").arg(r.row + offset)), QString::fromUtf8(r.pieces)) << r.row + offset;
            EXPECT_EQ(cell(0, QStringLiteral("BW%1").arg(r.row + offset)), QString::fromUtf8(r.remark)) << r.row + offset;
            EXPECT_EQ(boxes(0, Boxes, r.row + offset), "    980");
        }
    }
    EXPECT_EQ(cell(0, "A34"), "商品 720ml");
    EXPECT_EQ(cell(1, "A34"), "商品 720ml") << "the 14th line opens sheet 2";
    EXPECT_EQ(cell(1, "A38"), "");
    EXPECT_EQ(cell(1, "A127"), "商品 720ml");
}

TEST_F(DeliveryNoteTest, Layout16KeepsPageAndRunningTotalsSideBySide) {
    addCustomer(1);
    exec("UPDATE Tor SET KeishoCode = 1 WHERE Code = 1");
    sale(501, 16, Currency(980));
    exec("UPDATE Dud SET UGaku = -980 WHERE Eda = 2");

    print(SlipSpreadsheets::Form::Type16, 501);
    ASSERT_EQ(pages.size(), 2);
    const std::initializer_list<const char *> Left = {"S", "T", "U", "V", "W", "X", "Y", "Z"};
    const std::initializer_list<const char *> Right = {"AV", "AW", "AX", "AY", "AZ", "BA", "BB", "BC"};
    EXPECT_EQ(cell(0, "A9"), "山田商店   様");
    EXPECT_EQ(cell(0, "AD9"), "山田商店   様");
    EXPECT_EQ(cell(0, "W2"), "501");
    EXPECT_EQ(cell(0, "AZ2"), "501");
    EXPECT_EQ(boxes(0, Left, 14), "     980");
    EXPECT_EQ(boxes(0, Right, 16), "    -980") << "the sign in the box before the first digit";
    EXPECT_EQ(boxes(0, Left, 44), "   12740") << "13 × 980 + 980 - 980";
    EXPECT_EQ(boxes(1, Left, 14), "     980") << "line 16 on sheet 2";
    EXPECT_EQ(boxes(1, Right, 44), "     980") << "the page amount starts again";
    EXPECT_EQ(boxes(1, Right, 45), "   13720") << "the running total does not";
    EXPECT_EQ(cell(1, "C16"), "") << "sheet 1's lines are cleared";
}

TEST_F(DeliveryNoteTest, TooWideAnAmountPrintsNoNoteAndNamesTheSlip) {
    addCustomer(1);
    sale(501, 1, Currency(10000000));
    print(SlipSpreadsheets::Form::Type14, 501);
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("501"))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("10000000"))) << messages.first().toStdString();
}

TEST_F(DeliveryNoteTest, AOneTimeCustomerIsNamedFromTheSlipAndAMissingPlaceLeavesTheNameEmpty) {
    addCustomer(-1, 20, QStringLiteral("一見客"));
    addSale(502, -1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    exec("INSERT INTO TempTor (Kind, Dno, Namae, Addr1, Addr2, Keisho, EigCode) "
         "VALUES ('Dur', 502, '鈴木一郎', '京都市', '', '様', 1)");
    addCustomer(1);
    addSale(503, 1, 9, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    print(SlipSpreadsheets::Form::Type16, 502);
    print(SlipSpreadsheets::Form::Type7, 502);
    print(SlipSpreadsheets::Form::Type14, 503);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(cell(0, "A9"), "鈴木一郎   様");
    EXPECT_EQ(cell(1, "C4"), "京都市");
    EXPECT_EQ(cell(1, "C8"), "鈴木一郎   様");
    EXPECT_EQ(cell(3, "A8"), "") << "no delivery-place row: no addressee";
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace zv::test
