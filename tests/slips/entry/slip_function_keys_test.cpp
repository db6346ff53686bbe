// Every function key of every slip screen's kind (sales, purchases,
// estimates, customer orders, purchase orders) from every box of the
// screen, by keys: each key its buttons name does what its button does,
// wherever the keys are, on a stored slip on show.

#include "SlipKeyboardFixture.h"
#include "slips/entry/SlipKind.h"
#include "support/CurrentFolder.h"
#include "support/FunctionKeyButtons.h"
#include "support/ModalAnswer.h"

#include <QTemporaryDir>

using namespace zv;

namespace zv::test {
namespace {

class SlipFunctionKeys : public SlipKeyboardFixture {
protected:
    QString saveToken() { return scalar("SELECT Token FROM SaveToken").toString(); }
};

TEST_F(SlipFunctionKeys, EveryKeyOfTheButtonsActsFromEveryBox) {
    exec("PRAGMA synchronous=OFF");  // the saves of F9 and F10 need not reach the disk
    session.gLineImport = -1;  // 明細受入(F12) on the sales slip
    const QTemporaryDir noImportFile;
    const CurrentFolder folder(noImportFile.path());
    ModalAnswer modals([](QWidget *dialog) { dialog->close(); });
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        const slips::SlipKind &k = *slips::SlipKind::of(QString::fromLatin1(kind));
        slips::SlipDraft stored = draft(k.slipTable, 5, {"1", "2"});
        if (k.customerSide()) stored.nouCode = 1;
        ASSERT_TRUE(store(stored).saved);
        open(kind);
        const QMap<int, QString> keys = functionKeysOfButtons(*form);
        ASSERT_GE(keys.size(), 7) << "F1 to F5, F9 and F10 at least";
        // The grid's first row stands for its rows.
        const QList<QWidget *> boxes = keyBoxes(*form, [](const QWidget &w) { return w.property("slipRow").toInt() == 0; });
        ASSERT_GE(boxes.size(), 20);
        bool asRead = false;  // the stored slip on show as read, the keys on its first line
        for (QWidget *box : boxes) {
            for (auto k = keys.cbegin(); k != keys.cend(); ++k) {
                SCOPED_TRACE(testing::Message() << k.value().toStdString() << " in " << box->objectName().toStdString());
                if (!asRead) {
                    dialogs.choices = {true};  // what was changed on it is dropped
                    ASSERT_TRUE(form->openSlip(5));
                    dialogs.choices.clear();  // no other question is answered yes
                    clickInto(row(0).fKubun);
                    asRead = true;
                }
                clickInto(box);
                ASSERT_EQ(focus(), box);
                dialogs.alerts.clear();
                dialogs.questions.clear();
                const slips::SlipLines before = form->lines();
                const QString token = saveToken();
                const int modalsBefore = modals.count();
                key(k.key());
                const bool cleared = form->slip().shownDno == 0;
                const bool saved = saveToken() != token;
                const bool linesChanged = !form->lines().sameLinesAs(before);
                const bool modalShown = modals.count() > modalsBefore;
                asRead = !cleared && !linesChanged;
                switch (k.key()) {
                case Qt::Key_F1: EXPECT_TRUE(cleared && !saved); break;
                case Qt::Key_F2:
                    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("この伝票を削除してもよろしいですか？")});
                    EXPECT_FALSE(cleared);
                    break;
                case Qt::Key_F3: EXPECT_EQ(form->lines().lineCount(), 1); break;
                case Qt::Key_F4: EXPECT_TRUE(linesChanged && form->lines().lineCount() == 2); break;
                case Qt::Key_F5:
                case Qt::Key_F7: EXPECT_TRUE(modalShown) << "its picker"; break;
                case Qt::Key_F9:
                case Qt::Key_F10: EXPECT_TRUE(saved && cleared); break;
                case Qt::Key_F12:
                    EXPECT_EQ(dialogs.alerts.size(), 1) << "no file to take the lines from";
                    break;
                default: ADD_FAILURE() << "a key no case expects";
                }
            }
        }
    }
}

}  // namespace
}  // namespace zv::test
