// The code-range dialog of the address printing.
#include "masters/partners/BetWeenCom_frm.h"

#include "foundation/YearFixture.h"
#include "support/FakeDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zv;

namespace {

// Gives the dialog customers 10 and 5, a delivery destination 1 that belongs to customer 5, and a
// supplier 10. Codes in these tables are independent, so each mode has to look names up in its own
// table.
class BetWeenComTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        exec("INSERT INTO Tor (Code, TbnCode, Namae) VALUES (10, 1, '山田酒店'), (5, 1, '丸一商事')");
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) VALUES (5, 1, '本店', '駅前', 1)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae) VALUES (10, 1, '問屋一')");
    }
    // Types each text into the focused box and presses Enter after it.
    void type(BetWeenCom_frm &f, const QStringList &texts) {
        // The box is asked for anew each time, so the texts land where Enter moves the focus. This
        // checks the order of the boxes too: a text too many meets the button and fails the
        // assertion.
        for (const QString &text : texts) {
            QWidget *box = f.focusWidget();
            auto *edit = qobject_cast<QLineEdit *>(box);
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }
    test::FakeDialogs dialogs;
};

template <class Widget>
Widget *part(const BetWeenCom_frm &f, const QString &name) {
    Widget *w = f.findChild<Widget *>(name);
    // EXPECT is used because ASSERT cannot return from a function with a result; a missing widget
    // is reported here by name, and null is still returned.
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}
QLineEdit *codeBox(const BetWeenCom_frm &f, int i) { return part<QLineEdit>(f, QStringLiteral("ebox%1").arg(i)); }
QLabel *nameOf(const BetWeenCom_frm &f, int i) { return part<QLabel>(f, QStringLiteral("eNamae%1").arg(i)); }
QPushButton *confirmButton(const BetWeenCom_frm &f) { return part<QPushButton>(f, QStringLiteral("Command0")); }

}  // namespace

TEST_F(BetWeenComTest, TheRangeAndCountAreTakenWhenConfirmed) {
    // The delivery destination mode asks for the customer first and so takes four texts; the
    // others take three and report customer 0.
    const struct { const char *mode; QStringList texts; long customer, from, to; int labels; const char *title; } cases[] = {
        {"Tor", {"10", "20", "3"}, 0, 10, 20, 3, "範囲指定(得意先)"},
        {"Sir", {"1", "99", "1"}, 0, 1, 99, 1, "範囲指定(仕入先)"},
        {"Nou", {"5", "1", "9", "2"}, 5, 1, 9, 2, "範囲指定(納入先)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        BetWeenCom_frm f(yearSession(), c.mode);
        f.show();
        // Qt gives keyboard focus only within the active window.
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(part<QLabel>(f, QStringLiteral("Title"))->text(), QString::fromUtf8(c.title));
        EXPECT_FALSE(f.chosen());
        type(f, c.texts);
        EXPECT_EQ(f.focusWidget(), confirmButton(f));
        QTest::keyClick(confirmButton(f), Qt::Key_Return);
        // Has to stop the test here, since the lines below read through the result.
        ASSERT_TRUE(f.chosen());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.chosen()->customer, c.customer);
        EXPECT_EQ(f.chosen()->from, c.from);
        EXPECT_EQ(f.chosen()->to, c.to);
        EXPECT_EQ(f.chosen()->labels, c.labels);
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(BetWeenComTest, NamesShowBesideTheCodes) {
    BetWeenCom_frm f(yearSession(), "Nou");
    f.show();
    QApplication::setActiveWindow(&f);
    type(f, {"5", "1", "7"});
    EXPECT_EQ(nameOf(f, 0)->text(), QStringLiteral("丸一商事"));
    // Destination 1 is sought under customer 5 typed before it, and its name and shop name are
    // shown joined.
    EXPECT_EQ(nameOf(f, 1)->text(), QStringLiteral("本店駅前"));
    // An unknown destination leaves the name blank, whereas an unknown customer shows NoMatch
    // below.
    EXPECT_EQ(nameOf(f, 2)->text().trimmed(), QString());
    BetWeenCom_frm g(yearSession(), "Tor");
    g.show();
    QApplication::setActiveWindow(&g);
    type(g, {"10", "11"});
    EXPECT_EQ(nameOf(g, 0)->text(), QStringLiteral("山田酒店"));
    EXPECT_EQ(nameOf(g, 1)->text(), QStringLiteral("NoMatch"));
}

TEST_F(BetWeenComTest, EscLeavesTheFlagClearAndBadEntriesAreRefused) {
    BetWeenCom_frm f(yearSession(), "Tor");
    f.show();
    QApplication::setActiveWindow(&f);
    type(f, {"10"});
    // Enter after the first code moved the focus to the second box, and Esc there closes the
    // dialog with no result.
    QTest::keyClick(codeBox(f, 1), Qt::Key_Escape);
    EXPECT_FALSE(f.chosen());
    EXPECT_FALSE(f.isVisible());

    const struct { const char *from, *count, *alert; } bad[] = {
        {"1a", "1", "「コード」には数値を入力してください。"},
        {"1", "", "「枚数」には 1 から 32767 までの数を入力してください。"},
        {"1", "0", "「枚数」には 1 から 32767 までの数を入力してください。"},
        {"1", "2.5", "「枚数」には 1 から 32767 までの数を入力してください。"},
        {"1", "32768", "「枚数」には 1 から 32767 までの数を入力してください。"},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.count);
        BetWeenCom_frm g(yearSession(), "Tor");
        // The boxes are filled without key presses, so the check under test is the one made by the
        // confirm button.
        codeBox(g, 0)->setText(b.from);
        // The upper code is good in every row, so the single alert can only come from the lower
        // code or the count.
        codeBox(g, 1)->setText("20");
        part<QLineEdit>(g, QStringLiteral("eSuu"))->setText(b.count);
        dialogs.alerts.clear();
        confirmButton(g)->click();
        EXPECT_FALSE(g.chosen());
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(b.alert)});
    }
}
