// "データ受信" as the menu opens it, driven by the keyboard alone.

#include "exchange/ReceiveErr_frm.h"
#include "exchange/Receive_frm.h"

#include "foundation/ImportText.h"
#include "foundation/YearFixture.h"
#include "platform/Cp932.h"
#include "shell/Dispatcher.h"
#include "shell/LedgerRun.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/ModalAnswer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <unistd.h>

namespace zv::test {
namespace {

// The refused rows a list shows: "number:product code:reason".
QStringList listedRows(const ReceiveErr_frm &list) {
    QStringList rows;
    for (int r = 0; r < listRows(list.List); ++r)
        rows << cellText(list.List, r, 0) + u':' + cellText(list.List, r, 1) + u':' + cellText(list.List, r, 3);
    return rows;
}

// A received row of its own product whose value `set` (an SQL assignment)
// the run must refuse for `reason`.
struct RefusedValue {
    const char *hin;
    const char *set;
    const char *reason;
};

// What the list shows for `cases` refused in their order: each case's
// product code and reason, numbered from 1.
template <typename Cases>
QStringList refusedInOrder(const Cases &cases) {
    QStringList listed;
    int n = 0;
    for (const auto &c : cases) listed << QStringLiteral("%1:%2:%3").arg(++n).arg(QString::fromLatin1(c.hin), QString::fromUtf8(c.reason));
    return listed;
}

class ReceiveScreenTest : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        yearSession();  // the menu's session takes the year just opened
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
        exec("INSERT INTO Tor (Code, Namae, Sime) VALUES (10, '得意先', 31)");
        exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000001', '既存')");
        exec("INSERT INTO Siz (HinCode, Code) VALUES ('0000000000001', '0000000000000')");
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        YearFixture::TearDown();
    }
    void sale(const QString &hin, const QString &name, int nouCode = 0) {
        exec("INSERT INTO DudR (EigCode, Hizuke, TorCode, NouCode, HinCode, SizCode, KubunD, HinNamae, Suu, UTanka, UGaku, "
             "ZeiFlag, Flag) VALUES (1, '2024-05-01', 10, ?, ?, '0000000000000', 0, ?, 1, 100, 100, 3, 0)",
             {nouCode, hin, name});
    }
    // A product of code `hin` with its one size.
    void product(const char *hin) {
        exec("INSERT INTO Hin (Code, Namae) VALUES (?, '品')", {QString::fromLatin1(hin)});
        exec("INSERT INTO Siz (HinCode, Code) VALUES (?, '0000000000000')", {QString::fromLatin1(hin)});
    }
    // The case's product and a sale of it named `name`, its value set as
    // the case says.
    void refusedSale(const RefusedValue &c, const QString &name) {
        product(c.hin);
        sale(QString::fromLatin1(c.hin), name);
        exec(QStringLiteral("UPDATE DudR SET %1 WHERE HinCode = ?").arg(QString::fromLatin1(c.set)), {QString::fromLatin1(c.hin)});
    }
    // Presses Enter on the sales button of `f` and reads the list of
    // refused rows (number, product code, reason) before confirming it.
    static QStringList receiveSalesOn(Receive_frm *f) {
        QStringList listed;
        ModalAnswer answer([&listed](QWidget *dialog) {
            auto *list = qobject_cast<ReceiveErr_frm *>(dialog);
            if (!list) return;
            listed = listedRows(*list);
            QTest::keyClick(list->Command, Qt::Key_Return);
        });
        QTest::keyClick(f->Start[0], Qt::Key_Return);
        return listed;
    }
    // The screen opened from the menu and its sales received.
    QStringList receiveSales() {
        Receive_frm *f = open();
        if (!f) return {QStringLiteral("no screen")};
        return receiveSalesOn(f);
    }
    QString errorFile() {
        QFile file(data.file(QStringLiteral("エラー.txt")));
        return file.open(QIODevice::ReadOnly) ? cp932::decode(file.readAll()) : QString();
    }
    Receive_frm *open() {
        session.dispatcher().DispatchMenu(QStringLiteral("データ受信"));
        auto *f = qobject_cast<Receive_frm *>(session.workForms().find(QStringLiteral("Receive_frm"), QString()));
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    main_menu menu{yearSession()};  // the menu works on the year session
    MenuSession &session = menu.Session();
};

TEST_F(ReceiveScreenTest, EnterOnSalesReceivesListsTheRestAndCloses) {
    sale("0000000000001", "既存");
    sale("0000000000002", "新商品");
    Receive_frm *f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Message->text(), QStringLiteral("実行してください"));
    ASSERT_TRUE(f->Start[0]->hasFocus());
    EXPECT_EQ(receiveSalesOn(f), QStringList{"1:0000000000002:マスターがありません。"});
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM Dud").toInt(), 1);
    EXPECT_EQ(yearSession().db().scalar("SELECT Namae FROM Hin WHERE Code = '0000000000002'").toString(), QStringLiteral("新商品"));
    QFile file(data.file(QStringLiteral("エラー.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cp932::decode(file.readAll()).contains(QStringLiteral("0000000000002,新商品\r\n")));
    EXPECT_EQ(session.workForms().find(QStringLiteral("Receive_frm"), QString()), nullptr);
}

// The run adds products: the menu's product screen closes when the
// receiving screen opens; a product screen of another menu is not this
// screen's to close.
TEST_F(ReceiveScreenTest, OpeningClosesTheMenusProductScreen) {
    Session otherSession = yearSession();
    main_menu other{otherSession};
    session.dispatcher().DispatchMenu(QStringLiteral("商品"));
    other.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));
    QPointer<QWidget> products = session.workForms().find(QStringLiteral("Hin_frm"), QStringLiteral("Hin"));
    QPointer<QWidget> othersProducts = other.Session().workForms().find(QStringLiteral("Hin_frm"), QStringLiteral("Hin"));
    ASSERT_TRUE(products && othersProducts);
    ASSERT_TRUE(products->isVisible());

    Receive_frm *f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(products.isNull() || !products->isVisible());
    ASSERT_TRUE(othersProducts);
    EXPECT_TRUE(othersProducts->isVisible());
    for (MenuSession *m : {&session, &other.Session()})
        for (QWidget *w : m->workForms().openForms()) delete w;
}

// A place invoiced to itself is billed by its slips' place: rows of one
// customer and day for different places never share a slip.
TEST_F(ReceiveScreenTest, RowsForDifferentDeliveryPlacesBecomeSlipsOfTheirOwn) {
    exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (10, 1, '一号店', 1), (10, 2, '二号店', 2)");
    sale("0000000000001", "二号店の一", 2);
    sale("0000000000001", "本社", 0);
    sale("0000000000001", "二号店の二", 2);
    sale("0000000000001", "一号店", 1);
    EXPECT_EQ(receiveSales(), QStringList());
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_EQ(column("SELECT Dno, NouCode FROM Dur ORDER BY Dno"), "1/0 2/1 3/2");
    EXPECT_EQ(column("SELECT Dno, Eda, HinNamae FROM Dud ORDER BY Dno, Eda"),
              QStringLiteral("1/1/本社 2/1/一号店 3/1/二号店の一 3/2/二号店の二"));
}

// Values no number field can hold: each row is refused with the field's
// caption, listed and filed; the good row of the same run is received.
TEST_F(ReceiveScreenTest, ARowWithANumberNoFieldCanHoldIsRefusedNamingTheField) {
    const RefusedValue cases[] = {
        {"0000000000011", "Suu = 'NaN'", "数量「NaN」は数値ではありません"},
        {"0000000000012", "UGaku = 'inf'", "金額「inf」は数値ではありません"},
        {"0000000000013", "UGaku = 9e999", "金額「inf」は数値ではありません"},
        {"0000000000014", "UTanka = x'0102'", "単価「バイナリデータ」は数値ではありません"},
        {"0000000000015", "Suu = 1e300", "数量「1e+300」は扱える範囲を超えています"},
        {"0000000000016", "UGaku = -1e300", "金額「-1e+300」は扱える範囲を超えています"},
        {"0000000000017", "NouCode = -1e300", "納入先コード「-1e+300」は扱える範囲を超えています"},
        {"0000000000018", "Suu = 9223372036854775807", "数量「9223372036854775807」は扱える範囲を超えています"},
        {"0000000000019", "ZeiGaku = 9223372036854775807", "消費税「9223372036854775807」は扱える範囲を超えています"},
        {"0000000000020", "NouCode = 1.5", "納入先コード「1.5」は整数ではありません"},
    };
    for (const RefusedValue &c : cases) refusedSale(c, QStringLiteral("不正"));
    sale("0000000000001", "既存");
    EXPECT_EQ(receiveSales(), refusedInOrder(cases));
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_EQ(column("SELECT HinCode, Suu, UGaku FROM Dud"), "0000000000001/1/100");
    EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM DudR").toInt(), int(std::size(cases)));
    const QString file = errorFile();
    for (const RefusedValue &c : cases)
        EXPECT_TRUE(file.contains(QStringLiteral("%1,不正,%2\r\n").arg(QString::fromLatin1(c.hin), QString::fromUtf8(c.reason))))
            << c.hin << "\n" << file.toStdString();
}

// A figure with more decimals than its field holds, or a code that is no
// whole number, however close to one: refused with the value as given,
// never rounded to another number.
TEST_F(ReceiveScreenTest, AFigureOfMoreDecimalsOrACodeWithAFractionIsRefusedAsGiven) {
    exec("INSERT INTO Tor (Code, Namae, Sime) VALUES (4, '四番', 31)");
    const RefusedValue cases[] = {
        {"0000000000031", "Suu = 1.00005", "数量「1.00005」は小数点以下が 4 桁を超えています"},
        {"0000000000032", "UGaku = 0.00005", "金額「0.00005」は小数点以下が 4 桁を超えています"},
        {"0000000000033", "UTanka = 100.00004", "単価「100.00004」は小数点以下が 4 桁を超えています"},
        {"0000000000034", "IriSuu = '2.50001'", "入数「2.50001」は小数点以下が 4 桁を超えています"},
        {"0000000000035", "TniCode = 0.99999", "単位「0.99999」は整数ではありません"},
        {"0000000000036", "KubunD = 0.00004", "区分「0.00004」は整数ではありません"},
        {"0000000000037", "TorCode = 3.99999", "得意先コード「3.99999」は整数ではありません"},
    };
    for (const RefusedValue &c : cases) refusedSale(c, QStringLiteral("端数"));
    sale("0000000000001", "四桁");
    exec("UPDATE DudR SET Suu = 2, UTanka = 100.25, UGaku = 201, TorCode = 4 WHERE HinCode = '0000000000001'");
    EXPECT_EQ(receiveSales(), refusedInOrder(cases));
    EXPECT_EQ(column("SELECT TorCode, Suu, UTanka, UGaku, TniCode FROM Dud"), "4/2/100.25/201/");
    EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM DudR").toInt(), int(std::size(cases)));
}

// Received text is checked as the master import checks its file: bytes,
// bytes that are no text and control characters are refused naming the
// field; a name longer than its field is cut to it, in the line and in the
// master the run makes. No master is ever made from a code that is no text.
TEST_F(ReceiveScreenTest, ReceivedTextIsRefusedWhenNoTextAndCutToItsField) {
    struct Case {
        const char *hin;  // "" the code is set below
        const char *set;
        QString listedCode;
        const char *reason;
    };
    const Case cases[] = {
        {"", "HinCode = x'31323334'", QStringLiteral("バイナリデータ"), "商品コード「バイナリデータ」は文字ではありません"},
        {"", "HinCode = CAST(x'ff41' AS TEXT)", QStringLiteral("\uFFFDA"), "商品コードに文字として読めないバイトがあります"},
        {"0000000000051", "HinNamae = x'00ff'", "0000000000051", "商品名「バイナリデータ」は文字ではありません"},
        {"0000000000052", "HinNamae = CAST(x'e5ae' AS TEXT)", "0000000000052", "商品名に文字として読めないバイトがあります"},
        {"0000000000053", "HinNamae = 'a' || char(10) || 'b'", "0000000000053", "商品名に制御文字があります"},
        {"0000000000054", "SizNamae = x'01'", "0000000000054", "サイズ名「バイナリデータ」は文字ではありません"},
        {"0000000000055", "Tekiyo = CAST(x'c0' AS TEXT)", "0000000000055", "摘要に文字として読めないバイトがあります"},
        {"0000000000056", "Hizuke = x'323032342d30352d3031'", "0000000000056", "日付「バイナリデータ」は文字ではありません"},
    };
    int row = 0;
    for (const Case &c : cases) {
        const QString marker = QStringLiteral("9%1").arg(++row, 12, 10, QChar(u'0'));
        sale(marker, QStringLiteral("不正"));
        const QString code = *c.hin ? QString::fromLatin1(c.hin) : marker;
        exec(QStringLiteral("UPDATE DudR SET HinCode = ?, %1 WHERE HinCode = ?").arg(QString::fromLatin1(c.set)), {code, marker});
    }
    const QString longName(100000, QChar(u'名'));
    sale("0000000000061", longName);
    exec("UPDATE DudR SET SizNamae = ?, Tekiyo = ? WHERE HinCode = '0000000000061'",
         {QString(40, QChar(u'寸')), QString(40, QChar(u'摘'))});

    QStringList listed = receiveSales();
    for (QString &l : listed) l = l.section(u':', 1);  // the numbers restart in every group
    QStringList expected{QStringLiteral("0000000000061:マスターがありません。")};
    for (const Case &c : cases) expected << c.listedCode + u':' + QString::fromUtf8(c.reason);
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    // The only master made is the one of the long name, cut to its fields.
    EXPECT_EQ(column("SELECT Code FROM Hin ORDER BY Code"), "0000000000001 0000000000061");
    EXPECT_EQ(column("SELECT Namae, Ryaku FROM Hin WHERE Code = '0000000000061'"),
              QString(15, QChar(u'名')) + u'/' + QString(5, QChar(u'名')));
    EXPECT_EQ(column("SELECT Namae FROM Siz WHERE HinCode = '0000000000061'"), QString(10, QChar(u'寸')));

    // The next run takes the row into a line, its texts cut to the line's
    // fields; the refused rows wait on.
    EXPECT_EQ(receiveSales().size(), int(std::size(cases)));
    EXPECT_EQ(column("SELECT HinNamae, SizNamae FROM Dud WHERE HinCode = '0000000000061'"),
              QString(15, QChar(u'名')) + u'/' + QString(10, QChar(u'寸')));
    EXPECT_EQ(column("SELECT Tekiyo FROM Dur"), QString(16, QChar(u'摘')));
    EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM DudR").toInt(), int(std::size(cases)));
}

// A character エラー.txt cannot carry goes as "?", one whose bytes read
// back as another as those bytes; every line of the file ends in CR LF,
// and the operator is told which row and field comes back otherwise and
// how.
TEST_F(ReceiveScreenTest, WhatTheErrorFileCannotGiveBackAsTypedIsNamed) {
    sale("0000000000002", QStringLiteral("𠮷野家"));
    sale("0000000000003", QStringLiteral("山田¥商店〜"));
    EXPECT_EQ(receiveSales(), (QStringList{"1:0000000000002:マスターがありません。", "2:0000000000003:マスターがありません。"}));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。\n\nエラー.txt：\n"
                                                         "シフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（2 か所）：\n"
                                                         "商品コード 0000000000002 の行の商品名：「𠮷」は「?」\n"
                                                         "商品コード 0000000000003 の行の商品名：「¥」は「\\」、「〜」は「～」")});
    const QString text = errorFile();
    EXPECT_TRUE(text.contains(QStringLiteral("0000000000002,?野家\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0000000000003,山田\\商店～\r\n"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\n'));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\r'));
}

