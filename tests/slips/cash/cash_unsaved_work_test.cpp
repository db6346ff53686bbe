// Typed work is never dropped without a word on the receipt and payment
// screens: every road that clears the screen, puts another slip in its
// place or closes it asks first when something was typed and not saved;
// "いいえ", the answer the question opens on, keeps the slip as typed with
// the keys where they were (or in the slip-number box, where the key sent
// them); a slip untouched since it was started, read or saved gives way
// without a question.

#include "CashScreenFixture.h"
#include "foundation/comboSetting.h"

#include <QPushButton>
#include <QTest>
#include <functional>

using namespace zv;
using namespace zv::cash;

namespace {

const QString askClear = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");
const QString askClose = QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？");

const char *const kinds[] = {"Dny", "Dsh"};

// The number of the stored slip of each kind the roads may bring up.
constexpr long StoredNumber = 7;

class UnsavedCashSlip : public test::CashScreenFixture {
protected:
    // One way the slip on screen may give way, taken with the keys on the
    // second line's kind list: the question it asks over typed work ("" for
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
        const auto secondLine = [this] { return static_cast<QWidget *>(form->dKubun[1]); };
        const auto numberEntered = [this](const char *number) {
            return [this, number] {
                form->ebox[0]->setFocus();
                form->ebox[0]->selectAll();
                enter(QString::fromLatin1(number));
            };
        };
        return {
            {"Return on the slip's own number",
             [this] {
                 form->ebox[0]->setFocus();
                 key(Qt::Key_Return);
             },
             askClear, numberBox},
            {"Return on a number no slip has", numberEntered("50"), askClear, numberBox},
            {"Return on a stored slip's number", numberEntered("7"), askClear, numberBox},
            {"a ledger opening a stored slip", [this] { form->openSlip(StoredNumber); }, askClear, numberBox},
            {"F1", [this] { key(Qt::Key_F1); }, askClear, secondLine},
            {"the clear button", [this] { form->Command[1]->click(); }, askClear, secondLine},
            {"Ctrl and a click on the office",
             [this] { QTest::mouseClick(form->EigName, Qt::LeftButton, Qt::ControlModifier); }, askClear, secondLine},
            {"Esc in a line", [this] { key(Qt::Key_Escape); }, askClose, secondLine},
            {"the close button", [this] { form->Command[0]->click(); }, askClose, secondLine},
            {"the window's close box", [this] { form->close(); }, askClose, secondLine},
            // A slip never saved is not deleted: nothing is dropped.
            {"the delete button", [this] { form->DeleteSlip->click(); }, QString(), secondLine},
        };
    }

    long partner() const { return form->kind().receipts ? 100 : 300; }

    // A new slip of the kind under the number proposed: the partner chosen
    // by its class and code, 集金 of 2,400 on the first line, the keys on
    // the second line's kind list.
    void typeSlip(const char *kind) {
        open(kind);
        enter();
        enter(), enter(), enter();
        choose(form->kind().receipts ? 1 : 3);
        choose(partner());
        while (focus() != form->dKubun[0]) enter();
        typeLine(1, QStringLiteral("集金"), QStringLiteral("2400"));
        ASSERT_EQ(focus(), form->dKubun[1]);
        ASSERT_TRUE(typedSlipShown()) << dialogs.alerts.join('|').toStdString();
    }
    // The slip typeSlip typed is on screen as it was typed.
    bool typedSlipShown() const {
        return Utility::SelectedItemData(form->cbox[1]) == partner() && form->dNaiyou[0]->text() == QStringLiteral("集金") &&
               form->dGaku[0]->text().trimmed() == QStringLiteral("2,400");
    }
    // Stored slip 7 of the kind, for the partner typeSlip types.
    void storeSlip(const char *kind) {
        CashSlip s = receipt(StoredNumber);
        if (QString::fromLatin1(kind) == QLatin1String("Dsh")) {
            s.kind = &payments();
            s.classCode = 3;
            s.partnerCode = 300;
        }
        s.lines[0].naiyo = QStringLiteral("前回分");
        ASSERT_TRUE(save(s, CashMode::New).saved);
    }
    void forgetDialogs() {
        dialogs.questions.clear();
        dialogs.riskyQuestions.clear();
        dialogs.alerts.clear();
        dialogs.choices.clear();
    }
};

TEST_F(UnsavedCashSlip, EveryRoadThatDropsTypedWorkAsksFirstOnBothKinds) {
    for (const char *kind : kinds) {
        ASSERT_NO_FATAL_FAILURE(storeSlip(kind));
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
                settle();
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
                EXPECT_EQ(form->slip().mode, CashMode::New);
                EXPECT_EQ(form->session().gEigCode, 1);
                EXPECT_EQ(focus(), road.keysWhenKept());
            }
        }
    }
}

// A screen just opened, a slip just read and a slip just saved: nothing of
// them is lost, so no road asks.
TEST_F(UnsavedCashSlip, AnUntouchedSlipGivesWayWithoutAQuestion) {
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
             ASSERT_EQ(form->slip().mode, CashMode::Edit);
         }},
        {"just saved",
         [this](const char *kind) {
             ASSERT_NO_FATAL_FAILURE(typeSlip(kind));
             key(Qt::Key_F10);
             ASSERT_FALSE(typedSlipShown()) << dialogs.alerts.join('|').toStdString();
         }},
    };
    for (const char *kind : kinds) {
        ASSERT_NO_FATAL_FAILURE(storeSlip(kind));
        for (const auto &state : untouched) {
            for (const Road &road : roads()) {
                if (road.question.isEmpty()) continue;
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromLatin1(kind), QString::fromUtf8(state.name), QString::fromUtf8(road.name))
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(state.make(kind));
                form->dKubun[1]->setFocus();
                forgetDialogs();
                road.take();
                settle();
                EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
            }
        }
    }
}

// A carry-over typed into the panel is typed work until F10 there
// registers it.
TEST_F(UnsavedCashSlip, ACarryOverTypedIsAskedForUntilItIsRegistered) {
    ASSERT_NO_FATAL_FAILURE(storeSlip("Dny"));
    open("Dny");
    form->ebox[0]->selectAll();
    enter(QString::number(StoredNumber));
    form->dKurikoshi->setFocus();
    form->dKurikoshi->selectAll();
    type(QStringLiteral("30000"));
    forgetDialogs();
    form->close();
    EXPECT_EQ(dialogs.questions, QStringList{askClose});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text(form->dKurikoshi), "30000");

    form->dKurikoshi->setFocus();
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts, QStringList{"繰越しを登録しました。"});
    forgetDialogs();
    form->close();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
