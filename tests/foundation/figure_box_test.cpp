// The one rule every figure box reads what is typed by, the rule received
// and imported figures are checked by: digits with a sign and a point,
// thousands separators and blanks around; full-width characters are the
// ones they show; anything else is no number, never another one. A
// declared figure box refuses such text when a key leaves it, before the
// screen's own keys see it.
#include "foundation/FigureBox.h"
#include "foundation/NumberRefusals.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace zv;

namespace {

std::optional<Currency> typedFigureOf(const char *typed) { return NumberRefusals::typedFigure(QString::fromUtf8(typed)); }

// The keys a screen's own handler of its box was given.
class KeysTheScreenTook : public QObject {
public:
    QList<int> keys;
    QStringList textsSeen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            keys << static_cast<QKeyEvent *>(event)->key();
            textsSeen << static_cast<QLineEdit *>(watched)->text();
        }
        return false;
    }
};

}  // namespace

TEST(FigureBox, TypedTextIsReadByTheRuleOfReceivedFigures) {
    const struct {
        const char *typed;
        std::optional<long long> tenThousandths;
    } cases[] = {
        {"12", 120000},         {" 12 ", 120000},        {"+12", 120000},        {"-12", -120000},
        {"1,234", 12340000},    {"12.5", 125000},        {".5", 5000},           {"１２", 120000},
        {"－１２", -120000},    {"１，２３４．５", 12345000}, {"　１２　", 120000}, {"1a2", std::nullopt},
        {"12-3", std::nullopt}, {"abc", std::nullopt},   {"12月", std::nullopt}, {"1e3", std::nullopt},
        {"1.2.3", std::nullopt}, {"", std::nullopt},     {" ", std::nullopt},    {"-", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<Currency> got = typedFigureOf(c.typed);
        EXPECT_EQ(got.has_value(), c.tenThousandths.has_value()) << c.typed;
        if (got && c.tenThousandths) {
            EXPECT_EQ(got->raw(), *c.tenThousandths) << c.typed;
        }
    }
    // What a received or imported item is refused as no number, a box
    // refuses; what one takes, the other takes as the same figure.
    for (const char *written : {"12", "-12", "+12", "12.5", ".5", "1a2", "12-3", "abc", "1e3", "1.2.3", "-"}) {
        QString why;
        const QString text = QString::fromLatin1(written);
        EXPECT_EQ(NumberRefusals::figureOfText(text, QStringLiteral("数量"), text, &why), typedFigureOf(written)) << written;
    }
}

TEST(FigureBox, ABoxIsReadAsItsFigureWholeOrNone) {
    QLineEdit box;
    const struct {
        const char *text;
        std::optional<long> whole;
    } cases[] = {{"", 0}, {"   ", 0}, {"１２", 12}, {"-7", -7}, {"1.5", std::nullopt}, {"1a2", std::nullopt},
                 {"2147483647", 2147483647}, {"2147483648", std::nullopt}};
    for (const auto &c : cases) {
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(FigureBox::readWhole(&box), c.whole) << c.text;
    }
    box.setText(QStringLiteral("1.5"));
    EXPECT_EQ(FigureBox::read(&box), Currency::fromRaw(15000));
}

// A key that leaves a declared box forward with text that is no number is
// refused there before the screen's handler of the box sees it; the box
// keeps the keys, its text selected. A figure goes on to the screen in the
// digits it shows. A box that is not declared is left alone.
TEST(FigureBox, LeavingADeclaredBoxWithNoNumberIsRefusedBeforeTheScreenSeesTheKey) {
    test::FakeDialogs dialogs;
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *text = new QLineEdit(&window);
    KeysTheScreenTook screen;
    box->installEventFilter(&screen);
    text->installEventFilter(&screen);
    FigureBox::declare(box, QStringLiteral("月度"));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(FigureBox::isDeclared(box));
    EXPECT_EQ(FigureBox::captionOf(box), QStringLiteral("月度"));
    EXPECT_FALSE(FigureBox::isDeclared(text));

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Down}) {
        box->setFocus();
        box->setText(QStringLiteral("1a2"));
        dialogs.alerts.clear();
        QTest::keyClick(box, key);
        test::KeyTyping::settle();
        EXPECT_EQ(dialogs.alerts, QStringList{"「月度」には数値を入力してください。"}) << key;
        EXPECT_EQ(QApplication::focusWidget(), box) << key;
        EXPECT_EQ(box->selectedText(), QStringLiteral("1a2")) << key;
    }
    EXPECT_EQ(screen.keys, QList<int>{}) << "the screen never saw a refused key";

    box->setText(QStringLiteral("１２"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(screen.keys, QList<int>{Qt::Key_Return});
    EXPECT_EQ(screen.textsSeen, QStringList{"12"});

    dialogs.alerts.clear();
    for (const char *blankOrFigure : {"", "  ", "-1,234.5"}) {
        box->setText(QString::fromUtf8(blankOrFigure));
        QTest::keyClick(box, Qt::Key_Return);
    }
    text->setText(QStringLiteral("1a2"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(screen.keys.size(), 5);
}

// The work of a window refuses the first figure box shown that holds no
// number, and takes the box's figure through take(), which refuses alike.
TEST(FigureBox, TheWorkOfAWindowRefusesTheFirstBoxThatHoldsNoNumber) {
    test::FakeDialogs dialogs;
    QWidget window;
    auto *first = new QLineEdit(QStringLiteral("12"), &window);
    auto *second = new QLineEdit(QStringLiteral("12-3"), &window);
    auto *hidden = new QLineEdit(QStringLiteral("abc"), &window);
    auto *text = new QLineEdit(QStringLiteral("abc"), &window);
    FigureBox::declare(first, QStringLiteral("開始"));
    FigureBox::declare(second, QStringLiteral("終了"));
    FigureBox::declare(hidden, QStringLiteral("隠れた箱"));
    hidden->hide();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(FigureBox::takeAll(&window));
    EXPECT_EQ(dialogs.alerts, QStringList{"「終了」には数値を入力してください。"});
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(FigureBox::take(second), std::nullopt);
    second->setText(QStringLiteral("1.5"));
    EXPECT_TRUE(FigureBox::takeAll(&window));
    dialogs.alerts.clear();
    EXPECT_EQ(FigureBox::takeWhole(second), std::nullopt);
    EXPECT_EQ(dialogs.alerts, QStringList{"「終了」には整数を入力してください。"});
    EXPECT_EQ(FigureBox::takeWhole(first), 12);
    EXPECT_EQ(text->text(), QStringLiteral("abc"));
}

// A box whose text takes more than one plain figure declares its forms.
TEST(FigureBox, ABoxOfItsOwnFormsRefusesAPartThatIsNoNumber) {
    QLineEdit box;
    FigureBox::declare(&box, QStringLiteral("数量"), [](const QString &text) -> std::optional<QStringList> {
        const qsizetype p = text.indexOf(u'*');
        if (p < 0) return QStringList{text};
        return QStringList{text.left(p), text.mid(p + 1)};
    });
    const struct {
        const char *text;
        bool taken;
    } cases[] = {{"12*5", true}, {"１２*５", true}, {"12*", true}, {"1a*5", false}, {"12*5*2", false}, {"12-3", false}};
    for (const auto &c : cases) {
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(FigureBox::refusal(&box).isEmpty(), c.taken) << c.text;
    }
}