// A received line of 2 x 100 = 200 with a tax that no slip line can hold
// beside that amount and its tax kind, as the slip screen holds it:
// refused naming the tax and the value as given, listed and filed, and the
// ledger run after it ("日次確定") posts the good row alone: sales 200,
// tax 20. A tax without a tax kind contradicts it; a tax typed by hand
// must be given (none, empty or blank is no tax typed), and a customer
// taxed per invoice (12) keeps none on a line on account, so a tax given
// for it is refused rather than dropped.
TEST_F(ReceiveScreenTest, AReceivedTaxNoSlipLineCanHoldIsRefusedFiledAndNotPosted) {
    exec("INSERT INTO Tor (Code, Namae, Sime, Zeituuchi) VALUES (12, '請求書毎', 31, 1)");
    struct Case {
        const char *hin;
        int zeiFlag;
        const char *tax;  // SQL value
        const char *reason;
        int customer = 10;
    };
    const Case cases[] = {
        {"0000000000021", 1, "99999999999", "消費税「99999999999」は 999,999,999 までです"},
        {"0000000000022", 1, "2147483648", "消費税「2147483648」は 999,999,999 までです"},
        {"0000000000023", 4, "12345.678", "消費税「12345.678」は整数ではありません"},
        {"0000000000024", 1, "-500", "消費税「-500」は金額 200 と符号が違います"},
        {"0000000000025", 3, "500", "消費税「500」は非課税の行にはつけられません"},
        {"0000000000026", 2, "100000000000", "消費税「100000000000」は 999,999,999 までです"},
        {"0000000000027", 2, "300", "消費税「300」は税込の金額 200 を超えています"},
        {"0000000000028", 0, "500", "消費税「500」は税区分のない行にはつけられません"},
        {"0000000000029", 4, "NULL", "税区分 4（別計算）の行に消費税がありません"},
        {"0000000000030", 4, "''", "税区分 4（別計算）の行に消費税がありません"},
        {"0000000000031", 4, "'  '", "税区分 4（別計算）の行に消費税がありません"},
        {"0000000000032", 4, "30", "消費税「30」は得意先の消費税区分が「請求書毎」の明細にはつけられません", 12},
    };
    for (const Case &c : cases) {
        product(c.hin);
        sale(QString::fromLatin1(c.hin), QStringLiteral("税"));
        exec(QStringLiteral("UPDATE DudR SET Suu = 2, UTanka = 100, UGaku = 200, ZeiFlag = ?, ZeiGaku = %1, TorCode = ? "
                            "WHERE HinCode = ?")
                 .arg(QString::fromLatin1(c.tax)),
             {c.zeiFlag, c.customer, QString::fromLatin1(c.hin)});
    }
    sale("0000000000001", "既存");
    exec("UPDATE DudR SET Suu = 2, UTanka = 100, UGaku = 200, ZeiFlag = 1, ZeiGaku = 20 WHERE HinCode = '0000000000001'");
    EXPECT_EQ(receiveSales(), refusedInOrder(cases));
    EXPECT_EQ(column("SELECT HinCode, UGaku, ZeiFlag, ZeiGaku FROM Dud"), "0000000000001/200/1/20");
    EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM DudR").toInt(), int(std::size(cases)));
    // Each refused row a line of the file: code, name and reason, the
    // reason whole in one field though it holds commas.
    const QVector<ImportText::Line> lines = ImportText::readLines(cp932::encode(errorFile()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hin);
        const auto line = std::find_if(lines.begin(), lines.end(), [&c](const ImportText::Line &l) {
            return !l.items.isEmpty() && l.items[0].text == QString::fromLatin1(c.hin);
        });
        ASSERT_NE(line, lines.end());
        ASSERT_EQ(line->items.size(), 3);
        EXPECT_EQ(line->items[1].text, QStringLiteral("税"));
        EXPECT_EQ(line->items[2].text, QString::fromUtf8(c.reason));
    }

    dialogs.alerts.clear();
    EXPECT_TRUE(LedgerRun::run(yearSession()));
    EXPECT_EQ(column("SELECT SUM(Gaku), SUM(Zeigaku) FROM TtoD WHERE TorCode = 10 AND NouCode = 0 "
                     "AND Getudo BETWEEN 1 AND 13"),
              "200/20");
}

