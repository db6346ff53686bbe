// F10 on the sales slip screen opened from the menu while the save waits:
// for another workstation's ledger run that holds the slip tables (on a
// year of files and on the server), or for the server's answer to its
// commit. The notice that the save waits is read whole, its count
// included.
#include "LedgerRunHold.h"
#include "SlipKeyboardFixture.h"
#include "foundation/Message_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipStamp.h"
#include "support/ThroughCommitCutter.h"
#include "support/UntoldCommit.h"
#include "support/ScreenTexts.h"
#include "support/ShortLockWait.h"

#include <memory>

using namespace zv;

namespace zv::test {
namespace {

// The texts the wait notice shows, as they are painted.
PaintedTexts waitNoticeTexts() {
    return PaintedTexts([](const QLabel *l) {
        const auto *notice = qobject_cast<const Message_frm *>(l->window());
        return notice && l == notice->Message;
    });
}

class SavingASalesSlip : public SlipKeyboardFixture {
protected:
    // The sales slip screen opened from the menu with two black pens for
    // customer 10 at its place 1 typed in, the keys on the line.
    void typeSalesSlip(main_menu &menu) {
        menu.Session().dispatcher().DispatchMenu(QStringLiteral("売上伝票処理"));
        const QList<QWidget *> open = menu.Session().workForms().openForms();
        ASSERT_EQ(open.size(), 1);
        auto *screen = qobject_cast<slips::Slip_frm *>(open.first());
        ASSERT_NE(screen, nullptr);
        headerToFirstLine(*screen);
        penUpToQuantity();
        enter(QStringLiteral("2"));
    }
};

class SlipWaitNotice : public OnBothEngines<SavingASalesSlip> {};
ZV_ON_BOTH_ENGINES(SlipWaitNotice);

TEST_P(SlipWaitNotice, TheNoticeOfAnotherWorkstationsLedgerRunIsReadWhole) {
    Session program = session;  // the session start-up made
    main_menu menu{program};
    ASSERT_NO_FATAL_FAILURE(typeSalesSlip(menu));

    auto workstation2 = connectAgain();
    LedgerRunHold run(*workstation2);
    const PaintedTexts painted = waitNoticeTexts();
    {
        const ShortLockWait provoked(session.db(), 200);
        key(Qt::Key_F10);
    }
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("何も書き込んでいません"))) << dialogs.alerts[0].toStdString();
    const QStringList texts = painted.texts();
    ASSERT_FALSE(texts.isEmpty()) << "the wait is shown";
    for (const QString &t : texts) EXPECT_TRUE(t.contains(QStringLiteral("台帳処理")) && t.contains(QStringLiteral("回目)"))) << qPrintable(t);
    EXPECT_EQ(painted.cut(), QStringList{});
    run.end();
    for (QWidget *w : menu.Session().workForms().openForms()) delete w;
}

// F2 on a stored slip of every slip screen while another workstation's
// ledger run holds the tables: the delete waits, then says that the
// delete gave up, in a delete's words, and the slip stays on screen and
// stored.
TEST_P(SlipWaitNotice, ADeleteDuringAnotherWorkstationsLedgerRunIsToldAsADelete) {
    auto workstation2 = connectAgain();
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        const slips::SlipKind &k = *slips::SlipKind::of(QString::fromLatin1(kind));
        ASSERT_TRUE(store(draft(k.slipTable, 5)).saved);
        open(kind);
        ASSERT_TRUE(form->openSlip(5));
        {
            LedgerRunHold run(*workstation2, k.tables());
            dialogs.choices = {true};  // この伝票を削除してもよろしいですか？
            const ShortLockWait provoked(session.db(), 100);
            key(Qt::Key_F2);
        }
        EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("%1 No.5 を削除できませんでした。\n"
                                                             "ほかの端末の台帳処理などが終わるのを待ちましたが、終わりませんでした。\n"
                                                             "何も削除していません。伝票は画面に残っています。"
                                                             "しばらくしてから、もう一度削除してください。\nエラー番号 3260")
                                                  .arg(slips::SlipNameOf(k.title))});
        dialogs.alerts.clear();
        EXPECT_EQ(count(k.slipTable, "Dno=5"), 1);
        EXPECT_EQ(ebox(0)->text().trimmed(), QStringLiteral("5")) << "the slip stays on the screen";
    }
}

