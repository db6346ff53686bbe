// The journal export screen from the keyboard.

#include "accounting/Yayoi_frm.h"

#include "foundation/ImportText.h"
#include "foundation/TextBox.h"
#include "foundation/YearFixture.h"
#include "platform/Cp932.h"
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
#include <iterator>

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
    // The journal of June 2024, closing day 20, typed and run.
    void runJune(Yayoi_frm &form) {
        form.ebox[0]->setFocus();
        enter("2024"), enter("6"), enter("1");
        enter("2024"), enter("6"), enter("30");
        enter("20");
        form.Command->click();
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

    // Entries the run cannot take are refused in their box, the file kept.
    const struct {
        const char *startMonth, *closingDay, *message;
        int box;
    } refused[] = {
        {"7", "20", "開始日付が終了日付より後になっています。", 0},
        {"6", "", "締日を入力して下さい。", 6},  // no partner's: a file of receipts alone
        {"6", "0", "締日を入力して下さい。", 6},
    };
    for (const auto &c : refused) {
        form->ebox[1]->setText(QString::fromLatin1(c.startMonth));
        form->ebox[6]->setText(QString::fromLatin1(c.closingDay));
        dialogs.alerts.clear();
        form->Command->setFocus();
        form->Command->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)}) << c.closingDay;
        EXPECT_EQ(QApplication::focusWidget(), form->ebox[c.box]) << c.closingDay;
        QFile kept(data.file("yayoi.csv"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll().startsWith("1000,1,2024/06/30,")) << c.closingDay;
    }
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
    runJune(*form);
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

// A journal file named in a folder that is there but takes no file
// (/proc, to the super-user as to anyone): the run says that the folder
// cannot be written to, never that it is missing.
TEST_F(YayoiScreenTest, AJournalFolderThatTakesNoFileIsToldAsOneThatCannotBeWrittenTo) {
    exec("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi) VALUES (10, 'ABC', 20, 3)");
    data.writeFile(JournalPathFile, QByteArray("/proc/yayoi.csv"));
    test::CurrentFolder here(data.root());
    std::unique_ptr<Yayoi_frm> form = openScreen();
    ASSERT_TRUE(form);
    runJune(*form);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    const QString said = dialogs.alerts[0];
    EXPECT_TRUE(said.contains(QStringLiteral("'/proc/yayoi.csv' に書き込めません。"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("ありません"))) << said.toStdString();
}

// A character CP932 cannot carry goes to the journal file as "?", every
// other line as it is, and the operator is told which lines and fields
// lost which characters.
TEST_F(YayoiScreenTest, CharactersTheFileCannotCarryAreNamedByLineAndField) {
    exec("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi, HsuType, Hsu, BankCode) VALUES (10, '𠮷野家', 20, 2, 1, 1, 2)");
    exec("UPDATE Com SET Bank1 = 'みどり銀行', Bank2 = '𠮷信金'");
    exec("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, EigCode) VALUES (1, '2024-06-15', 10, 0, 1)");
    exec("INSERT INTO Dud (Dno, Eda, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) VALUES (1, 1, 0, 1000, 100, 1, 10, 1)");
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, EigCode) "
         "VALUES (1, 1, '2024-06-30', 10, 3, '振込', 1100, 1)");
    data.writeFile(JournalPathFile, data.file("yayoi.csv").toUtf8());
    test::CurrentFolder here(data.root());

    std::unique_ptr<Yayoi_frm> form(
        qobject_cast<Yayoi_frm *>(ScreenRegistry::find(QStringLiteral("Yayoi_frm"))(ScreenOpening{yearSession(), {}, {}})));
    ASSERT_TRUE(form);
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    form->ebox[0]->setFocus();
    enter("2024"), enter("5"), enter("21");
    enter("2024"), enter("6"), enter("30");
    enter("20");
    ASSERT_EQ(QApplication::focusWidget(), form->Command);
    key(Qt::Key_Space);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。\n\nシフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（2 か所）：\n"
                                                         "1 行目（得意先 10）の摘要（14 項目目）：「𠮷」は「?」\n"
                                                         "2 行目（入金 得意先 10）の借方補助科目（5 項目目）：「𠮷」は「?」")});
    QFile f(data.file("yayoi.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = zv::cp932::decode(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(",?野家,"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1000,1,2024/06/30,当座預金,?信金,"))) << lines[1].toStdString();
}

