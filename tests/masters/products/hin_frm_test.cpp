// The product screen driven from the keyboard: a new product with two
// sizes, found again by the search and by a size's bar code, rank prices
// following rates, deletion refused while slips use the product, and the
// refusals of bad input.
#include "masters/products/Hin_frm.h"

#include "NestedModals.h"
#include "ProductFixture.h"
#include "ScreenKeys.h"
#include "foundation/Help_frm.h"
#include "foundation/TextBox.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductSave.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuScreen.h"
#include "shell/main_menu.h"
#include "support/FakeDialogs.h"
#include "support/LookupLines.h"
#include "support/ScreenControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zv;
using namespace zv::test;
using products::Ranks;

namespace {

const QString Jan = QStringLiteral("4512345000017");  // maker 12345
const QString StoredJan = Jan;
const QString Size2Bar = QStringLiteral("4512345000024");

class HinFrmTest : public ProductFixture {
protected:
    void SetUp() override {
        ProductFixture::SetUp();
        exec("INSERT INTO Mak (Code, Namae, Kana, Kake1, Kake2, Kake3, Kake4, Kake5) "
             "VALUES (12345, '東洋メーカー', 'ﾄｳﾖｳ', 80, 75, 70, 65, 60)");
        exec("INSERT INTO Mak (Code, Namae, Kana) VALUES (20000, '他社', 'ﾀｼｬ')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, '箱')");
    }
    void open() {
        form = std::make_unique<Hin_frm>(opening());
        showActive(*form);
        ASSERT_EQ(focused(), box(0));
    }
    // The controls of the screen (the one opened here unless another is
    // given), by the names it gives them.
    QLineEdit *box(int i, const QWidget *screen = nullptr) const {
        return control<QLineEdit>(screen ? *screen : *form, QStringLiteral("ebox%1").arg(i));
    }
    QComboBox *list(int i, const QWidget *screen = nullptr) const {
        return control<QComboBox>(screen ? *screen : *form, QStringLiteral("cbox%1").arg(i));
    }
    QWidget *confirmation(const QWidget *screen = nullptr) const { return control(screen ? *screen : *form, "RecField"); }
    QString text(int i) { return box(i)->text().trimmed(); }
    QString mode(const QWidget *screen = nullptr) { return shownText(control(screen ? *screen : *form, "mode")); }
    // Passes the lists of the product part without choosing (Down).
    void downTo(QWidget *target) {
        for (int i = 0; i < 60 && focused() != target; ++i) press(Qt::Key_Down);
        ASSERT_EQ(focused(), target);
    }
    // Stores product 4512345000017 with sizes "1" and the bar code.
    void storeSample() {
        products::HinRecord h;
        h.Code = StoredJan;
        h.Namae = QStringLiteral("見本");
        h.MakCode = 12345;
        products::SizRecord s;
        s.Code = QStringLiteral("0000000000001");
        s.Teika = 1000;
        for (int r = 0; r < Ranks; ++r) {
            s.Kake[r] = 80 - 5 * r;
            s.Uri[r] = 800 - 50 * r;
        }
        products::saveProduct(db(), h, s, 1);
        s.Code = Size2Bar;
        products::saveProduct(db(), h, s, 1);
    }
    Currency stored(const char *field, const QString &siz) {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT %1 FROM Siz WHERE HinCode=? AND Code=?")
                                                .arg(QLatin1String(field)),
                                            {StoredJan, siz}));
    }

    FakeDialogs dialogs;
    std::unique_ptr<Hin_frm> form;
};

}  // namespace

