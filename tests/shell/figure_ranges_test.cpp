// A figure out of its box's range is refused when it is entered, on every
// screen that asks for a month, a closing day or a date in boxes of their
// own: Return (or Tab, or Down) on the box tells the message naming the
// box, and the box keeps the focus with its text selected, to be typed
// over. A figure in range is taken and the keys move on; an empty box is
// left to the screen's run, which refuses it then.
#include "ShopYearFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class FigureRanges : public test::ShopYearFixture {};

}  // namespace

TEST_F(FigureRanges, AFigureOutOfRangeIsRefusedInItsBoxWhenItIsEntered) {
    const struct {
        const char *title;
        int returns;  // from the box the screen opens on to the box
        const char *outOfRange, *inRange;
        const char *message;
    } cases[] = {
        {"請求書 発行", 0, "13", "6", "「対象月度」の範囲は１から１２です。"},
        {"請求書 発行", 1, "40", "20", "「締日」の範囲は１から３１です。"},
        {"請求書 発行", 5, "13", "6", "「発行日（月）」の範囲は１から１２です。"},
        {"請求書 発行", 6, "32", "30", "「発行日（日）」の範囲は１から３１です。"},
        {"請求書 印字", 0, "13", "6", "「対象月度」の範囲は１から１２です。"},
        {"請求書 印字", 1, "-1", "20", "「締日」の範囲は１から３１です。"},
        {"請求書 印字", 1, "40", "20", "「締日」の範囲は１から３１です。"},
        {"請求書 印字", 6, "0", "30", "「発行日（日）」の範囲は１から３１です。"},
        {"月次更新", 0, "32", "99", "「締日」の範囲は１から３１です。"},
        {"振込依頼書", 0, "13", "6", "「対象月度」の範囲は１から１２です。"},
        {"分引率設定", 0, "13", "6", "「月度」の範囲は１から１２です。"},
        {"分引伝票作成", 0, "0", "6", "「月度」の範囲は１から１２です。"},
        {"売掛残高一覧", 0, "14", "13", "月度の範囲は１から１３です。"},
        {"売掛残高一覧", 1, "40", "31", "締日の範囲は１から３１です。"},
        {"会計売掛台帳", 0, "13", "6", "「対象月度」の範囲は１から１２です。"},
        {"仕入先元帳", 4, "14", "13", "「月度」の範囲は１から１３です。"},  // by the partner box
        {"得意先元帳", 5, "0", "6", "「月度」の範囲は１から１３です。"},    // and the place box
        {"請求一覧", 3, "13", "6", "「より」の日付を確認してください。"},
        {"請求一覧", 7, "32", "30", "「まで」の日付を確認してください。"},
        {"商品別売上集計", 0, "13", "6", "開始日の「月」は１から１２を入力して下さい。"},
        {"商品別仕入集計", 4, "32", "31", "終了日の「日」は１から３１を入力して下さい。"},
        {"在庫一覧表", 0, "14", "6", "「月」の範囲は１から１３です。"},
        {"日次在庫一覧表", 1, "32", "30", "「日」の範囲は１から３１です。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.message);
        QWidget *screen = openScreen(c.title);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < c.returns; ++i) {
            QTest::keyClick(focus(), Qt::Key_Return);
            settle();
        }
        auto *box = qobject_cast<QLineEdit *>(focus());
        ASSERT_NE(box, nullptr) << describe(focus()).toStdString();
        dialogs.alerts.clear();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(c.outOfRange));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            QTest::keyClick(box, key);
            settle();
            EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(focus(), box) << describe(focus()).toStdString();
            EXPECT_EQ(box->selectedText(), QString::fromUtf8(c.outOfRange)) << "selected, to be typed over";
            dialogs.alerts.clear();
        }
        QTest::keyClicks(box, QString::fromUtf8(c.inRange));
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_NE(focus(), box) << "a figure in range moves on";
        closeScreens();
    }
}
