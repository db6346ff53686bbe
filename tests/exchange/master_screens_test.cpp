// The master export screens as the menu opens them, by keyboard alone:
// the list of masters the menu holds, the text file, the printed lists
// and the spreadsheet books.

#include "exchange/MastToExcel_frm.h"
#include "exchange/MastToText_frm.h"
#include "exchange/MasterCatalogue.h"
#include "exchange/MasterPrint.h"
#include "foundation/ImportText.h"
#include "foundation/comboSetting.h"

#include "ledgers/lists/ListsFixture.h"
#include "platform/Cp932.h"
#include "platform/xlsx/XlsxPackage.h"
#include "print/PrintLayoutCheck.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/ModalAnswer.h"
#include "support/CellFormats.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <iterator>

namespace zv::test {
namespace {

class MasterScreensTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        for (const char *title : {"商品", "単位", "得意先", "マスターツール", "マスター２エクセル", "マスター変換", "データ受信"})
            menu.Table().AddMenuTitle(0, QString::fromUtf8(title));
        dialogs.chooseFile = [this] {
            ++dialogsShown;
            return savePath;
        };
        host->open = [this](const QString &path) { opened << path; };
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        ListsTest::TearDown();
    }
    template <class Form>
    Form *open(const QString &menuTitle, const QString &formName) {
        session.dispatcher().DispatchMenu(menuTitle);
        auto *f = qobject_cast<Form *>(session.workForms().find(formName, QString()));
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    void products(int count, int zaiFlagEvery = 0) {
        for (int n = 1; n <= count; ++n) {
            const QString code = QStringLiteral("%1").arg(n + 1233, 13, 10, QChar(u'0'));
            exec("INSERT INTO Hin (Code, Namae, Ryaku, Kana, ZaiFlag) VALUES (?, ?, 'R', 'K', ?)",
                 {code, QStringLiteral("品名%1").arg(n), zaiFlagEvery && n % zaiFlagEvery == 0 ? 2 : 1});
            exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1) VALUES (?, '0000000000000', '標準', 1500, 900, 1200)",
                 {code});
        }
    }
    int rowsOnPage(int page) const {
        int n = 0;
        for (const auto &t : doc().texts(page))
            if (t.text.trimmed().startsWith(QStringLiteral("品名"))) ++n;
        return n;
    }
    QString savePath = data.file(QStringLiteral("商品.txt"));
    int dialogsShown = 0;
    QStringList opened;  // the books opened for the operator
    main_menu menu{ListsTest::session};  // the year the base fixture opened
    MenuSession &session = menu.Session();
};

TEST_F(MasterScreensTest, TheListHoldsTheMastersTheMenuHoldsInCatalogueOrder) {
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().trimmed(), QStringLiteral("マスタのテキスト化"));
    QStringList entries;
    for (int i = 0; i < f->cbox->count(); ++i) entries << f->cbox->itemText(i);
    EXPECT_EQ(entries, (QStringList{"商品", "単位", "得意先"}));
    EXPECT_EQ(f->cbox->currentIndex(), 0);
    EXPECT_TRUE(f->cbox->hasFocus()) << "the keys act on the list, which has the focus from the start";
    // The third entry carries its own master's number.
    exec("INSERT INTO Tor (Code, TbnCode, Namae) VALUES (7, 1, '七')");
    f->cbox->setCurrentIndex(2);
    savePath = data.file(QStringLiteral("得意先.txt"));
    QTest::keyClick(f->cbox, Qt::Key_F10);
    QFile file(savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cp932::decode(file.readAll()).startsWith(QStringLiteral("ｺｰﾄﾞ,分類ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,")));
}

