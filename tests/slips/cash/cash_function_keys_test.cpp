// Every function key of the receipt and payment screens from every box
// of the screen, by keys: each key its buttons name does what its button
// does wherever the keys are, on a stored slip of eight lines on show;
// only a list box keeps F6 (it opens its list or looks its code up) and
// the carry-over box F10 (it registers the carry-over).

#include "CashScreenFixture.h"
#include "slips/cash/CashLineEntry.h"
#include "support/FunctionKeyButtons.h"
#include "support/ModalAnswer.h"

using namespace zv;
using namespace zv::cash;

namespace zv::test {
namespace {

class CashFunctionKeys : public CashScreenFixture {
protected:
    // Slip No.1 of the kind with its eight lines filled.
    void storeFullSlip(const CashKind &kind) {
        CashSlip s = receipt(1);
        s.kind = &kind;
        if (!kind.receipts) {
            s.classCode = 3;
            s.partnerCode = 300;
        }
        for (int i = 0; i < CashLineCount; ++i) s.lines[i] = {1, QStringLiteral("明細%1").arg(i + 1), Currency(100 * (i + 1))};
        ASSERT_TRUE(save(s, CashMode::New).saved);
    }
    // The boxes the keys can be in, the first and the last line standing
    // for the lines.
    QList<QWidget *> boxes() const {
        return keyBoxes(*form, [](const QWidget &w) {
            const QString name = w.objectName();
            const bool line = name.startsWith(QLatin1String("dKubun")) || name.startsWith(QLatin1String("dNaiyou")) ||
                              name.startsWith(QLatin1String("dGaku"));
            return !line || name.endsWith(u'0') || name.endsWith(u'7');
        });
    }
    int filledLines() const {
        int n = 0;
        for (int i = 0; i < CashLineCount; ++i) n += dNaiyou(i)->text().isEmpty() ? 0 : 1;
        return n;
    }
    QString saveToken() { return scalar("SELECT Token FROM SaveToken").toString(); }
};

TEST_F(CashFunctionKeys, EveryKeyOfTheButtonsActsFromEveryBox) {
    exec("PRAGMA synchronous=OFF");  // the saves of F10 need not reach the disk
    ModalAnswer modals([](QWidget *dialog) { dialog->close(); });
    for (const char *kind : {"Dny", "Dsh"}) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(storeFullSlip(*CashKind::of(QString::fromLatin1(kind))));
        open(kind);
        const QMap<int, QString> keys = functionKeysOfButtons(*form);
        ASSERT_EQ(keys.size(), 6) << "F1, F2, F3, F4, F6 and F10";
        const QList<QWidget *> boxesOfScreen = boxes();
        ASSERT_GE(boxesOfScreen.size(), 15);
        bool asRead = false;  // the stored slip on show as read, the keys on its first line
        for (QWidget *box : boxesOfScreen) {
            for (auto k = keys.cbegin(); k != keys.cend(); ++k) {
                SCOPED_TRACE(testing::Message() << k.value().toStdString() << " in " << box->objectName().toStdString());
                if (!asRead) {
                    dialogs.choices = {true};  // what was changed on it is dropped
                    ASSERT_TRUE(form->openSlip(1));
                    dialogs.choices.clear();  // no other question is answered yes
                    clickInto(dKubun(0));
                    asRead = true;
                }
                clickInto(box);
                ASSERT_EQ(focus(), box);
                dialogs.alerts.clear();
                dialogs.questions.clear();
                const QString token = saveToken();
                const int modalsBefore = modals.count();
                key(k.key());
                QWidget *list = QApplication::activePopupWidget();
                if (list) QTest::keyClick(list, Qt::Key_Escape);
                settle();
                const bool cleared = form->slip().shownDno == 0;
                const bool saved = saveToken() != token;
                const bool modalShown = modals.count() > modalsBefore;
                const bool listBox = qobject_cast<QComboBox *>(box) != nullptr;
                switch (k.key()) {
                case Qt::Key_F1: EXPECT_TRUE(cleared && !saved); break;
                case Qt::Key_F2:
                    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("この伝票を削除してよろしいですか？")});
                    EXPECT_FALSE(cleared);
                    break;
                case Qt::Key_F3: EXPECT_EQ(filledLines(), CashLineCount - 1); break;
                case Qt::Key_F4: EXPECT_EQ(dialogs.alerts, QStringList{FullSlipMessage()}); break;
                case Qt::Key_F6:
                    if (listBox)
                        EXPECT_TRUE(list || modalShown) << "its list or its lookup";
                    else
                        EXPECT_TRUE(modalShown) << "the list of slips, from its first lookup";
                    break;
                case Qt::Key_F10:
                    if (box == dKurikoshi())
                        EXPECT_TRUE(!saved && dialogs.alerts.size() == 1) << "the carry-over registered or refused";
                    else
                        EXPECT_TRUE(saved && cleared);
                    break;
                default: ADD_FAILURE() << "a key no case expects";
                }
                asRead = !cleared && filledLines() == CashLineCount;
            }
        }
    }
}

}  // namespace
}  // namespace zv::test