// F10 on the sales slip screen of a server year whose commit's answer
// never comes while the connection stands (the network went silent): the
// screen says that it waits for the server, every second, until the
// connection is given up; then it looks whether the slip was stored and
// says under which number it was.
class SlipAnswerWait : public ThroughCommitCutter<SavingASalesSlip> {};

TEST_F(SlipAnswerWait, ACommitLeftUnansweredIsShownAsAWaitForTheServerAndThenLookedUp) {
    session.db().setStatementTimeout(3000);
    Session program = session;  // the session start-up made
    main_menu menu{program};
    ASSERT_NO_FATAL_FAILURE(typeSalesSlip(menu));

    cutter->arm(CommitCutter::Cut::AnswerHeld);
    const PaintedTexts painted = waitNoticeTexts();
    {
        // An answer is awaited from when a lock wait would have run out.
        const ShortLockWait lockWait(session.db(), 200);
        key(Qt::Key_F10);
    }
    EXPECT_EQ(cutter->cuts(), 1);
    QStringList texts = painted.texts();
    ASSERT_GE(texts.size(), 2) << qPrintable(texts.join('\n'));
    EXPECT_EQ(texts.takeLast(), QStringLiteral("データベース サーバーとの接続が切れたため、伝票が登録されたかどうかを確かめています…"));
    EXPECT_EQ(texts.first(), QStringLiteral("データベース サーバーの応答を待っています… (1秒)"));
    for (const QString &t : texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("データベース サーバーの応答を待っています… ("))) << qPrintable(t);
    EXPECT_EQ(painted.cut(), QStringList{});
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("伝票は No.1 で登録されています"))) << qPrintable(dialogs.alerts[0]);
    EXPECT_EQ(connectAgain()->scalar("SELECT count(*) FROM Dud WHERE Dno = 1").toInt(), 1);
    for (QWidget *w : menu.Session().workForms().openForms()) delete w;
}

// F2 on a stored sales slip whose delete's commit is left unanswered:
// while the server does not answer, the screen says it waits and keeps
// the slip; once the server answers the look-up, it says the slip was
// deleted and clears. Nothing blames another workstation, and F2 and F10
// on the next slip work as ever.
TEST_F(SlipAnswerWait, ADeleteLeftUnansweredIsToldAsDoneOnceTheServerAnswers) {
    session.db().setStatementTimeout(1500);
    ASSERT_TRUE(store(draft("Dur", 5, {"1", "2"})).saved);
    open("Dur");
    ASSERT_TRUE(form->openSlip(5));

    cutter->arm(CommitCutter::Cut::AnswerHeld);
    const PaintedTexts painted = waitNoticeTexts();
    dialogs.choices = {true};
    {
        // An answer is awaited from when a lock wait would have run out.
        const ShortLockWait lockWait(session.db(), 200);
        key(Qt::Key_F2);
    }
    EXPECT_EQ(cutter->cuts(), 1);
    QStringList texts = painted.texts();
    ASSERT_GE(texts.size(), 2) << qPrintable(texts.join('\n'));
    EXPECT_EQ(texts.takeLast(), QStringLiteral("データベース サーバーとの接続が切れたため、伝票が削除されたかどうかを確かめています…"));
    EXPECT_EQ(texts.first(), QStringLiteral("データベース サーバーの応答を待っています… (1秒)"));
    for (const QString &t : texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("データベース サーバーの応答を待っています… ("))) << qPrintable(t);
    EXPECT_EQ(dialogs.alerts,
              QStringList{QStringLiteral("データベース サーバーとの接続が切れましたが、売上伝票 No.5 は削除されています。")});
    EXPECT_EQ(connectAgain()->scalar("SELECT count(*) FROM Dur WHERE Dno = 5").toInt(), 0);
    EXPECT_EQ(ebox(0)->text().trimmed(), QStringLiteral("6")) << "cleared, the next number proposed";
}