TEST_F(MasterScreensTest, EnterWritesTheTextFileAndAnEmptyMasterWritesNone) {
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->cbox, Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts, QStringList{"レコードがありません！"});
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_FALSE(QFile::exists(savePath));

    products(2);
    QTest::keyClick(f->cbox, Qt::Key_Return);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("終了しました。"));
    EXPECT_TRUE(dialogs.notices.contains(QStringLiteral("出力中しばらくおまちください")));
    QFile file(savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 3);

    // A cancelled dialog ends the export without a word.
    savePath.clear();
    const qsizetype alerts = dialogs.alerts.size();
    QTest::keyClick(f->cbox, Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.size(), alerts);
    QTest::keyClick(f->cbox, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// A character CP932 cannot carry goes to the file as "?", every other
// record as it is, and the operator is told which records and fields
// lost which characters.
TEST_F(MasterScreensTest, CharactersTheFileCannotCarryAreNamedByRecordAndField) {
    products(3);
    exec("UPDATE Hin SET Namae = '𠮷野家', Kana = '𠮷' WHERE Code = '0000000001235'");
    exec("UPDATE Siz SET Namae = '髙﨑①' WHERE HinCode = '0000000001236'");  // all three in CP932
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->cbox, Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("終了しました。\n\nシフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（2 か所）：\n"
                                                         "3 行目（商品ｺｰド 0000000001235）の商品名：「𠮷」は「?」\n"
                                                         "3 行目（商品ｺｰド 0000000001235）のﾌﾘｶﾞﾅ：「𠮷」は「?」")});
    QFile file(savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0000000001235,?野家,?,"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",髙﨑①,"))) << lines[3].toStdString();
}

// Awkward names through the program's own writer and its own reader of
// such files: every line reads back as many items as its header, each
// name whole in its place, every line ends in CR LF, and each name that
// comes back otherwise than typed (a line break or a tab as a blank, a character
// CP932 lacks as "?", one whose bytes read back as another) is named to
// the operator with its record and field and what it comes back as.
TEST_F(MasterScreensTest, AwkwardNamesReadBackAsTypedOrAreNamedWithTheirRecordAndField) {
    const struct {
        const char *stored, *readBack, *told;  // told: "" for a name that comes back as typed
    } names[] = {
        {"山田,商店", "山田,商店", ""},
        {"\"本\"店", "\"本\"店", ""},
        {"a,\"b\",c", "a,\"b\",c", ""},
        {"改行\r\nあり", "改行 あり", "改行は空白"},
        {"改\n行,と\"引用\"", "改 行,と\"引用\"", "改行は空白"},
        {"普通", "普通", ""},
        {"山田¥商店", "山田\\商店", "「¥」は「\\」"},
        {"〜−‖", "～－∥", "「〜」は「～」、「−」は「－」、「‖」は「∥」"},
        {"¢£¬", "￠￡￢", "「¢」は「￠」、「£」は「￡」、「¬」は「￢」"},
        {"𠮷野家", "?野家", "「𠮷」は「?」"},
        {"髙﨑①ｱｲｳ~\\", "髙﨑①ｱｲｳ~\\", ""},
        {"¥\n𠮷", "\\ ?", "「¥」は「\\」、「𠮷」は「?」、改行は空白"},
        {"タブ\tと,", "タブ と,", "タブは空白"},
    };
    for (int i = 0; i < int(std::size(names)); ++i)
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Tenmei) VALUES (?, 1, ?, ?)",
             {i + 1, QString::fromUtf8(names[i].stored), QString::fromUtf8(names[i].stored)});
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    f->cbox->setCurrentIndex(f->cbox->findText(QStringLiteral("得意先")));
    savePath = data.file(QStringLiteral("得意先.txt"));
    QTest::keyClick(f->cbox, Qt::Key_F10);
    QFile file(savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
    const QVector<ImportText::Line> lines = ImportText::readLines(bytes);
    ASSERT_EQ(lines.size(), qsizetype(std::size(names)) + 1);
    const QStringList header = exchange::masterEntry(14)->header.split(u',');
    ASSERT_EQ(lines[0].items.size(), 29);
    QStringList told;
    for (int i = 0; i < int(std::size(names)); ++i) {
        SCOPED_TRACE(names[i].stored);
        const ImportText::Line &line = lines[i + 1];
        EXPECT_EQ(line.fault, QString());
        ASSERT_EQ(line.items.size(), 29);
        EXPECT_EQ(line.items[0].text, QString::number(i + 1));
        EXPECT_EQ(line.items[3].text, QString::fromUtf8(names[i].readBack));  // 名前
        EXPECT_EQ(line.items[4].text, QString::fromUtf8(names[i].readBack));  // 店名
        EXPECT_EQ(line.items[5].text, QString());                            // 略称
        if (*names[i].told)
            for (int field : {3, 4})
                told << QStringLiteral("%1 行目（%2 %3）の%4：%5")
                            .arg(i + 2)
                            .arg(header[0])
                            .arg(i + 1)
                            .arg(header[field], QString::fromUtf8(names[i].told));
    }
    EXPECT_EQ(dialogs.alerts.join(u'\n'),
              QStringLiteral("終了しました。\n\nシフトJIS のファイルには入力どおりに書けない文字があり、"
                             "次のように書き出しました（%1 か所）：\n")
                      .arg(told.size()) +
                  told.join(u'\n'));
}

