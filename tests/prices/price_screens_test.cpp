// The price screens from the keyboard: rate and price proposed and worked
// out on the partner price screen, the customer price table copied, the
// rank price table exported and read back.

#include "PricesFixture.h"
#include "foundation/GridClipboard.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "foundation/TextBox.h"
#include "masters/products/ScreenKeys.h"
#include "platform/print/RecordedDocument.h"
#include "platform/xlsx/XlsxBook.h"
#include "prices/PriceList_frm.h"
#include "prices/Price_frm.h"
#include "prices/Rk1_frm.h"
#include "prices/PriceTables.h"
#include "prices/Tanka_frm.h"
#include "prices/hinTanka_frm.h"
#include "support/CurrentFolder.h"
#include "prices/SizToSka_frm.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/ModalAnswer.h"
#include "support/TestServices.h"
#include "support/CellFormats.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QFontMetrics>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zv;
using namespace zv::prices;

namespace {

class PriceScreensTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        addCustomer(10, "山田商店");
        addProduct("100", "清酒", 1, 5);
        addSize("100", "1", "1.8L", "1200", "800", {1500, 1400, 1200, 1100, 1000});
        addSize("100", "2", "720ml", "1000", "500", {800, 700, 600, 500, 400});
    }
    QString box(const Price_frm &f, int i) const { return f.ebox[i]->text().trimmed(); }
    // The customer chosen on the price screen, the focus in the product box.
    void chooseCustomer(Price_frm &f) {
        Utility::SelectByItemData(f.cbox[0], 1);
        test::press(Qt::Key_Return);
        Utility::SelectByItemData(f.cbox[1], 10);
        test::press(Qt::Key_Return);
        ASSERT_EQ(test::focused(), f.ebox[0]);
    }
    void clearBox() {
        QTest::keyClick(test::focused(), Qt::Key_A, Qt::ControlModifier);
        test::press(Qt::Key_Delete);
    }
};

TEST_F(PriceScreensTest, CustomerRateAndPriceFromTheListPrice) {
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    chooseCustomer(f);
    test::enter(QStringLiteral("100"));  // the first size is proposed
    EXPECT_EQ(box(f, 1), "1");
    test::press(Qt::Key_Return);
    EXPECT_EQ(box(f, 2), "100.00");
    EXPECT_EQ(box(f, 3), "1,200");
    clearBox();  // the rate emptied, price 900
    test::press(Qt::Key_Return);
    test::enter(QStringLiteral("900"));
    EXPECT_EQ(box(f, 2), "75.00");
    test::press(Qt::Key_Return);  // rebate
    test::press(Qt::Key_Return);  // confirmation: saved
    EXPECT_EQ(scalar("SELECT Tanka FROM Tka WHERE TorCode = 10 AND IFlag = 1").toInt(), 900);
    EXPECT_EQ(scalar("SELECT Kake FROM Tka WHERE TorCode = 10").toInt(), 75);
    EXPECT_EQ(test::focused(), f.ebox[0]);
    EXPECT_EQ(f.list->cell(0, Price_frm::dTanka)->text().trimmed(), "900.00");
    EXPECT_EQ(f.cbox[1]->currentText(), "山田商店");

    // Rate 85 with the price emptied, list price 1,000: 850.
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("2"));  // the rate box next
    clearBox();
    test::press(Qt::Key_Return);  // leaves the rate: nothing to work from
    clearBox();                   // the price emptied
    test::press(Qt::Key_Up);
    test::enter(QStringLiteral("85"));
    EXPECT_EQ(box(f, 3), "850");
}