// Names holding a comma or a tab: every row's line of エラー.txt reads
// back, by the program's own reader of such files, as its code and name,
// each whole; the tab goes as a blank and is named to the operator as
// every other character the file changes.
TEST_F(ReceiveScreenTest, ANameWithACommaOrATabReadsBackAsItsOwnItem) {
    sale("0000000000002", QStringLiteral("山田,商店"));
    sale("0000000000003", QStringLiteral("タブ\t入り"));
    sale("0000000000004", QStringLiteral("\"本\"店"));
    EXPECT_EQ(receiveSales().size(), 3);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。\n\nエラー.txt：\n"
                                                         "シフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（1 か所）：\n"
                                                         "商品コード 0000000000003 の行の商品名：タブは空白")});
    const QVector<ImportText::Line> lines = ImportText::readLines(cp932::encode(errorFile()));
    QStringList rows;
    for (const ImportText::Line &l : lines) {
        if (l.items.isEmpty() || !l.items[0].text.startsWith(QStringLiteral("000000000000"))) continue;
        EXPECT_EQ(l.fault, QString());
        QStringList items;
        for (const ImportText::Item &i : l.items) items << i.text;
        rows << items.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{"0000000000002|山田,商店", "0000000000003|タブ 入り", "0000000000004|\"本\"店"}));
}