// More changed characters than the notice shows: the notice shows the
// first twenty and names the list beside the file, which names every one
// of them, the tab, the line break and 𠮷 of the last records among them.
TEST_F(MasterScreensTest, EveryChangedCharacterIsNamedThoughTheNoticeShowsTheFirstTwenty) {
    // 26 customers with "¥" in name and shop name (52 places), then a tab, a
    // line break and 𠮷.
    int code = 0;
    for (; code < 26; ++code) exec("INSERT INTO Tor (Code, TbnCode, Namae, Tenmei) VALUES (?, 1, '山田¥', '¥店')", {code + 1});
    for (const char *name : {"タブ\tあり", "改行\nあり", "𠮷野家"})
        exec("INSERT INTO Tor (Code, TbnCode, Namae) VALUES (?, 1, ?)", {++code, QString::fromUtf8(name)});
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    f->cbox->setCurrentIndex(f->cbox->findText(QStringLiteral("得意先")));
    savePath = data.file(QStringLiteral("得意先.txt"));
    QTest::keyClick(f->cbox, Qt::Key_F10);
    const QString list = data.file(QStringLiteral("得意先_書換箇所.txt"));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    const QStringList notice = dialogs.alerts[0].split(u'\n');
    EXPECT_TRUE(notice.contains(QStringLiteral("シフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（55 か所）：")))
        << dialogs.alerts[0].toStdString();
    EXPECT_EQ(notice.filter(QStringLiteral(" 行目（")).size(), 20);
    EXPECT_TRUE(notice.contains(QStringLiteral("ほか 35 か所は、すべての箇所とともに次のファイルに書き出しました："))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(notice.last(), QDir::toNativeSeparators(list));

    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList places = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n")).filter(QStringLiteral(" 行目（"));
    EXPECT_EQ(places.size(), 55);
    for (const QString &first : notice.filter(QStringLiteral(" 行目（"))) EXPECT_TRUE(places.contains(first)) << first.toStdString();
    const QString header0 = exchange::masterEntry(14)->header.section(u',', 0, 0);
    const QString name = exchange::masterEntry(14)->header.section(u',', 3, 3);
    EXPECT_TRUE(places.contains(QStringLiteral("28 行目（%1 27）の%2：タブは空白").arg(header0, name)));
    EXPECT_TRUE(places.contains(QStringLiteral("29 行目（%1 28）の%2：改行は空白").arg(header0, name)));
    EXPECT_TRUE(places.contains(QStringLiteral("30 行目（%1 29）の%2：「𠮷」は「?」").arg(header0, name)));
}

TEST_F(MasterScreensTest, ADatabaseFailureIsToldWithItsNumberAndTheScreenStays) {
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    exec("DROP TABLE Tni");
    f->cbox->setCurrentIndex(1);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F8}) QTest::keyClick(f->cbox, key);
    ASSERT_EQ(dialogs.alerts.size(), 2);
    for (const QString &alert : std::as_const(dialogs.alerts)) EXPECT_TRUE(alert.startsWith(QStringLiteral("エラー：3"))) << alert.toStdString();
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cbox->hasFocus());
}

TEST_F(MasterScreensTest, TheProductListPrintsShortCodesStockMarksAndFiftyRowsAPage) {
    products(60, 3);
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    {
        ModalAnswer answer({"OK"});
        QTest::keyClick(f->cbox, Qt::Key_F9);
    }
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(rowsOnPage(0), 50);
    EXPECT_EQ(rowsOnPage(1), 10);
    EXPECT_TRUE(pageHas(0, QStringLiteral("商品マスター")));
    EXPECT_EQ(lineOf(0, QStringLiteral("品名1")).mid(0, 3), (QStringList{"1234", "R", "K"}));
    EXPECT_TRUE(lineOf(0, QStringLiteral("品名1")).contains(QStringLiteral("○")));
    EXPECT_FALSE(lineOf(0, QStringLiteral("品名3")).contains(QStringLiteral("○")));
    EXPECT_EQ(filesStarting("印刷", "PDF").size(), 1);

}