TEST_F(PriceScreensTest, StoredPriceKeepsItsDecimalsWhenOnlyTheRebateChanges) {
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, Rivate, IFlag) VALUES (10, ?, ?, 90, 123.4567, 0, 0)",
         {code("100"), code("1")});
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    chooseCustomer(f);
    test::enter(QStringLiteral("100"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(box(f, 3), "123.46");
    test::press(Qt::Key_Return);
    test::press(Qt::Key_Return);
    test::enter(QStringLiteral("5"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(stanka("100", "1"), Currency(800));  // the masters untouched
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Tanka FROM Tka WHERE TorCode = 10")), Currency::fromRaw(1234567));
    EXPECT_EQ(scalar("SELECT Rivate FROM Tka WHERE TorCode = 10").toInt(), 5);
    EXPECT_EQ(scalar("SELECT IFlag FROM Tka WHERE TorCode = 10").toInt(), 1);
}

// A price proposed from the size (a customer's list price, a supplier's
// standard purchase price) and saved as proposed keeps its decimals, as
// the size holds it: a supplier's price saved so equals the standard
// price and is no row for the supplier price correction.
TEST_F(PriceScreensTest, AProposedPriceSavedAsShownKeepsItsDecimals) {
    exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')");
    addSupplier(20, "酒造本舗");
    addSize("100", "3", "300ml", "1234.5678", "123.4567");
    const struct {
        const char *kind;
        long partner;
        const char *table, *field;
        Currency price;
    } kinds[] = {
        {"Tka", 10, "Tka", "TorCode", Currency::fromRaw(12345678)},
        {"Ska", 20, "Ska", "SirCode", Currency::fromRaw(1234567)},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        Price_frm f(opening(QString::fromLatin1(k.kind)));
        test::showActive(f);
        Utility::SelectByItemData(f.cbox[0], 1);
        test::press(Qt::Key_Return);
        Utility::SelectByItemData(f.cbox[1], qlonglong(k.partner));
        test::press(Qt::Key_Return);
        ASSERT_EQ(test::focused(), f.ebox[0]);
        test::enter(QStringLiteral("100"));
        clearBox();
        test::enter(QStringLiteral("3"));
        test::press(Qt::Key_F10);
        EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT Tanka FROM %1 WHERE %2 = ? AND SizCode = ?")
                                                   .arg(QLatin1String(k.table), QLatin1String(k.field)),
                                               {qlonglong(k.partner), code("3")})),
                  k.price);
    }
    SizToSka_frm correction(opening());
    correction.cmdDisp_Click();
    EXPECT_EQ(test::listRows(correction.List), 0) << "the supplier's price is the standard price";
}

// A partner code typed on the digit row, as on the keypad, finds the
// partner in whichever class it is filed; a code no partner has is told
// and the focus stays in the partner box.
TEST_F(PriceScreensTest, APartnerCodeTypedOnTheDigitRowChoosesThePartnerAndItsClass) {
    exec("INSERT INTO Tbn (Code, Namae) VALUES (2, '卸')");
    addCustomer(21, "川村商会", 2);
    test::FakeDialogs dialogs;
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    test::press(Qt::Key_Return);  // no class chosen: every customer
    ASSERT_EQ(test::focused(), f.cbox[1]);
    test::enter(QStringLiteral("99"));
    EXPECT_EQ(dialogs.alerts, QStringList{"「得意先」にコード99はありません。\nメニューの「得意先」で登録してください。"});
    EXPECT_EQ(test::focused(), f.cbox[1]);
    test::enter(QStringLiteral("21"));
    EXPECT_EQ(test::focused(), f.ebox[0]);
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 21);
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[0]), 2);
    EXPECT_EQ(dialogs.alerts.size(), 1);
}

// A product or size code no product has is refused naming its box; the
// focus stays there.
TEST_F(PriceScreensTest, AnUnknownCodeIsRefusedNamingItsBox) {
    const QString where = QStringLiteral("\nメニューの「商品」で登録してください。");
    test::FakeDialogs dialogs;
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    chooseCustomer(f);
    test::enter(QStringLiteral("999"));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「商品コード」にコード999はありません。") + where});
    EXPECT_EQ(test::focused(), f.ebox[0]);
    EXPECT_TRUE(f.HinRyaku->text().isEmpty());
    dialogs.alerts.clear();
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("7"));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("商品100の「サイズコード」にコード7はありません。") + where});
    EXPECT_EQ(test::focused(), f.ebox[1]);
    EXPECT_TRUE(box(f, 3).isEmpty());
}

