// The cash slip screen from the keyboard: amounts, the number box, a
// whole receipt saved and a failed save kept on screen, the picker, the
// ledger list's way in, the carry-over, the line keys and deleting.

#include "CashScreenFixture.h"
#include "foundation/Help_frm.h"
#include "shell/DispatchRegistry.h"
#include "slips/cash/CasherList_frm.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashRegister.h"
#include "support/ListCells.h"
#include "support/ModalAnswer.h"

#include <QPushButton>
#include <functional>
#include <QTableView>

using namespace zv;
using namespace zv::cash;

namespace {

class CashScreenTest : public test::CashScreenFixture {};

}  // namespace

TEST_F(CashScreenTest, AnAmountIsShownWholeInItsMaskOrRefused) {
    open("Dny");
    const struct {
        const char *typed;
        const char *shown;  // nullptr: refused, the text stays as typed
    } cases[] = {
        {"12a34", "     1,234"}, {"", "         0"}, {"-9999999", "-9,999,999"}, {"123456789", nullptr}, {"12.5", nullptr},
    };
    for (const auto &c : cases) {
        form->dGaku[2]->setFocus();
        form->dGaku[2]->setText(QString::fromUtf8(c.typed));
        dialogs.alerts.clear();
        key(Qt::Key_Return);
        if (c.shown) {
            EXPECT_EQ(text(form->dGaku[2]), c.shown) << c.typed;
            EXPECT_EQ(focus(), form->dKubun[3]) << c.typed;
            EXPECT_TRUE(dialogs.alerts.isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(text(form->dGaku[2]), c.typed);
            EXPECT_EQ(focus(), form->dGaku[2]) << c.typed;
            EXPECT_EQ(dialogs.alerts.size(), 1) << c.typed;
        }
    }
    form->dGaku[2]->setText("12a34");
    form->dGaku[5]->setText("99,999,999");
    form->SumGaku();
    EXPECT_EQ(text(form->dGakukei), "100,001,233");
}

TEST_F(CashScreenTest, EnterOnAnEmptyNumberRecallsTheCountersNumber) {
    exec("UPDATE Eig SET DnyNo=15 WHERE Code=1");
    open("Dny");
    EXPECT_EQ(text(form->ebox[0]), "15");
    EXPECT_EQ(form->windowTitle(), "入出金伝票");
    form->ebox[0]->clear();
    key(Qt::Key_Return);
    EXPECT_EQ(text(form->ebox[0]).trimmed(), "15");
    EXPECT_EQ(text(form->mode), "新規");
    EXPECT_EQ(form->slip().mode, CashMode::New);
    EXPECT_EQ(focus(), form->ebox[1]);
    EXPECT_EQ(text(form->ebox[1]).trimmed(), "2024");
    EXPECT_EQ(text(form->ebox[2]).trimmed(), "5");
    EXPECT_EQ(text(form->ebox[3]).trimmed(), "21");
    EXPECT_EQ(text(form->weekDay), "火曜");
}

TEST_F(CashScreenTest, AReceiptTypedAndSavedPostsOnceAndAFailedSaveKeepsTheSlip) {
    open("Dny");
    typeReceiptHeader();
    ASSERT_EQ(focus(), form->dKubun[0]);
    EXPECT_EQ(text(form->cbox[2]), "佐藤");          // the customer's staff
    EXPECT_EQ(text(form->dZandaka), "          -");  // no ledger rows yet
    enter();                                          // the usual kind: 振込
    EXPECT_EQ(text(form->dKubun[0]), "振  込");
    enter(QStringLiteral("集金"));
    enter(QStringLiteral("10000"));
    typeLine(1, QStringLiteral("現金"), QStringLiteral("5000"));
    EXPECT_EQ(text(form->dGakukei), "     15,000");

    // A failing second line: nothing stored, the slip stays on screen.
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Dny WHEN NEW.Eda=2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList before = dumpAll();
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("伝票を書き込めませんでした。"));
    EXPECT_EQ(dumpAll(), before);
    EXPECT_EQ(text(form->dGaku[1]), "     5,000");
    EXPECT_EQ(text(form->cbox[1]), "山田商店");
    EXPECT_EQ(text(form->ebox[0]).trimmed(), "1");

    exec("DROP TRIGGER refuse");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(count("Dny", "Dno=1 AND TorCode=100 AND NouCode=0 AND NNo=7 AND TanCode=4"), 2);
    EXPECT_EQ(month("Furikomi", 6), Currency(10000));
    EXPECT_EQ(month("NTotal", 6), Currency(15000));
    EXPECT_EQ(text(form->ebox[0]), "2");  // cleared, the next number proposed
    EXPECT_EQ(text(form->dGaku[0]), "");
    EXPECT_EQ(focus(), form->ebox[0]);
    EXPECT_EQ(menu.gCashSlipDate.date(), QDate(2024, 5, 21));
}

