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
    test::FakeDialogs dialogs;
};

}  // namespace

TEST_F(OpeningBalanceScreenTest, ABalanceTypedByKeyboardIsStoredForTheFiscalStartMonth) {
    exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (10, 1, '山田商店', 'ﾔﾏﾀﾞ')");
    std::unique_ptr<QWidget> made(ScreenRegistry::find(QStringLiteral("KaikeiKurikoshi_frm"))(ScreenOpening{yearSession(), {}, {}}));
    auto *form = qobject_cast<KaikeiKurikoshi_frm *>(made.get());
    ASSERT_TRUE(form);
    form->show();
    QApplication::setActiveWindow(form);
    QCoreApplication::processEvents();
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