TEST_F(HinFrmTest, NewProductWithTwoSizesByKeyboardAlone) {
    open();
    enter(Jan);
    EXPECT_EQ(mode(), QStringLiteral("新規"));
    EXPECT_EQ(focused(), box(1));
    EXPECT_EQ(mode(), QStringLiteral("新規")) << "a new product stays new in its boxes";
    EXPECT_EQ(Utility::SelectedItemData(list(5)), 12345);  // the maker of the JAN code
    enter(QStringLiteral("ボールペン"));
    enter(QStringLiteral("ぼーるぺん"));
    EXPECT_EQ(text(2), QStringLiteral("ﾎﾞｰﾙﾍﾟﾝ"));
    EXPECT_EQ(text(3), QStringLiteral("ボールペン"));  // the print name took the name
    EXPECT_EQ(text(4), QStringLiteral("ボールペン"));  // and the short name
    downTo(box(6));
    enter(QStringLiteral("1"));
    // A new size takes the maker's rates.
    EXPECT_EQ(text(17), QStringLiteral("80.00"));
    EXPECT_EQ(text(21), QStringLiteral("60.00"));
    EXPECT_EQ(focused(), box(7));
    enter(QStringLiteral("ばら"));
    enter(QStringLiteral("バラ"));
    enter();
    enter(QStringLiteral("1000"));  // list price
    downTo(box(17));
    for (int r = 0; r < Ranks; ++r) {
        enter();  // the rate stays; its price follows
        enter();
    }
    EXPECT_EQ(text(22), QStringLiteral("800.00"));
    EXPECT_EQ(text(26), QStringLiteral("600.00"));
    EXPECT_EQ(focused(), box(27));
    enter(QStringLiteral("500"));
    EXPECT_EQ(focused(), confirmation());
    press(Qt::Key_Return);  // save
    EXPECT_EQ(mode(), QStringLiteral("参照"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code=? AND MakCode=12345", {StoredJan}), 1);
    EXPECT_EQ(stored("Uri3", QStringLiteral("0000000000001")), Currency(700));
    EXPECT_EQ(stored("STanka", QStringLiteral("0000000000001")), Currency(500));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SizX WHERE HinCode=? AND EigCode=1", {StoredJan}), 1);
    // The product stays on screen and the next size code is proposed.
    EXPECT_EQ(text(1), QStringLiteral("ボールペン"));
    EXPECT_EQ(focused(), box(6));
    EXPECT_EQ(text(6), QStringLiteral("2"));
    enter(Size2Bar);
    enter();
    enter(QStringLiteral("ケース"));
    enter();
    enter(QStringLiteral("12000"));
    downTo(box(17));
    pressTimes(Qt::Key_Return, 2 * Ranks + 1);
    EXPECT_EQ(focused(), confirmation());
    press(Qt::Key_Return);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {StoredJan}), 2);
    EXPECT_EQ(stored("Uri1", Size2Bar), Currency(9600));
    EXPECT_EQ(text(6), QStringLiteral("4512345000035"));  // the next bar code with its check digit
}

TEST_F(HinFrmTest, FoundThroughTheSearchByMakerAndByASizesCode) {
    storeSample();
    exec("INSERT INTO Hin (Code, Namae, MakCode) VALUES ('0000000000777', '他社品', 20000)");
    exec("INSERT INTO Siz (HinCode, Code) VALUES ('0000000000777', '0000000000001')");
    open();
    NestedModals answer([](QWidget *dialog) {
        if (auto *chooser = qobject_cast<HinFnd_frm *>(dialog)) {
            chooser->Command[6]->click();  // メーカーで検索
        } else if (auto *lookup = qobject_cast<Help_frm *>(dialog)) {
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);  // the first row: maker 12345, then its product
        }
    });
    press(Qt::Key_F6);
    EXPECT_EQ(answer.count(), 3);  // chooser, maker lookup, product list
    EXPECT_EQ(text(0), StoredJan);
    EXPECT_EQ(text(1), QStringLiteral("見本"));
    EXPECT_EQ(text(6), QStringLiteral("1"));  // its first size
    backTo(*form);
    clickInto(box(1));
    EXPECT_EQ(mode(), QStringLiteral("修正")) << "the stored product is edited";

    // A size's bar code in the product code box shows that size.
    backTo(*form);
    press(Qt::Key_F1);  // 画面クリア
    enter(Size2Bar);
    EXPECT_EQ(text(0), StoredJan);
    EXPECT_EQ(text(6), Size2Bar);
    EXPECT_EQ(focused(), box(1));
    EXPECT_EQ(mode(), QStringLiteral("修正"));  // a stored product, its name being entered
}

