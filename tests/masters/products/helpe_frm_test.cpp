/*
 * Drives the product lookup list from the keyboard, with the keys going to its reading box. Return
 * with text in the box narrows or sorts the list, and Return on an empty box takes the highlighted
 * line and closes. The result is left in receiveFlg and receiveValue. One list object is opened
 * again within a test, so init has to clear what the last use left behind.
 */
#include "masters/products/HelpE_frm.h"

#include "ProductFixture.h"
#include "support/LookupLines.h"
#include "support/ScreenControls.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace zv;

namespace {

class HelpEFrmTest : public test::ProductFixture {
protected:
    // Products 1 to `n`, one size each; product k reads "ｱ" followed by
    // the letter (20 - k) so that reading order reverses code order.
    void storeProducts(int n) {
        // Twenty letters, so `n` must not exceed 20: for k = 21 the index (20 - k) % 20 would be
        // -1. Product 1 reads ｱﾄ and product 20 reads ｱｱ.
        const QString letters = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");
        for (int k = 1; k <= n; ++k) {
            exec("INSERT INTO Hin (Code, Kana, Namae, Ryaku) VALUES (printf('%013d', ?), ?, ?, ?)",
                 {k, QStringLiteral("ｱ") + letters[(20 - k) % 20], QStringLiteral("品%1").arg(k),
                  QString(letters[k % 20])});
            exec("INSERT INTO Siz (HinCode, Code, Teika) VALUES (printf('%013d', ?), '0000000000001', ?)",
                 {k, k * 1000});
        }
    }
    void open(const products::ProductFilter &narrowing = {}) {
        list.init(session, QStringLiteral("Hin"), {}, {}, narrowing);
        list.show();
    }
    void key(int k, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(reading(), Qt::Key(k));
    }
    void type(const QString &text) {
        // Kana is set directly, since keyClick sends single keys; the Return then makes the list
        // act on it.
        reading()->setText(text);
        key(Qt::Key_Return);
    }
    QLineEdit *reading() { return test::control<QLineEdit>(list, "kana"); }
    QString cellText(int line, int cell) { return test::lookupText(list, line, cell); }
    QString firstCode() { return cellText(0, 0); }
    int shownLines() { return test::shownLines(list); }

    HelpE_frm list;
};

}  // namespace

TEST_F(HelpEFrmTest, PagesByKeyboard) {
    storeProducts(20);
    open();
    EXPECT_EQ(shownLines(), HelpE_frm::Lines);
    EXPECT_EQ(firstCode(), QStringLiteral("1"));
    EXPECT_EQ(cellText(0, 4).trimmed(), QStringLiteral("1,000"));
    key(Qt::Key_PageDown);
    // A page is 15 lines, so the second starts at product 16 and has five lines filled.
    EXPECT_EQ(firstCode(), QStringLiteral("16"));
    EXPECT_EQ(cellText(4, 0), QStringLiteral("20"));
    EXPECT_TRUE(cellText(5, 0).isEmpty());
    key(Qt::Key_PageDown);
    // Paging on stops with 14 lines filled and one blank, 20 - 14 = 6, instead of running past the
    // end.
    EXPECT_EQ(firstCode(), QStringLiteral("7"));  // the last page starts at row 6
    EXPECT_EQ(cellText(13, 0), QStringLiteral("20"));
    EXPECT_TRUE(cellText(14, 0).isEmpty());
    key(Qt::Key_PageUp);
    // Fifteen rows back from row 6 would be before the start, so the list stops at row 0.
    EXPECT_EQ(firstCode(), QStringLiteral("1"));
    key(Qt::Key_Down, 14);
    EXPECT_EQ(test::highlightedLine(list), 14);
    key(Qt::Key_Down);  // on the last row the page moves
    EXPECT_EQ(firstCode(), QStringLiteral("2"));
    EXPECT_EQ(cellText(14, 0), QStringLiteral("16"));
    key(Qt::Key_Up, 14);
    EXPECT_EQ(test::highlightedLine(list), 0);
    // As at the bottom, the highlight first travels to the edge and then the page moves by one
    // row.
    key(Qt::Key_Up);
    EXPECT_EQ(firstCode(), QStringLiteral("1"));
}

TEST_F(HelpEFrmTest, ReadingNarrowsAndStarKeysSort) {
    storeProducts(5);
    // A second size for product 2 makes six lines out of five products.
    exec("INSERT INTO Siz (HinCode, Code, Teika) VALUES ('0000000000002', '0000000000002', 0)");
    open();
    EXPECT_EQ(shownLines(), 6);
    type(QStringLiteral("あて"));  // product 2, typed in hiragana
    EXPECT_EQ(shownLines(), 2);
    EXPECT_EQ(cellText(1, 0), QStringLiteral("2"));
    EXPECT_TRUE(cellText(1, 4).trimmed().isEmpty());  // a list price of 0 shows blank
    // The box is emptied once the reading is taken, ready for the next one or for Return to choose
    // a line.
    EXPECT_TRUE(reading()->text().isEmpty());
    type(QStringLiteral("*"));  // everything, in reading order
    EXPECT_EQ(shownLines(), 6);
    // Product 5 reads ｱﾀ, the earliest of the five readings, and product 1 reads ｱﾄ, the last. The
    // star also lifts the narrowing from before.
    EXPECT_EQ(firstCode(), QStringLiteral("5"));
    type(QStringLiteral("*1"));
    EXPECT_EQ(firstCode(), QStringLiteral("1"));
    type(QStringLiteral("*3"));  // short names: product k has letter k
    EXPECT_EQ(firstCode(), QStringLiteral("1"));
    EXPECT_EQ(cellText(5, 0), QStringLiteral("5"));
    type(QStringLiteral("ﾝ"));
    EXPECT_EQ(shownLines(), 0);
    EXPECT_TRUE(firstCode().isEmpty());
}

TEST_F(HelpEFrmTest, NarrowingFromTheSearchAppliesWithTheReading) {
    storeProducts(5);
    exec("UPDATE Hin SET MakCode = 7 WHERE Code IN ('0000000000002', '0000000000004')");
    products::ProductFilter byMaker;
    byMaker.MakCode = 7;
    open(byMaker);
    EXPECT_EQ(shownLines(), 2);
    type(QStringLiteral("ｱﾂ"));  // product 3: another maker
    EXPECT_EQ(shownLines(), 0);
    // Neither the maker nor the reading typed before may carry over into this use.
    open();  // the next use without a narrowing lists every product
    EXPECT_EQ(shownLines(), 5);
}

TEST_F(HelpEFrmTest, EnterTakesTheProductOfTheLineAndLeavingTakesNone) {
    storeProducts(3);
    open();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_TRUE(list.receiveFlg);
    // The code is handed over as shown, without its leading zeros.
    EXPECT_EQ(list.receiveValue, QStringLiteral("2"));
    EXPECT_FALSE(list.isVisible());

    // The list has just handed over product 2, so leaving now must also reset the flag.
    open();
    key(Qt::Key_Escape);
    EXPECT_FALSE(list.receiveFlg);
    EXPECT_FALSE(list.isVisible());

    open();
    key(Qt::Key_Down, 5);  // below the last line
    key(Qt::Key_Return);
    EXPECT_FALSE(list.receiveFlg);
    EXPECT_TRUE(list.receiveValue.isEmpty());

    open();
    list.close();  // the frame's close box
    EXPECT_FALSE(list.receiveFlg);
}
