// "マスター変換" as the menu opens it, driven by the keyboard alone.

#include "exchange/MasterImport.h"
#include "exchange/XferMaster_frm.h"
#include "foundation/Session.h"
#include "platform/Cp932.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/TestData.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Drives the import screen through the real menu. Each test writes its import file, opens the
// screen, presses a button, then checks the list, the alerts and the tables of year 2026.
// Command[0] reads the product file and Command[1] the customer file.
class XferMasterScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The year must be made before it can be opened. The menu member is already built by now,
        // so it was handed a program whose MasterDB was still unset.
        data.makeYear(2026);
        program.MasterDB = data.openYear(2026);
    }
    void TearDown() override {
        // The screens go first, so that none outlives the connection reset below.
        for (QWidget *w : session.workForms().openForms()) delete w;
        program.MasterDB.reset();
    }
    // Gives null when no XferMaster_frm is found under that name, so callers assert on the result
    // before using it.
    XferMaster_frm *open() {
        session.dispatcher().DispatchMenu(QStringLiteral("マスター変換"));
        auto *f = qobject_cast<XferMaster_frm *>(session.workForms().find(QStringLiteral("XferMaster_frm"), QString()));
        // Qt gives keyboard focus only within the active window, and the hasFocus check depends on
        // it.
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    // Takes the first two columns from top to bottom, so one comparison checks the number of rows,
    // their order and their text. An empty list gives an empty vector.
    static QVector<QStringList> rows(const QTableView *grid) {
        QVector<QStringList> out;
        for (int r = 0; r < test::listRows(grid); ++r) out.push_back({test::cellText(grid, r, 0), test::cellText(grid, r, 1)});
        return out;
    }
    // The order of these members matters: here needs data.root(), menu needs program, and session
    // refers into menu. Destruction runs in reverse, so menu goes before program and data goes
    // last.
    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session program;  // what start-up makes: settings at their defaults
    main_menu menu{program};
    MenuSession &session = menu.Session();
};

TEST_F(XferMasterScreenTest, EnterOnAButtonImportsItsFileAndListsWhatWasAdded) {
    data.writeFile(exchange::CustomerImportFileName,
                   cp932::encode(QStringLiteral("00123,ｶﾅ,山田,商店,御中,1,2,3,4,5,6\r\n")));
    XferMaster_frm *f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().trimmed(), QStringLiteral("マスター変換"));
    QTest::keyClick(f->Command[0], Qt::Key_Right);
    ASSERT_TRUE(f->Command[1]->hasFocus());
    QTest::keyClick(f->Command[1], Qt::Key_Return);
    // The list keeps the code as written, 00123, and joins the two name items; the row is stored
    // under the number 123.
    EXPECT_EQ(rows(f->List), (QVector<QStringList>{{"00123", "山田商店"}}));
    EXPECT_EQ(dialogs.alerts, QStringList{"完了しました｡"});
    EXPECT_EQ(program.db().scalar("SELECT KeishoCode FROM Tor WHERE Code = 123").toInt(), 2);

    // A 型番 cut to its field and leading blanks left out are told.
    data.writeFile(exchange::ProductImportFileName, cp932::encode(QStringLiteral("1,x, 名,YS-1800LONG,,y,1,2,3\r\n")));
    // Without this the alert of the customer import would still be in the list compared below.
    dialogs.alerts.clear();
    QTest::keyClick(f->Command[1], Qt::Key_Left);
    QTest::keyClick(f->Command[0], Qt::Key_Return);
    // YS-1800LONG is 11 bytes, so its last letter goes; with the blank before 名 that makes the two
    // places counted. Both are told after the import has completed, not as refusals.
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("完了しました｡\n\n次の項目はファイルのとおりではなく、このように取り込みました（2 か所）：\n"
                                                         "1 行目の商品名：先頭の空白を除いて「名」\n"
                                                         "1 行目の型番：「YS-1800LONG」は 10 バイトまでのため「YS-1800LON」")});
}

// A file of a few hundred customers lists every one it added, in file
// order.
TEST_F(XferMasterScreenTest, AFileOfSeveralHundredCustomersListsEveryOneAdded) {
    QString file;
    for (int i = 1; i <= 300; ++i)
        file += QStringLiteral("%1,ｶﾅ,得意先%2,,御中,1,2,3,4,5,6\r\n").arg(1000 + i).arg(i);
    data.writeFile(exchange::CustomerImportFileName, cp932::encode(file));
    XferMaster_frm *f = open();
    ASSERT_NE(f, nullptr);
    f->Command_Click(1);
    const QVector<QStringList> listed = rows(f->List);
    // An assertion that stops the test, because the indexes below need all 300 rows.
    ASSERT_EQ(listed.size(), 300);
    EXPECT_EQ(listed[0], (QStringList{"1001", "得意先1"}));
    // Index 187 is the 188th customer, code 1000 + 188, a sample from inside the list besides its
    // two ends.
    EXPECT_EQ(listed[187], (QStringList{"1188", "得意先188"}));
    EXPECT_EQ(listed[299], (QStringList{"1300", "得意先300"}));
    EXPECT_EQ(program.db().scalar("SELECT COUNT(*) FROM Tor").toInt(), 300);
}