TEST_F(HinFrmTest, ClosingTheSearchIsACancel) {
    storeSample();
    open();
    NestedModals answer([](QWidget *dialog) {
        if (auto *chooser = qobject_cast<HinFnd_frm *>(dialog)) chooser->Command[0]->click();
        else if (auto *lookup = qobject_cast<Help_frm *>(dialog)) QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(text(0), StoredJan);  // a product was chosen once
    backTo(*form);
    press(Qt::Key_F1);  // 画面クリア
    answer.setAnswer([](QWidget *dialog) { dialog->close(); });
    press(Qt::Key_F6);
    EXPECT_FALSE(HinFnd_frm::instance().receiveFlg);
    EXPECT_TRUE(text(0).isEmpty());  // the earlier product does not come back
}

TEST_F(HinFrmTest, RatesAndPricesFollowEachOther) {
    storeSample();
    open();
    enter(Jan);
    downTo(box(17));  // rate A 80, price A 800
    enter(QStringLiteral("90"));
    EXPECT_EQ(text(22), QStringLiteral("800.00"));  // a price present is never overwritten
    QTest::keyClick(box(22), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(22), Qt::Key_Delete);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), box(17));
    enter();
    EXPECT_EQ(text(22), QStringLiteral("900.00"));  // the price follows the changed rate
    // Rate from a price: rank B without a rate.
    enter();
    box(18)->clear();
    box(23)->clear();
    press(Qt::Key_Return);  // empty rate over an empty price: 0.00
    enter(QStringLiteral("850"));
    EXPECT_EQ(text(18), QStringLiteral("85.00"));
    // A rate above 100 is a mark-up on the purchase price, filled in
    // after the purchase price.
    box(19)->setText(QStringLiteral("120"));
    box(24)->clear();
    downTo(box(27));
    enter(QStringLiteral("500"));
    EXPECT_EQ(text(24), QStringLiteral("600.00"));
    // Saving with changed prices removes the remembered unit prices.
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (1, ?, '0000000000001', 1)", {StoredJan});
    press(Qt::Key_Return);
    EXPECT_EQ(stored("Uri1", QStringLiteral("0000000000001")), Currency(900));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tka"), 0);
}

TEST_F(HinFrmTest, RateTooWideForItsBoxIsRefused) {
    storeSample();
    open();
    enter(Jan);
    box(10)->setText(QStringLiteral("10"));  // list price 10
    box(18)->clear();
    box(23)->setText(QStringLiteral("15000"));
    clickInto(box(23));  // price B
    press(Qt::Key_Return);
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("掛率"))) << dialogs.alerts.join('|').toStdString();
    EXPECT_TRUE(text(18).isEmpty());
}

TEST_F(HinFrmTest, DeletingIsRefusedOnceASlipLineUsesIt) {
    storeSample();
    storeSlipLine(QStringLiteral("Dud"), StoredJan, QStringLiteral("0000000000001"));
    open();
    enter(Jan);
    dialogs.choices = {true, true};
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("この商品は伝票に存在するので、削除はできません。"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {StoredJan}), 2);
    // The other size is shown and deleted; the product stays.
    clickInto(box(6));  // サイズコード
    enter(Size2Bar);
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("この商品を削除しますか？")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {StoredJan}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code=?", {StoredJan}), 1);
}

// F2 on a size with stock brought in from the year before is refused with
// a word, before any question; the product and its sizes stay.
TEST_F(HinFrmTest, DeletingASizeWithStockIsRefusedWithAWord) {
    storeSample();
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, '0000000000001', 1, 13, 24, 24)",
         {StoredJan});
    open();
    enter(Jan);
    dialogs.choices = {true, true};
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("この商品には在庫があるので、削除はできません。"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {StoredJan}), 2);
}

TEST_F(HinFrmTest, DeletingASizeASetNamesIsRefusedWithAWord) {
    storeSample();
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000900', 'セット')");
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000900', '0000000000001', 'セット')");
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu, Gyo) "
         "VALUES ('0000000000900', '0000000000001', ?, ?, 2, 1)",
         {StoredJan, Size2Bar});
    open();
    enter(Jan);
    clickInto(box(6));  // サイズコード
    enter(Size2Bar);
    dialogs.choices = {true, true};
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("この商品はセット商品の構成品になっているので、削除はできません。"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=? AND Code=?", {StoredJan, Size2Bar}), 1);
}