// With long product names on, a name as long as the product screen takes
// (50 bytes) prints whole on the product list, clear of its neighbours;
// with them off, a name of 30 bytes does.
TEST_F(MasterScreensTest, TheProductListPrintsANameAsLongAsTheProductScreenTakesWhole) {
    const QString name30 = QStringLiteral("長い商品名の見本です長い商品名");
    const QString name50 = QStringLiteral("長い商品名の見本です長い商品名の見本です長い商品名");
    ASSERT_EQ(cp932::byteLength(name30), 30);
    ASSERT_EQ(cp932::byteLength(name50), 50);
    for (const auto &[longNames, name] : {std::pair{0, name30}, std::pair{-1, name50}}) {
        SCOPED_TRACE(longNames);
        exec("DELETE FROM Siz");
        exec("DELETE FROM Hin");
        exec("INSERT INTO Hin (Code, Namae, Ryaku, Kana, ZaiFlag) VALUES ('0000000001234', ?, 'ﾘｬｸｼｮｳﾒｲﾘｬｸｼ', 'ｶﾅｶﾅｶﾅｶﾅｶﾅ', 1)",
             {name});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2, Uri3, Uri4, Uri5) "
             "VALUES ('0000000001234', '0000000000000', '標準', 99999999.99, 99999999.99, 9999999.99, 9999999.99, "
             "9999999.99, 9999999.99, 9999999.99)");
        session.session().gLongProductNames = longNames;  // the screen takes it when it opens
        for (QWidget *w : session.workForms().openForms()) delete w;
        auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
        ASSERT_NE(f, nullptr);
        {
            ModalAnswer answer({"OK"});
            QTest::keyClick(f->cbox, Qt::Key_F9);
        }
        EXPECT_TRUE(pageHas(0, name)) << "the name whole";
        const QStringList faults = test::layoutFaults(doc());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST_F(MasterScreensTest, OnB4PaperAPageHoldsFortyFiveRows) {
    products(60);
    dialog::SetPaper(12, 2);
    exchange::MasterPrint list(yearSession());
    ASSERT_TRUE(list.BuildJob(1));
    PB::RunJob(list.job());
    EXPECT_EQ(rowsOnPage(0), 45);
    EXPECT_EQ(rowsOnPage(1), 15);
}

class MasterScreensOnBothEngines : public OnBothEngines<MasterScreensTest> {
protected:
    // Without a test server the year fixture alone skips (or fails) the
    // server's run, before anything is written to a year that is not there.
    void SetUp() override {
        if (engine() == TestEngine::Server && !serverMissing().isEmpty()) return YearFixture::SetUp();
        MasterScreensTest::SetUp();
    }
    void TearDown() override {
        if (!ready()) return YearFixture::TearDown();
        MasterScreensTest::TearDown();
    }
};
ZV_ON_BOTH_ENGINES(MasterScreensOnBothEngines);