// F2 on a stored sales slip whose delete the server committed and whose
// session then hung before the answer came: the screen says the outcome
// cannot be told yet and keeps the slip. Once the server answers, F10 on
// it looks the slip up and says that this workstation deleted it, never
// that another one did, and so does F2, which clears the screen.
TEST_F(SlipAnswerWait, ADeleteWhoseOutcomeCannotBeToldYetIsLookedUpOnceTheServerAnswers) {
    session.db().setStatementTimeout(1500);
    slips::SlipDraft stored = draft("Dur", 5, {"1", "2"});
    stored.nouCode = 1;  // whole, as F10 takes it
    ASSERT_TRUE(store(stored).saved);
    open("Dur");
    ASSERT_TRUE(form->openSlip(5));
    auto untold = std::make_unique<UntoldCommit>(*cutter, session.db());
    dialogs.choices = {true};
    key(Qt::Key_F2);
    ASSERT_TRUE(untold->stopped());
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(
        QStringLiteral("データベース サーバーに接続できないため、伝票が削除されたかどうかを確かめられません。\n"
                       "サーバーが使えるようになってから、この伝票をもう一度削除してください。")))
        << qPrintable(dialogs.alerts[0]);
    EXPECT_EQ(ebox(0)->text().trimmed(), QStringLiteral("5")) << "the slip stays on the screen";

    untold.reset();
    dialogs.alerts.clear();
    dialogs.choices = {true};
    // The offscreen platform leaves no window active after the notice
    // closes, as a window manager would: the operator's window is made so.
    QApplication::setActiveWindow(form.get());
    settle();
    ASSERT_NE(focus(), nullptr);
    const QString deletedHere = QStringLiteral("売上伝票 No.5 は、この端末で削除済みです。(さきほどの削除は登録されていました。)");
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(deletedHere + QStringLiteral("\n保存を取りやめました。")))
        << qPrintable(dialogs.alerts[0]);
    EXPECT_EQ(ebox(0)->text().trimmed(), QStringLiteral("5"));

    dialogs.alerts.clear();
    QApplication::setActiveWindow(form.get());
    settle();
    key(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts, QStringList{deletedHere});
    EXPECT_EQ(connectAgain()->scalar("SELECT count(*) FROM Dur WHERE Dno = 5").toInt(), 0);
    EXPECT_EQ(ebox(0)->text().trimmed(), QStringLiteral("6")) << "cleared, the next number proposed";
}

// F10 on a sales slip whose commit the server stored while the workstation
// could not learn so: the screen says the outcome cannot be told and keeps
// the slip. The remark changed on the screen afterwards is stored by the
// next F10, as the correction of the slip stored, and the screen clears.
TEST_F(SlipAnswerWait, ARemarkChangedAfterAnUntoldSaveIsStoredByTheNextSave) {
    session.db().setStatementTimeout(1500);
    toFirstLine();
    penUpToQuantity();
    enter(QStringLiteral("2"));
    {
        UntoldCommit untold(*cutter, session.db());
        key(Qt::Key_F10);
        ASSERT_TRUE(untold.stopped());
    }
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(CannotTellWhetherStored))
        << qPrintable(dialogs.alerts[0]);
    EXPECT_EQ(text(row(0).fHinCode), QStringLiteral("1001")) << "the slip stays on the screen";

    dialogs.alerts.clear();
    QApplication::setActiveWindow(form.get());
    clickInto(ebox(4));
    selectText();
    type(QStringLiteral("後から直した摘要"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("この伝票は、さきほどの登録で No.1 として登録されていました。\n"
                                                         "その後に画面で変えた内容は、No.1 の修正として保存しました。")});
    const db::DatabasePtr server = connectAgain();
    EXPECT_EQ(server->scalar("SELECT Tekiyo FROM Dur WHERE Dno = 1").toString(), QStringLiteral("後から直した摘要"));
    EXPECT_EQ(server->scalar("SELECT count(*) FROM Dur").toInt(), 1);
    EXPECT_EQ(server->scalar("SELECT count(*) FROM Dud").toInt(), 1);
    EXPECT_EQ(ebox(0)->text().trimmed(), QStringLiteral("2")) << "cleared, the next number proposed";
}

}  // namespace
}  // namespace zv::test