TEST_F(HinFrmTest, BadInputIsRefusedAndNothingSaved) {
    storeSample();
    open();
    // A code wider than 13 (full-width letters take two bytes each).
    enter(QStringLiteral("ＡＢＣＤＥＦＧ"));
    EXPECT_EQ(focused(), box(0));
    EXPECT_FALSE(dialogs.alerts.isEmpty());
    // A bar-code size of another product.
    enter(QStringLiteral("888"));
    clickInto(box(6));  // サイズコード
    enter(Size2Bar);
    press(Qt::Key_F10);  // 保存
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("使われています"))) << dialogs.alerts.last().toStdString();
    // Letters in a number box.
    clickInto(box(6));  // サイズコード
    enter(QStringLiteral("5"));
    enter();
    enter();
    enter();
    enter(QStringLiteral("abc"));
    EXPECT_EQ(focused(), box(10));
    press(Qt::Key_F10);  // 保存
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code='0000000000888'"), 0);
}

TEST_F(HinFrmTest, EmptySizeCodeIsRefused) {
    open();
    enter(QStringLiteral("888"));
    clickInto(box(8));  // サイズ名
    type(QStringLiteral("一升"));
    box(6)->clear();
    press(Qt::Key_F10);  // 保存
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「サイズコード」が入力されていません。"));
    EXPECT_EQ(focused(), box(6));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code='0000000000888'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz"), 0);
}

// A new product's first size: Return on the empty size code is refused as
// F10 refuses it, and the code typed then is the code saved, with what
// was typed for the size, no question asked (nothing is dropped).
TEST_F(HinFrmTest, AnEmptySizeCodeNamesNoSizeAndTheCodeTypedIsTheCodeSaved) {
    const QString notEntered = QStringLiteral("「サイズコード」が入力されていません。");
    open();
    enter(QStringLiteral("1001"));
    ASSERT_EQ(focused(), box(1));
    downTo(box(6));
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts, QStringList{notEntered});
    EXPECT_EQ(focused(), box(6));
    clickInto(box(8));  // サイズ名
    type(QStringLiteral("一升"));
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.last(), notEntered);
    ASSERT_EQ(focused(), box(6));
    enter(QStringLiteral("1"));
    EXPECT_EQ(dialogs.questions, QStringList{});
    EXPECT_EQ(text(6), QStringLiteral("1"));
    EXPECT_EQ(text(8), QStringLiteral("一升"));
    press(Qt::Key_F10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000001001' AND Code='0000000000001' AND Namae='一升'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE Code='0000000000000'"), 0);
}