// The text file, the printed list and the list's book give a master's
// records in the order of its codes, however the engine keeps the rows
// (a server moves a changed row to the end of its table).
TEST_P(MasterScreensOnBothEngines, TextFilePrintedListAndListBookFollowTheCodes) {
    for (int code : {3, 1, 2})
        exec("INSERT INTO Tor (Code, TbnCode, Namae) VALUES (?, 1, ?)", {code, QStringLiteral("得意先%1").arg(code)});
    exec("UPDATE Tor SET Tel = '03' WHERE Code = 1");
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    Utility::SelectByItemData(f->cbox, 14);
    savePath = data.file(QStringLiteral("得意先.txt"));
    QTest::keyClick(f->cbox, Qt::Key_F10);
    QFile file(savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList fileCodes;
    for (const QString &line : cp932::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
        fileCodes << line.section(u',', 0, 0);
    EXPECT_EQ(fileCodes, (QStringList{"1", "2", "3"}));
    {
        ModalAnswer answer({"OK"});
        QTest::keyClick(f->cbox, Qt::Key_F9);
    }
    QList<double> rows;
    for (int code : {1, 2, 3}) {
        const auto at = doc().find(0, QStringLiteral("得意先%1").arg(code));
        ASSERT_TRUE(at.has_value()) << code;
        rows << at->y;
    }
    EXPECT_LT(rows[0], rows[1]);
    EXPECT_LT(rows[1], rows[2]);
    QTest::keyClick(f->cbox, Qt::Key_F8);
    const xlsx::Book b = book(data.file(QStringLiteral("得意先マスター覧表.xlsx")));
    QStringList bookNames;
    for (int row = 6; row <= 8; ++row)
        for (int column = 1; column <= 40; ++column)
            if (b.value(row, column).text.startsWith(QStringLiteral("得意先"))) bookNames << b.value(row, column).text;
    EXPECT_EQ(bookNames, (QStringList{"得意先1", "得意先2", "得意先3"}));
}

// The tax notice and the rounding of a customer or supplier read on the
// printed list and in the book as on the partner screen's lists: an exempt
// partner (4) as "免税", and a value the screen does not offer (0, empty,
// out of range) as nothing rather than some other partner's word.
TEST_P(MasterScreensOnBothEngines, PartnerListsAndBooksNameTaxNoticeAndRoundingAsThePartnerScreen) {
    const struct {
        const char *name;
        QVariant zeituuchi, hsu, hsuType;
        const char *notice, *mode, *unit;  // "" for nothing shown
    } cases[] = {
        {"甲請求", 1, 1, 1, "請求書毎", "切り捨て", "円未満"},
        {"乙納品", 2, 2, 2, "納品書毎", "四捨五入", "10円未満"},
        {"丙明細", 3, 3, 3, "明細行毎", "切り上げ", "百円未満"},
        {"丁免税", 4, 3, 4, "免税", "切り上げ", "千円未満"},
        {"戊零", 0, 0, 0, "", "", ""},
        {"己空", QVariant(), QVariant(), QVariant(), "", "", ""},
        {"庚範囲外", 5, 4, 5, "", "", ""},
    };
    const QStringList allWords = {"請求書毎", "納品書毎", "明細行毎", "明細", "免税", "納品書", "切り捨て", "切捨て",
                                  "四捨五入", "切り上げ", "切上", "円未満", "10円未満", "百円未満", "千円未満"};
    for (const char *table : {"Tor", "Sir"})
        for (int i = 0; i < int(std::size(cases)); ++i)
            exec(QStringLiteral("INSERT INTO %1 (Code, %2, Namae, Zeituuchi, Hsu, HsuType, Sime) VALUES (?, 1, ?, ?, ?, ?, 20)")
                     .arg(QLatin1String(table), QLatin1String(table[0] == 'T' ? "TbnCode" : "SbnCode")),
                 {i + 1, QString::fromUtf8(cases[i].name), cases[i].zeituuchi, cases[i].hsu, cases[i].hsuType});
    menu.Table().AddMenuTitle(0, QStringLiteral("仕入先"));
    for (const auto &[master, file] : {std::pair{14, "得意先マスター覧表"}, std::pair{16, "仕入先マスター覧表"}}) {
        SCOPED_TRACE(master);
        auto *list = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
        ASSERT_NE(list, nullptr);
        Utility::SelectByItemData(list->cbox, master);
        ASSERT_GE(list->cbox->currentIndex(), 0);
        {
            ModalAnswer answer({"OK"});
            QTest::keyClick(list->cbox, Qt::Key_F9);
        }
        auto *books = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
        ASSERT_NE(books, nullptr);
        Utility::SelectByItemData(books->cbox, master);
        ASSERT_GE(books->cbox->currentIndex(), 0);
        QTest::keyClick(books->cbox, Qt::Key_F10);
        const QString path = data.file(QString::fromUtf8(file) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(QFile::exists(path)) << dialogs.alerts.join(u'|').toStdString();
        const xlsx::Book b = book(path);
        // Each caption stands over what the partner screen calls by it:
        // 端数処理 the mode (切り捨て…), 端数ﾀｲﾌﾟ the unit (円未満…).
        EXPECT_EQ(b.value(5, 9).text, QStringLiteral("税通知"));
        EXPECT_EQ(b.value(5, 10).text, QStringLiteral("端数処理"));
        EXPECT_EQ(b.value(5, 11).text, QStringLiteral("端数ﾀｲﾌﾟ"));
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const auto &c = cases[i];
            SCOPED_TRACE(c.name);
            const QStringList expected = {QString::fromUtf8(c.notice), QString::fromUtf8(c.mode), QString::fromUtf8(c.unit)};
            // The printed row: each expected word, and no other.
            const QStringList printed = lineOf(0, QString::fromUtf8(c.name));
            ASSERT_FALSE(printed.isEmpty());
            for (const QString &word : allWords)
                EXPECT_EQ(printed.contains(word), expected.contains(word)) << word.toStdString();
            // The book's row, in the order of the customer records: I, J and K.
            ASSERT_EQ(b.value(6 + i, 3).text, QString::fromUtf8(c.name));
            for (int k = 0; k < 3; ++k) {
                const xlsx::CellValue cell = b.value(6 + i, 9 + k);
                if (expected[k].isEmpty())
                    EXPECT_EQ(cell.kind, xlsx::CellValue::Kind::Empty) << k << cell.text.toStdString();
                else
                    EXPECT_EQ(cell.text, expected[k]) << k;
            }
        }
    }
}

TEST_F(MasterScreensTest, AnEmptyMasterIsToldAndWritesNoBook) {
    auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->cbox, Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"レコードがありません！"});
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("商品マスター覧表.xlsx"))));
    // F8 and F9 of the text export's screen tell it the same way, F9
    // before any printer is chosen.
    auto *text = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(text, nullptr);
    for (const Qt::Key key : {Qt::Key_F8, Qt::Key_F9}) {
        dialogs.alerts.clear();
        QTest::keyClick(text->cbox, key);
        EXPECT_EQ(dialogs.alerts, QStringList{"レコードがありません！"}) << key;
    }
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("商品マスター覧表.xlsx"))));
}

