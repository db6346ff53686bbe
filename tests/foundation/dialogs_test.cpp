#include "foundation/Dialogs.h"
#include "foundation/Message_frm.h"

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
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

QRadioButton *option(QDialog *d, int i) { return d->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(i)); }
QLineEdit *ebox(QDialog *d) { return d->findChild<QLineEdit *>(QStringLiteral("ebox")); }

Message_frm *notice() {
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
            question = d->findChild<QGroupBox *>("Frame")->title();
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
    whenShown([](QDialog *d) { d->close(); });
    EXPECT_FALSE(Utility::Confirm(QStringLiteral("削除しますか？"), QStringLiteral("削除"), QStringLiteral("いいえ")));
}

TEST(Request, TheDefaultIsSelectedSoTypingReplacesIt) {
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
            if (d->isVisible()) QTest::keyClick(ebox(d), Qt::Key_Return);
        });
        EXPECT_EQ(Utility::Request(QStringLiteral("画面スケールを入力してください。"), QStringLiteral("1")),
                  QString::fromUtf8(c.answer));
        EXPECT_EQ(prompt, QStringLiteral("画面スケールを入力してください。"));
    }
}

TEST(Request, APromptShowsItsOwnTextAndDefaultNotTheLastAnswer) {
    whenShown([](QDialog *d) {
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
        box = ebox(d);
        mode = box->echoMode();
        QTest::keyClicks(box, "Secret1");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(Utility::RequestPassword(QStringLiteral("パスワードを入力してください。")), QStringLiteral("Secret1"));
    EXPECT_EQ(mode, QLineEdit::Password);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().isEmpty());
}

TEST(Request, TheCloseBoxAnswersTheEmptyText) {
    whenShown([](QDialog *d) { d->close(); });
    EXPECT_EQ(Utility::Request(QStringLiteral("件数"), QStringLiteral("10")), QString());
}

TEST(Notice, StaysUpWhileWorkRunsAndShowsEachNewTextAtOnce) {
    Utility::UpdateMessage(QStringLiteral("早すぎる"));  // nothing shown yet: nothing happens
    EXPECT_TRUE(notice() == nullptr || !notice()->isVisible());
    Utility::ShowMessage(QStringLiteral("集計中です..."));
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(notice()->isWindow());
    EXPECT_EQ(notice()->Message->text(), QStringLiteral("集計中です..."));
    for (int i = 1; i <= 3; ++i) {
        Utility::UpdateMessage(QStringLiteral("%1: 100 件").arg(i));
        EXPECT_EQ(notice()->Message->text(), QStringLiteral("%1: 100 件").arg(i));
    }
    Utility::HideMessage();
    EXPECT_FALSE(notice()->isVisible());
}
