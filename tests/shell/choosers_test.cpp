// Every chooser of the program as the operator meets it: the product
// search from the product screen's code box (F6) and the chooser of the
// histories from the menu. Each opens with the focus on its first choice,
// the ring seen there; the arrows and Tab go round its choices; Return,
// Enter and Space press the focused one; Esc leaves it. The lookups the
// product screen's empty lists open are titled by what they list.

#include "ShopYearFixture.h"
#include "analysis/DealRltListHin_frm.h"
#include "analysis/DealRltListSlct_frm.h"
#include "foundation/Help_frm.h"
#include "masters/products/HelpE_frm.h"
#include "support/LookupLines.h"
#include "support/ScreenControls.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/NestedModals.h"

#include <QPushButton>
#include <QPointer>
#include <functional>

using namespace zv;

namespace {

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The keys that go round the choices, and where each leaves the focus: the
// second choice, the first, the last, ... by the index of the choice
// (-1: the last).
const struct {
    Key key;
    int choice;
} Round[] = {
    {{Qt::Key_Down}, 1},  {{Qt::Key_Up}, 0},      {{Qt::Key_Up}, -1},
    {{Qt::Key_Down}, 0},  {{Qt::Key_Tab}, 1},     {{Qt::Key_Backtab}, 0},
    {{Qt::Key_Right}, 1}, {{Qt::Key_Left}, 0},    {{Qt::Key_Tab, Qt::ShiftModifier}, -1},
    {{Qt::Key_Tab}, 0},
};

// The keys that press the focused choice.
const Key Presses[] = {{Qt::Key_Return}, {Qt::Key_Enter}, {Qt::Key_Space}};

class Choosers : public test::ShopYearFixture {
protected:
    static QString focusedChoice() {
        const auto *button = qobject_cast<QPushButton *>(focus());
        return button ? button->text() : describe(focus());
    }

    // A chooser just opened: the focus on its first choice, seen; each key
    // of the round moves it where it should go, seen there as well.
    static void expectWorkedByKeys(const QVector<QPushButton *> &choices, const QString &chooser) {
        ASSERT_EQ(focus(), choices.first()) << chooser.toStdString() << " opened with the focus on " << describe(focus()).toStdString();
        expectFocusShown(chooser + QStringLiteral(", opened"));
        for (const auto &step : Round) {
            QTest::keyClick(focus(), Qt::Key(step.key.key), step.key.modifiers);
            const QPushButton *expected = step.choice < 0 ? choices.last() : choices[step.choice];
            EXPECT_EQ(focusedChoice(), expected->text())
                << chooser.toStdString() << ", key " << QKeySequence(step.key.key | step.key.modifiers).toString().toStdString();
            expectFocusShown(chooser + QStringLiteral(" on ") + expected->text());
        }
    }

    // F6 in the product screen's code box; `inside` works the product
    // search while it shows (the lookups it opens go to `lookups`).
    std::optional<QString> searchFromProductScreen(const std::function<void(HinFnd_frm &)> &inside,
                                                   const std::function<void(QWidget *)> &lookups = {}) {
        QWidget *screen = openScreen("商品");
        if (!screen) {
            ADD_FAILURE() << "no product screen";
            return std::nullopt;
        }
        codeBox = focus();
        test::NestedModals answer([&](QWidget *window) {
            if (auto *chooser = qobject_cast<HinFnd_frm *>(window)) inside(*chooser);
            else if (lookups) lookups(window);
            else window->close();
        });
        key(Qt::Key_F6);
        settle();
        const auto *box = qobject_cast<QLineEdit *>(codeBox);
        return box && !box->text().isEmpty() ? std::optional<QString>(box->text()) : std::nullopt;
    }

