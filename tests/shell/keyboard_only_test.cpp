// Every master screen and every slip screen as an operator without a
// numeric keypad works them: opened from the menu, every box entered by
// key presses alone, every code box set by its code typed on the digit row
// (shown on the box as it is typed), the focus seen on each box before its
// keys go in, and the record saved and read back from the database.

#include "foundation/FocusRing.h"
#include "foundation/Session.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/SlipTestSession.h"
#include "slips/entry/ProductRowsFixture.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// What the operator does in one box, written as the test's script says it:
//   ""       Enter: what the box holds or proposes is taken
//   "#12"    a code box: 1, 2 on the digit row, then Enter
//   "{F10}"  one key: {F10}, {Down}, {Up}, {End}
//   text     the text typed (Japanese as the input method hands it
//            over), then Enter
using Script = QStringList;

// Enter pressed `times` times.
Script enters(int times) { return Script(times, QString()); }

struct Screen {
    const char *title;
    Script keys;
    // One row read back after the save, and what each column holds.
    const char *readBack;
    QStringList expected;
};

const QMap<QString, int> NamedKeys{{QStringLiteral("{F10}"), Qt::Key_F10},
                                   {QStringLiteral("{Down}"), Qt::Key_Down},
                                   {QStringLiteral("{Up}"), Qt::Key_Up},
                                   {QStringLiteral("{End}"), Qt::Key_End}};

QString describe(const QWidget *w) {
    if (!w) return QStringLiteral("(nothing)");
    QString text;
    if (const auto *box = qobject_cast<const QLineEdit *>(w)) text = box->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) text = combo->currentText();
    return QStringLiteral("%1 %2 \"%3\" in %4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text,
             QString::fromLatin1(w->window()->metaObject()->className()));
}

// Values compare as numbers when both read as numbers (a stored currency
// reads back as 1500.0), else as trimmed text.
bool sameValue(const QString &expected, const QVariant &stored) {
    bool numbers = false, storedNumber = false;
    const double e = expected.toDouble(&numbers);
    const double s = stored.toString().toDouble(&storedNumber);
    if (numbers && storedNumber) return e == s;
    return expected == stored.toString().trimmed();
}