// A code refused in the product or size box takes away what was shown for
// the code before it: the product's name, its size and the figures, on
// the customers' and the suppliers' screens alike. Figures typed there
// are not dropped by the refusal: the box gets its code back.
TEST_F(PriceScreensTest, ARefusedCodeTakesAwayWhatWasShownForTheCodeBeforeIt) {
    exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')");
    exec("INSERT INTO Sir (Code, SbnCode, Namae, Kana) VALUES (10, 1, '青井商事', 'ｱｵｲ')");
    test::FakeDialogs dialogs;
    for (const char *kind : {"Tka", "Ska"}) {
        SCOPED_TRACE(kind);
        Price_frm f(opening(QString::fromLatin1(kind)));
        test::showActive(f);
        chooseCustomer(f);
        const auto shown = [&] {
            return QStringList{box(f, 0), f.HinRyaku->text(), box(f, 1), f.SizRyaku->text(), box(f, 3)};
        };
        const auto showSize = [&] {
            test::enter(QStringLiteral("100"));
            test::press(Qt::Key_Return);  // its first size and that size's figures
            ASSERT_EQ(shown(), (QStringList{"100", "清酒略", "1", "1.8L", kind == QLatin1String("Tka") ? "1,200" : "800"}));
        };

        ASSERT_NO_FATAL_FAILURE(showSize());
        test::pressTimes(Qt::Key_Up, 2);
        ASSERT_EQ(test::focused(), f.ebox[0]);
        clearBox();
        test::enter(QStringLiteral("9999"));
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(shown(), (QStringList{"9999", "", "", "", ""}));
        EXPECT_EQ(test::focused(), f.ebox[0]);

        clearBox();
        ASSERT_NO_FATAL_FAILURE(showSize());
        test::pressTimes(Qt::Key_Up, 1);
        clearBox();
        test::enter(QStringLiteral("7"));
        ASSERT_EQ(dialogs.alerts.size(), 2);
        EXPECT_EQ(shown(), (QStringList{"100", "清酒略", "7", "", ""}));
        EXPECT_EQ(test::focused(), f.ebox[1]);

        // Figures typed stay with their codes.
        clearBox();
        test::enter(QStringLiteral("1"));
        test::press(Qt::Key_Return);  // past the rate
        clearBox();
        test::enter(QStringLiteral("999"));
        test::pressTimes(Qt::Key_Up, 3);
        ASSERT_EQ(test::focused(), f.ebox[1]);
        clearBox();
        test::enter(QStringLiteral("7"));
        EXPECT_EQ(shown(), (QStringList{"100", "清酒略", "1", "1.8L", "999.00"}));
        test::press(Qt::Key_Up);
        clearBox();
        test::enter(QStringLiteral("9999"));
        EXPECT_EQ(shown(), (QStringList{"100", "清酒略", "1", "1.8L", "999.00"}));
        EXPECT_EQ(test::focused(), f.ebox[0]);
        EXPECT_EQ(dialogs.alerts.size(), 4);
        EXPECT_TRUE(dialogs.questions.isEmpty());
        dialogs.alerts.clear();
    }
}

// The figures on screen belong to the customer, product and size they
// were shown for. Up through the size box keeps those typed; another
// product code asks before dropping them (いいえ keeps them under their
// product), and, agreed, brings no figures of the product before: its own
// show once its size is taken, by Return or by F10, which shows them
// without saving; the next F10 saves them.
TEST_F(PriceScreensTest, TheFiguresShownAreThoseOfTheCodesOnScreen) {
    addProduct("1001", "純米", 1);
    addSize("1001", "1", "1.8L", "300");
    addProduct("1002", "本醸造", 1);
    addSize("1002", "1", "1.8L", "280");
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, IFlag) VALUES (10, ?, ?, 83.33, 250, 1), "
         "(10, ?, ?, 82.14, 230, 0)",
         {code("1001"), code("1"), code("1002"), code("1")});
    test::FakeDialogs dialogs;
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    chooseCustomer(f);
    test::enter(QStringLiteral("1001"));
    test::press(Qt::Key_Return);
    ASSERT_EQ(QStringList({box(f, 2), box(f, 3)}), (QStringList{"83.33", "250"}));
    test::press(Qt::Key_Return);
    clearBox();
    test::enter(QStringLiteral("222"));
    test::pressTimes(Qt::Key_Up, 4);  // to the product code, past the size
    ASSERT_EQ(test::focused(), f.ebox[0]);
    EXPECT_EQ(box(f, 3), "222.00");
    EXPECT_TRUE(dialogs.questions.isEmpty());

    const QString ask = QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？");
    dialogs.choices = {false};
    clearBox();
    test::enter(QStringLiteral("1002"));
    EXPECT_EQ(dialogs.questions, QStringList{ask});
    EXPECT_EQ(QStringList({box(f, 0), box(f, 3)}), (QStringList{"1001", "222.00"}));
    EXPECT_EQ(test::focused(), f.ebox[0]);

    dialogs.choices = {true};
    clearBox();
    test::enter(QStringLiteral("1002"));
    EXPECT_EQ(QStringList({box(f, 1), box(f, 2), box(f, 3), box(f, 4)}), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(test::focused(), f.ebox[1]);
    test::press(Qt::Key_F10);  // the size's figures shown, not saved
    EXPECT_EQ(QStringList({box(f, 2), box(f, 3)}), (QStringList{"82.14", "230.00"}));
    EXPECT_EQ(test::focused(), f.ebox[2]);
    EXPECT_EQ(scalar("SELECT IFlag FROM Tka WHERE TorCode = 10 AND HinCode = ?", {code("1002")}).toInt(), 0);
    test::press(Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT IFlag FROM Tka WHERE TorCode = 10 AND HinCode = ?", {code("1002")}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT Tanka FROM Tka WHERE TorCode = 10 AND HinCode = ?", {code("1002")}).toInt(), 230);
    EXPECT_EQ(scalar("SELECT Tanka FROM Tka WHERE TorCode = 10 AND HinCode = ?", {code("1001")}).toInt(), 250);
    EXPECT_EQ(dialogs.alerts, QStringList{});
}

