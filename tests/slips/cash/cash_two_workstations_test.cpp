// Two workstations on one year (two connections, on a year of files and
// on the server), the receipt and payment screens of the menu and of the
// ledger list driven from the keyboard: a number the screen proposed and
// another workstation took meanwhile is never opened as if asked for, and
// a correction of a slip the other workstation changed since the screen
// read it is refused, naming it.
#include "CashScreenFixture.h"
#include "slips/WorkOnADeletedSlip.h"
#include "slips/cash/CashSlipQueries.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/LedgerRunHold.h"
#include "support/ThroughCommitCutter.h"
#include "support/ShortLockWait.h"

#include <memory>

using namespace zv;
using namespace zv::cash;

namespace zv::test {
namespace {

struct CashScreenOpened {
    const char *kind;
    bool fromLedger;
};
const CashScreenOpened CashScreensOpened[] = {{"Dny", false}, {"Dsh", false}, {"Dny", true}, {"Dsh", true}};

class CashTwoWorkstations : public OnBothEngines<CashScreenFixture> {
protected:
    void SetUp() override {
        OnBothEngines<CashScreenFixture>::SetUp();
        if (!ready()) return;
        other = session;
        other.MasterDB = connectAgain();
    }
    // A receipt of customer 100 or a payment to supplier 300: 現金 10,000
    // and 振込 5,000 in June.
    static CashSlip slipOf(const char *kind, long number) {
        CashSlip s = receipt(number);
        if (QLatin1String(kind) == QLatin1String("Dsh")) {
            s.kind = &payments();
            s.classCode = 3;
            s.partnerCode = 300;
        }
        return s;
    }
    // The other workstation corrects stored slip `number`: it reads it and
    // stores its first amount as 12,000.
    void otherCorrects(const char *kind, long number) {
        CashSlip s;
        ASSERT_TRUE(LoadCashSlip(other.db(), *CashKind::of(QString::fromLatin1(kind)), number, 1, s));
        s.lines[0].gaku = Currency(12000);
        const CashSaveResult r = RegisterCashSlip(other, s, CashMode::Edit);
        ASSERT_TRUE(r.saved) << r.message.toStdString();
    }
    Currency firstAmount(const char *kind, long number) {
        const CashKind &k = *CashKind::of(QString::fromLatin1(kind));
        return Currency::fromVariant(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Dno=? AND EigCode=1 AND Eda=1")
                                                .arg(k.amountField, k.slipTable),
                                            {qlonglong(number)}));
    }
    void clearSlipsOf(const char *kind) { exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(kind))); }
    // Slip No.1 stored and called up on a screen opened as `s` says; none
    // when the screen did not show it.
    newCashier_frm *calledUp(const CashScreenOpened &s) {
        clearSlipsOf(s.kind);
        if (!save(slipOf(s.kind, 1), CashMode::New).saved) return nullptr;
        newCashier_frm &screen = open(s.kind, s.fromLedger);
        selectText();
        enter(QStringLiteral("1"));
        return screen.slip().mode == CashMode::Edit ? &screen : nullptr;
    }
    // The slip called up, then corrected by the other workstation.
    newCashier_frm *shownThenChangedElsewhere(const CashScreenOpened &s) {
        newCashier_frm *screen = calledUp(s);
        if (screen) otherCorrects(s.kind, 1);
        return screen;
    }
    // The slip called up, then deleted by the other workstation (F2 on its
    // screen); none when it was not deleted.
    newCashier_frm *shownThenDeletedElsewhere(const CashScreenOpened &s) {
        newCashier_frm *screen = calledUp(s);
        if (!screen) return nullptr;
        const CashKind &k = *CashKind::of(QString::fromLatin1(s.kind));
        CashSlip read;
        if (!LoadCashSlip(other.db(), k, 1, 1, read)) return nullptr;
        return DeleteCashSlip(other, k, 1, 1, read.readStamp).committed ? screen : nullptr;
    }

    Session other;  // the other workstation's session, on a connection of its own
};
ZV_ON_BOTH_ENGINES(CashTwoWorkstations);