TEST_F(MasterScreensTest, TheProductBookHasCaptionsAndOneRowPerSizeUnderItsFixedName) {
    products(2);
    exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('0000000001234', 'L', 'Ｌ', 1800)");
    auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().trimmed(), QStringLiteral("マスタのエクセル化"));
    QTest::keyClick(f->cbox, Qt::Key_F10);
    const QString file = data.file(QStringLiteral("商品マスター覧表.xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << dialogs.alerts.join(u'|').toStdString();
    const xlsx::Book b = book(file);
    EXPECT_EQ(b.value(2, 5).text, QStringLiteral("商品マスター覧表"));
    EXPECT_EQ(b.value(5, 1).text, QStringLiteral("商品コード"));
    EXPECT_EQ(b.value(5, 5).text, QStringLiteral("サイズ名"));
    EXPECT_EQ(b.value(5, 13).text, QStringLiteral("販売価格5"));
    EXPECT_EQ(b.value(6, 1).text, QStringLiteral("0000000001234"));
    EXPECT_EQ(b.value(6, 5).text, QStringLiteral("標準"));
    EXPECT_EQ(b.value(7, 5).text, QStringLiteral("Ｌ"));
    EXPECT_EQ(b.value(7, 7).number, 1800);
    EXPECT_EQ(b.value(8, 1).text, QStringLiteral("0000000001235"));
    EXPECT_EQ(b.value(9, 1).kind, xlsx::CellValue::Kind::Empty);
    // F5 to M5 stand to the right, E5 does not; D2 is set larger.
    EXPECT_GE(zv::test::cellFormat(b, 5, 6), 0);
    EXPECT_EQ(zv::test::cellFormat(b, 5, 13), zv::test::cellFormat(b, 5, 6));
    EXPECT_NE(zv::test::cellFormat(b, 5, 5), zv::test::cellFormat(b, 5, 6));
    xlsx::Package package;
    QString error;
    ASSERT_TRUE(package.read(file, &error)) << error.toStdString();
    const QByteArray styles = package.part(QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains("horizontal=\"right\""));
    EXPECT_TRUE(styles.contains("<sz val=\"14\"/>"));

    // The operator is told where the book is, and it is opened only when asked.
    const QString shownFile = QFileInfo(file).absoluteFilePath();
    EXPECT_EQ(dialogs.questions,
              QStringList{QStringLiteral("エクセルファイルを保存しました。\n%1\nファイルを開きますか？").arg(shownFile)});
    EXPECT_TRUE(opened.isEmpty());

    // The same book again: asked first, and kept when the answer is no.
    dialogs.questions.clear();
    exec("DELETE FROM Siz WHERE Code = 'L'");
    QTest::keyClick(f->cbox, Qt::Key_F10);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("商品マスター覧表.xlsx")));
    EXPECT_EQ(book(file).value(7, 5).text, QStringLiteral("Ｌ"));
    dialogs.choices = {true, true};  // replaced, and opened
    QTest::keyClick(f->cbox, Qt::Key_F10);
    EXPECT_EQ(book(file).value(7, 1).text, QStringLiteral("0000000001235"));
    EXPECT_EQ(opened, QStringList{shownFile});
}