// A symbolic or a hard link at エラー.txt stops the run before it takes a
// row, with a word naming the file; the file the link reaches stays as it
// was, and the rows wait for the next run.
TEST_F(ReceiveScreenTest, ALinkAtTheErrorFileStopsTheRunBeforeItTakesARow) {
    sale("0000000000001", "既存");
    sale("0000000000002", "新商品");
    QDir(data.root()).mkpath(QStringLiteral("elsewhere"));
    const QString outside = data.file(QStringLiteral("elsewhere/outside.txt"));
    const QString errorFile = data.file(QStringLiteral("エラー.txt"));
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        QFile::remove(errorFile);
        data.writeFile(QStringLiteral("elsewhere/outside.txt"), "kept\r\n");
        ASSERT_TRUE(hard ? ::link(QFile::encodeName(outside).constData(), QFile::encodeName(errorFile).constData()) == 0
                         : QFile::link(outside, errorFile));
        dialogs.alerts.clear();
        Receive_frm *f = open();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f->Start[0], Qt::Key_Return);
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("エラー.txt"))) << dialogs.alerts[0].toStdString();
        EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("リンク"))) << dialogs.alerts[0].toStdString();
        QFile kept(outside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("kept\r\n"));
        EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM Dud").toInt(), 0);
        EXPECT_EQ(yearSession().db().scalar("SELECT COUNT(*) FROM DudR").toInt(), 2);
        f->close();
    }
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

