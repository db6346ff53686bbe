/*
 * Plays the operator against the real dialogs: alerts, questions, text prompts and the notice that
 * stays up during long work. A modal call returns only when its dialog ends, so a test first
 * queues its key presses with whenShown() and then makes the call. The queued step must end the
 * dialog, or the test would hang; what it captures is checked after the call has returned.
 * Controls are found by their object names, such as Message, Question, Option0 and ebox, so
 * renaming one in a dialog breaks these tests.
 */
#include "foundation/Dialogs.h"
#include "foundation/Message_frm.h"
#include "foundation/RepairCompact.h"
#include "platform/db/Repair.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Acts on the modal dialog once it is up (the caller is then waiting in it).
void whenShown(const std::function<void(QDialog *)> &act) {
    // A timer of 0 fires as soon as an event loop runs, which here is the dialog's own. act is
    // captured by copy because whenShown() has returned by then; the test's locals that it refers
    // to are still alive, as the test is waiting in the call.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // In a lambda this assertion returns from the lambda only, which is enough to keep act
        // from being called with a null dialog.
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// Option0 is the first choice of a question and Option1 the second.
QRadioButton *option(QDialog *d, int i) { return d->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(i)); }
QLineEdit *ebox(QDialog *d) { return d->findChild<QLineEdit *>(QStringLiteral("ebox")); }

Message_frm *notice() {
    // The notice belongs to no window that the tests hold, so it is looked for among all top-level
    // widgets; the result is nullptr if there is none.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<Message_frm *>(w)) return m;
    return nullptr;
}

}  // namespace

