// The quotation of an estimate: its window, its five texts kept in zMit,
// and the printed sheet with its ruled table over as many pages as the
// estimate's lines need.

#include "SlipPrintFixture.h"

#include "print/FM.h"
#include "print/PrintLayoutCheck.h"
#include "print/Prt_frm.h"
#include "foundation/TextBox.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/Slip_frm.h"
#include "slips/print/SlipPrintHandOff.h"
#include "slips/print/Mit_prn.h"
#include "support/FakeDialogs.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace zv::test {
namespace {

using slipprint::QuotationTexts;

// Where a line's number is drawn: its cell holds three figures, the two
// of the first 99 lines ending where the third's room ends.
constexpr int LineNumberX = 380;

class Quotation : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"), 2);
    }
    void TearDown() override {
        window.reset();
        SlipPrintTest::TearDown();
    }

    // Estimate `dno` of office 1 dated 2024-06-10 for the customer, one
    // line per amount (quantity 1 at the amount, unit 本).
    void storeEstimate(long dno, const QList<qint64> &amounts, long torCode = 100, int office = 1) {
        exec("INSERT INTO Mit (Dno, Hizuke, TorCode, EigCode) VALUES (?, '2024-06-10', ?, ?)",
             {qlonglong(dno), qlonglong(torCode), office});
        int eda = 0;
        for (qint64 amount : amounts) {
            ++eda;
            exec("INSERT INTO Mtd (Dno, Eda, HinNamae, SizNamae, TniCode, Suu, UTanka, UGaku, EigCode) "
                 "VALUES (?, ?, ?, '720ml', 1, 1, ?, ?, ?)",
                 {qlonglong(dno), eda, QStringLiteral("商品%1").arg(eda), amount, amount, office});
        }
    }
    Mit_prn &open(long dno) {
        window = std::make_unique<Mit_prn>(session);
        window->pDno = dno;
        window->init();
        return *window;
    }
    // "発行" with the printer chosen; the windows that opened.
    QStringList issue(QList<InTurn::Action> answers = {printerOk()}) {
        InTurn turn(std::move(answers));
        window->Command->click();
        return turn.titles();
    }
    QStringList storedTexts() {
        QStringList out;
        db::Recordset rs = session.db().openRecordset("SELECT Code, contents FROM zMit ORDER BY Code");
        for (; !rs.eof(); rs.moveNext()) out << QStringLiteral("%1:%2").arg(rs.integer("Code")).arg(rs.text("contents"));
        return out;
    }

    FakeDialogs dialogs;
    std::unique_ptr<Mit_prn> window;
};

TEST_F(Quotation, TheWindowShowsTheEstimateAndTheStoredTexts) {
    storeEstimate(12, {100});
    exec("INSERT INTO zMit (Code, contents) VALUES (1, '拝啓'), (3, '山本酒販'), (5, ' ')");
    Mit_prn &w = open(12);
    EXPECT_EQ(w.windowTitle(), "御見積書");
    EXPECT_EQ(w.Text[0]->text(), "No.12");
    EXPECT_EQ(w.Text[1]->text(), "2024/06/10");
    EXPECT_EQ(w.Text[2]->text(), "山田商店 様");
    const QStringList shown = {w.Notes[0]->toPlainText(), w.Notes[1]->toPlainText(), w.Notes[2]->toPlainText(),
                               w.Notes[3]->toPlainText(), w.Notes[4]->toPlainText()};
    EXPECT_EQ(shown, (QStringList{"拝啓", "", "山本酒販", "", " "}));
    EXPECT_EQ(w.message->text(), "次の項目に移動するのは、Tabキーです。");
}

TEST_F(Quotation, TheAddresseeByHonorificAndForAOneTimeCustomer) {
    struct Case {
        int keishoCode;
        QString shown;
    };
    const Case cases[] = {{1, "山田商店 様"}, {2, "山田商店 御中"}, {0, "山田商店 "}};
    for (const Case &c : cases) {
        exec("UPDATE Tor SET KeishoCode = ? WHERE Code = 100", {c.keishoCode});
        EXPECT_EQ(slipprint::ReadQuotationHead(session, 1).addressee, "") << "no estimate yet";
        storeEstimate(1, {100});
        EXPECT_EQ(slipprint::ReadQuotationHead(session, 1).addressee, c.shown);
        exec("DELETE FROM Mtd");
        exec("DELETE FROM Mit");
    }
    addCustomer(-1, QStringLiteral("一見様"), 2);
    storeEstimate(2, {100}, -1);
    exec("INSERT INTO TempTor (Kind, Dno, Namae, Keisho, EigCode) VALUES ('Mit', 2, '佐藤一郎', '殿', 1)");
    EXPECT_EQ(slipprint::ReadQuotationHead(session, 2).addressee, "佐藤一郎 殿");
}