// Short names and descriptions holding commas, double quotes, line
// breaks, tabs and characters the code page gives back as others: every
// line of the journal file reads back, by the program's own reader of such
// files, as its 24 fields (a receipt's line with the empty one after its
// last comma), each text whole in field 14 (a line break or a tab as a
// blank), and each text that comes back otherwise than typed is named with
// its line.
TEST_F(YayoiScreenTest, EveryLineReadsBackAsItsFieldsWhateverTheTextsHold) {
    const struct {
        const char *stored, *readBack, *told;
    } texts[] = {
        {"山田,商店", "山田,商店", ""},
        {"\"本\"店", "\"本\"店", ""},
        {"a,\"b\",c", "a,\"b\",c", ""},
        {"改行\r\nあり", "改行 あり", "改行は空白"},
        {"改\n行,と\"引用\"", "改 行,と\"引用\"", "改行は空白"},
        {"集金", "集金", ""},
        {"山田¥商店", "山田\\商店", "「¥」は「\\」"},
        {"〜−𠮷", "～－?", "「〜」は「～」、「−」は「－」、「𠮷」は「?」"},
        {"タブ\tあり", "タブ あり", "タブは空白"},
    };
    QStringList told;
    for (int i = 1; i < int(std::size(texts)); ++i)
        if (*texts[i].told)
            told << QStringLiteral("%1 行目（入金 得意先 10）の摘要（14 項目目）：%2").arg(i + 2).arg(QString::fromUtf8(texts[i].told));
    exec("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi) VALUES (10, ?, 20, 3)", {QString::fromUtf8(texts[0].stored)});
    exec("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, EigCode) VALUES (1, '2024-06-15', 10, 0, 1)");
    exec("INSERT INTO Dud (Dno, Eda, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) VALUES (1, 1, 0, 1000, 0, 3, 10, 1)");
    for (int i = 0; i < int(std::size(texts)); ++i)
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, EigCode) VALUES (?, 1, ?, 10, 1, ?, 100, 1)",
             {i + 1, QStringLiteral("2024-06-%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::fromUtf8(texts[i].stored)});
    data.writeFile(JournalPathFile, data.file("yayoi.csv").toUtf8());
    test::CurrentFolder here(data.root());
    std::unique_ptr<Yayoi_frm> form = openScreen();
    ASSERT_TRUE(form);
    runJune(*form);
    EXPECT_EQ(dialogs.alerts.join(u'\n'),
              QStringLiteral("終了しました。\n\nシフトJIS のファイルには入力どおりに書けない文字があり、"
                             "次のように書き出しました（%1 か所）：\n")
                      .arg(told.size()) +
                  told.join(u'\n'));
    QFile f(data.file("yayoi.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
    const QVector<ImportText::Line> lines = ImportText::readLines(bytes);
    ASSERT_EQ(lines.size(), qsizetype(std::size(texts)) + 1);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const ImportText::Line &line = lines[n];
        EXPECT_EQ(line.fault, QString());
        const bool receipt = n > 0;
        ASSERT_EQ(line.items.size(), receipt ? 25 : 24);
        if (receipt) {
            EXPECT_EQ(line.items[24].text, QString());
        }
        EXPECT_EQ(line.items[13].text, QString::fromUtf8(texts[receipt ? n - 1 : 0].readBack));
        EXPECT_EQ(line.items[23].text, QString());  // the empty mark
    }
}