// A size not saved yet takes another new code with what was typed for it;
// zeros, what an empty code is stored as, are no new size's code.
TEST_F(HinFrmTest, ASizeNotSavedYetTakesAnotherNewCodeWithItsWork) {
    open();
    enter(QStringLiteral("1001"));
    downTo(box(6));
    enter(QStringLiteral("1"));
    clickInto(box(8));  // サイズ名
    type(QStringLiteral("一升"));
    clickInto(box(6));
    enter(QStringLiteral("0"));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「サイズコード」に０は使えません。")});
    EXPECT_EQ(focused(), box(6));
    enter(QStringLiteral("2"));
    EXPECT_EQ(dialogs.questions, QStringList{});
    EXPECT_EQ(text(8), QStringLiteral("一升"));
    press(Qt::Key_F10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000001001'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000001001' AND Code='0000000000002' AND Namae='一升'"), 1);
}

// A code typed over the one on show and not entered is taken by F10 as by
// Return: what F10 saves is the product and size that code names, never
// another's data under it.
TEST_F(HinFrmTest, F10TakesACodeTypedOverTheOneOnShow) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000123', '百二十三'), ('0000000000124', '百二十四')");
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000123', '0000000000001', '一'), "
         "('0000000000123', '0000000000002', '二'), ('0000000000124', '0000000000001', '壱')");
    open();
    enter(QStringLiteral("123"));  // size 1 shown
    clickInto(box(6));
    QTest::keyClick(box(6), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("2"));
    press(Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT Namae FROM Siz WHERE HinCode='0000000000123' AND Code='0000000000002'").toString(),
              QStringLiteral("二"));
    EXPECT_EQ(scalar("SELECT Namae FROM Siz WHERE HinCode='0000000000123' AND Code='0000000000001'").toString(),
              QStringLiteral("一"));

    clickInto(box(0));
    QTest::keyClick(box(0), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("124"));
    press(Qt::Key_F10);  // product 124 is shown, not saved over
    EXPECT_EQ(text(1), QStringLiteral("百二十四"));
    EXPECT_EQ(focused(), box(0));
    EXPECT_EQ(scalar("SELECT Namae FROM Hin WHERE Code='0000000000124'").toString(), QStringLiteral("百二十四"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000000124'"), 1);
    EXPECT_EQ(dialogs.alerts, QStringList{});
}

TEST_F(HinFrmTest, AtSignRunsTheCodeNormalisation) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('123', '旧コード')");
    exec("INSERT INTO Siz (HinCode, Code) VALUES ('123', '1')");
    open();
    enter(QStringLiteral("@"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000000123' AND Code='0000000000001'"), 1);
    press(Qt::Key_F1);  // 画面クリア
    enter(QStringLiteral("123"));
    EXPECT_EQ(text(1), QStringLiteral("旧コード"));
}

TEST_F(HinFrmTest, MenuTitleOpensTheScreenOnce) {
    main_menu menu{session};
    const auto openScreens = [] {
        QList<Hin_frm *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Hin_frm *>(w); f && f->isVisible()) found << f;
        return found;
    };
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));
    ASSERT_EQ(openScreens().size(), 1);
    EXPECT_EQ(openScreens().first()->windowTitle().trimmed(), QStringLiteral("商品マスター"));
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));  // brought forward, not opened again
    EXPECT_EQ(openScreens().size(), 1);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
    for (Hin_frm *f : openScreens()) f->close();
}

// The points and stock-keeping lists of a new product show their first
// entries, before and after its code is typed, and the product is saved
// with what they show.
TEST_F(HinFrmTest, ANewProductIsSavedWithThePointsAndStockKeepingItsScreenShows) {
    main_menu menu{session};
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));
    Hin_frm *screen = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Hin_frm *>(w); f && f->isVisible()) screen = f;
    ASSERT_NE(screen, nullptr);
    backTo(*screen);
    EXPECT_EQ(control<QPushButton>(*screen, "Command0")->text(), QStringLiteral("メニューに戻る(Esc)"));
    const auto shownChoices = [&] { return QStringList{list(12, screen)->currentText(), list(14, screen)->currentText()}; };
    const QStringList firstEntries{QStringLiteral("使わない"), QStringLiteral("する")};
    EXPECT_EQ(shownChoices(), firstEntries) << "a new screen";
    ASSERT_EQ(focused(), box(0, screen));
    enter(QStringLiteral("777"));
    EXPECT_EQ(mode(screen), QStringLiteral("新規"));
    EXPECT_EQ(shownChoices(), firstEntries) << "once the new code is typed";
    downTo(box(6, screen));
    enter(QStringLiteral("1"));
    for (int i = 0; i < 60 && focused() != confirmation(screen); ++i) press(Qt::Key_Return);
    ASSERT_EQ(focused(), confirmation(screen));
    press(Qt::Key_Return);  // save
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code='0000000000777' AND PFlag=1 AND ZaiFlag=1"), 1);
    screen->close();
}