// Codes meant as text stay text in every row, whether or not they begin
// with a zero; the rows the form leaves empty (1, 3 and 4) hold nothing.
TEST_F(MasterScreensTest, TheCustomerBookKeepsPostalCodesAndPhoneNumbersAsTextInEveryRow) {
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Tel, Yubin) VALUES "
         "(1, 1, '甲', '0312345678', '2100001'), (2, 1, '乙', '011-222-3333', '0600000')");
    auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
    ASSERT_NE(f, nullptr);
    Utility::SelectByItemData(f->cbox, 14);  // the customer master
    ASSERT_GE(f->cbox->currentIndex(), 0);
    QTest::keyClick(f->cbox, Qt::Key_F10);
    const QString file = data.file(QStringLiteral("得意先マスター覧表.xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << dialogs.alerts.join(u'|').toStdString();
    const xlsx::Book b = book(file);
    using Kind = xlsx::CellValue::Kind;
    EXPECT_EQ(b.value(5, 6).text, QStringLiteral("〒"));
    const struct { int row, column; const char *text; } codes[] = {
        {6, 6, "2100001"}, {7, 6, "0600000"}, {6, 4, "0312345678"}, {7, 4, "011-222-3333"}};
    for (const auto &c : codes) {
        EXPECT_EQ(b.value(c.row, c.column).kind, Kind::Text) << c.text;
        EXPECT_EQ(b.value(c.row, c.column).text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(b.value(6, 2).kind, Kind::Number) << "the customer code is a number in every row";
    EXPECT_EQ(b.value(7, 2).number, 2);
    for (int row : {1, 3, 4})
        for (int column = 1; column <= 12; ++column)
            EXPECT_EQ(b.value(row, column).kind, Kind::Empty) << row << "," << column;
}

TEST_F(MasterScreensTest, F8SendsTheListToABookUnderTheMastersName) {
    exec("INSERT INTO Tni (Code, Namae) VALUES (2, '箱')");
    products(1);
    auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->cbox, Qt::Key_F8);
    const xlsx::Book products = book(data.file(QStringLiteral("商品マスター覧表.xlsx")));
    EXPECT_EQ(products.value(5, 5).text, QStringLiteral("在庫"));
    EXPECT_EQ(products.value(5, 12).text, QStringLiteral("販売価格5"));
    EXPECT_EQ(products.value(6, 1).text, QStringLiteral("0000000001234"));
    f->cbox->setCurrentIndex(1);
    QTest::keyClick(f->cbox, Qt::Key_F8);
    const xlsx::Book units = book(data.file(QStringLiteral("単位ー覧表.xlsx")));
    EXPECT_EQ(units.value(5, 1).kind, xlsx::CellValue::Kind::Empty);
    EXPECT_EQ(units.value(6, 2).text, QStringLiteral("本"));
    EXPECT_EQ(units.value(7, 2).text, QStringLiteral("箱"));
}

// Both product books mark a stock-kept product with "○" under 在庫 as the
// printed list does, and leave a product kept out of stock (2) blank; a
// product whose flag was never set counts as stock-kept.
TEST_P(MasterScreensOnBothEngines, TheProductBooksMarkStockKeptProductsAsTheListDoes) {
    products(3, 3);  // the third is kept out of stock
    exec("UPDATE Hin SET ZaiFlag = NULL WHERE Code = '0000000001235'");
    const struct {
        const char *what;
        std::function<void()> write;
        int column;  // of 在庫
    } books[] = {
        {"the book (F10)",
         [&] {
             auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
             ASSERT_NE(f, nullptr);
             QTest::keyClick(f->cbox, Qt::Key_F10);
         },
         6},
        {"the list's book (F8)",
         [&] {
             auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
             ASSERT_NE(f, nullptr);
             QTest::keyClick(f->cbox, Qt::Key_F8);
         },
         5},
    };
    const QString file = data.file(QStringLiteral("商品マスター覧表.xlsx"));
    for (const auto &b : books) {
        SCOPED_TRACE(b.what);
        QFile::remove(file);
        b.write();
        ASSERT_TRUE(QFile::exists(file)) << dialogs.alerts.join(u'|').toStdString();
        const xlsx::Book sheet = book(file);
        EXPECT_EQ(sheet.value(5, b.column).text, QStringLiteral("在庫"));
        EXPECT_EQ(sheet.value(6, b.column).text, QStringLiteral("○"));
        EXPECT_EQ(sheet.value(7, b.column).text, QStringLiteral("○"));
        EXPECT_EQ(sheet.value(8, b.column).kind, xlsx::CellValue::Kind::Empty);
        EXPECT_EQ(sheet.value(8, 2).text, QStringLiteral("品名3"));
        EXPECT_EQ(sheet.value(8, b.column + 1).number, 1500) << "the list price stays in its column";
    }
}

// Asked whether to replace a book of the same name, the operator sees the
// question whole: the notice that the book is being made, which stays on
// top of every window, is down whenever something is asked, and back for
// the writing.
TEST_F(MasterScreensTest, NoNoticeLiesOverTheQuestionWhetherToReplaceABook) {
    products(1);
    auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->cbox, Qt::Key_F10);
    const QString file = QFileInfo(data.file(QStringLiteral("商品マスター覧表.xlsx"))).absoluteFilePath();
    ASSERT_TRUE(QFile::exists(file)) << dialogs.alerts.join(u'|').toStdString();

    // Notices and questions in turn; a question a notice lay over is marked.
    struct Watching : FakeDialogs {
        QStringList shown;
        bool noticeUp = false;
        void showMessage(const QString &text) override {
            shown << text;
            noticeUp = true;
        }
        void hideMessage() override { noticeUp = false; }
        bool confirm(const QString &question, const QString &, const QString &, bool) override {
            shown << (noticeUp ? QStringLiteral("(under the notice) ") : QString()) + question;
            return true;
        }
    } watching;
    QTest::keyClick(f->cbox, Qt::Key_F10);
    const QString notice = QStringLiteral("エクセルファイルを作成しています。");
    EXPECT_EQ(watching.shown, (QStringList{notice, QStringLiteral("%1 は既にあります。置き換えますか？").arg(file), notice,
                                           QStringLiteral("エクセルファイルを保存しました。\n%1\nファイルを開きますか？").arg(file)}));
    EXPECT_FALSE(watching.noticeUp);
}

// A folder that is there but takes no file (/proc, to the super-user as to
// anyone) is never called missing: the text file, the printed list's PDF
// and the book each say that it cannot be written to.
TEST_F(MasterScreensTest, AFolderThatTakesNoFileIsToldAsOneThatCannotBeWrittenTo) {
    products(1);
    const QString unwritable = QStringLiteral("/proc");
    // The PDF prints go there: the screen takes it with the menu's session.
    menu.Session().session().services.pdfFolder = unwritable;
    const struct {
        const char *what;
        std::function<void()> write;
    } writers[] = {
        {"the text file",
         [&] {
             savePath = unwritable + QStringLiteral("/商品.txt");
             auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
             ASSERT_NE(f, nullptr);
             QTest::keyClick(f->cbox, Qt::Key_Return);
         }},
        {"the printed list",
         [&] {
             auto *f = open<MastToText_frm>(QStringLiteral("マスターツール"), QStringLiteral("MastToText_frm"));
             ASSERT_NE(f, nullptr);
             ModalAnswer answer({"OK"});
             QTest::keyClick(f->cbox, Qt::Key_F9);
         }},
        {"the book",
         [&] {
             data.writeFile(QStringLiteral("PathExcel"), (unwritable + u'/').toUtf8());
             auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
             ASSERT_NE(f, nullptr);
             QTest::keyClick(f->cbox, Qt::Key_F10);
         }},
    };
    for (const auto &w : writers) {
        SCOPED_TRACE(w.what);
        dialogs.alerts.clear();
        w.write();
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        const QString said = dialogs.alerts.last();
        EXPECT_TRUE(said.contains(unwritable)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("書き込"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("ありません"))) << said.toStdString();
    }
}

TEST_F(MasterScreensTest, WithoutAnyMasterTitleTheListIsEmptyAndEscStillCloses) {
    menu.Table().ClearMenuGroup(0);
    menu.Table().AddMenuTitle(0, QStringLiteral("マスター２エクセル"));
    auto *f = open<MastToExcel_frm>(QStringLiteral("マスター２エクセル"), QStringLiteral("MastToExcel_frm"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cbox->count(), 0);
    EXPECT_FALSE(f->cbox->isEnabled());
    f->Command[1]->click();
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(MasterScreensTest, EveryMenuTitleOpensItsScreen) {
    for (const auto &[title, form] : {std::pair{"マスターツール", "MastToText_frm"}, std::pair{"マスター２エクセル", "MastToExcel_frm"},
                                       std::pair{"マスター変換", "XferMaster_frm"}, std::pair{"データ受信", "Receive_frm"}}) {
        SCOPED_TRACE(title);
        session.dispatcher().DispatchMenu(QString::fromUtf8(title));
        EXPECT_NE(session.workForms().find(QString::fromLatin1(form), QString()), nullptr);
    }
}

}  // namespace
}  // namespace zv::test
