// Typed work is never dropped without a word: on every kind of slip, every
// road that clears the screen, puts another slip in its place or closes it
// asks first when something was typed and not saved. "いいえ", the answer
// the question opens on, keeps the slip as typed with the keys where they
// were (or in the slip-number box, where the key sent them); a slip
// untouched since it was started, read or saved gives way without a
// question.

#include "SlipKeyboardFixture.h"
#include "foundation/comboSetting.h"
#include "support/UnsavedWork.h"

#include <QPushButton>
#include <QTest>
#include <functional>

using namespace zv;
using namespace zv::slips;

namespace {

using test::unsaved::AskClear;
using test::unsaved::AskClose;
using test::unsaved::Road;

const char *const kinds[] = {"Dur", "Dsr", "Mit", "Dcr", "Dhr"};

// The number of the stored slip of each kind the roads may bring up.
constexpr long StoredNumber = 7;

class UnsavedSlip : public test::SlipKeyboardFixture {
protected:
    // The ways the slip may give way, taken with the keys on the second
    // line's kind box.
    QVector<Road> roads() {
        const auto numberBox = [this] { return static_cast<QWidget *>(ebox(0)); };
        const auto secondLine = [this] { return static_cast<QWidget *>(row(1).fKubun); };
        const auto numberEntered = [this](const char *number) {
            return [this, number] {
                clickInto(ebox(0));
                selectText();
                type(QString::fromLatin1(number));
                key(Qt::Key_Return);
            };
        };
        return {
            {"Esc, then Return on the slip number",
             [this] {
                 key(Qt::Key_Escape);
                 ASSERT_EQ(focus(), ebox(0));
                 key(Qt::Key_Return);
             },
             AskClear, numberBox},
            {"Return on a number no slip has", numberEntered("50"), AskClear, numberBox},
            {"Return on a stored slip's number", numberEntered("7"), AskClear, numberBox},
            {"a ledger opening a stored slip", [this] { form->openSlip(StoredNumber); }, AskClear, numberBox},
            {"F1", [] { key(Qt::Key_F1); }, AskClear, secondLine},
            {"the clear button", [this] { button("Command1")->click(); }, AskClear, secondLine},
            {"Ctrl and a click on the office",
             [this] { QTest::mouseClick(shown("EigName"), Qt::LeftButton, Qt::ControlModifier); }, AskClear, secondLine},
            {"Esc in the header",
             [this] {
                 clickInto(ebox(4));
                 key(Qt::Key_Escape);
             },
             AskClose, [this] { return static_cast<QWidget *>(ebox(4)); }},
            {"the close button", [this] { button("Command0")->click(); }, AskClose, secondLine},
            {"the window's close box", [this] { form->close(); }, AskClose, secondLine},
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
        while (focus() != ebox(4)) enter();
        enter();
        penUpToQuantity();
        while (focus() != row(1).fKubun) enter();
        ASSERT_TRUE(typedSlipShown()) << dialogs.alerts.join('|').toStdString();
    }
    // The slip typeSlip typed is on screen as it was typed.
    bool typedSlipShown() const {
        return Utility::SelectedItemData(cbox(1)) == partner() && form->lines()[0].HinCode.toLongLong() == 1001 &&
               text(form->grid().row(0).fHinNamae).startsWith(QStringLiteral("ボールペン"));
    }
    test::unsaved::SlipScreen screen() {
        return {.typeSlip = [this](const char *kind) { typeSlip(kind); },
                .typedSlipShown = [this] { return typedSlipShown(); },
                .newSlipOfTheOffice = [this] { return text(shown("mode")) == "新規" && form->session().gEigCode == 1; },
                .visible = [this] { return form->isVisible(); },
                .focus = [] { return focus(); },
                .keysOnSecondLine = [this] { row(1).fKubun->setFocus(); },
                .open = [this](const char *kind) { open(kind); },
                .readStored =
                    [this] {
                        selectText();
                        enter(QString::number(StoredNumber));
                        return text(shown("mode")) == "参照";
                    },
                .save = [] { key(Qt::Key_F10); }};
    }
};

TEST_F(UnsavedSlip, EveryRoadThatDropsTypedWorkAsksFirstOnEveryKind) {
    for (const char *kind : kinds) {
        ASSERT_TRUE(store(draft(QString::fromLatin1(kind), StoredNumber)).saved);
        test::unsaved::walkRoadsOverTypedWork(kind, roads(), screen(), dialogs);
    }
}

// A slip untouched since it was opened, read or saved gives way silently.
TEST_F(UnsavedSlip, AnUntouchedSlipGivesWayWithoutAQuestion) {
    for (const char *kind : kinds) {
        ASSERT_TRUE(store(draft(QString::fromLatin1(kind), StoredNumber)).saved);
        test::unsaved::walkRoadsOverUntouchedSlips(kind, roads(), screen(), dialogs);
    }
}

}  // namespace