TEST_F(CashScreenTest, TheLastAmountAsksBeforeSaving) {
    open("Dny");
    typeReceiptHeader(200, 2);
    for (int i = 0; i < 7; ++i) key(Qt::Key_Down);
    ASSERT_EQ(focus(), form->dKubun[7]);
    dialogs.choices = {false, true};
    typeLine(1, QString(), QStringLiteral("800"));
    EXPECT_EQ(dialogs.questions, QStringList{"登録します。\nよろしいですか？"});
    EXPECT_EQ(count("Dny"), 0);
    EXPECT_EQ(focus(), form->ebox[0]);

    form->dGaku[7]->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(count("Dny", "Dno=1 AND Eda=1 AND NGaku=800"), 1);
    EXPECT_EQ(focus(), form->ebox[0]);
}

TEST_F(CashScreenTest, SavingIsRefusedOutsideTheYearAndWithoutAPartner) {
    open("Dsh");
    enter();
    form->ebox[1]->setText("2025");
    form->ebox[2]->setText("6");
    form->ebox[3]->setText("1");
    form->dKubun[0]->setCurrentIndex(0);
    form->dGaku[0]->setText("100");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"「日付」が対象年度の範囲内ではありません。"});
    EXPECT_EQ(focus(), form->ebox[1]);
    form->ebox[1]->setText("2024");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.last(), "仕入先を確認して下さい。");  // a payment names its supplier box
    EXPECT_EQ(focus(), form->cbox[1]);
    EXPECT_EQ(count("Dsh"), 0);
    EXPECT_EQ(text(form->dGaku[0]), "100");
}

TEST_F(CashScreenTest, F6PicksASlipFromThePartnersListNewestFirst) {
    ASSERT_TRUE(save(receipt(1, 0, QDate(2024, 5, 1), "5"), CashMode::New).saved);
    ASSERT_TRUE(save(receipt(2, 0, QDate(2024, 6, 2), "6"), CashMode::New).saved);
    // The key in the number box, and the button that names it from any box.
    const std::function<void()> ways[] = {
        [this] {
            form->ebox[0]->setFocus();
            key(Qt::Key_F6);
        },
        [this] {
            form->dNaiyou[2]->setFocus();
            form->Command[3]->click();
        },
    };
    for (const auto &pick : ways) {
        open("Dny");
        QStringList listed;
        test::ModalAnswer answers([&](QWidget *w) {
            if (auto *lookup = qobject_cast<Help_frm *>(w)) {
                QTest::keyClick(lookup->kanaBox(), Qt::Key_Return);  // class 1, then customer 100
                return;
            }
            auto *list = qobject_cast<CasherList_frm *>(w);
            ASSERT_NE(list, nullptr);
            for (int r = 0; r < test::listRows(list->List); ++r)
                listed << test::cellText(list->List, r, 0) + ' ' + test::cellText(list->List, r, 1);
            QTest::keyClick(list->List, Qt::Key_Down);
            QTest::keyClick(list->List, Qt::Key_Return);
        });
        pick();
        EXPECT_EQ(listed, (QStringList{"2 2024 年 6 月 2 日 日曜", "1 2024 年 5 月 1 日 水曜"}));
        EXPECT_EQ(text(form->ebox[0]).trimmed(), "1");
        EXPECT_EQ(text(form->mode), "参照");
        EXPECT_EQ(text(form->ebox[3]).trimmed(), "1");
        EXPECT_EQ(text(form->dGaku[0]), "     10,000");
        EXPECT_EQ(focus(), form->ebox[1]);
    }
}