// Another customer chosen over figures typed asks before they go; いいえ
// keeps the customer they were typed for.
TEST_F(PriceScreensTest, AnotherCustomerAsksBeforeDroppingTheFiguresTyped) {
    addCustomer(11, "川村商会");
    test::FakeDialogs dialogs;
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    chooseCustomer(f);
    test::enter(QStringLiteral("100"));
    test::press(Qt::Key_Return);
    test::press(Qt::Key_Return);
    clearBox();
    test::type(QStringLiteral("999"));
    for (const bool agreed : {false, true}) {
        dialogs.questions.clear();
        dialogs.choices = {agreed};
        f.cbox[1]->setFocus();
        Utility::SelectByItemData(f.cbox[1], 11);
        test::press(Qt::Key_Return);
        EXPECT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), agreed ? 11 : 10);
        EXPECT_EQ(box(f, 3), agreed ? "" : "999.00");
    }
}

// Another customer or class chosen on the price tables empties the table:
// its rows are never shown, copied or exported under another customer.
TEST_F(PriceScreensTest, AnotherChoiceEmptiesThePriceTable) {
    addCustomer(11, "川村商会");
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka) VALUES (10, ?, ?, 90, 1080)", {code("100"), code("1")});
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    Tanka_frm t(opening());
    hinTanka_frm h(opening());
    for (prices::CustomerTable *table : {static_cast<prices::CustomerTable *>(&t), static_cast<prices::CustomerTable *>(&h)}) {
        SCOPED_TRACE(table->windowTitle().toStdString());
        options::FillTorCombo(session.db(), 0, table->cbox[1]);
        Utility::SelectByItemData(table->cbox[1], 10);
        if (table == &h) {
            Utility::SelectByItemData(h.cbox[2], 5);
            Utility::SelectByItemData(h.cbox[3], 1);
        }
        table->build();
        ASSERT_GT(test::listRows(table->List), 0);
        Utility::SelectByItemData(table->cbox[1], 11);
        EXPECT_EQ(test::listRows(table->List), 0);
    }
}

// The codes of thirteen figures (a bar code's) show whole in the price
// tables' code columns, whatever the width the column is drawn with, and
// every column stays in sight; the hidden columns take no room.
TEST_F(PriceScreensTest, ThePriceTablesShowCodesOfThirteenFiguresWhole) {
    const QString jan = QStringLiteral("4901234567894");
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    addProduct(jan, "清酒", 1, 5);
    addSize(jan, jan, "1.8L", "1200", "800", {1500, 1400, 1200, 1100, 1000});
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka) VALUES (10, ?, ?, 90, 1080)", {jan, jan});
    Tanka_frm t(opening());
    hinTanka_frm h(opening());
    const struct {
        prices::CustomerTable *table;
        QList<int> codeColumns, hiddenColumns;
    } cases[] = {{&t, {1, 3}, {0, 5, 6, 7}}, {&h, {0, 2}, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table->windowTitle().toStdString());
        options::FillTorCombo(session.db(), 0, c.table->cbox[1]);
        Utility::SelectByItemData(c.table->cbox[1], 10);
        if (c.table == &h) {
            Utility::SelectByItemData(h.cbox[2], 5);
            Utility::SelectByItemData(h.cbox[3], 1);
        }
        const int drawn = c.table->List->horizontalHeader()->length();
        c.table->build();
        ASSERT_GT(test::listRows(c.table->List), 0);
        const QFontMetrics metrics(c.table->List->font());
        const int margins = 2 * (c.table->List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, c.table->List) + 1);
        for (int row = 0; row < test::listRows(c.table->List); ++row)
            for (const int column : c.codeColumns) {
                const QString text = test::cellText(c.table->List, row, column);
                EXPECT_LE(metrics.horizontalAdvance(text) + margins, c.table->List->columnWidth(column)) << text.toStdString();
            }
        // The room is taken from the names: the columns take no more room
        // than they were drawn with, so every column stays in sight.
        EXPECT_LE(c.table->List->horizontalHeader()->length(), drawn);
        for (const int column : c.hiddenColumns) EXPECT_LE(c.table->List->columnWidth(column), 1) << column;
    }
}

TEST_F(PriceScreensTest, CustomerTableCopiesElevenCellsARow) {
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka) VALUES (10, ?, ?, 90, 1080), (10, ?, ?, 80, 800)",
         {code("100"), code("1"), code("100"), code("2")});
    Tanka_frm t(opening());
    options::FillTorCombo(session.db(), 0, t.cbox[1]);
    Utility::SelectByItemData(t.cbox[1], 10);
    t.build();
    Utility::GridSelectAll(t.List);
    const QStringList lines = Utility::GridSelectionText(t.List).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines) EXPECT_EQ(line.split(u'\t').size(), 11) << line.toStdString();
    EXPECT_EQ(lines[0].split(u'\t')[10], "1,080.00");
}