// The office changed on the menu while the product screen is open: the
// size saved there keeps its office data in the office the screen was
// opened for.
TEST_F(HinFrmTest, ASizeSavedAfterTheMenuChangedTheOfficeStaysInTheScreensOffice) {
    exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店'), (2, '支店')");
    main_menu menu{session};
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));
    Hin_frm *screen = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Hin_frm *>(w); f && f->isVisible()) screen = f;
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(&menu.Screen(), Qt::Key_Space);  // the menu moves on to office 2
    backTo(*screen);
    ASSERT_EQ(focused(), box(0, screen));
    enter(QStringLiteral("777"));
    downTo(box(6, screen));
    enter(QStringLiteral("1"));
    for (int i = 0; i < 60 && focused() != confirmation(screen); ++i) press(Qt::Key_Return);
    ASSERT_EQ(focused(), confirmation(screen));
    press(Qt::Key_Return);  // save
    EXPECT_EQ(count("SELECT COUNT(*) FROM SizX WHERE HinCode='0000000000777' AND EigCode=1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SizX WHERE HinCode='0000000000777' AND EigCode=2"), 0);
    screen->close();
}

TEST_F(HinFrmTest, TypedCodeFindsTheStoredFormAndASecondEnterMovesOn) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000123', '百二十三')");
    open();
    enter(QStringLiteral("123"));
    EXPECT_EQ(text(0), QStringLiteral("123"));
    EXPECT_EQ(text(1), QStringLiteral("百二十三"));
    EXPECT_EQ(focused(), box(0));  // the focus stays on the code
    EXPECT_EQ(mode(), QStringLiteral("参照"));
    box(1)->setText(QStringLiteral("変更中"));
    enter();  // the same code again: no lookup, on to the name
    EXPECT_EQ(focused(), box(1));
    EXPECT_EQ(text(1), QStringLiteral("変更中"));
    EXPECT_EQ(mode(), QStringLiteral("修正"));
    press(Qt::Key_Up);
    dialogs.choices = {true};  // the name typed may go
    enter(QStringLiteral("490123456789*"));  // the check digit is completed: a new product
    EXPECT_EQ(dialogs.questions, QStringList{"入力した内容は保存されていません。画面を消去してもよろしいですか？"});
    EXPECT_EQ(text(0), QStringLiteral("4901234567894"));
    EXPECT_EQ(mode(), QStringLiteral("新規"));
}

TEST_F(HinFrmTest, OnlyTheSizeOnShowIsDeleted) {
    storeSample();
    open();
    enter(Jan);  // shows size 1
    dialogs.choices = {true};
    box(6)->setText(Size2Bar);  // typed over, not looked up
    press(Qt::Key_F2);  // 削除
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("削除する商品とサイズを表示してください。"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {StoredJan}), 2);
    // After a save the size part is empty and the proposed code names no size on show.
    clickInto(box(6));  // サイズコード
    enter(QStringLiteral("1"));
    press(Qt::Key_F10);  // 保存
    box(6)->setText(Size2Bar);
    press(Qt::Key_F2);  // 削除
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {StoredJan}), 2);
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(HinFrmTest, OfficeDataAndShelfNumbers) {
    session.gShelfCodesAsNumbers = 1;
    storeSample();
    exec("UPDATE Siz SET Tn1Code = 12, Tn2Code = 34, ZaikoMin = 1 WHERE Code = '0000000000001'");
    exec("DELETE FROM SizX");
    exec("INSERT INTO SizX (HinCode, Code, EigCode, ZaikoMin, ZaikoMax, Tn1Code, Tn2Code) "
         "VALUES (?, '0000000000001', 2, 50, 90, 7, 8)",
         {StoredJan});
    open();
    EXPECT_FALSE(list(9)->isVisible());  // shelves are typed as numbers
    EXPECT_TRUE(box(29)->isVisible());
    enter(Jan);
    EXPECT_EQ(text(11), QStringLiteral("1.00"));  // another office's row does not show
    EXPECT_EQ(text(29), QStringLiteral("12"));
    EXPECT_EQ(text(30), QStringLiteral("34"));
    clickInto(box(6));  // サイズコード
    enter(QStringLiteral("9"));  // a new size keeps the shelf numbers shown
    EXPECT_TRUE(text(11).isEmpty());
    EXPECT_EQ(text(29), QStringLiteral("12"));
    // Opened in office 2, its own row shows.
    session.gEigCode = 2;
    open();
    enter(Jan);
    clickInto(box(6));  // サイズコード
    enter(QStringLiteral("1"));
    EXPECT_EQ(text(11), QStringLiteral("50.00"));
    EXPECT_EQ(text(29), QStringLiteral("7"));
}

