// Typed work on the master screens that clear or replace what is on
// screen by keys of their own: the customer chosen on the rank screen, a
// set's component rows, a class typed under its codes, a product and its
// size, an alternate code's product, a customer's price. Every road that would drop it
// (closing, clearing, another parent, row, set, product, size or number)
// asks the one question with いいえ as the answer it opens on; いいえ keeps
// the work on screen under the codes it was typed for, はい lets it go.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "foundation/comboSetting.h"
#include "masters/products/Bunnrui_frm.h"
#include "masters/products/Hin_frm.h"
#include "masters/products/OrigCode_frm.h"
#include "masters/products/Set_frm.h"
#include "prices/Price_frm.h"
#include "prices/Rk1_frm.h"
#include "support/FakeDialogs.h"
#include "support/ScreenControls.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

using namespace zv;
using namespace zv::test;

// Named, as the folder's tests are compiled as one unit.
namespace master_typed_work {

const QString AskClose = QStringLiteral("入力した内容は保存されていません。閉じてもよろしいですか？");
const QString AskClear = QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？");

class MasterTypedWork : public MastersFixture {
protected:
    void SetUp() override {
        MastersFixture::SetUp();
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (1, '衣料')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (1, 1, '紳士'), (1, 2, '婦人')");
        exec("INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Namae) VALUES (1, 1, 9, 'ｽｰﾂ')");
        for (const char *code : {"0000000000100", "0000000000123", "0000000000124"}) {
            storeProduct(code, QStringLiteral("商品%1").arg(QString::fromLatin1(code).right(3)));
            exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, '0000000000001', '単品')", {code});
        }
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000100', '0000000000002', '箱')");
        exec("INSERT INTO Mak (Code, Namae) VALUES (5, '月桂')");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime) VALUES "
             "(10, 1, '山田商店', '山田', 'ﾔﾏﾀﾞ', 3, 1, 1, 31), (11, 2, '川村商会', '川村', 'ｶﾜﾑﾗ', 3, 1, 1, 31)");
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    FakeDialogs dialogs;
};

// One screen with work typed and one road that would drop it.
struct Road {
    const char *name;
    QWidget *(*open)(const ScreenOpening &);
    const char *kind;  // what the screen is opened for
    std::function<void(QWidget &)> typeWork;  // the work typed, the keys where the road starts
    std::function<void(QWidget &)> take;
    QString question;
    std::function<bool(const QWidget &)> workShown;  // the typed work is on screen, under its codes
};

template <class Screen>
QWidget *make(const ScreenOpening &opening) {
    return new Screen(opening);
}

QLineEdit *box(const QWidget &screen, int i) { return control<QLineEdit>(screen, QStringLiteral("ebox%1").arg(i)); }
QComboBox *list(const QWidget &screen, int i) { return control<QComboBox>(screen, QStringLiteral("cbox%1").arg(i)); }

// Rank B of maker 5, customer 10 of class 1 chosen and not saved; the
// keys in the class box.
void chooseRankedCustomer(QWidget &screen) {
    Utility::SelectByItemData(list(screen, 0), 2);
    press(Qt::Key_Return);
    enter(QStringLiteral("5"));
    Utility::SelectByItemData(list(screen, 1), 1);
    press(Qt::Key_Return);
    Utility::SelectByItemData(list(screen, 2), 10);
    press(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), list(screen, 1));
}
bool rankedCustomerShown(const QWidget &screen) {
    return list(screen, 2)->currentData().toLongLong() == 10 && list(screen, 1)->currentData().toLongLong() == 1;
}