TEST(Alert, ShowsTheMessageUnderZorvekAndOnlyOkEndsIt) {
    bool stillUpAfterEsc = false;
    QString caption, text;
    whenShown([&](QDialog *d) {
        caption = d->windowTitle();
        text = d->findChild<QLabel *>("Message")->text();
        auto *ok = d->findChild<QPushButton *>("Command");
        // A plain QDialog is rejected by Escape, so the alert has to swallow this key to be still
        // visible afterwards.
        QTest::keyClick(ok, Qt::Key_Escape);
        stillUpAfterEsc = d->isVisible();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    Utility::Alert(QStringLiteral("登録しました。"));
    EXPECT_EQ(caption.trimmed(), QStringLiteral("Zorvek"));
    EXPECT_EQ(text, QStringLiteral("登録しました。"));
    EXPECT_TRUE(stillUpAfterEsc);
}

TEST(Alert, TheCloseBoxEndsItLikeOk) {
    // Both start at the failing value, so a queued step that never ran cannot pass the test.
    bool accepted = false, stillUp = true;
    whenShown([&](QDialog *d) {
        accepted = d->close();
        stillUp = d->isVisible();
        if (stillUp) d->accept();  // ended anyway, so a refusal fails the test instead of hanging it
    });
    Utility::Alert(QStringLiteral("x"));
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(stillUp);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Confirm, EnterTakesTheSelectedChoice) {
    // The arrow keys go round the two choices: Down twice is back at the first, and Up from the
    // first reaches the second. The flag is the expected answer, true for the first choice.
    const struct { QList<int> keys; bool first; } cases[] = {
        {{Qt::Key_Return}, true},
        {{Qt::Key_Down, Qt::Key_Return}, false},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true},
        {{Qt::Key_Up, Qt::Key_Return}, false},
        {{Qt::Key_Escape, Qt::Key_Return}, true},  // Esc does nothing
    };
    for (const auto &c : cases) {
        QString question, first, second;
        whenShown([&](QDialog *d) {
            question = d->findChild<QLabel *>("Question")->text();
            first = option(d, 0)->text();
            second = option(d, 1)->text();
            // The keys go to the selected choice, which holds the focus.
            for (int key : c.keys) QTest::keyClick(option(d, 0)->isChecked() ? option(d, 0) : option(d, 1), Qt::Key(key));
        });
        EXPECT_EQ(Utility::Confirm(QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")),
                  c.first)
            << c.keys.size();
        EXPECT_EQ(question, QStringLiteral("終了しますか？"));
        EXPECT_EQ(first, QStringLiteral("はい"));
        EXPECT_EQ(second, QStringLiteral("いいえ"));
    }
}

TEST(Confirm, TheCloseBoxAnswersTheSecondChoice) {
    // Closing the window counts as the second choice, here "いいえ", so nothing is deleted by closing
    // the question.
    whenShown([](QDialog *d) { d->close(); });
    EXPECT_FALSE(Utility::Confirm(QStringLiteral("削除しますか？"), QStringLiteral("削除"), QStringLiteral("いいえ")));
}

// The questions the program asks that are longer than a line or hold
// several: each is shown whole, and the risky ones open on the safe answer.
TEST(Confirm, EveryQuestionIsShownWholeAndRiskyOnesDefaultToTheSafeAnswer) {
    // A filled-in plan gives RepairQuestion long paths and several unread tables to fit into its
    // text.
    db::RepairPlan repair;
    repair.database = QStringLiteral("/home/office/zorvek/data/2026/MASTER.MDB");
    repair.repairedCopy = repair.database + QStringLiteral(".repair");
    repair.backup = QStringLiteral("/home/office/zorvek/data/2026/MASTER.MDB.damaged-20260512");
    repair.unread = {{QStringLiteral("Hin"), 12}, {QStringLiteral("Tor"), -1}, {QStringLiteral("Siz"), 3}};
    const struct {
        QString question, first, second;
        // Selects the call: ConfirmRisky opens on the second choice, Confirm on the first.
        bool risky;
    } cases[] = {
        {QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ"), false},
        {QStringLiteral("1 ページ目の印刷が用紙（A4 縦）の印刷できる範囲からはみ出します。\n"
                        "この様式は B4 横 の用紙に合わせてあります。\nこのまま印刷しますか？"),
         QStringLiteral("印刷する"), QStringLiteral("取消"), false},
        {dbAccess::RepairQuestion(repair), QStringLiteral("はい"), QStringLiteral("いいえ"), true},
        {QStringLiteral("「売上伝票No」の1000は登録済みの伝票番号(1234まで)と重なります。保存してよろしいですか？"),
         QStringLiteral("はい"), QStringLiteral("いいえ"), true},
        {QStringLiteral("コード : 384\r\nhost=db.office.example port=5432 dbname=zorvek_main user=zorvek_office\r\n"
                        "を削除してよろしいですか？"),
         QStringLiteral("削除"), QStringLiteral("キャンセル"), true},
        {QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？"), QStringLiteral("はい"),
         QStringLiteral("いいえ"), true},
        {QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？"), QStringLiteral("はい"),
         QStringLiteral("いいえ"), true},
    };
    for (const auto &c : cases) {
        // The dialog turns each CR LF into a single line feed, so the expected text is converted
        // too. replace() changes its object, hence the copy of the constant question.
        const QString shownQuestion = QString(c.question).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QString text;
        bool holdsText = false, insideDialog = false, choicesBelow = false, safeSelected = false;
        whenShown([&](QDialog *d) {
            auto *label = d->findChild<QLabel *>(QStringLiteral("Question"));
            ASSERT_NE(label, nullptr);
            text = label->text();
            // Lays the text out again at the label's own width with practically no limit on
            // height. If the result is 300 wide and 120 high, the label must be at least that
            // large, or lines would be cut off.
            const QRect needed = QFontMetrics(label->font())
                                     .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, text);
            holdsText = needed.width() <= label->width() && needed.height() <= label->height();
            insideDialog = d->rect().contains(label->geometry());
            auto *frame = d->findChild<QWidget *>(QStringLiteral("Frame"));
            // The choices must begin no higher than the label's bottom edge and end inside the
            // dialog, so a long question can neither cover them nor push them out.
            choicesBelow = frame->y() >= label->geometry().bottom() && d->rect().contains(frame->geometry());
            // The choice selected on opening takes a hasty Enter.
            QRadioButton *selected = option(d, 0)->isChecked() ? option(d, 0) : option(d, 1);
            // The choice must be both checked and focused, because Enter goes to the control that
            // has the focus.
            safeSelected = selected == option(d, c.risky ? 1 : 0) && d->focusWidget() == selected;
            QTest::keyClick(selected, Qt::Key_Return);
        });
        const bool answer = c.risky ? Utility::ConfirmRisky(c.question, c.first, c.second)
                                    : Utility::Confirm(c.question, c.first, c.second);
        EXPECT_EQ(text, shownQuestion);
        EXPECT_TRUE(holdsText) << c.question.toStdString();
        EXPECT_TRUE(insideDialog) << c.question.toStdString();
        EXPECT_TRUE(choicesBelow) << c.question.toStdString();
        EXPECT_TRUE(safeSelected) << c.question.toStdString();
        // Enter was pressed on the choice selected at opening, so the risky questions answer false
        // and the others true.
        EXPECT_EQ(answer, !c.risky) << c.question.toStdString();
    }
}

TEST(Request, TheDefaultIsSelectedSoTypingReplacesIt) {
    // The default is "1" in each row. Typing 2 must give "2" and not "12" or "21", and typing
    // nothing gives the default back.
    const struct { const char *typed; int key; const char *answer; } cases[] = {
        {"2", Qt::Key_Return, "2"},
        {"", Qt::Key_Return, "1"},
        {"", Qt::Key_Tab, "1"},  // Tab acts like Enter
        {"3", Qt::Key_Escape, "3"},  // Esc does nothing; Enter below ends it
    };
    for (const auto &c : cases) {
        QString prompt;
        whenShown([&](QDialog *d) {
            prompt = d->findChild<QLabel *>("Message")->text();
            QTest::keyClicks(ebox(d), QString::fromUtf8(c.typed));
            QTest::keyClick(ebox(d), Qt::Key(c.key));
            // After Escape the prompt is still open and would never return by itself, so Enter
            // ends it.
            if (d->isVisible()) QTest::keyClick(ebox(d), Qt::Key_Return);
        });
        EXPECT_EQ(Utility::Request(QStringLiteral("画面スケールを入力してください。"), QStringLiteral("1")),
                  QString::fromUtf8(c.answer));
        EXPECT_EQ(prompt, QStringLiteral("画面スケールを入力してください。"));
    }
}

TEST(Request, APromptShowsItsOwnTextAndDefaultNotTheLastAnswer) {
    whenShown([](QDialog *d) {
        // Leaves an answer behind, which must not turn up in the next prompt as its text or
        // default.
        QTest::keyClicks(ebox(d), "abc");
        QTest::keyClick(ebox(d), Qt::Key_Return);
    });
    EXPECT_EQ(Utility::Request(QStringLiteral("一つ目"), QString()), QStringLiteral("abc"));
    QString prompt, shown;
    whenShown([&](QDialog *d) {
        prompt = d->findChild<QLabel *>("Message")->text();
        shown = ebox(d)->text();
        QTest::keyClick(ebox(d), Qt::Key_Return);
    });
    EXPECT_EQ(Utility::Request(QStringLiteral("二つ目"), QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_EQ(prompt, QStringLiteral("二つ目"));
    EXPECT_EQ(shown, QStringLiteral("5"));
}

TEST(Request, ThePasswordIsNotShownAndNotKept) {
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    QLineEdit *box = nullptr;
    whenShown([&](QDialog *d) {
        // The pointer is kept so that the same box can be looked at again after the prompt has
        // ended.
        box = ebox(d);
        mode = box->echoMode();
        QTest::keyClicks(box, "Secret1");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(Utility::RequestPassword(QStringLiteral("パスワードを入力してください。")), QStringLiteral("Secret1"));
    EXPECT_EQ(mode, QLineEdit::Password);
    ASSERT_NE(box, nullptr);
    // This needs the box to outlive the call, and its text to be cleared by the time the answer is
    // returned.
    EXPECT_TRUE(box->text().isEmpty());
}

TEST(Request, TheCloseBoxAnswersTheEmptyText) {
    whenShown([](QDialog *d) { d->close(); });
    // Closing also drops the default: the answer is empty and not "10".
    EXPECT_EQ(Utility::Request(QStringLiteral("件数"), QStringLiteral("10")), QString());
}

TEST(Notice, StaysUpWhileWorkRunsAndShowsEachNewTextAtOnce) {
    Utility::UpdateMessage(QStringLiteral("早すぎる"));  // nothing shown yet: nothing happens
    // The notice may not exist yet, or may exist hidden; either counts as not shown.
    EXPECT_TRUE(notice() == nullptr || !notice()->isVisible());
    Utility::ShowMessage(QStringLiteral("集計中です..."));
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(notice()->isWindow());
    EXPECT_EQ(notice()->Message->text(), QStringLiteral("集計中です..."));
    for (int i = 1; i <= 3; ++i) {
        Utility::UpdateMessage(QStringLiteral("%1: 100 件").arg(i));
        // The test runs no event loop between the two calls, so UpdateMessage must have set the
        // text itself.
        EXPECT_EQ(notice()->Message->text(), QStringLiteral("%1: 100 件").arg(i));
    }
    Utility::HideMessage();
    EXPECT_FALSE(notice()->isVisible());
}

// The notice stays on top of every window: while a message, question or
// prompt is open it steps aside, so that none lies under it, and it comes
// back once that is answered. Work that ended meanwhile keeps it hidden.
TEST(Notice, StepsAsideWhileAMessageQuestionOrPromptIsOpen) {
    const struct {
        const char *what;
        std::function<void()> ask;
    } asks[] = {
        {"a message", [] { Utility::Alert(QStringLiteral("終了しました。")); }},
        {"a question", [] { Utility::Confirm(QStringLiteral("置き換えますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")); }},
        {"a risky question",
         [] { Utility::ConfirmRisky(QStringLiteral("初期化します。"), QStringLiteral("はい"), QStringLiteral("いいえ")); }},
        {"a prompt", [] { Utility::Request(QStringLiteral("締日を入れてください。")); }},
        {"the error box", [] { SystemErrorBox(QStringLiteral("開けません。")); }},
    };
    for (const auto &a : asks) {
        SCOPED_TRACE(a.what);
        Utility::ShowMessage(QStringLiteral("エクセルファイルを作成しています。"));
        // Starts as true, so the check below also fails if the dialog never came up.
        bool noticeShown = true;
        whenShown([&](QDialog *dialog) {
            noticeShown = notice()->isVisible();
            // reject() ends each of these kinds of dialog, whatever keys it would otherwise ask
            // for.
            dialog->reject();
        });
        a.ask();
        EXPECT_FALSE(noticeShown);
        EXPECT_TRUE(notice()->isVisible()) << "back once answered";
        EXPECT_EQ(notice()->Message->text(), QStringLiteral("エクセルファイルを作成しています。"));
    }
    // The work ends while the question is open. HideMessage() must also cancel the pending return
    // of the notice, or it would come back with nothing left to take it down.
    whenShown([](QDialog *dialog) {
        Utility::HideMessage();
        dialog->reject();
    });
    Utility::Confirm(QStringLiteral("置き換えますか？"), QStringLiteral("はい"), QStringLiteral("いいえ"));
    EXPECT_FALSE(notice()->isVisible());
}

// A question closed gives the keys back to the window it was asked over,
// on the box that had them: the platform alone gives them to no window.
TEST(Confirm, TheKeysComeBackToTheBoxThatAsked) {
    QWidget window;
    // A second box is there so that focus landing on the wrong one can be told from focus coming
    // back to the asking one.
    auto *first = new QLineEdit(&window);
    auto *asking = new QLineEdit(&window);
    asking->move(0, 40);
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in an active window, and activation arrives through
    // the event loop, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    asking->setFocus();
    // The box asks on its Enter: the question is the work of its window.
    bool answer = false;
    QObject::connect(asking, &QLineEdit::returnPressed, [&answer] {
        answer = Utility::Confirm(QStringLiteral("登録しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ"));
    });
    const QWidget *over = nullptr;
    whenShown([&](QDialog *d) {
        // The question must be a child of the window it was asked over; that is the window to be
        // made active again.
        over = d->parentWidget();
        QTest::keyClick(option(d, 0), Qt::Key_Return);
    });
    // The signal runs Confirm() inside this key press, so keyClick() returns only after the
    // question is answered. The answering step therefore has to be queued beforehand.
    QTest::keyClick(asking, Qt::Key_Return);
    EXPECT_TRUE(answer);
    EXPECT_EQ(over, &window);
    // The window becomes active again some time after the question closes, so the focus is checked
    // only once that has happened.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), asking);
    EXPECT_NE(QApplication::focusWidget(), first);
}
