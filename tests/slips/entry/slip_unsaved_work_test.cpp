// Typed work is never dropped without a word: on every kind of slip, every
// road that clears the screen, puts another slip in its place or closes it
// asks first when something was typed and not saved. "いいえ", the answer
// the question opens on, keeps the slip as typed with the keys where they
// were (or in the slip-number box, where the key sent them); a slip
// untouched since it was started, read or saved gives way without a
// question.

#include "SlipKeyboardFixture.h"
#include "foundation/comboSetting.h"

#include <QPushButton>
#include <QTest>
#include <functional>

using namespace zv;
using namespace zv::slips;

namespace {

const QString askClear = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");
const QString askClose = QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？");

const char *const kinds[] = {"Dur", "Dsr", "Mit", "Dcr", "Dhr"};

// The number of the stored slip of each kind the roads may bring up.
constexpr long StoredNumber = 7;

class UnsavedSlip : public test::SlipKeyboardFixture {
protected:
    // One way the slip on screen may give way, taken with the keys on the
    // second line's kind box: the question it asks over typed work ("" for
    // none: it drops nothing), and where the keys are when the answer
    // keeps the slip.
    struct Road {
        const char *name;
        std::function<void()> take;
        QString question;
        std::function<QWidget *()> keysWhenKept;
    };

    QVector<Road> roads() {
        const auto numberBox = [this] { return static_cast<QWidget *>(form->ebox[0]); };
        const auto secondLine = [this] { return static_cast<QWidget *>(row(1).fKubun); };
        const auto numberEntered = [this](const char *number) {
            return [this, number] {
                form->ebox[0]->setFocus();
                form->ebox[0]->selectAll();
                type(QString::fromLatin1(number));
                key(Qt::Key_Return);
            };
        };
        return {
            {"Esc, then Return on the slip number",
             [this] {
                 key(Qt::Key_Escape);
                 ASSERT_EQ(focus(), form->ebox[0]);
                 key(Qt::Key_Return);
             },
             askClear, numberBox},
            {"Return on a number no slip has", numberEntered("50"), askClear, numberBox},
            {"Return on a stored slip's number", numberEntered("7"), askClear, numberBox},
            {"a ledger opening a stored slip", [this] { form->openSlip(StoredNumber); }, askClear, numberBox},
            {"F1", [] { key(Qt::Key_F1); }, askClear, secondLine},
            {"the clear button", [this] { form->Command[1]->click(); }, askClear, secondLine},
            {"Ctrl and a click on the office",
             [this] { QTest::mouseClick(form->EigName, Qt::LeftButton, Qt::ControlModifier); }, askClear, secondLine},
            {"Esc in the header",
             [this] {
                 form->ebox[4]->setFocus();
                 key(Qt::Key_Escape);
             },
             askClose, [this] { return static_cast<QWidget *>(form->ebox[4]); }},
            {"the close button", [this] { form->Command[0]->click(); }, askClose, secondLine},
            {"the window's close box", [this] { form->close(); }, askClose, secondLine},
            // A slip never saved is not deleted: nothing is dropped.
            {"F2", [] { key(Qt::Key_F2); }, QString(), secondLine},
        };
    }

    bool customerSide() const { return form->kind().customerSide(); }
    long partner() const { return customerSide() ? 10 : 20; }

    // A new slip of the kind under the number proposed: the partner chosen
    // by its class and code (a customer with its delivery place 1), the pen
    // on the first line, the keys on the second line's kind box.
    void typeSlip(const char *kind) {
        open(kind);
        enter();
        enter(), enter(), enter();
        choose(customerSide() ? 1 : 2);
        choose(partner());
        enter();
        if (customerSide()) choose(1);  // the delivery place 本社
        while (focus() != form->ebox[4]) enter();
        enter();
        penUpToQuantity();
        while (focus() != row(1).fKubun) enter();
        ASSERT_TRUE(typedSlipShown()) << dialogs.alerts.join('|').toStdString();
    }
    // The slip typeSlip typed is on screen as it was typed.
    bool typedSlipShown() const {
        return Utility::SelectedItemData(form->cbox[1]) == partner() && form->lines()[0].HinCode.toLongLong() == 1001 &&
               text(form->grid().row(0).fHinNamae).startsWith(QStringLiteral("ボールペン"));
    }
    void forgetDialogs() {
        dialogs.questions.clear();
        dialogs.riskyQuestions.clear();
        dialogs.alerts.clear();
        dialogs.choices.clear();
    }
};

TEST_F(UnsavedSlip, EveryRoadThatDropsTypedWorkAsksFirstOnEveryKind) {
    for (const char *kind : kinds) {
        ASSERT_TRUE(store(draft(QString::fromLatin1(kind), StoredNumber)).saved);
        for (const Road &road : roads()) {
            for (const bool agreed : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, answered %3")
                                 .arg(QString::fromLatin1(kind), QString::fromUtf8(road.name),
                                      agreed ? QStringLiteral("はい") : QStringLiteral("いいえ"))
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(typeSlip(kind));
                forgetDialogs();
                dialogs.choices = {agreed};
                road.take();
                if (road.question.isEmpty()) {
                    EXPECT_TRUE(dialogs.questions.isEmpty());
                    EXPECT_TRUE(typedSlipShown());
                    continue;
                }
                EXPECT_EQ(dialogs.questions, QStringList{road.question});
                EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions) << "keeping the slip is the default";
                if (agreed) {
                    EXPECT_TRUE(!form->isVisible() || !typedSlipShown());
                    continue;
                }
                EXPECT_TRUE(form->isVisible());
                EXPECT_TRUE(typedSlipShown());
                EXPECT_EQ(text(form->mode), "新規");
                EXPECT_EQ(form->session().gEigCode, 1);
                EXPECT_EQ(focus(), road.keysWhenKept());
            }
        }
    }
}

// A screen just opened, a slip just read and a slip just saved: nothing of
// them is lost, so no road asks.
TEST_F(UnsavedSlip, AnUntouchedSlipGivesWayWithoutAQuestion) {
    const struct {
        const char *name;
        std::function<void(const char *kind)> make;
    } untouched[] = {
        {"just opened", [this](const char *kind) { open(kind); }},
        {"just read",
         [this](const char *kind) {
             open(kind);
             form->ebox[0]->selectAll();
             enter(QString::number(StoredNumber));
             ASSERT_EQ(text(form->mode), "参照");
         }},
        {"just saved",
         [this](const char *kind) {
             ASSERT_NO_FATAL_FAILURE(typeSlip(kind));
             key(Qt::Key_F10);
             ASSERT_FALSE(typedSlipShown()) << dialogs.alerts.join('|').toStdString();
         }},
    };
    for (const char *kind : kinds) {
        ASSERT_TRUE(store(draft(QString::fromLatin1(kind), StoredNumber)).saved);
        for (const auto &state : untouched) {
            for (const Road &road : roads()) {
                if (road.question.isEmpty()) continue;
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromLatin1(kind), QString::fromUtf8(state.name), QString::fromUtf8(road.name))
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(state.make(kind));
                row(1).fKubun->setFocus();
                forgetDialogs();
                road.take();
                EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
            }
        }
    }
}

}  // namespace