TEST_F(Quotation, AnEmptyTableOpensEmptyBoxesAndTheFirstIssueStoresAllFive) {
    storeEstimate(1, {100});
    Mit_prn &w = open(1);
    for (QPlainTextEdit *box : w.Notes) EXPECT_EQ(box->toPlainText(), "");
    w.Notes[1]->setPlainText(QStringLiteral("月末締め翌月末払い"));
    issue();
    EXPECT_EQ(storedTexts(), (QStringList{"1: ", "2:月末締め翌月末払い", "3: ", "4: ", "5: "}));
    // An emptied text comes back as one blank.
    w.Notes[1]->setPlainText(QString());
    issue();
    open(1);
    EXPECT_EQ(window->Notes[1]->toPlainText(), " ");
}

TEST_F(Quotation, ThreeLinesTotalling1234PrintOnOnePageAndToPdf) {
    storeEstimate(7, {1000, 200, 34});
    Mit_prn &w = open(7);
    EXPECT_EQ(issue(), QStringList{"印刷"});
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(textAt(0, 4320, 240), "御 見 積 書");
    EXPECT_EQ(textAt(0, 720, 480), "No.7");
    EXPECT_EQ(textAt(0, 480, 2400), "山田商店 様");
    EXPECT_EQ(textsDownAt(0, LineNumberX), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(textAt(0, 960, 6060), "商品2 720ml");
    EXPECT_EQ(textAt(0, 9600, 5760), "1,000");
    EXPECT_EQ(textAt(0, 8340, 6060), "本");
    EXPECT_EQ(textAt(0, 3600, 11100), "御 見 積 金 額   ¥ 1,234 -");
    ASSERT_EQ(pdfFiles().size(), 1);
    const QString text = pdfText(pdfFolder.filePath(pdfFiles()[0]));
    for (const char *expected : {"御 見 積 書", "山田商店 様", "¥ 1,234 -"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(u'\\')));
    EXPECT_EQ(w.Text[0]->text(), "No.7") << "the window stays as it was";
}

// A tax-included line is stored at its net amount with its tax apart; the
// quotation shows it as price times quantity, and the total with it.
TEST_F(Quotation, ATaxIncludedLineShowsTheAmountItsPriceMakes) {
    exec("INSERT INTO Mit (Dno, Hizuke, TorCode, EigCode) VALUES (8, '2024-06-10', 100, 1)");
    const struct {
        int zeiFlag;
        qint64 suu, price, net, tax;
    } lines[] = {
        {2, 2, 1100, 2000, 200},  // tax included: 2 x 1,100
        {1, 1, 500, 500, 50},     // tax added: the tax is not in the price
        {3, 3, 100, 300, 0},      // non-taxable
    };
    int eda = 0;
    for (const auto &l : lines)
        exec("INSERT INTO Mtd (Dno, Eda, HinNamae, SizNamae, TniCode, Suu, UTanka, UGaku, ZeiGaku, ZeiFlag, EigCode) "
             "VALUES (8, ?, '商品', '', 1, ?, ?, ?, ?, ?, 1)",
             {++eda, l.suu, l.price, l.net, l.tax, l.zeiFlag});
    open(8);
    EXPECT_EQ(issue(), QStringList{"印刷"});
    EXPECT_EQ(textAt(0, 9600, 5760), "2,200");
    EXPECT_EQ(textAt(0, 9600, 6060), "500");
    EXPECT_EQ(textAt(0, 9600, 6360), "300");
    EXPECT_EQ(textAt(0, 3600, 11100), "御 見 積 金 額   ¥ 3,000 -");
}

// A price with sen shows them, so that price times quantity reads as the
// amount beside it; an estimate of whole prices keeps whole yen.
TEST_F(Quotation, PricesWithSenShowThem) {
    exec("INSERT INTO Mit (Dno, Hizuke, TorCode, EigCode) VALUES (9, '2024-06-10', 100, 1)");
    exec("INSERT INTO Mtd (Dno, Eda, HinNamae, SizNamae, TniCode, Suu, UTanka, UGaku, EigCode) VALUES "
         "(9, 1, '釘', '', 1, 100, 12.5, 1250, 1), (9, 2, '金槌', '', 1, 1, 1000, 1000, 1), "
         "(9, 3, '金庫', '', 1, 0.1, 999999999.99, 100000000, 1)");
    open(9);
    dialog::SetPaper(slipprint::QuotationPrint::paper().paper, slipprint::QuotationPrint::paper().orientation);
    issue();
    EXPECT_TRUE(pageHas(0, "12.50"));
    EXPECT_TRUE(pageHas(0, "1,000.00"));
    EXPECT_TRUE(pageHas(0, "999,999,999.99")) << "the largest price the slip takes";
    EXPECT_EQ(layoutFaults(doc()), QStringList()) << faultReport(layoutFaults(doc()));

    storeEstimate(10, {1000});
    open(10);
    issue();
    EXPECT_EQ(textAt(0, 5760, 5760), "1,000") << "whole prices stay whole";
}

TEST_F(Quotation, MultiLineTextsPrintOneLineEach) {
    struct Case {
        QString greeting;
        QStringList printed;  // at x 480 below the addressee, top to bottom
    };
    const Case cases[] = {
        {"拝啓\n平素は\n格別の", {"拝啓", "平素は", "格別の"}},
        {"拝啓\n", {"拝啓"}},
        {"拝啓\n\n敬具", {"拝啓", "", "敬具"}},
        {"", {}},
    };
    storeEstimate(1, {100});
    Mit_prn &w = open(1);
    for (const Case &c : cases) {
        w.Notes[0]->setPlainText(c.greeting);
        issue();
        QStringList printed;
        for (int k = 0; k < 3; ++k)
            if (const auto t = textAt(0, 480, 2880 + 240 * k)) printed << *t;
        EXPECT_EQ(printed, c.printed) << c.greeting.toStdString();
    }
    // The company name is one line, the others at their places.
    w.Notes[1]->setPlainText(QStringLiteral("現金"));
    w.Notes[2]->setPlainText(QStringLiteral("山本\n酒販"));
    w.Notes[3]->setPlainText(QStringLiteral("大阪市\nTEL 06"));
    w.Notes[4]->setPlainText(QStringLiteral("有効期限 30日"));
    issue();
    EXPECT_EQ(textAt(0, 720, 4320), "現金");
    EXPECT_EQ(textAt(0, 7200, 2400), "山本 酒販");
    EXPECT_EQ(textAt(0, 7200, 3120), "TEL 06");
    EXPECT_EQ(textAt(0, 240, 12960), "有効期限 30日");
}

TEST_F(Quotation, TheDateInTheCalendarMode) {
    struct Case {
        int calendarMode;
        QString typed;
        std::optional<QString> printed;
    };
    const Case cases[] = {
        {1, "2004/03/05", "平成 16年 3月 5日"}, {1, "2024/06/01", "令和 6年 6月 1日"},
        {1, "2019/04/30", "平成 31年 4月 30日"}, {2, "2004/03/05", "2004年 3月 5日"},
        {1, "", std::nullopt},                 {1, "2024/02/30", std::nullopt},
    };
    storeEstimate(1, {100});
    for (const Case &c : cases) {
        session.gCalendarMode = c.calendarMode;
        Mit_prn &w = open(1);  // the window keeps the calendar mode it was opened with
        w.Text[1]->setText(c.typed);
        issue();
        EXPECT_EQ(textAt(0, 8640, 960), c.printed) << c.typed.toStdString();
    }
}

TEST_F(Quotation, TwentyLinesGoOnToASecondPageWithTheTotalThereOnly) {
    QList<qint64> amounts;
    for (int n = 1; n <= 20; ++n) amounts << n * 100;
    storeEstimate(3, amounts);
    open(3);
    issue();
    ASSERT_EQ(doc().pageCount(), 2);
    QStringList page2;
    for (int k = 0; k < 5; ++k) page2 << QStringLiteral("%1").arg(16 + k);
    EXPECT_EQ(textsDownAt(1, LineNumberX), page2);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(textAt(1, 960, 5760 + 300 * k), QStringLiteral("商品%1 720ml").arg(16 + k));
    EXPECT_EQ(textsDownAt(0, LineNumberX).size(), 15);
    for (int page : {0, 1}) {
        EXPECT_TRUE(textAt(page, 4320, 240)) << "heading on page " << page + 1;
        EXPECT_TRUE(textAt(page, 480, 2400));
        EXPECT_EQ(doc().lines(page).size(), 4 * 3 + 1 + 16 + 4) << "ruled table on page " << page + 1;
    }
    EXPECT_FALSE(textAt(0, 3600, 11100));
    EXPECT_EQ(textAt(1, 3600, 11100), "御 見 積 金 額   ¥ 21,000 -");
}

TEST_F(Quotation, EveryFigurePrintsAllItsDigits) {
    exec("INSERT INTO Mit (Dno, Hizuke, TorCode, EigCode) VALUES (1, '2024-06-10', 100, 1)");
    exec("INSERT INTO Mtd (Dno, Eda, HinNamae, TniCode, Suu, UTanka, UGaku, EigCode) "
         "VALUES (1, 1, '金庫', 1, 123456, 100000000, 1234567890, 1)");
    open(1);
    issue();
    EXPECT_TRUE(pageHas(0, "100,000,000"));
    EXPECT_TRUE(pageHas(0, "123,456"));
    EXPECT_TRUE(pageHas(0, "1,234,567,890"));
    EXPECT_TRUE(pageHas(0, "¥ 1,234,567,890 -"));
}

TEST_F(Quotation, AnEstimateWithoutLinesIsToldInsteadOfAskingThePrinter) {
    exec("INSERT INTO Mit (Dno, Hizuke, TorCode, EigCode) VALUES (4, '2024-06-10', 100, 1)");
    storeEstimate(4, {500}, 100, 2);  // the same number in another office
    open(4);
    EXPECT_TRUE(issue().isEmpty());
    EXPECT_EQ(dialogs.alerts, QStringList{"見積伝票 No.4 には明細がありません。"});
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(Quotation, ARefusedWriteKeepsTheStoredTextsAndTheScreen) {
    storeEstimate(1, {100});
    exec("INSERT INTO zMit (Code, contents) VALUES (1, '前の挨拶')");
    exec("CREATE TRIGGER refuse BEFORE INSERT ON zMit WHEN NEW.Code = 4 BEGIN SELECT RAISE(ABORT, 'locked'); END");
    Mit_prn &w = open(1);
    w.Notes[0]->setPlainText(QStringLiteral("新しい挨拶"));
    EXPECT_TRUE(issue().isEmpty()) << "no printer choice";
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("見積書の文章を保存できませんでした。"));
    EXPECT_EQ(storedTexts(), QStringList{"1:前の挨拶"});
    EXPECT_EQ(w.Notes[0]->toPlainText(), "新しい挨拶");
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// A year's file without the texts' table: the window opens to be typed
// in, and issuing says why the texts are not kept.
TEST_F(Quotation, WithoutTheTextsTableTheWindowStillOpens) {
    storeEstimate(1, {100});
    exec("DROP TABLE zMit");
    Mit_prn &w = open(1);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("見積書の内容を読めませんでした。"));
    EXPECT_EQ(w.Text[0]->text(), "No.1");
    w.Notes[0]->setPlainText(QStringLiteral("拝啓"));
    EXPECT_TRUE(issue().isEmpty());
    EXPECT_TRUE(dialogs.alerts[1].startsWith("見積書の文章を保存できませんでした。"));
    EXPECT_EQ(w.Notes[0]->toPlainText(), "拝啓");
}

TEST_F(Quotation, ACancelledPrinterChoiceKeepsTheStoredTexts) {
    storeEstimate(1, {100});
    Mit_prn &w = open(1);
    w.Notes[0]->setPlainText(QStringLiteral("拝啓"));
    issue({printerCancel()});
    EXPECT_EQ(storedTexts().first(), "1:拝啓");
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// Reduced printing and the area a previous job left do not reach the
// quotation.
TEST_F(Quotation, PrintsFullSizeInItsOwnArea) {
    storeEstimate(1, {100});
    session.gReducedPrint = -1;
    PrintJobState previous(PrintOptions::of(session));
    PB::BeginJob(previous);
    previous.AreaWidth = 3000;
    previous.Pitch = 900;
    previous.RowsPerPage = 2;
    open(1);
    issue();
    EXPECT_EQ(textAt(0, 4320, 240), "御 見 積 書");
    EXPECT_EQ(textAt(0, 9600, 5760), "100");
    EXPECT_EQ(doc().find(0, "御 見 積 書")->fontSize, 24);
    EXPECT_FALSE(slipprint::QuotationPrint(session).job().FullSize);  // the job a print made next starts with
}

TEST_F(Quotation, InPreviewTheQuotationGoesToThePreviewWindow) {
    session.gPrintPreview = -1;
    QList<qint64> amounts(16, 100);
    storeEstimate(1, amounts);
    open(1);
    int previewPages = 0;
    issue({printerOk(), countPreviewPages(previewPages)});
    EXPECT_EQ(previewPages, 2);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(Quotation, EscClosesTheWindow) {
    storeEstimate(1, {100});
    Mit_prn &w = open(1);
    w.show();
    QTest::keyClick(w.Notes[2], Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// A text typed and not yet stored by "発行" is not dropped by Esc or the
// window's close box without a question, whose default keeps it.
TEST_F(Quotation, ClosingOverTypedTextsAsksFirst) {
    storeEstimate(1, {100});
    Mit_prn &w = open(1);
    w.show();
    w.Notes[1]->insertPlainText(QStringLiteral("月末締め翌月末払い"));  // as the input method hands it over
    QTest::keyClick(w.Notes[1], Qt::Key_Escape);
    EXPECT_EQ(dialogs.riskyQuestions, QStringList{"入力した内容は保存されていません。閉じてもよろしいですか？"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Notes[1]->toPlainText(), "月末締め翌月末払い");
    dialogs.choices = {true};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(storedTexts().isEmpty());

    // Once issued, the texts are stored: Esc closes at once.
    Mit_prn &again = open(1);
    again.show();
    again.Notes[1]->insertPlainText(QStringLiteral("現金"));
    issue({printerCancel()});
    dialogs.riskyQuestions.clear();
    QTest::keyClick(again.Notes[1], Qt::Key_Escape);
    EXPECT_TRUE(dialogs.riskyQuestions.isEmpty());
    EXPECT_FALSE(again.isVisible());
}

// The estimate screen as the menu opens it, for customer 100.
class QuotationThroughTheScreen : public Quotation {
protected:
    void SetUp() override {
        Quotation::SetUp();
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        const ScreenFactory factory = ScreenRegistry::find(QStringLiteral("Slip_frm"));
        ASSERT_TRUE(factory);
        slip.reset(qobject_cast<slips::Slip_frm *>(factory(ScreenOpening{session, QStringLiteral("Mit"), {}})));
        ASSERT_TRUE(slip);
        slip->show();
    }
    void TearDown() override {
        slip.reset();
        Quotation::TearDown();
    }

    // An estimate of two lines (1 and 2 of 見積品 at 300) on the screen,
    // saved with F9 from a line: the quotation window it opened.
    Mit_prn *estimateSavedWithF9() {
        for (auto [box, text] : {std::pair{zv::test::control<TextBox>(*slip, QStringLiteral("ebox1")), "2024"}, {zv::test::control<TextBox>(*slip, QStringLiteral("ebox2")), "6"}, {zv::test::control<TextBox>(*slip, QStringLiteral("ebox3")), "10"}}) {
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        zv::test::control<QComboBox>(*slip, QStringLiteral("cbox1"))->clear();
        zv::test::control<QComboBox>(*slip, QStringLiteral("cbox1"))->addItem(QStringLiteral("山田商店"), qlonglong(100));
        zv::test::control<QComboBox>(*slip, QStringLiteral("cbox1"))->setCurrentIndex(0);
        slip->header().ApplyPartner(slips::PartnerTax{1, 1, 2}, 31);
        for (int n = 0; n < 2; ++n) {
            slips::SlipLine &l = slip->lines()[n];
            l.HinCode = QString::number(n + 1);
            l.HinNamae = QStringLiteral("見積品%1").arg(n + 1);
            l.TniCode = 1;
            l.Suu = Currency(n + 1);
            l.UTanka = Currency(300);
            l.Gaku = l.UGaku = Currency(300 * (n + 1));
            l.ZeiFlag = 1;
        }
        slip->grid().row(0).fSuu->setFocus();
        QTest::keyClick(slip->grid().row(0).fSuu, Qt::Key_F9);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a quotation closed before
        const QList<Mit_prn *> open = slip->findChildren<Mit_prn *>();
        return open.isEmpty() ? nullptr : open.last();
    }

    // The slip printing the program hands its slip screens.
    const TestServices printing{{.slipPrinting = slipprint::SlipPrintHandOffs()}};
    std::unique_ptr<slips::Slip_frm> slip;
};

// 見積伝票処理 from the menu: F9 saves the estimate and opens its
// quotation beside the screen; "発行" prints it.
TEST_F(QuotationThroughTheScreen, F9OnAnEstimateThenIssue) {
    Mit_prn *quotation = estimateSavedWithF9();
    ASSERT_TRUE(quotation) << dialogs.alerts.join("/").toStdString();
    EXPECT_TRUE(quotation->isVisible());
    EXPECT_EQ(quotation->Text[2]->text(), "山田商店 様");
    const long dno = quotation->Text[0]->text().mid(3).toLong();
    EXPECT_EQ(session.db().scalar("SELECT COUNT(*) FROM Mtd WHERE Dno = ?", {qlonglong(dno)}).toInt(), 2);
    {
        InTurn turn({printerOk()});
        quotation->Command->click();
    }
    ASSERT_EQ(pdfFiles().size(), 1);
    EXPECT_EQ(textAt(0, 960, 6060), "見積品2");
    EXPECT_EQ(textAt(0, 3600, 11100), "御 見 積 金 額   ¥ 900 -");
    QTest::keyClick(quotation->Text[0], Qt::Key_Escape);
}

// The issuing company's name, address and telephone print in the column
// beside the addressee as the window's boxes 会社名 and 住所＆電話番号 hold
// them: never typed, the company's own from its master (a first estimate
// does not go out without its sender); typed once, kept for every
// estimate issued after.
TEST_F(QuotationThroughTheScreen, TheCompanyTypedOnceIsPrintedOnEveryEstimateAfter) {
    exec("UPDATE Com SET Kaisya = '北浜酒販株式会社', Yubin = '5410041', Addr1 = '大阪市中央区北浜1-1', Addr2 = '', "
         "Tel = '06-1111-2222', Fax = '06-1111-3333'");
    Mit_prn *first = estimateSavedWithF9();
    ASSERT_TRUE(first) << dialogs.alerts.join("/").toStdString();
    EXPECT_EQ(first->Notes[2]->toPlainText(), "北浜酒販株式会社");
    EXPECT_EQ(first->Notes[3]->toPlainText(), "〒541-0041\n大阪市中央区北浜1-1\nTEL 06-1111-2222  FAX 06-1111-3333");
    EXPECT_EQ(first->Notes[0]->toPlainText(), "") << "the other texts wait to be typed";
    {
        InTurn turn({printerOk()});
        first->Command->click();
    }
    EXPECT_EQ(textAt(0, 7200, 2400), "北浜酒販株式会社");
    EXPECT_EQ(textAt(0, 7200, 2880), "〒541-0041");
    EXPECT_EQ(textAt(0, 7200, 3360), "TEL 06-1111-2222  FAX 06-1111-3333");
    first->Notes[2]->setPlainText(QStringLiteral("大川酒販株式会社"));
    first->Notes[3]->setPlainText(QStringLiteral("東京都千代田区神田1-2-3\nTEL 03-1234-5678"));
    {
        InTurn turn({printerOk()});
        first->Command->click();
    }
    EXPECT_EQ(textAt(0, 7200, 2400), "大川酒販株式会社");
    EXPECT_EQ(textAt(0, 7200, 2880), "東京都千代田区神田1-2-3");
    EXPECT_EQ(textAt(0, 7200, 3120), "TEL 03-1234-5678");
    QTest::keyClick(first->Text[0], Qt::Key_Escape);

    Mit_prn *next = estimateSavedWithF9();
    ASSERT_TRUE(next) << dialogs.alerts.join("/").toStdString();
    ASSERT_NE(next->Text[0]->text(), "No.1");
    EXPECT_EQ(next->Notes[2]->toPlainText(), "大川酒販株式会社");
    {
        InTurn turn({printerOk()});
        next->Command->click();
    }
    EXPECT_EQ(textAt(0, 720, 480), next->Text[0]->text());
    EXPECT_EQ(textAt(0, 7200, 2400), "大川酒販株式会社");
    EXPECT_EQ(textAt(0, 7200, 3120), "TEL 03-1234-5678");
    // Three files: the company's own issuer once, the typed one twice.
    const QStringList files = pdfFiles();
    ASSERT_EQ(files.size(), 3);
    int typed = 0, own = 0;
    for (const QString &file : files) {
        const QString text = pdfText(pdfFolder.filePath(file));
        if (text.contains(QStringLiteral("北浜酒販株式会社"))) ++own;
        if (text.contains(QStringLiteral("大川酒販株式会社")) && text.contains(QStringLiteral("東京都千代田区神田1-2-3")) &&
            text.contains(QStringLiteral("TEL 03-1234-5678")))
            ++typed;
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(typed, 2);
}

}  // namespace
}  // namespace zv::test