TEST_F(PriceScreensTest, RankTableExportReadsBack) {
    test::FakeDialogs dialogs;  // the question after saving is answered
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)))});
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, ?, ?, 1000)", {code("100"), code("1")});
    exec("UPDATE Tor SET Namae = '山田/商店' WHERE Code = 10");

    hinTanka_frm h(opening());
    options::FillTorCombo(session.db(), 0, h.cbox[1]);
    Utility::SelectByItemData(h.cbox[1], 10);
    Utility::SelectByItemData(h.cbox[2], 5);
    Utility::SelectByItemData(h.cbox[3], 3);
    h.build();
    ASSERT_EQ(test::listRows(h.List), 2);
    h.exportShown();

    xlsx::Book book;
    QString error;
    const bool opened = book.open(QDir(folder.path()).filePath("ランク別単価表(山田_商店)20240601090000.xlsx"),
                                  QStringLiteral("Sheet1"), &error);
    QDir::setCurrent(previous);
    ASSERT_TRUE(opened) << error.toStdString();
    EXPECT_EQ(book.value(1, 6).text, "実績価格");
    EXPECT_TRUE(book.value(2, 1).text.isEmpty());
    using Kind = xlsx::CellValue::Kind;
    EXPECT_EQ(book.value(3, 1).kind, Kind::Text) << "a product code stays text";
    EXPECT_EQ(book.value(3, 1).text, code("100"));
    // Prices are numbers in the grid's format.
    EXPECT_EQ(book.value(3, 6).kind, Kind::Number);
    EXPECT_EQ(book.value(3, 6).number, 1200);
    EXPECT_EQ(zv::test::numberFormat(book, 3, 6), "#,##0.00");
    EXPECT_EQ(book.value(3, 7).text, ">");
    EXPECT_EQ(book.value(3, 8).kind, Kind::Number);
    EXPECT_EQ(book.value(3, 8).number, 1000);
    EXPECT_EQ(book.value(4, 7).text, ">");  // no price of the customer: 0
    EXPECT_EQ(book.value(4, 8).kind, Kind::Number);
    EXPECT_EQ(book.value(4, 8).number, 0);
}

TEST_F(PriceScreensTest, RanksFromTheKeyboard) {
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (10, 5, 3)");
    test::FakeDialogs dialogs;
    Rk1_frm r(opening());
    test::showActive(r);
    // The hint names what chooses a rank: Down moves on, as it says Enter does.
    ASSERT_EQ(test::focused(), r.cbox[0]);
    EXPECT_EQ(r.message->text(), "コードかF6で選択、↑で戻ります｡リターンキーで次の項目に移動｡Deleteでクリア");
    const int rank = r.cbox[0]->currentIndex();
    test::press(Qt::Key_Down);
    EXPECT_EQ(test::focused(), r.ebox[0]);
    EXPECT_EQ(r.cbox[0]->currentIndex(), rank);
    test::press(Qt::Key_Up);
    Utility::SelectByItemData(r.cbox[0], 2);  // rank B
    test::press(Qt::Key_Return);
    test::enter(QStringLiteral("9"));  // no such maker
    EXPECT_EQ(test::focused(), r.ebox[0]);
    EXPECT_TRUE(r.fMaker->text().isEmpty());
    EXPECT_EQ(dialogs.alerts,
              QStringList{"メーカーコード 9 のメーカーは登録されていません。\nメニューの「メーカー」で登録してください。"});
    dialogs.alerts.clear();
    test::enter(QStringLiteral("5"));
    EXPECT_EQ(r.fMaker->text(), "月桂");
    EXPECT_EQ(test::focused(), r.cbox[1]);
    test::press(Qt::Key_Return);  // no class: all customers listed, the focus stays
    EXPECT_EQ(test::focused(), r.cbox[1]);
    Utility::SelectByItemData(r.cbox[1], 1);
    test::press(Qt::Key_Return);
    Utility::SelectByItemData(r.cbox[2], 10);
    test::press(Qt::Key_Return);
    test::press(Qt::Key_Return);  // confirmation
    EXPECT_EQ(dialogs.alerts, QStringList{"既に別のランクで登録されてます。"});
    EXPECT_EQ(scalar("SELECT Rank FROM Rk1 WHERE TorCode = 10").toInt(), 3);
    EXPECT_EQ(test::focused(), r.cbox[1]);
    EXPECT_EQ(r.cbox[2]->currentIndex(), -1);
}