TEST_P(CashTwoWorkstations, EnterOnAProposedNumberTakenMeanwhileStartsTheNextFreeOneAndSaysSo) {
    for (const CashScreenOpened &s : CashScreensOpened) {
        SCOPED_TRACE(testing::Message() << s.kind << (s.fromLedger ? " ledger" : " menu"));
        clearSlipsOf(s.kind);
        newCashier_frm &screen = open(s.kind, s.fromLedger);
        ASSERT_EQ(focus(), zv::test::control<TextBox>(screen, QStringLiteral("ebox0")));
        const long proposed = zv::test::control<TextBox>(screen, QStringLiteral("ebox0"))->text().trimmed().toLong();
        ASSERT_GT(proposed, 0);
        ASSERT_TRUE(RegisterCashSlip(other, slipOf(s.kind, proposed), CashMode::New).saved);

        enter();  // the proposed number, not typed
        EXPECT_EQ(dialogs.alerts, QStringList{slips::ProposalTakenMessage(proposed, proposed + 1)});
        dialogs.alerts.clear();
        EXPECT_EQ(screen.slip().mode, CashMode::New);
        EXPECT_EQ(text(zv::test::control<QLabel>(screen, QStringLiteral("mode"))), "新規");
        EXPECT_EQ(zv::test::control<TextBox>(screen, QStringLiteral("ebox0"))->text().trimmed(), QString::number(proposed + 1));
        EXPECT_EQ(text(zv::test::control<QLabel>(screen, QStringLiteral("dGakukei"))).trimmed(), "") << "the other workstation's slip is not shown";
        EXPECT_EQ(focus(), zv::test::control<TextBox>(screen, QStringLiteral("ebox1")));
    }
}

// What the operator types after Enter on the taken proposal is a new
// receipt: the other workstation's receipt stays as it stored it.
TEST_P(CashTwoWorkstations, AReceiptTypedAfterATakenProposalIsStoredUnderTheNextNumber) {
    open("Dny");
    ASSERT_TRUE(RegisterCashSlip(other, slipOf("Dny", 1), CashMode::New).saved);
    typeReceiptHeader();
    dialogs.alerts.clear();
    typeLine(1, QStringLiteral("集金"), QStringLiteral("3000"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(count("Dny", "Dno=1"), 2);
    EXPECT_EQ(firstAmount("Dny", 1), Currency(10000));
    EXPECT_EQ(count("Dny", "Dno=2"), 1);
    EXPECT_EQ(firstAmount("Dny", 2), Currency(3000));
}

TEST_P(CashTwoWorkstations, ACorrectionOfASlipChangedElsewhereSinceItWasReadIsRefusedNamingIt) {
    for (const CashScreenOpened &s : CashScreensOpened) {
        SCOPED_TRACE(testing::Message() << s.kind << (s.fromLedger ? " ledger" : " menu"));
        newCashier_frm *shown = shownThenChangedElsewhere(s);
        ASSERT_NE(shown, nullptr);
        newCashier_frm &screen = *shown;
        const QStringList before = dumpAll();

        key(Qt::Key_F10);
        const QString name = slips::SlipNameOf(CashKind::of(QString::fromLatin1(s.kind))->title);
        EXPECT_EQ(dialogs.alerts, QStringList{slips::ChangedElsewhereMessage(name, 1)});
        EXPECT_TRUE(dialogs.alerts.value(0).startsWith(name + " No.1 ")) << dialogs.alerts.value(0).toStdString();
        dialogs.alerts.clear();
        EXPECT_EQ(dumpAll(), before) << "nothing written";
        EXPECT_EQ(firstAmount(s.kind, 1), Currency(12000)) << "the other workstation's correction stands";
        EXPECT_EQ(screen.slip().mode, CashMode::Edit) << "the slip stays on screen";
        EXPECT_EQ(text(zv::test::control<TextBox>(screen, QStringLiteral("dGaku0"))).trimmed(), "10,000");
    }
}

// F2 on a slip the other workstation changed since the screen read it:
// the deletion is refused naming the slip, and nothing is written.
TEST_P(CashTwoWorkstations, ADeletionOfASlipChangedElsewhereSinceItWasReadIsRefusedNamingIt) {
    for (const CashScreenOpened &s : CashScreensOpened) {
        SCOPED_TRACE(testing::Message() << s.kind << (s.fromLedger ? " ledger" : " menu"));
        newCashier_frm *shown = shownThenChangedElsewhere(s);
        ASSERT_NE(shown, nullptr);
        newCashier_frm &screen = *shown;
        const QStringList before = dumpAll();

        dialogs.choices = {true};  // この伝票を削除してよろしいですか？
        key(Qt::Key_F2);
        const QString name = slips::SlipNameOf(CashKind::of(QString::fromLatin1(s.kind))->title);
        EXPECT_EQ(dialogs.alerts, QStringList{slips::ChangedElsewhereMessage(name, 1, slips::SlipWork::Deletion)});
        dialogs.alerts.clear();
        EXPECT_EQ(dumpAll(), before) << "nothing written";
        EXPECT_EQ(firstAmount(s.kind, 1), Currency(12000)) << "the other workstation's correction stands";
        EXPECT_EQ(screen.slip().mode, CashMode::Edit) << "the slip stays on screen";
    }
}

// F2 on a stored slip while the other workstation's ledger run holds the
// tables, on the menu's screens and on the ledger's: the delete waits,
// then says that the delete gave up, in a delete's words, and the slip
// stays on screen and stored.
TEST_P(CashTwoWorkstations, ADeletionDuringTheOtherWorkstationsLedgerRunIsToldAsADeletion) {
    for (const CashScreenOpened &s : CashScreensOpened) {
        SCOPED_TRACE(testing::Message() << s.kind << (s.fromLedger ? " ledger" : " menu"));
        newCashier_frm *shown = calledUp(s);
        ASSERT_NE(shown, nullptr);
        const QString table = QString::fromLatin1(s.kind);
        {
            LedgerRunHold run(other.db(), {table});
            dialogs.choices = {true};  // この伝票を削除してよろしいですか？
            const ShortLockWait provoked(session.db(), 100);
            key(Qt::Key_F2);
        }
        const QString name = slips::SlipNameOf(CashKind::of(table)->title);
        EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("%1 No.1 を削除できませんでした。\n"
                                                             "ほかの端末の台帳処理などが終わるのを待ちましたが、終わりませんでした。\n"
                                                             "何も削除していません。伝票は画面に残っています。"
                                                             "しばらくしてから、もう一度削除してください。\nエラー番号 3260")
                                                  .arg(name)});
        dialogs.alerts.clear();
        EXPECT_EQ(count(s.kind, "Dno=1"), 2);
        EXPECT_EQ(shown->slip().mode, CashMode::Edit) << "the slip stays on screen";
        EXPECT_EQ(text(ebox(0)).trimmed(), "1");
    }
}

