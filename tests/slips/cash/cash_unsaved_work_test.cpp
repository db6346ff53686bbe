// Typed work is never dropped without a word on the receipt and payment
// screens: every road that clears the screen, puts another slip in its
// place or closes it asks first when something was typed and not saved;
// "いいえ", the answer the question opens on, keeps the slip as typed with
// the keys where they were (or in the slip-number box, where the key sent
// them); a slip untouched since it was started, read or saved gives way
// without a question.

#include "CashScreenFixture.h"
#include "foundation/comboSetting.h"
#include "support/UnsavedWork.h"

#include <QPushButton>
#include <QTest>
#include <functional>

using namespace zv;
using namespace zv::cash;

namespace {

using test::unsaved::AskClear;
using test::unsaved::AskClose;
using test::unsaved::Road;

const char *const kinds[] = {"Dny", "Dsh"};

// The number of the stored slip of each kind the roads may bring up.
constexpr long StoredNumber = 7;

class UnsavedCashSlip : public test::CashScreenFixture {
protected:
    // The ways the slip may give way, taken with the keys on the second
    // line's kind list.
    QVector<Road> roads() {
        const auto numberBox = [this] { return static_cast<QWidget *>(ebox(0)); };
        const auto secondLine = [this] { return static_cast<QWidget *>(dKubun(1)); };
        const auto numberEntered = [this](const char *number) {
            return [this, number] {
                clickInto(ebox(0));
                selectText();
                enter(QString::fromLatin1(number));
            };
        };
        return {
            {"Return on the slip's own number",
             [this] {
                 clickInto(ebox(0));
                 key(Qt::Key_Return);
             },
             AskClear, numberBox},
            {"Return on a number no slip has", numberEntered("50"), AskClear, numberBox},
            {"Return on a stored slip's number", numberEntered("7"), AskClear, numberBox},
            {"a ledger opening a stored slip", [this] { form->openSlip(StoredNumber); }, AskClear, numberBox},
            {"F1", [this] { key(Qt::Key_F1); }, AskClear, secondLine},
            {"the clear button", [this] { Command(1)->click(); }, AskClear, secondLine},
            {"Ctrl and a click on the office",
             [this] { QTest::mouseClick(EigName(), Qt::LeftButton, Qt::ControlModifier); }, AskClear, secondLine},
            {"Esc in a line", [this] { key(Qt::Key_Escape); }, AskClose, secondLine},
            {"the close button", [this] { Command(0)->click(); }, AskClose, secondLine},
            {"the window's close box", [this] { form->close(); }, AskClose, secondLine},
            // A slip never saved is not deleted: nothing is dropped.
            {"the delete button", [this] { DeleteSlip()->click(); }, QString(), secondLine},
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
        while (focus() != dKubun(0)) enter();
        typeLine(1, QStringLiteral("集金"), QStringLiteral("2400"));
        ASSERT_EQ(focus(), dKubun(1));
        ASSERT_TRUE(typedSlipShown()) << dialogs.alerts.join('|').toStdString();
    }
    // The slip typeSlip typed is on screen as it was typed.
    bool typedSlipShown() const {
        return Utility::SelectedItemData(cbox(1)) == partner() && dNaiyou(0)->text() == QStringLiteral("集金") &&
               dGaku(0)->text().trimmed() == QStringLiteral("2,400");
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
    test::unsaved::SlipScreen screen() {
        return {.typeSlip = [this](const char *kind) { typeSlip(kind); },
                .typedSlipShown = [this] { return typedSlipShown(); },
                .newSlipOfTheOffice = [this] { return form->slip().mode == CashMode::New && form->session().gEigCode == 1; },
                .visible = [this] { return form->isVisible(); },
                .focus = [this] { return focus(); },
                .keysOnSecondLine = [this] { clickInto(dKubun(1)); },
                .open = [this](const char *kind) { open(kind); },
                .readStored =
                    [this] {
                        selectText();
                        enter(QString::number(StoredNumber));
                        return form->slip().mode == CashMode::Edit;
                    },
                .save = [this] { key(Qt::Key_F10); },
                .settle = [] { settle(); }};
    }
};

TEST_F(UnsavedCashSlip, EveryRoadThatDropsTypedWorkAsksFirstOnBothKinds) {
    for (const char *kind : kinds) {
        ASSERT_NO_FATAL_FAILURE(storeSlip(kind));
        test::unsaved::walkRoadsOverTypedWork(kind, roads(), screen(), dialogs);
    }
}

// A slip untouched since it was opened, read or saved gives way silently.
TEST_F(UnsavedCashSlip, AnUntouchedSlipGivesWayWithoutAQuestion) {
    for (const char *kind : kinds) {
        ASSERT_NO_FATAL_FAILURE(storeSlip(kind));
        test::unsaved::walkRoadsOverUntouchedSlips(kind, roads(), screen(), dialogs);
    }
}

// A carry-over typed into the panel is typed work until F10 there
// registers it.
TEST_F(UnsavedCashSlip, ACarryOverTypedIsAskedForUntilItIsRegistered) {
    ASSERT_NO_FATAL_FAILURE(storeSlip("Dny"));
    open("Dny");
    selectText();
    enter(QString::number(StoredNumber));
    clickInto(dKurikoshi());
    selectText();
    type(QStringLiteral("30000"));
    test::unsaved::forgetDialogs(dialogs);
    form->close();
    EXPECT_EQ(dialogs.questions, QStringList{AskClose});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text(dKurikoshi()), "30000");

    clickInto(dKurikoshi());
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts, QStringList{"繰越しを登録しました。"});
    test::unsaved::forgetDialogs(dialogs);
    form->close();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