class KeyboardOnly : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2024);
        Session year = test::slipTestSession(data.openYear(2024));
        year.gSlipDate = QDateTime(QDate(2024, 6, 10), QTime());
        year.gEigName = QStringLiteral("本店");
        menu.Session().session() = year;
        db::Database &db = year.db();
        const auto exec = [&db](const char *sql) { db.execute(QString::fromUtf8(sql)); };
        test::ProductRows::insert(db);
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo, DnyNo, DshNo) "
             "VALUES (1, '本店', 1, 1, 1, 1, 1, 1, 1)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋'), (2, 'メーカー')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (1, '佐藤'), (2, '鈴木')");
        exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長'), (2, '課長')");
        exec("INSERT INTO Cku (Code, Namae) VALUES (1, '北'), (2, '南')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, '本')");
        exec("INSERT INTO Tn1 (Code, Namae) VALUES (1, '第一棚'), (2, '第二棚')");
        exec("INSERT INTO Tn2 (Code, Namae) VALUES (1, '上段'), (2, '下段')");
        exec("INSERT INTO Tak (Code, Namae) VALUES (1, '宅配便'), (2, '路線便')");
        exec("INSERT INTO Bgr (Code, Namae) VALUES (3, '食品')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (3, 1, '野菜')");
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (1, '文具')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (1, 1, '筆記具')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime) "
             "VALUES (10, 1, '山田商店', '山田', 'ﾔﾏﾀﾞ', 3, 1, 1, 31), (11, 2, '川村商会', '川村', 'ｶﾜﾑﾗ', 3, 1, 1, 20)");
        exec("INSERT INTO Nou (TorCode, Code, Namae, Ryaku, Tenmei) VALUES (11, 1, '川村本社', '本社', ''), "
             "(11, 2, '川村倉庫', '倉庫', '')");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime) "
             "VALUES (20, 1, '大阪物産', '大阪', 'ｵｵｻｶ', 3, 1, 1, 31), (21, 2, '東洋製作所', '東洋', 'ﾄｳﾖｳ', 3, 1, 1, 31)");
    }
    void TearDown() override {
        for (QWidget *w : menu.Session().workForms().openForms()) delete w;
        menu.Session().session().MasterDB.reset();
    }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void key(int k) {
        QTest::keyClick(focus(), Qt::Key(k));
        settle();
    }
    static void type(const QString &text) {
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(focus(), c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(focus(), &press);
        }
        settle();
    }

    // The ring in the focus colour along all four edges of the control
    // with the focus, as the window draws it.
    static void expectFocusShown(const QString &where) {
        QWidget *w = focus();
        ASSERT_NE(w, nullptr) << where.toStdString();
        const QImage seen = w->grab().toImage();
        const QRgb ring = FocusRing::colour().rgb();
        const int x = seen.width() / 2, y = seen.height() / 2;
        const QPoint edges[] = {{x, 0}, {x, seen.height() - 1}, {0, y}, {seen.width() - 1, y}};
        for (const QPoint &p : edges)
            EXPECT_EQ(seen.pixel(p) & 0xFFFFFF, ring & 0xFFFFFF)
                << where.toStdString() << ": the focus is not seen on " << describe(w).toStdString();
    }

    // A code typed on the digit row into the code box with the focus: the
    // digits stand on the box until Enter chooses the entry of that code.
    static void typeCode(const QString &step, const QString &where) {
        auto *combo = qobject_cast<QComboBox *>(focus());
        ASSERT_NE(combo, nullptr) << where.toStdString() << ": a code box was expected, not " << describe(focus()).toStdString();
        const QString digits = step.mid(1);
        for (QChar d : digits) key(Qt::Key_0 + d.digitValue());
        const auto *shown = combo->findChild<QLabel *>(QStringLiteral("typedCode"));
        ASSERT_TRUE(shown && shown->isVisible()) << where.toStdString() << ": the digits typed are not shown";
        EXPECT_EQ(shown->text(), QStringLiteral("コード ") + digits) << where.toStdString();
        key(Qt::Key_Return);
        EXPECT_EQ(combo->currentData().toLongLong(), digits.toLongLong()) << where.toStdString();
    }

    void run(const Screen &screen) {
        const QString title = QString::fromUtf8(screen.title);
        SCOPED_TRACE(screen.title);
        menu.Session().dispatcher().DispatchMenu(title);
        settle();
        const QList<QWidget *> open = menu.Session().workForms().openForms();
        ASSERT_EQ(open.size(), 1);
        QApplication::setActiveWindow(open.first());
        ASSERT_TRUE(QTest::qWaitForWindowActive(open.first()));
        settle();
        for (int i = 0; i < screen.keys.size(); ++i) {
            const QString &step = screen.keys[i];
            const QString where = QStringLiteral("%1, step %2 \"%3\"").arg(title).arg(i + 1).arg(step);
            expectFocusShown(where);
            if (qEnvironmentVariableIsSet("KEYS_TRACE")) printf("%s  focus %s\n", qPrintable(where), qPrintable(describe(focus())));
            if (HasFatalFailure()) return;
            if (step.startsWith('#')) {
                typeCode(step, where);
                if (HasFatalFailure()) return;
            } else if (NamedKeys.contains(step)) {
                key(NamedKeys.value(step));
            } else {
                ASSERT_TRUE(qobject_cast<QLineEdit *>(focus()) || step.isEmpty())
                    << where.toStdString() << ": a text box was expected, not " << describe(focus()).toStdString();
                type(step);
                key(Qt::Key_Return);
            }
            ASSERT_EQ(dialogs.alerts, QStringList{}) << where.toStdString() << " (focus: " << describe(focus()).toStdString() << ")";
        }
        expectFocusShown(title + QStringLiteral(", after the save"));
        const db::Recordset row = menu.Session().session().db().openRecordset(QString::fromUtf8(screen.readBack));
        ASSERT_FALSE(row.eof()) << "nothing saved: " << screen.readBack;
        ASSERT_EQ(row.fieldNames().size(), screen.expected.size());
        for (int c = 0; c < screen.expected.size(); ++c)
            EXPECT_TRUE(sameValue(screen.expected[c], row.valueAt(c)))
                << screen.readBack << ", column " << c + 1 << ": " << row.valueAt(c).toString().toStdString()
                << ", expected " << screen.expected[c].toStdString();
        for (QWidget *w : menu.Session().workForms().openForms()) delete w;
    }

    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session program;  // what start-up would have made
    main_menu menu{program};
};