TEST_F(CashScreenTest, TheLedgerListOpensAStoredSlipByItsNumber) {
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 6, "40,000"), QString());
    ASSERT_TRUE(save(receipt(3, 6), CashMode::New).saved);
    exec("UPDATE Tor SET TbnCode=2 WHERE Code=100");  // moved to another class since
    open("Dny", true);
    ASSERT_TRUE(form->openSlip(3));
    settle();
    EXPECT_EQ(form->objectName(), "Cashier_frm");
    EXPECT_EQ(form->slip().mode, CashMode::Edit);
    EXPECT_EQ(text(form->cbox[0]), "小売");  // the class stored with the slip
    EXPECT_EQ(text(form->cbox[3]), "駅前");
    EXPECT_EQ(text(form->dKubun[1]), "振  込");
    EXPECT_EQ(text(form->dGakukei), "     15,000");
    EXPECT_EQ(text(form->dKurikoshi), "     40,000");
    EXPECT_EQ(text(form->dZandaka), "     25,000");
    EXPECT_EQ(text(form->Results[2]), "     15,000");  // June
    EXPECT_EQ(text(form->DayCaption[0]), "20");
    EXPECT_EQ(focus(), form->ebox[1]);
}

TEST_F(CashScreenTest, F10InTheCarryOverBoxRegistersIt) {
    open("Dsh");
    enter();
    enter(), enter(), enter();
    choose(3);
    choose(300);
    EXPECT_EQ(text(form->dZandaka), "          -");
    EXPECT_EQ(text(form->PanelDayHeading), "支払日");
    EXPECT_EQ(text(form->MonthCaption[0]), " 4 月");
    EXPECT_EQ(text(form->MonthCaption[11]), " 3 月");
    form->dKurikoshi->setFocus();
    form->dKurikoshi->setText("1,200,000");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"繰越しを登録しました。"});
    EXPECT_EQ(text(form->dKurikoshi), "  1,200,000");
    EXPECT_EQ(text(form->dZandaka), "  1,200,000");
    EXPECT_EQ(text(form->DayCaption[5]), "31");  // the company's closing day
    EXPECT_EQ(supplierMonth("Zenkaigaku", 4), Currency(1200000));
    EXPECT_EQ(count("Dsh"), 0);  // the slip on screen is not saved
    EXPECT_EQ(focus(), form->ebox[0]);
}

TEST_F(CashScreenTest, LineKeysDeleteAndInsertLines) {
    open("Dny");
    for (int i = 0; i < CashLineCount; ++i) {
        form->dKubun[i]->setCurrentIndex(i % 6);
        form->dNaiyou[i]->setText(QString::number(i + 1));
        form->dGaku[i]->setText(QString::number((i + 1) * 100));
    }
    const auto lines = [this] {
        QStringList l;
        for (int i = 0; i < CashLineCount; ++i) l << text(form->dNaiyou[i]);
        return l.join(',');
    };
    const struct {
        QWidget *(*box)(newCashier_frm &);
        int key;
        const char *after;
        const char *total;
    } cases[] = {
        {[](newCashier_frm &f) -> QWidget * { return f.dKubun[2]; }, Qt::Key_F4, "1,2,,3,4,5,6,7", "      2,800"},
        {[](newCashier_frm &f) -> QWidget * { return f.dKubun[2]; }, Qt::Key_F3, "1,2,3,4,5,6,7,", "      2,800"},
        {[](newCashier_frm &f) -> QWidget * { return f.dGaku[0]; }, Qt::Key_F3, ",1,2,3,4,5,6,7", "      2,800"},
        {[](newCashier_frm &f) -> QWidget * { return f.dNaiyou[0]; }, Qt::Key_F4, "1,2,3,4,5,6,7,", "      2,800"},
        {[](newCashier_frm &f) -> QWidget * { return f.dKubun[6]; }, Qt::Key_Delete, "1,2,3,4,5,6,,", "      2,100"},
    };
    for (const auto &c : cases) {
        QWidget *box = c.box(*form);
        box->setFocus();
        key(c.key);
        EXPECT_EQ(lines(), c.after);
        EXPECT_EQ(text(form->dGakukei), c.total);
        EXPECT_EQ(focus(), box);
    }
    form->dKubun[0]->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), form->ebox[4]);
}

