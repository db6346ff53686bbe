// A power cut between the commits of the year's two files, at each commit
// of a receiving run and in either file, while the operator runs
// "データ受信" from the menu: after the next run the year is as a clean
// run left it (when the cut run's slips were lost with it) or as a clean
// run and the next run left it (when they were stored).

#include "ReceiveFixture.h"
#include "exchange/ReceiveErr_frm.h"
#include "exchange/Receive_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/FailingWal.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/ModalAnswer.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace zv::exchange {
namespace {

const QStringList YearFiles{"MASTER.MDB", "SLIP.MDB"};
const QStringList Finished{QStringLiteral("終了しました。")};

class ReceiveCutTest : public test::ReceiveFixture {
protected:
    void SetUp() override {
        ReceiveFixture::SetUp();
        // A known product, a new product and size for two slips, a row of
        // another year, a row that makes no line, and a second office.
        sale("0000000000001");
        sale("0000000000077", {{"HinNamae", "新商品"}, {"SizNamae", "箱"}});
        sale("0000000000002", {{"TorCode", 11}});
        sale("0000000000001", {{"SizCode", "S9"}, {"SizNamae", "新サイズ"}, {"EigCode", 2}});
        sale("0000000000003", {{"Hizuke", "2030-01-01"}});
        sale("0000000000004", {{"Suu", "x"}});
        closeYear();  // the logs go into the files
        QDir().mkpath(data.file("before"));
        for (const QString &name : YearFiles) QFile::copy(yearFile(name), data.file("before/" + name));
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        ReceiveFixture::TearDown();
    }
    QString yearFile(const QString &name) const { return data.file("2024/" + name); }
    // The year as before the run, opened as the program opens it.
    void restore() {
        closeYear();
        for (const QString &name : YearFiles) {
            for (const char *companion : {"", "-wal", "-shm"}) QFile::remove(yearFile(name) + companion);
            QFile::copy(data.file("before/" + name), yearFile(name));
        }
        openAgain();
    }
    // What a new start of the program does.
    void openAgain() {
        closeYear();
        useYear(data.openYear(2024));
        ASSERT_TRUE(yearSession().db().useWriteAheadLog());
    }
    // "データ受信" from the menu and Enter on 売上伝票受信; the rows the
    // list showed (product code and reason), confirmed with Enter.
    QString receiveOnScreen() {
        dialogs.alerts.clear();
        session.dispatcher().DispatchMenu(QStringLiteral("データ受信"));
        auto *f = qobject_cast<Receive_frm *>(session.workForms().find(QStringLiteral("Receive_frm"), QString()));
        if (!f) return QStringLiteral("no screen");
        QApplication::setActiveWindow(f);
        QString listed;
        test::ModalAnswer answer([&listed](QWidget *dialog) {
            auto *list = qobject_cast<ReceiveErr_frm *>(dialog);
            if (!list) return;
            for (int r = 0; r < test::listRows(list->List); ++r)
                listed += test::cellText(list->List, r, 1) + u' ' + test::cellText(list->List, r, 3) + u'\n';
            QTest::keyClick(list->Command, Qt::Key_Return);
        });
        QTest::keyClick(f->Start[0], Qt::Key_Return);
        return listed;
    }
    // The tables the run writes, and what its list showed.
    QString state(const QString &listed) {
        QString s;
        for (const char *sql : {"SELECT * FROM Dur ORDER BY EigCode, Dno", "SELECT * FROM Dud ORDER BY EigCode, Dno, Eda",
                                "SELECT * FROM Eig ORDER BY Code", "SELECT * FROM Hin ORDER BY Code",
                                "SELECT * FROM Siz ORDER BY HinCode, Code", "SELECT * FROM DudR ORDER BY RowNo"})
            s += column(QString::fromLatin1(sql)) + u'\n';
        return s + listed;
    }
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    main_menu menu{yearSession()};
    MenuSession &session = menu.Session();
};

TEST_F(ReceiveCutTest, ACutAtAnyCommitEndsAfterTheNextRunAsCleanRunsDo) {
    test::FailingWal cut;
    restore();
    cut.countCommits(yearSession().db().handle());
    const QString firstList = receiveOnScreen();
    ASSERT_EQ(dialogs.alerts, Finished);
    const int commits = cut.commits();
    const QString once = state(firstList);
    openAgain();
    const QString secondList = receiveOnScreen();
    ASSERT_EQ(dialogs.alerts, Finished);
    const QString twice = state(secondList);
    // The clean runs: the first lists the new product's rows as waiting
    // for their masters, the second receives them.
    ASSERT_TRUE(firstList.contains(QStringLiteral("0000000000077 マスターがありません。"))) << firstList.toStdString();
    ASSERT_FALSE(secondList.contains(QStringLiteral("マスターがありません。"))) << secondList.toStdString();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 4);

    int slipsLost = 0, slipsKept = 0;  // cuts that found each end
    for (int commit = 1; commit <= commits; ++commit) {
        for (const QString &file : YearFiles) {
            SCOPED_TRACE(QStringLiteral("commit %1, %2").arg(commit).arg(file).toStdString());
            restore();
            cut.failInCommit(yearSession().db().handle(), commit, yearFile(file));
            receiveOnScreen();
            // A cut run never ends as a clean one: the operator is told.
            if (cut.fired()) {
                EXPECT_NE(dialogs.alerts, Finished);
            }
            openAgain();
            const bool slipsStored = scalar("SELECT COUNT(*) FROM Dud").toInt() > 0;
            if (cut.fired()) ++(slipsStored ? slipsKept : slipsLost);
            const QString nextList = receiveOnScreen();
            ASSERT_EQ(dialogs.alerts, Finished);
            EXPECT_EQ(state(nextList), slipsStored ? twice : once);
        }
    }
    EXPECT_GT(slipsLost, 0);
    EXPECT_GT(slipsKept, 0);
}

}  // namespace
}  // namespace zv::exchange