TEST_F(HinFrmTest, EnterInAnEmptyDepartmentListLooksUpTheGroupsDepartments) {
    exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '文具'), (2, '家具')");
    exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 1, 'ペン'), (2, 5, '机'), (2, 6, '椅子')");
    open();
    enter(QStringLiteral("55"));
    downTo(list(0));
    Utility::SelectByItemData(list(0), 2);
    press(Qt::Key_Return);  // leaving the group fills its departments
    EXPECT_EQ(list(1)->count(), 2);
    EXPECT_EQ(focused(), list(1));
    QString asked;
    NestedModals answer([&](QWidget *dialog) {
        auto *lookup = qobject_cast<Help_frm *>(dialog);
        ASSERT_NE(lookup, nullptr);
        // The departments of group 2.
        asked = QStringLiteral("%1:%2:%3,%4")
                    .arg(lookup->windowTitle().section(QStringLiteral(" - "), 1))
                    .arg(lookup->rowTotal())
                    .arg(lookup->lineText(0, 3), lookup->lineText(1, 3));
        EXPECT_TRUE(test::control(*lookup, "Append")->isVisible());  // 新規登録 is offered
        QTest::keyClick(test::kanaBox(lookup), Qt::Key_Down);
        QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);
    });
    press(Qt::Key_Return);
    EXPECT_EQ(asked, QStringLiteral("部門:2:机,椅子"));
    EXPECT_EQ(Utility::SelectedItemData(list(1)), 6);
}

// Return on a list that offers nothing goes on; the lists that offer
// nothing are named in one notice, once, however many products are typed.
TEST_F(HinFrmTest, ListsThatOfferNothingAreNamedOnceHoweverManyProductsAreTyped) {
    open();
    for (const char *code : {"55", "56", "57"}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(focused(), box(0));
        enter(QString::fromLatin1(code));
        enter(QStringLiteral("品") + QString::fromLatin1(code));
        // Return through the product part, the maker and the unit chosen by their codes.
        for (int i = 0; i < 60 && focused() != box(6); ++i) {
            if (focused() == list(5)) QTest::keyClicks(focused(), QStringLiteral("12345"));
            if (focused() == list(8)) QTest::keyClicks(focused(), QStringLiteral("1"));
            press(Qt::Key_Return);
        }
        ASSERT_EQ(focused(), box(6));
        enter(QStringLiteral("1"));
        for (int i = 0; i < 60 && focused() != confirmation(); ++i) press(Qt::Key_Return);
        press(Qt::Key_Return);  // saved
        EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE MakCode=12345 AND TniCode=1"), QString::fromLatin1(code).toInt() - 54);
        press(Qt::Key_F1);
    }
    ASSERT_EQ(dialogs.alerts.size(), 1) << dialogs.alerts.join('|').toStdString();
    const QStringList lines = dialogs.alerts[0].split('\n');
    // A list waiting for the choice in the list before it is not named.
    EXPECT_EQ(lines.value(0), "部門グループ、大分類の一覧に選べるものがありません。");
    // Where each one's rows are registered, a line each.
    const QStringList lists{"部門グループ", "大分類"};
    ASSERT_EQ(lines.size(), lists.size() + 1);
    for (int i = 0; i < lists.size(); ++i) EXPECT_TRUE(lines[i + 1].contains("「" + lists[i] + "」で登録")) << lines[i + 1].toStdString();
}

// A group without departments: its empty department list is named when
// Return meets it, with the other lists that offer nothing then.
TEST_F(HinFrmTest, AnEmptyListOfTheGroupChosenIsNamed) {
    exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '文具')");
    open();
    enter(QStringLiteral("55"));
    downTo(list(0));
    Utility::SelectByItemData(list(0), 1);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), list(1));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), list(2));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].section('\n', 0, 0), "部門、大分類の一覧に選べるものがありません。");
}