// Another rank chosen lists its own customers of the maker as soon as its
// box is left, and a customer saved from there shows among them.
TEST_F(PriceScreensTest, TheRankListFollowsTheRankChosen) {
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    addCustomer(11, "川村商会");
    addCustomer(12, "北野商事");
    exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (10, 5, 2), (11, 5, 3)");
    test::FakeDialogs dialogs;
    Rk1_frm r(opening());
    test::showActive(r);
    const auto listed = [&r] {
        QStringList codes;
        for (int i = 0; i < r.list->visibleRows(); ++i) codes << r.list->cell(i, 0)->text().trimmed();
        codes.removeAll(QString());
        return codes;
    };
    Utility::SelectByItemData(r.cbox[0], 2);  // rank B
    test::press(Qt::Key_Return);
    test::enter(QStringLiteral("5"));
    EXPECT_EQ(listed(), QStringList{"10"});
    r.cbox[0]->setFocus();
    Utility::SelectByItemData(r.cbox[0], 3);  // rank C
    test::press(Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"11"});
    r.cbox[1]->setFocus();
    Utility::SelectByItemData(r.cbox[1], 1);
    test::press(Qt::Key_Return);
    Utility::SelectByItemData(r.cbox[2], 12);
    r.cbox[0]->setFocus();
    test::press(Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT Rank FROM Rk1 WHERE TorCode = 12").toInt(), 3);
    EXPECT_EQ(listed(), (QStringList{"11", "12"}));
    EXPECT_EQ(dialogs.alerts, QStringList{});
}

TEST_F(PriceScreensTest, MakerListPrintsOnlyAfterARefresh) {
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    test::ModalAnswer answer({QStringLiteral("ｷｬﾝｾﾙ")});
    PriceList_frm p(opening());
    test::showActive(p);
    p.List->setFocus();
    test::press(Qt::Key_F9);  // no list yet: nothing
    EXPECT_EQ(answer.count(), 0);
    p.ebox->setText(QStringLiteral("5"));
    p.refresh();
    EXPECT_EQ(test::listRows(p.List), 2);
    EXPECT_EQ(test::cellText(p.List, 0, 4).trimmed(), "1,200.00");
    test::press(Qt::Key_F2);  // rank B off
    test::press(Qt::Key_F8);  // company block off
    EXPECT_FALSE(p.Rank[1]->isEnabled());
    EXPECT_TRUE(p.Rank[0]->isEnabled());
    EXPECT_FALSE(p.SetTor->isEnabled());
    test::press(Qt::Key_F9);  // the printer choice, cancelled
    EXPECT_EQ(answer.count(), 1);
}

// A maker typed and the list asked for at once is taken as Enter takes
// it: its name shows beside its list, an unknown code is refused in the
// box; a maker typed over the listed one is not printed under it.
TEST_F(PriceScreensTest, TheMakerTypedIsTheOneListedNamedAndPrinted) {
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂'), (6, '菊正')");
    addProduct("200", "焼酎", 1, 6);
    addSize("200", "1", "瓶", "900");
    test::FakeDialogs dialogs;
    test::ModalAnswer answer({QStringLiteral("ｷｬﾝｾﾙ")});
    PriceList_frm p(opening());
    test::showActive(p);
    p.ebox->setText(QStringLiteral("5"));
    p.Action->click();
    p.ebox->setText(QStringLiteral("6"));
    p.Action->click();
    EXPECT_EQ(p.dMakNamae->text(), "菊正") << "the name of the maker listed";
    ASSERT_EQ(test::listRows(p.List), 1);
    EXPECT_EQ(test::cellText(p.List, 0, 0).trimmed(), "焼酎");

    p.ebox->setText(QStringLiteral("77"));
    p.Action->click();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("「メーカー」にコード77はありません。")));
    EXPECT_EQ(test::focused(), p.ebox);
    EXPECT_EQ(test::listRows(p.List), 1) << "the list stays";

    // 5 taken with Enter names 月桂 while 菊正's list stands: F9 refuses.
    dialogs.alerts.clear();
    p.ebox->setText(QStringLiteral("5"));
    p.ebox->setFocus();
    test::press(Qt::Key_Return);
    p.List->setFocus();
    test::press(Qt::Key_F9);
    EXPECT_EQ(answer.count(), 0) << "no printer choice";
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("「メーカー」が一覧のメーカーと違います。")));
    EXPECT_EQ(test::focused(), p.ebox);
    EXPECT_EQ(p.ebox->selectedText(), "5");
    p.ebox->setText(QStringLiteral("6"));
    p.List->setFocus();
    test::press(Qt::Key_F9);
    EXPECT_EQ(answer.count(), 1) << "the listed maker prints";
}