// F10 and F2 on a slip the other workstation deleted since the screen
// read it, on the menu's screens and on the ledger's: each is refused
// naming the slip and saying that another workstation deleted it; nothing
// is written (the ledger's screen does not store it again) and the slip
// stays on screen.
TEST_P(CashTwoWorkstations, ACorrectionOrDeletionOfASlipDeletedElsewhereIsRefusedSayingSo) {
    for (const WorkOnADeletedSlip &w : WorksOnADeletedSlip) {
        for (const CashScreenOpened &s : CashScreensOpened) {
            SCOPED_TRACE(testing::Message() << w.what << ' ' << s.kind << (s.fromLedger ? " ledger" : " menu"));
            newCashier_frm *shown = shownThenDeletedElsewhere(s);
            ASSERT_NE(shown, nullptr);
            newCashier_frm &screen = *shown;
            const QStringList before = dumpAll();

            dialogs.choices = {true};  // この伝票を削除してよろしいですか？
            key(w.key);
            const QString name = slips::SlipNameOf(CashKind::of(QString::fromLatin1(s.kind))->title);
            ASSERT_EQ(dialogs.alerts.size(), 1);
            expectToldDeletedElsewhere(dialogs.alerts[0], name, w);
            dialogs.alerts.clear();
            EXPECT_EQ(dumpAll(), before) << "nothing written";
            EXPECT_EQ(count(s.kind, "Dno=1"), 0);
            EXPECT_EQ(screen.slip().mode, CashMode::Edit) << "the slip stays on screen";
            EXPECT_EQ(text(zv::test::control<TextBox>(screen, QStringLiteral("dGaku0"))).trimmed(), "10,000");
        }
    }
}

// A receipt or payment deleted on the server whose connection is cut
// after the server committed the delete: looked up, and told as deleted,
// never as deleted by another workstation.
class CashDeleteCutAtCommit : public ThroughCommitCutter<CashTwoWorkstations> {};

TEST_F(CashDeleteCutAtCommit, ADeleteWhoseAnswerIsLostIsLookedUpAndToldAsDone) {
    for (const char *kind : {"Dny", "Dsh"}) {
        SCOPED_TRACE(kind);
        const CashKind &k = *CashKind::of(QString::fromLatin1(kind));
        ASSERT_TRUE(RegisterCashSlip(session, slipOf(kind, 1), CashMode::New).saved);
        CashSlip read;
        ASSERT_TRUE(LoadCashSlip(session.db(), k, 1, 1, read));
        cutter->arm(CommitCutter::Cut::AfterCommit);
        const slips::WriteOutcome out = DeleteCashSlip(session, k, 1, 1, read.readStamp);
        EXPECT_EQ(cutter->cuts(), QLatin1String(kind) == QLatin1String("Dny") ? 1 : 2);
        EXPECT_TRUE(out.committed) << qPrintable(out.message);
        EXPECT_EQ(out.message, QStringLiteral("データベース サーバーとの接続が切れましたが、%1 No.1 は削除されています。")
                                   .arg(slips::SlipNameOf(k.title)));
        EXPECT_EQ(connectAgain()->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(k.slipTable)).toInt(), 0);
    }
}

}  // namespace
}  // namespace zv::test