// The reasons of refused rows, long ones among them, each shown whole on
// the list as the receiving screen opens it on the notebook's screen
// (1366 x 768): its column wholly in the list's width, its row as high as
// its wrapped lines.
TEST_F(ReceiveScreenTest, TheListShowsEveryReasonWhole) {
    const RefusedValue cases[] = {
        {"0000000000021", "Suu = 2, UTanka = 100, UGaku = 200, ZeiFlag = 2, ZeiGaku = 100000000000", ""},
        {"0000000000022", "Suu = 'あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ'", ""},
        {"0000000000023", "NouCode = -1e300", ""},
    };
    for (const RefusedValue &c : cases) refusedSale(c, QStringLiteral("品名"));
    Receive_frm *f = open();
    ASSERT_NE(f, nullptr);
    QStringList cut, reasons;
    ModalAnswer answer([&](QWidget *dialog) {
        auto *list = qobject_cast<ReceiveErr_frm *>(dialog);
        if (!list) return;
        QCoreApplication::processEvents();
        const QRect screen = list->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(list->frameGeometry())) << "the list lies within the screen";
        QTableView &view = *list->List;
        for (int r = 0; r < listRows(&view); ++r) {
            const QModelIndex reason = view.model()->index(r, 3);
            reasons << reason.data().toString();
            QStyleOptionViewItem option;
            option.initFrom(view.viewport());
            option.font = view.font();
            option.rect = view.visualRect(reason);
            option.features |= QStyleOptionViewItem::WrapText;
            const QSize needed = view.itemDelegate()->sizeHint(option, reason);
            if (option.rect.right() >= view.viewport()->width() || needed.height() > option.rect.height())
                cut << reason.data().toString();
        }
        QTest::keyClick(list->Command, Qt::Key_Return);
    });
    QTest::keyClick(f->Start[0], Qt::Key_Return);
    EXPECT_EQ(reasons.size(), int(std::size(cases)));
    EXPECT_EQ(cut, QStringList{});
}