// The maker box takes a maker's code (its name shows beside it) or none
// (every maker); a code no maker carries is refused there, naming where
// makers are registered.
TEST_F(PriceScreensTest, TheMakerBoxRefusesACodeNoMakerCarries) {
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    test::FakeDialogs dialogs;
    PriceList_frm p(opening());
    test::showActive(p);
    p.ebox->setFocus();
    for (const QChar digit : QStringLiteral("77")) test::press(Qt::Key_0 + digit.digitValue());
    test::press(Qt::Key_Return);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("「メーカー」にコード77はありません。"))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(test::focused(), p.ebox);
    EXPECT_EQ(p.dMakNamae->text(), "");
    p.ebox->clear();
    test::press(Qt::Key_5);
    test::press(Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(p.dMakNamae->text(), "月桂");
    EXPECT_NE(test::focused(), p.ebox);
}

// The screen lists a maker's whole price list, a few hundred sizes, each
// row with its own prices in code order; the copy takes every row and the
// print every size.
TEST_F(PriceScreensTest, MakerListShowsCopiesAndPrintsSeveralHundredSizes) {
    exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
    addProduct("200", "焼酎", 1, 5);
    for (int i = 1; i <= 298; ++i)
        addSize("200", QString::number(i), QStringLiteral("瓶%1").arg(i), "0", "0", {10 * i, 0, 0, 0, 7 * i});
    PriceList_frm p(opening());
    test::showActive(p);
    p.ebox->setText(QStringLiteral("5"));
    p.refresh();
    ASSERT_EQ(test::listRows(p.List), 300);
    const struct {
        int row;
        QStringList texts;
    } rows[] = {{0, {"清酒", "1.8L", "1,500.00", "1,400.00", "1,200.00", "1,100.00", "1,000.00"}},
                {2, {"焼酎", "瓶1", "10.00", "0.00", "0.00", "0.00", "7.00"}},
                {150, {"焼酎", "瓶149", "1,490.00", "0.00", "0.00", "0.00", "1,043.00"}},
                {299, {"焼酎", "瓶298", "2,980.00", "0.00", "0.00", "0.00", "2,086.00"}}};
    for (const auto &r : rows) {
        QStringList shown;
        for (int c = 0; c < 7; ++c) shown << test::cellText(p.List, r.row, c).trimmed();
        EXPECT_EQ(shown, r.texts) << r.row;
    }

    Utility::GridSelectAll(p.List);
    const QStringList copied = Utility::GridSelectionText(p.List).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 300);
    EXPECT_TRUE(copied[299].startsWith(QStringLiteral("焼酎\t瓶298\t"))) << copied[299].toStdString();

    const auto prints = std::make_shared<test::PrintRecord>();
    {
        const test::TestServices recorded({.printed = prints});
        test::CurrentFolder here(data.root());  // the PDF printer's folder
        test::ModalAnswer printer({QStringLiteral("OK")});
        p.List->setFocus();
        test::press(Qt::Key_F9);
        ASSERT_EQ(printer.count(), 2) << printer.texts().join(u'|').toStdString();
        EXPECT_TRUE(printer.texts()[1].startsWith(QStringLiteral("PDFファイルに保存しました。")));
    }
    const print::RecordedDocument &doc = prints->last();
    QMap<QString, int> printed;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const auto &t : doc.texts(page)) ++printed[t.text.trimmed()];
    for (int i = 1; i <= 298; ++i) EXPECT_EQ(printed.value(QStringLiteral("瓶%1").arg(i)), 1) << i;
    EXPECT_EQ(printed.value(QStringLiteral("1.8L")), 1);
}

// A customer's price table of a few hundred remembered prices lists each
// in code order with its figures, and the export writes every row, the
// figures as numbers in their formats.
TEST_F(PriceScreensTest, CustomerTableOfSeveralHundredPricesShowsAndExportsEveryRow) {
    test::FakeDialogs dialogs;
    QTemporaryDir folder;
    test::CurrentFolder here(folder.path());
    const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)))});
    addProduct("300", "焼酎");
    for (int i = 1; i <= 300; ++i) {
        addSize("300", QString::number(i), QStringLiteral("瓶%1").arg(i), "2000");
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka) VALUES (10, ?, ?, ?, ?)",
             {code("300"), code(QString::number(i)), money("50.5"), 1000 + i});
    }
    Tanka_frm t(opening());
    options::FillTorCombo(session.db(), 0, t.cbox[1]);
    Utility::SelectByItemData(t.cbox[1], 10);
    t.build();
    ASSERT_EQ(test::listRows(t.List), 300);
    for (const int row : {0, 149, 299}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(test::cellText(t.List, row, 3), code(QString::number(row + 1)));
        EXPECT_EQ(test::cellText(t.List, row, 4), QStringLiteral("瓶%1").arg(row + 1));
        EXPECT_EQ(test::cellText(t.List, row, 8), "2,000.00");
        EXPECT_EQ(test::cellText(t.List, row, 9), "50.50");
        EXPECT_EQ(test::cellText(t.List, row, 10), QStringLiteral("1,%1.00").arg(row + 1, 3, 10, QChar('0')));
    }
    t.exportShown();

    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(QDir(folder.path()).filePath("得意先別単価表(山田商店)20240601090000.xlsx"), QStringLiteral("Sheet1"),
                          &error))
        << error.toStdString();
    EXPECT_EQ(book.value(1, 11).text, "単価");
    using Kind = xlsx::CellValue::Kind;
    for (const int row : {0, 299}) {
        SCOPED_TRACE(row);
        const int sheetRow = row + 3;
        EXPECT_EQ(book.value(sheetRow, 4).text, code(QString::number(row + 1))) << "a size code stays text";
        EXPECT_EQ(book.value(sheetRow, 5).text, QStringLiteral("瓶%1").arg(row + 1));
        EXPECT_EQ(book.value(sheetRow, 10).kind, Kind::Number);
        EXPECT_EQ(book.value(sheetRow, 10).number, 50.5);
        EXPECT_EQ(zv::test::numberFormat(book, sheetRow, 10), "##0.00");
        EXPECT_EQ(book.value(sheetRow, 11).number, 1001 + row);
        EXPECT_EQ(zv::test::numberFormat(book, sheetRow, 11), "#,##0.00");
        EXPECT_TRUE(book.value(sheetRow, 1).text.isEmpty()) << "the hidden shelf column is left out";
    }
    EXPECT_TRUE(book.value(303, 5).text.isEmpty()) << "nothing after the last row";
}

