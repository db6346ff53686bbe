// The journal export screen from the keyboard.

#include "accounting/Yayoi_frm.h"

#include "foundation/TextBox.h"
#include "foundation/YearFixture.h"
#include "shell/DispatchRegistry.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zv;
using namespace zv::accounting;

namespace {

class YayoiScreenTest : public test::YearFixture {
protected:
    void key(int k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
        QCoreApplication::processEvents();
    }
    void enter(const QString &text) {
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->setText(text);
        key(Qt::Key_Return);
    }
    std::unique_ptr<Yayoi_frm> openScreen() {
        const ScreenFactory make = ScreenRegistry::find(QStringLiteral("Yayoi_frm"));
        if (!make) return nullptr;
        std::unique_ptr<Yayoi_frm> form(qobject_cast<Yayoi_frm *>(make(ScreenOpening{yearSession(), {}, {}})));
        if (!form) return nullptr;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return form;
    }
    test::FakeDialogs dialogs;
};

}  // namespace

TEST_F(YayoiScreenTest, APeriodTypedByKeyboardIsRunFromTheButton) {
    exec("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi) VALUES (10, 'ABC', 20, 3)");
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, EigCode) "
         "VALUES (1, 1, '2024-06-30', 10, 1, '集金', 3000, 1)");
    data.writeFile(JournalPathFile, data.file("yayoi.csv").toUtf8());
    test::CurrentFolder here(data.root());

    std::unique_ptr<Yayoi_frm> form = openScreen();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle().trimmed(), "弥生会計");
    EXPECT_EQ(form->ebox[3]->text().trimmed().toInt(), QDate::currentDate().year());
    EXPECT_TRUE(form->message->text().startsWith("締日ごとに会計データを作成します。\n"));

    form->ebox[0]->setFocus();
    enter("2024"), enter("6"), enter("1");
    enter("2024"), enter("6"), enter("31");  // June has 30 days
    EXPECT_EQ(form->ebox[5]->text().trimmed(), "30");
    EXPECT_EQ(form->weekdayE->text(), "日曜");
    enter("20");
    EXPECT_EQ(QApplication::focusWidget(), form->Command);
    EXPECT_FALSE(QFile::exists(data.file("yayoi.csv")));  // Enter in the closing day only moves on

    form->Command->click();
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_TRUE(form->Command->isEnabled());
    QFile f(data.file("yayoi.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("1000,1,2024/06/30,"));

    form->ebox[0]->setFocus();
    enter("2024"), enter("7");
    form->Command->click();
    EXPECT_EQ(dialogs.alerts.last(), "開始日付が終了日付より後になっています。");
}

// The journal file named in the path file is a link to a file elsewhere:
// the run says so, and neither the link nor the file it points at changes.
TEST_F(YayoiScreenTest, AJournalFileThatIsALinkIsRefusedWithAWord) {
    exec("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi) VALUES (10, 'ABC', 20, 3)");
    data.writeFile("elsewhere.csv", "kept\r\n");
    ASSERT_TRUE(QFile::link(data.file("elsewhere.csv"), data.file("yayoi.csv")));
    data.writeFile(JournalPathFile, data.file("yayoi.csv").toUtf8());
    test::CurrentFolder here(data.root());
    std::unique_ptr<Yayoi_frm> form = openScreen();
    ASSERT_TRUE(form);
    form->ebox[0]->setFocus();
    enter("2024"), enter("6"), enter("1");
    enter("2024"), enter("6"), enter("30");
    enter("20");
    form->Command->click();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains(
        QStringLiteral("'%1' はリンクのため、書き込みません。\nリンクを取り除いてから、もう一度実行してください。")
            .arg(QDir::toNativeSeparators(data.file("yayoi.csv")))))
        << dialogs.alerts[0].toStdString();
    EXPECT_EQ(QFileInfo(data.file("yayoi.csv")).symLinkTarget(), data.file("elsewhere.csv"));
    QFile kept(data.file("elsewhere.csv"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\r\n"));
}