TEST(ReceiveErrList, NumbersRestartInEveryGroupWhileTheRowsRunOn) {
    ReceiveErr_frm list(Currency(1));
    const int filled = list.fill({{"DudR", 1, {{"A1", "甲", ""}, {"A2", "乙", ""}, {"A3", "丙", ""}}},
                                  {"DsdR", 3, {{"B1", "丁", "日付がありません"}, {"B2", "戊", "税区分 5 は 0 から 4 ではありません"}}}});
    EXPECT_EQ(filled, 5);
    // A row of a group without its own reason shows the group's.
    EXPECT_EQ(listedRows(list), (QStringList{"1:A1:マスターがありません。", "2:A2:マスターがありません。", "3:A3:マスターがありません。",
                                  "1:B1:日付がありません", "2:B2:税区分 5 は 0 から 4 ではありません"}));
    EXPECT_EQ(list.List->currentIndex().row(), 0);
    EXPECT_EQ(list.Label3->text(), QStringLiteral("内容は、\"エラー.txt\"を参照してください。"));
}

// Two groups of a few hundred refused rows list every row, numbered
// within its group, the second group's rows after the first's.
TEST(ReceiveErrList, SeveralHundredRowsOfTwoGroupsAreListedInOrder) {
    exchange::RejectedGroup missing{"DudR", 1, {}};
    exchange::RejectedGroup invalid{"DudR", 3, {}};
    for (int i = 1; i <= 180; ++i) missing.rows.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("甲"), {}});
    for (int i = 1; i <= 140; ++i) invalid.rows.push_back({QStringLiteral("B%1").arg(i), QStringLiteral("乙"), QStringLiteral("理由%1").arg(i)});
    ReceiveErr_frm list(Currency(1));
    ASSERT_EQ(list.fill({missing, invalid}), 320);
    ASSERT_EQ(listRows(list.List), 320);
    const QStringList rows = listedRows(list);
    EXPECT_EQ(rows[179], QStringLiteral("180:A180:マスターがありません。"));
    EXPECT_EQ(rows[180], QStringLiteral("1:B1:理由1"));
    EXPECT_EQ(rows[319], QStringLiteral("140:B140:理由140"));
}

}  // namespace
}  // namespace zv::test