TEST_F(XferMasterScreenTest, ARefusedFileListsEachBadLineAndAMissingFileIsNamed) {
    // The first line has the full nine items, the second only two.
    data.writeFile(exchange::ProductImportFileName, cp932::encode(QStringLiteral("1,x,名,K,,y,1,2,3\r\n1,2\r\n")));
    XferMaster_frm *f = open();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->Command[0], Qt::Key_Return);
    ASSERT_EQ(test::listRows(f->List), 1);
    EXPECT_EQ(f->List->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("取り込めない理由"));
    EXPECT_EQ(test::cellText(f->List, 0, 0), QStringLiteral("2 行目"));
    EXPECT_TRUE(test::cellText(f->List, 0, 1).contains(QStringLiteral("項目数")));
    // The good first line is not stored either: one bad line refuses the whole file.
    EXPECT_EQ(program.db().scalar("SELECT COUNT(*) FROM Hin").toInt(), 0);

    QTest::keyClick(f->Command[0], Qt::Key_Right);
    QTest::keyClick(f->Command[1], Qt::Key_Return);
    // The refusal above gave the first alert, so the missing customer file is the second. The size
    // is asserted before indexing.
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_TRUE(dialogs.alerts[1].contains(exchange::CustomerImportFileName));
    // The reason listed by the refused product import must not remain.
    EXPECT_EQ(test::listRows(f->List), 0);
}

// A price beyond what the masters can hold is refused with its line and
// field, never stored as another number.
TEST_F(XferMasterScreenTest, APriceBeyondTheRangeOfMoneyRefusesItsLine) {
    // Each entry fills the last three items of a line. Money held as a 64-bit count of
    // ten-thousandths ends at 922337203685477.5807, so the second entry's cost is one step too
    // far.
    const QStringList prices{"99999999999999999999,80,120", "100,922337203685477.5808,120"};
    const QStringList reasons{"販売単価「99999999999999999999」は扱える範囲を超えています",
                              "仕入単価「922337203685477.5808」は扱える範囲を超えています"};
    // One screen serves every case, so each import must replace the list left by the one before.
    XferMaster_frm *f = open();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < prices.size(); ++i) {
        SCOPED_TRACE(prices[i].toStdString());
        data.writeFile(exchange::ProductImportFileName,
                       cp932::encode(QStringLiteral("1,x,名,K,,y,1,2,3\r\n2,x,名,K,,y,%1\r\n").arg(prices[i])));
        QTest::keyClick(f->Command[0], Qt::Key_Return);
        EXPECT_EQ(rows(f->List), (QVector<QStringList>{{"2 行目", reasons[i]}}));
        EXPECT_EQ(program.db().scalar("SELECT COUNT(*) FROM Siz").toInt(), 0);
    }
}

// A figure with more decimals than a price holds, a figure whose comma
// parts it into two items, and text that is no clean CP932: each refuses
// its line naming the field at fault and the value as written.
TEST_F(XferMasterScreenTest, ALineIsRefusedNamingTheFieldAtFaultAndTheValueAsWritten) {
    struct Case {
        // Bytes rather than a QString, since some cases hold codes that stand for no character.
        QByteArray line;  // as the file holds it
        const char *reason;
    };
    // In the fourth case the unquoted 1,500 makes ten items instead of nine, and the reason must
    // put the two parts together again. The last case faults an item that the reason gives by
    // number alone.
    const Case cases[] = {
        {"2,x,N,K,,y,1.00005,2,3", "販売単価「1.00005」は小数点以下が 4 桁を超えています"},
        {"2,x,N,K,,y,1,0.00005,3", "仕入単価「0.00005」は小数点以下が 4 桁を超えています"},
        {"2,x,N,K,,y,1,2,100.00004", "定価「100.00004」は小数点以下が 4 桁を超えています"},
        {"2,x,N,K,,y,200,1,500,3", "仕入単価「1,500」は引用符 \" で囲まれていないため、コンマで項目が分かれています"},
        {"2,x,\"N,K,,y,1,2,3", "3 項目目（商品名）：引用符 \" が閉じていません"},
        {"2,x,N\x01,K,,y,1,2,3", "3 項目目（商品名）：制御文字があります"},
        {"2,x,N,\x85\x40,,y,1,2,3", "4 項目目（型番）：シフトJIS にない文字コードがあります"},
        {"2,\x85\x40,N,K,,y,1,2,3", "2 項目目：シフトJIS にない文字コードがあります"},
    };
    XferMaster_frm *f = open();
    ASSERT_NE(f, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        // The case's line is appended after encoding, so its bad bytes reach the file unchanged.
        data.writeFile(exchange::ProductImportFileName, cp932::encode(QStringLiteral("1,x,名,K,,y,1,2,3\r\n")) + c.line + "\r\n");
        QTest::keyClick(f->Command[0], Qt::Key_Return);
        EXPECT_EQ(rows(f->List), (QVector<QStringList>{{"2 行目", QString::fromUtf8(c.reason)}}));
        EXPECT_EQ(program.db().scalar("SELECT COUNT(*) FROM Hin").toInt(), 0);
    }
    // A customer code is a whole number, however close to one.
    data.writeFile(exchange::CustomerImportFileName, cp932::encode(QStringLiteral("3.99999,ｶﾅ,山田,商店,御中,1,2,3,4,5,6\r\n")));
    QTest::keyClick(f->Command[0], Qt::Key_Right);
    QTest::keyClick(f->Command[1], Qt::Key_Return);
    EXPECT_EQ(rows(f->List), (QVector<QStringList>{{"1 行目", "得意先コード「3.99999」は 1 以上の整数ではありません"}}));
    // Looks for both neighbours, as 3.99999 would become 3 if cut and 4 if rounded.
    EXPECT_EQ(program.db().scalar("SELECT COUNT(*) FROM Tor WHERE Code IN (3, 4)").toInt(), 0);
}

TEST_F(XferMasterScreenTest, EscapeClosesTheScreen) {
    // A QPointer turns null if closing deletes the form, so the check below can accept either a
    // deleted or a hidden screen.
    QPointer<XferMaster_frm> f = open();
    ASSERT_FALSE(f.isNull());
    QTest::keyClick(f->Command[0], Qt::Key_Escape);
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

}  // namespace