// A customer's few hundred prices run under the entry's ten rows: the
// scroll bar reaches the last, each row shows its own price, the fixed
// prices are marked where they stand, and a double click far down deletes
// that row's price.
TEST_F(PriceScreensTest, TheEntryListPagesThroughSeveralHundredPrices) {
    addProduct("300", "焼酎");
    for (int i = 1; i <= 300; ++i) {
        addSize("300", QString::number(i), QStringLiteral("瓶%1").arg(i), "2000");
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, IFlag) VALUES (10, ?, ?, 50, ?, ?)",
             {code("300"), code(QString::number(i)), 1000 + i, i % 3 == 0 ? 1 : 0});
    }
    test::FakeDialogs dialogs;
    Price_frm f(opening(QStringLiteral("Tka")));
    test::showActive(f);
    chooseCustomer(f);
    ASSERT_EQ(f.list->bar()->maximum(), 290);
    f.list->bar()->setValue(250);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const int size = 251 + line;
        EXPECT_EQ(f.list->cell(line, Price_frm::dSizCode)->text(), QString::number(size));
        EXPECT_EQ(f.list->cell(line, Price_frm::dSizRyaku)->text(), QStringLiteral("瓶%1").arg(size));
        EXPECT_EQ(f.list->cell(line, Price_frm::dTanka)->text().trimmed(), QStringLiteral("1,%1.00").arg(size));
        EXPECT_EQ(f.list->cell(line, Price_frm::dTanka)->styleSheet().contains(QStringLiteral("255, 255, 192")), size % 3 == 0);
    }
    dialogs.choices = {true};
    QTest::mouseDClick(f.list->cell(2, Price_frm::dHinCode), Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tka WHERE TorCode = 10").toInt(), 299);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tka WHERE SizCode = ?", {code("253")}).toInt(), 0);
    EXPECT_EQ(f.list->bar()->maximum(), 289);
    f.list->bar()->setValue(289);
    EXPECT_EQ(f.list->cell(9, Price_frm::dSizCode)->text(), "300");
}

// The customers of a rank, a few hundred, run under the screen's ten
// rows; a double click on the last takes that customer off the rank.
TEST_F(PriceScreensTest, TheRankListPagesThroughSeveralHundredCustomers) {
    addMaker(5, "月桂");
    for (int c = 1; c <= 300; ++c) {
        addCustomer(1000 + c, QStringLiteral("客%1").arg(c));
        exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (?, 5, 2)", {1000 + c});
    }
    test::FakeDialogs dialogs;
    Rk1_frm r(opening());
    test::showActive(r);
    Utility::SelectByItemData(r.cbox[0], 2);  // rank B
    test::press(Qt::Key_Return);
    test::enter(QStringLiteral("5"));
    ASSERT_EQ(r.list->bar()->maximum(), 290);
    r.list->bar()->setValue(290);
    EXPECT_EQ(r.list->cell(9, 0)->text(), "1300");
    EXPECT_EQ(r.list->cell(9, 1)->text(), "客300");
    dialogs.choices = {true};
    QTest::mouseDClick(r.list->cell(9, 0), Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rk1 WHERE MakCode = 5").toInt(), 299);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rk1 WHERE TorCode = 1300").toInt(), 0);
    EXPECT_EQ(r.list->bar()->maximum(), 289);
}

}  // namespace