TEST_F(KeyboardOnly, EveryMasterScreenIsTypedAndSavedFromTheKeyboardAlone) {
    // The small code tables: the code proposed, reading, name, short name
    // taken from the name, then the confirmation box.
    const Script codeTable{"", "ｼﾝｷ", "新規", "", ""};
    const Screen screens[] = {
        {"得意先分類", codeTable, "SELECT Namae, Kana, Ryaku FROM Tbn WHERE Code = 3", {"新規", "ｼﾝｷ", "新規"}},
        {"仕入先別分類", codeTable, "SELECT Namae, Kana, Ryaku FROM Sbn WHERE Code = 3", {"新規", "ｼﾝｷ", "新規"}},
        {"地区", codeTable, "SELECT Namae, Kana FROM Cku WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"地位", codeTable, "SELECT Namae, Kana FROM Chi WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"棚番１", codeTable, "SELECT Namae, Kana FROM Tn1 WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"棚番２", codeTable, "SELECT Namae, Kana FROM Tn2 WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"単位", {"", "箱", ""}, "SELECT Namae FROM Tni WHERE Code = 3", {"箱"}},
        {"担当者", {"", "ﾀﾅｶ", "田中", "", "2", ""}, "SELECT Namae, Kana, TanLevel FROM Tan WHERE Code = 3",
         {"田中", "ﾀﾅｶ", "2"}},
        {"宅配", {"", "ﾔﾏﾄ", "大和運輸", "", "03-1111-2222", "", "100-0001", "東京都千代田区", "", ""},
         "SELECT Namae, Tel, Yubin, Addr1 FROM Tak WHERE Code = 3", {"大和運輸", "03-1111-2222", "100-0001", "東京都千代田区"}},
        {"営業所", Script{"", "ｵｵｻｶ", "大阪支店", "", "06-1111-2222"} + enters(13),
         "SELECT Namae, Kana, Tel FROM Eig WHERE Code = 2", {"大阪支店", "ｵｵｻｶ", "06-1111-2222"}},
        {"メーカー",
         {"", "ｶﾐﾔ", "紙屋", "", "#2", "山本", "", "", "", "", "", "80", "75", "70", "65", "60", "#1", "#2", ""},
         "SELECT Namae, ChiCode, Mtantou, Kake1, Kake5, Tn1Code, Tn2Code FROM Mak WHERE Code = 8",
         {"紙屋", "2", "山本", "80", "60", "1", "2"}},
        {"部門グループ", {"", "ﾆﾁﾖｳ", "日用品", "", "#2", "#3", "90", "", "", "", "", "#2", "#1", ""},
         "SELECT Namae, Flag, ZeiFlag, Kake1, Tn1Code, Tn2Code FROM Bgr WHERE Code = 4", {"日用品", "2", "3", "90", "2", "1"}},
        {"部門", {"3", "", "ｶｼ", "菓子", "", "#3", "#2", "", "", "", "", "", "#1", "#2", ""},
         "SELECT Namae, Flag, ZeiFlag, Tn1Code, Tn2Code FROM Bum WHERE BgrCode = 3 AND Code = 2", {"菓子", "3", "2", "1", "2"}},
        {"大分類", {"", "ｻﾞｯｶ", "雑貨", "", "", "", "", "", "", "#2", "#2", ""},
         "SELECT Namae, Tn1Code, Tn2Code FROM Dai WHERE DaiCode = 2", {"雑貨", "2", "2"}},
        {"中分類", {"1", "", "ﾉｰﾄ", "ノート", "", "", "", "", "", "", "#1", "#1", ""},
         "SELECT Namae, Tn1Code, Tn2Code FROM Chu WHERE DaiCode = 1 AND ChuCode = 2", {"ノート", "1", "1"}},
        {"小分類", {"1", "1", "", "ﾍﾟﾝ", "ペン", "", "", "", "", "", "", "#2", "#1", ""},
         "SELECT Namae, Tn1Code, Tn2Code FROM Sho WHERE DaiCode = 1 AND ChuCode = 1 AND ShoCode = 1", {"ペン", "2", "1"}},
        {"得意先",
         {"", "#2", "ｶﾜｸﾞﾁ", "川口工業", "", "本店", "332-0001", "埼玉県川口市", "", "048-111-2222", "", "田中", "#2", "#2",
          "#1", "#2", "#1", "#2", "#3", "#1", "3", "25", "#2", "10", "", "", "", ""},
         "SELECT Namae, TbnCode, ChiCode, KeishoCode, CkuCode, Zeituuchi, HsuType, Hsu, Shicode, TanCode, RCode, Sime, "
         "KTuki, KHi FROM Tor WHERE Code = 12",
         {"川口工業", "2", "2", "2", "1", "2", "1", "2", "3", "1", "3", "25", "2", "10"}},
        {"仕入先",
         {"", "#2", "ﾄｳｷﾖｳ", "東京商事", "", "", "", "東京都中央区", "", "03-2222-3333", "", "高橋", "#1", "#1", "#2",
          "#3", "#2", "#3", "#3", "#2", "#2", "20", "みずほ銀行", "本店", "#1", "1234567", "ﾄｳｷﾖｳｼﾖｳｼﾞ", "#2", "#2", "#2",
          "", "", ""},
         "SELECT Namae, SbnCode, ChiCode, KeishoCode, CkuCode, Zeituuchi, HsuType, Hsu, Shicode, TanCode, SimeFlag, Sime, "
         "Shurui, Koza, FCode, aCode, Tesuryo FROM Sir WHERE Code = 22",
         {"東京商事", "2", "1", "1", "2", "3", "2", "3", "3", "2", "2", "20", "1", "1234567", "2", "2", "2"}},
        {"納入先",
         {"11", "", "ｿｳｺ", "第二倉庫", "", "駅前", "#2", "鈴木", "#2", "332-0001", "埼玉県川口市", "", "048-000-0000", "",
          "#2", "#1", ""},
         "SELECT Namae, ChiCode, KeishoCode, SeiFlag, CkuCode FROM Nou WHERE TorCode = 11 AND Code = 3",
         {"第二倉庫", "2", "2", "2", "1"}},
    };
    for (const Screen &screen : screens) {
        run(screen);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