// Set 100 size 1 shown, a component row typed; the keys in its quantity.
void typeComponent(QWidget &screen) {
    enter(QStringLiteral("100"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("123"));
    enter(QStringLiteral("1"));
    type(QStringLiteral("2"));
}
bool componentShown(const QWidget &screen) {
    const auto &set = static_cast<const Set_frm &>(screen);
    return set.cell(0, Set_frm::fHinCode)->text() == QStringLiteral("123") && set.cell(0, Set_frm::fIrisu)->text() == "2" &&
           box(screen, 0)->text() == QStringLiteral("100") && box(screen, 1)->text() == QStringLiteral("1");
}
void anotherSet(QWidget &screen) {
    box(screen, 1)->setFocus();
    enter(QStringLiteral("2"));
}

// A new small class 10 under 1-1 with its name typed; the keys in the
// middle class box.
void typeSmallClass(QWidget &screen) {
    enter(QStringLiteral("1"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("10"));
    enter(QStringLiteral("ﾊﾟﾝﾂ"));
    type(QStringLiteral("パンツ"));
    box(screen, 1)->setFocus();
}
bool smallClassShown(const QWidget &screen) {
    return box(screen, 4)->text() == QStringLiteral("パンツ") && box(screen, 0)->text().trimmed() == "1" &&
           box(screen, 1)->text().trimmed() == "1" && box(screen, 2)->text().trimmed() == "10";
}

// Product 100 shown with its first size, that size's name typed over; the
// keys in the size code box.
void typeSizeName(QWidget &screen) {
    enter(QStringLiteral("100"));
    box(screen, 8)->setFocus();
    type(QStringLiteral("特大"));
    box(screen, 6)->setFocus();
}
bool sizeNameShown(const QWidget &screen) {
    return box(screen, 8)->text() == QStringLiteral("特大") && box(screen, 6)->text().trimmed() == "1";
}

// A new alternate number 5 with its product code typed; the keys in the
// number box.
void typeAlternateCode(QWidget &screen) {
    enter(QStringLiteral("5"));
    type(QStringLiteral("100"));
    box(screen, 0)->setFocus();
}
bool alternateCodeShown(const QWidget &screen) {
    return box(screen, 1)->text() == QStringLiteral("100") && box(screen, 0)->text().trimmed() == "5";
}

// Customer 10's price of product 100 size 1 typed over what the size
// brought; the keys in the price box.
void typeCustomerPrice(QWidget &screen) {
    Utility::SelectByItemData(list(screen, 0), 1);
    press(Qt::Key_Return);
    Utility::SelectByItemData(list(screen, 1), 10);
    press(Qt::Key_Return);
    enter(QStringLiteral("100"));
    enter();  // its first size
    enter();  // the rate
    type(QStringLiteral("999"));
    ASSERT_EQ(QApplication::focusWidget(), box(screen, 3));
}
bool customerPriceShown(const QWidget &screen) {
    return box(screen, 3)->text().trimmed().startsWith(QStringLiteral("999")) && box(screen, 0)->text() == QStringLiteral("100") &&
           list(screen, 1)->currentData().toLongLong() == 10;
}

const QVector<Road> &roads() {
    static const QVector<Road> table{
        {"rank: Esc", make<Rk1_frm>, "", chooseRankedCustomer,
         [](QWidget &) { press(Qt::Key_Escape); }, AskClose, rankedCustomerShown},
        {"rank: F1", make<Rk1_frm>, "", chooseRankedCustomer,
         [](QWidget &) { press(Qt::Key_F1); }, AskClear, rankedCustomerShown},
        {"rank: Up to the maker", make<Rk1_frm>, "", chooseRankedCustomer,
         [](QWidget &) { press(Qt::Key_Up); }, AskClear, rankedCustomerShown},
        {"rank: another class", make<Rk1_frm>, "", chooseRankedCustomer,
         [](QWidget &screen) {
             Utility::SelectByItemData(list(screen, 1), 2);
             press(Qt::Key_Return);
         },
         AskClear, rankedCustomerShown},
        {"set: Esc in the grid", make<Set_frm>, "Set", typeComponent,
         [](QWidget &) { press(Qt::Key_Escape); }, AskClose, componentShown},
        {"set: F1 in the grid", make<Set_frm>, "Set", typeComponent,
         [](QWidget &) { press(Qt::Key_F1); }, AskClear, componentShown},
        {"set: another set", make<Set_frm>, "Set", typeComponent,
         anotherSet, AskClear, componentShown},
        {"class: unknown parent", make<Bunnrui_frm>, "Sho",
         typeSmallClass, [](QWidget &) { enter(QStringLiteral("7")); }, AskClear, smallClassShown},
        {"class: stored row", make<Bunnrui_frm>, "Sho", typeSmallClass,
         [](QWidget &screen) {
             box(screen, 2)->setFocus();
             enter(QStringLiteral("9"));
         },
         AskClear, smallClassShown},
        {"class: another parent, then its row", make<Bunnrui_frm>, "Sho",
         typeSmallClass,
         [](QWidget &) {
             enter(QStringLiteral("2"));
             enter();
         },
         AskClear, smallClassShown},
        {"product: another size", make<Hin_frm>, "", typeSizeName,
         [](QWidget &) { enter(QStringLiteral("2")); }, AskClear, sizeNameShown},
        {"product: another product", make<Hin_frm>, "", typeSizeName,
         [](QWidget &screen) {
             box(screen, 0)->setFocus();
             enter(QStringLiteral("123"));
         },
         AskClear, sizeNameShown},
        {"alternate code: another number", make<OrigCode_frm>, "", typeAlternateCode,
         [](QWidget &) { enter(QStringLiteral("6")); }, AskClear, alternateCodeShown},
        {"customer prices: Esc", make<Price_frm>, "Tka", typeCustomerPrice,
         [](QWidget &) { press(Qt::Key_Escape); }, AskClose, customerPriceShown},
        {"customer prices: another product", make<Price_frm>, "Tka", typeCustomerPrice,
         [](QWidget &screen) {
             box(screen, 0)->setFocus();
             enter(QStringLiteral("123"));
         },
         AskClear, customerPriceShown},
        {"customer prices: another customer of another class", make<Price_frm>, "Tka", typeCustomerPrice,
         [](QWidget &screen) {
             list(screen, 1)->setFocus();
             press(Qt::Key_1);
             press(Qt::Key_1);
             press(Qt::Key_Return);
         },
         AskClear, customerPriceShown},
    };
    return table;
}

TEST_F(MasterTypedWork, EveryRoadThatDropsTypedWorkAsksAndNoKeepsIt) {
    for (const Road &road : roads()) {
        for (const bool agreed : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (agreed ? ", はい" : ", いいえ"));
            const std::unique_ptr<QWidget> screen(road.open(opening(QString::fromLatin1(road.kind))));
            showActive(*screen);
            ASSERT_NO_FATAL_FAILURE(road.typeWork(*screen));
            ASSERT_TRUE(road.workShown(*screen));
            dialogs.questions.clear();
            dialogs.riskyQuestions.clear();
            dialogs.choices = {agreed};
            road.take(*screen);
            EXPECT_EQ(dialogs.questions, QStringList{road.question});
            EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions) << "keeping the work is the default";
            if (agreed) {
                EXPECT_TRUE(!screen->isVisible() || !road.workShown(*screen));
            } else {
                EXPECT_TRUE(screen->isVisible());
                EXPECT_TRUE(road.workShown(*screen));
            }
        }
    }
}

}  // namespace master_typed_work