    QWidget *codeBox = nullptr;
};

TEST_F(Choosers, TheProductSearchIsWorkedByKeys) {
    bool worked = false;
    searchFromProductScreen([&](HinFnd_frm &chooser) {
        EXPECT_EQ(chooser.windowTitle().trimmed(), QStringLiteral("商品の検索"));
        expectWorkedByKeys(chooser.Command, QStringLiteral("商品の検索"));
        worked = true;
        key(Qt::Key_Escape);
        EXPECT_FALSE(chooser.isVisible()) << "Esc leaves the chooser";
    });
    EXPECT_TRUE(worked);
    EXPECT_EQ(focus(), codeBox) << "the keys are back on the code box: " << describe(focus()).toStdString();
    EXPECT_EQ(qobject_cast<QLineEdit *>(codeBox)->text(), QString());
}

TEST_F(Choosers, TheHistoriesChooserIsWorkedByKeys) {
    const QPointer<DealRltListSlct_frm> chooser = qobject_cast<DealRltListSlct_frm *>(openScreen("仕入歴、販売歴"));
    ASSERT_NE(chooser, nullptr);
    expectWorkedByKeys(chooser->Command, QStringLiteral("選択"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(!chooser || !chooser->isVisible()) << "Esc leaves the chooser";
}

TEST_F(Choosers, ReturnEnterAndSpacePressTheFocusedChoice) {
    for (const Key &press : Presses) {
        const std::string pressed = QKeySequence(press.key).toString().toStdString();
        SCOPED_TRACE(pressed);
        // The last choice of the product search goes back without a product.
        EXPECT_EQ(searchFromProductScreen([&](HinFnd_frm &) {
                      key(Qt::Key_Up);
                      EXPECT_EQ(focusedChoice(), QStringLiteral("何もしないで戻る"));
                      key(press.key);
                  }),
                  std::nullopt);
        EXPECT_EQ(focus(), codeBox);
        closeScreens();
        // Its first takes a product from the list of every product.
        QStringList lookups;
        const auto chosen = searchFromProductScreen([&](HinFnd_frm &) { key(press.key); },
                                                    [&](QWidget *window) {
                                                        auto *list = qobject_cast<Help_frm *>(window);
                                                        ASSERT_NE(list, nullptr);
                                                        lookups << list->windowTitle().trimmed();
                                                        QTest::keyClick(test::kanaBox(list), Qt::Key_Return);
                                                    });
        EXPECT_EQ(lookups, QStringList{"一覧 - 商品"});
        EXPECT_TRUE(chosen.has_value());
        closeScreens();
        // The histories chooser: the second choice opens its history window.
        const QPointer<DealRltListSlct_frm> histories = qobject_cast<DealRltListSlct_frm *>(openScreen("仕入歴、販売歴"));
        ASSERT_NE(histories, nullptr);
        key(Qt::Key_Down);
        key(press.key);
        EXPECT_TRUE(!histories || !histories->isVisible()) << "the chooser closes";
        const DealRltListHin_frm *history = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *h = qobject_cast<DealRltListHin_frm *>(w); h && h->isVisible()) history = h;
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->windowTitle().trimmed(), QStringLiteral("商品別販売歴"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<DealRltListHin_frm *>(w)) w->close();
        closeScreens();
    }
}

// Enter on each list of codes of a new product that has entries to
// offer opens its lookup, one after the other: each says what it lists.
TEST_F(Choosers, TheProductScreensListsOpenLookupsTitledByWhatTheyList) {
    ASSERT_NE(openScreen("商品"), nullptr);
    QStringList titles;
    test::NestedModals answer([&](QWidget *window) {
        titles << window->windowTitle().trimmed();
        auto *lookup = qobject_cast<Help_frm *>(window);
        ASSERT_NE(lookup, nullptr);
        QTest::keyClick(test::kanaBox(lookup), Qt::Key_Escape);
    });
    enter(QStringLiteral("7777"));
    dialogs.alerts.clear();
    for (int i = 0; i < 14; ++i) key(Qt::Key_Return);
    EXPECT_EQ(titles, (QStringList{"一覧 - 部門グループ", "一覧 - 大分類", "一覧 - メーカー", "一覧 - 単位"}));
    // The lists under a parent left unchosen wait for that choice: Enter
    // passes them without a word.
    EXPECT_EQ(dialogs.alerts, QStringList{});
}

// The extended product list the search ends in is titled as every lookup.
TEST_F(Choosers, TheExtendedProductListIsTitledAsEveryLookup) {
    menu.Session().session().gExtendedProductList = 1;
    QString title;
    searchFromProductScreen([&](HinFnd_frm &) { key(Qt::Key_Return); },
                            [&](QWidget *window) {
                                title = window->windowTitle().trimmed();
                                auto *list = qobject_cast<HelpE_frm *>(window);
                                ASSERT_NE(list, nullptr);
                                QTest::keyClick(test::control<QLineEdit>(*list, "kana"), Qt::Key_Escape);
                            });
    EXPECT_EQ(title, QStringLiteral("一覧 - 商品"));
}

}  // namespace
