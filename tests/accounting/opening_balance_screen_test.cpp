// The accounting opening balances screen from the keyboard.

#include "accounting/KaikeiKurikoshi_frm.h"

#include "foundation/TextBox.h"
#include "foundation/YearFixture.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace zv;
using namespace zv::accounting;

namespace {

class OpeningBalanceScreenTest : public test::YearFixture {
protected:
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        QCoreApplication::processEvents();
    }
    // The screen opened from the menu and shown; with `toMonth`, keyed on
    // to the month box of customer 10's own row, no class chosen.
    std::unique_ptr<KaikeiKurikoshi_frm> open(bool toMonth) {
        std::unique_ptr<KaikeiKurikoshi_frm> form(qobject_cast<KaikeiKurikoshi_frm *>(
            ScreenRegistry::find(QStringLiteral("KaikeiKurikoshi_frm"))(ScreenOpening{yearSession(), {}, {}})));
        if (!form) return form;
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        if (toMonth) {
            key(Qt::Key_Return);  // no class
            key(Qt::Key_1, Qt::KeypadModifier);
            key(Qt::Key_0, Qt::KeypadModifier);
            key(Qt::Key_Return);  // customer 10
            key(Qt::Key_Return);  // its own row
        }
        return form;
    }
    test::FakeDialogs dialogs;
};

}  // namespace

TEST_F(OpeningBalanceScreenTest, ABalanceTypedByKeyboardIsStoredForTheFiscalStartMonth) {
    exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (10, 1, '山田商店', 'ﾔﾏﾀﾞ')");
    const auto form = open(false);
    ASSERT_TRUE(form);
    ASSERT_EQ(QApplication::focusWidget(), form->cbox[0]);

    key(Qt::Key_1, Qt::KeypadModifier);
    key(Qt::Key_Return);  // class 1
    key(Qt::Key_1, Qt::KeypadModifier);
    key(Qt::Key_0, Qt::KeypadModifier);
    key(Qt::Key_Return);  // customer 10
    EXPECT_EQ(form->cbox[1]->currentText(), "山田商店");
    key(Qt::Key_Return);  // no place: the customer's own row
    ASSERT_EQ(QApplication::focusWidget(), form->ebox[0]);
    EXPECT_EQ(form->ebox[0]->text(), "4");
    key(Qt::Key_Return);
    EXPECT_EQ(form->ebox[1]->text(), "");  // nothing stored yet
    QTest::keyClicks(QApplication::focusWidget(), "120000");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->RecField);
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode=10 AND NouCode=0 AND Getudo=204").toInt(), 120000);
    EXPECT_EQ(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode=10 AND NouCode=0 AND Getudo=203").toInt(), 120000);
    EXPECT_EQ(form->cbox[1]->currentIndex(), -1);  // cleared for the next entry
}

// A balance typed and not saved is dropped by Esc or the close box only
// after the question, which opens on いいえ and keeps it; a balance shown
// as stored, or none typed, asks nothing.
TEST_F(OpeningBalanceScreenTest, ABalanceTypedAndNotSavedIsDroppedOnlyAfterTheQuestion) {
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (10, 0, '山田商店', 'ﾔﾏﾀﾞ')");
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (10, 0, 1, 204, 5000)");
    const QString askClose = QStringLiteral("入力した内容は保存されていません。閉じてもよろしいですか？");
    const struct {
        const char *road;
        bool escape;
    } roads[] = {{"Esc", true}, {"close box", false}};
    for (const auto &road : roads)
        for (const bool agreed : {false, true}) {
            SCOPED_TRACE(std::string(road.road) + (agreed ? ", はい" : ", いいえ"));
            const auto form = open(true);
            ASSERT_TRUE(form);
            ASSERT_EQ(QApplication::focusWidget(), form->ebox[0]);
            key(Qt::Key_Return);  // the stored balance shown: nothing typed yet
            ASSERT_EQ(QApplication::focusWidget(), form->ebox[1]);
            EXPECT_EQ(form->ebox[1]->text().trimmed(), "5,000");
            QTest::keyClicks(QApplication::focusWidget(), "7");
            dialogs.riskyQuestions.clear();
            dialogs.choices = {agreed};
            if (road.escape) key(Qt::Key_Escape);
            else form->close();
            EXPECT_EQ(dialogs.riskyQuestions, QStringList{askClose});
            EXPECT_EQ(form->isVisible(), !agreed);
            if (!agreed) {
                EXPECT_EQ(form->ebox[1]->text(), "7");
            }
            form->close();
        }
    EXPECT_EQ(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode=10 AND Getudo=204").toInt(), 5000);

    // Back to the month after a balance was typed: the stored one replaces
    // it only after the question.
    const QString askClear = QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？");
    {
        const auto form = open(true);
        ASSERT_TRUE(form);
        key(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "8000");
        for (const bool agreed : {false, true}) {
            key(Qt::Key_Up);
            ASSERT_EQ(QApplication::focusWidget(), form->ebox[0]);
            dialogs.riskyQuestions.clear();
            dialogs.choices = {agreed};
            key(Qt::Key_Return);
            EXPECT_EQ(dialogs.riskyQuestions, QStringList{askClear});
            EXPECT_EQ(form->ebox[1]->text().trimmed(), agreed ? "5,000" : "8,000");
        }
        dialogs.choices = {true};
        form->close();
    }

    // Nothing typed but the key and the balance shown: no question.
    const auto form = open(true);
    ASSERT_TRUE(form);
    key(Qt::Key_Return);
    dialogs.questions.clear();
    key(Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions, QStringList{});
    EXPECT_FALSE(form->isVisible());
}
