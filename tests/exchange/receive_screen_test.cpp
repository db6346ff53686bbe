// "データ受信" as the menu opens it, driven by the keyboard alone.

#include "exchange/ReceiveErr_frm.h"
#include "exchange/Receive_frm.h"

#include "foundation/YearFixture.h"
#include "platform/Cp932.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace zv::test {
namespace {

class ReceiveScreenTest : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
        exec("INSERT INTO Tor (Code, Namae, Sime) VALUES (10, '得意先', 31)");
        exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000001', '既存')");
        exec("INSERT INTO Siz (HinCode, Code) VALUES ('0000000000001', '0000000000000')");
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        YearFixture::TearDown();
    }
    void sale(const QString &hin, const QString &name) {
        exec("INSERT INTO DudR (EigCode, Hizuke, TorCode, HinCode, SizCode, KubunD, HinNamae, Suu, UTanka, UGaku, ZeiFlag, Flag) "
             "VALUES (1, '2024-05-01', 10, ?, '0000000000000', 0, ?, 1, 100, 100, 3, 0)",
             {hin, name});
    }
    Receive_frm *open() {
        session.dispatcher().DispatchMenu(QStringLiteral("データ受信"));
        auto *f = qobject_cast<Receive_frm *>(session.workForms().find(QStringLiteral("Receive_frm"), QString()));
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    main_menu menu;
    MenuSession &session = menu.Session();
};

TEST_F(ReceiveScreenTest, EnterOnSalesReceivesListsTheRestAndCloses) {
    sale("0000000000001", "既存");
    sale("0000000000002", "新商品");
    Receive_frm *f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Message->text(), QStringLiteral("実行してください"));
    ASSERT_TRUE(f->Start[0]->hasFocus());
    QStringList listed;
    ModalAnswer answer([&listed](QWidget *dialog) {
        auto *list = qobject_cast<ReceiveErr_frm *>(dialog);
        if (!list) return;
        for (int r = 0; r < list->List->rowCount(); ++r)
            listed << list->List->item(r, 0)->text() + u':' + list->List->item(r, 1)->text() + u':' +
                          list->List->item(r, 3)->text();
        QTest::keyClick(list->Command, Qt::Key_Return);
    });
    QTest::keyClick(f->Start[0], Qt::Key_Return);
    EXPECT_EQ(listed, QStringList{"1:0000000000002:マスターがありません。"});
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_EQ(MasterDB->scalar("SELECT COUNT(*) FROM Dud").toInt(), 1);
    EXPECT_EQ(MasterDB->scalar("SELECT Namae FROM Hin WHERE Code = '0000000000002'").toString(), QStringLiteral("新商品"));
    QFile file(data.file(QStringLiteral("エラー.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cp932::decode(file.readAll()).contains(QStringLiteral("0000000000002 , 新商品\r\n")));
    EXPECT_EQ(session.workForms().find(QStringLiteral("Receive_frm"), QString()), nullptr);
}

TEST_F(ReceiveScreenTest, ArrowsMoveBetweenTheButtonsAndEscCloses) {
    Receive_frm *f = open();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->Start[0], Qt::Key_Right);
    EXPECT_TRUE(f->Start[1]->hasFocus());
    QTest::keyClick(f->Start[1], Qt::Key_Right);
    EXPECT_TRUE(f->Cancel->hasFocus());
    QTest::keyClick(f->Cancel, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(session.workForms().find(QStringLiteral("Receive_frm"), QString()), nullptr);
}

TEST(ReceiveErrList, NumbersRestartInEveryGroupWhileTheRowsRunOn) {
    ReceiveErr_frm list;
    const int filled = list.fill({{"DudR", 1, {{"A1", "甲", ""}, {"A2", "乙", ""}, {"A3", "丙", ""}}},
                                  {"DsdR", 3, {{"B1", "丁", "日付がありません"}, {"B2", "戊", "税区分 5 は 0 から 4 ではありません"}}}});
    EXPECT_EQ(filled, 5);
    QStringList cells;
    for (int r = 0; r < list.List->rowCount(); ++r)
        cells << list.List->item(r, 0)->text() + u':' + list.List->item(r, 1)->text() + u':' + list.List->item(r, 3)->text();
    // A row of a group without its own reason shows the group's.
    EXPECT_EQ(cells, (QStringList{"1:A1:マスターがありません。", "2:A2:マスターがありません。", "3:A3:マスターがありません。",
                                  "1:B1:日付がありません", "2:B2:税区分 5 は 0 から 4 ではありません"}));
    EXPECT_EQ(list.List->currentRow(), 0);
    EXPECT_EQ(list.Label3->text(), QStringLiteral("内容は、\"エラー.txt\"を参照してください。"));
}

}  // namespace
}  // namespace zv::test