TEST_F(CashScreenTest, DeletingAStoredSlipAsksThenClears) {
    ASSERT_TRUE(save(receipt(4), CashMode::New).saved);
    open("Dny");
    form->ebox[0]->setText("4");
    key(Qt::Key_Return);
    dialogs.choices = {false};
    form->DeleteSlip->click();
    settle();
    EXPECT_EQ(dialogs.questions, QStringList{"この伝票を削除してよろしいですか？"});
    EXPECT_EQ(count("Dny", "Dno=4"), 2);
    dialogs.choices = {true};
    form->DeleteSlip->click();
    settle();
    EXPECT_EQ(count("Dny", "Dno=4"), 0);
    EXPECT_EQ(month("NTotal", 6), Currency(0));
    EXPECT_EQ(text(form->dGaku[0]), "");
    EXPECT_EQ(text(form->ebox[0]), "");
}

TEST_F(CashScreenTest, BothMenuTitlesOpenTheScreenForTheirKind) {
    for (const auto &[kindCode, title] : {std::pair{"Dny", "入金伝票処理"}, std::pair{"Dsh", "支払伝票処理"}}) {
        const ScreenFactory make = ScreenRegistry::find(QStringLiteral("newCashier_frm"));
        ASSERT_TRUE(make);
        std::unique_ptr<QWidget> screen(make(ScreenOpening{session, QString::fromLatin1(kindCode), {}}));
        auto *cashier = qobject_cast<newCashier_frm *>(screen.get());
        ASSERT_NE(cashier, nullptr);
        EXPECT_EQ(text(cashier->Title), QString::fromUtf8(title));
        EXPECT_EQ(cashier->cbox[3]->isHidden(), QLatin1String(kindCode) == QLatin1String("Dsh"));
    }
    EXPECT_TRUE(ScreenRegistry::find(QStringLiteral("Cashier_frm")));
}

TEST_F(CashScreenTest, AStoredSlipsChoicesAreKeptFromStrayKeys) {
    ASSERT_TRUE(save(receipt(5), CashMode::New).saved);
    open("Dny");
    form->ebox[0]->setText("5");
    key(Qt::Key_Return);
    for (QComboBox *combo : {form->cbox[0], form->cbox[1], form->cbox[2]}) {
        combo->setFocus();
        const int before = combo->currentIndex();
        for (int k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Delete})
            key(k);
        EXPECT_EQ(combo->currentIndex(), before);
        EXPECT_GE(before, 0);
    }
}

TEST_F(CashScreenTest, CtrlClickOnTheOfficeNameMovesToTheNextOffice) {
    open("Dny");
    form->dGaku[0]->setText("100");
    dialogs.choices = {true};  // the amount typed may go
    QTest::mouseClick(form->EigName, Qt::LeftButton, Qt::ControlModifier);
    settle();
    EXPECT_EQ(dialogs.questions, QStringList{"この伝票は保存されていません。画面を消去してもよろしいですか？"});
    EXPECT_EQ(menu.gEigCode, 2);
    EXPECT_EQ(text(form->EigName), "支店");
    EXPECT_EQ(text(form->dGaku[0]), "");
    EXPECT_EQ(focus(), form->ebox[0]);
    QTest::mouseClick(form->EigName, Qt::LeftButton);  // without Ctrl nothing happens
    EXPECT_EQ(menu.gEigCode, 2);
}

TEST_F(CashScreenTest, OpenedWithoutAMenuTheOfficeSwitchTurnsTheScreensOwnOffice) {
    form = std::make_unique<cash::newCashier_frm>(ScreenOpening{session, QStringLiteral("Dny"), {}});
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QApplication::setActiveWindow(form.get());
    settle();
    QTest::mouseClick(form->EigName, Qt::LeftButton, Qt::ControlModifier);
    settle();
    EXPECT_EQ(form->session().gEigCode, 2);
    EXPECT_EQ(text(form->EigName), "支店");
    EXPECT_EQ(session.gEigCode, 1) << "the test's session is not the screen's";
}
