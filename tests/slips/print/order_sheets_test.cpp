// Purchase-order sheets: the orders of a day by supplier and number, one
// job each, ten lines a page with the product name split at its fifth
// character, and the screen "注文書発行" that prints them with F9.

#include "SlipPrintFixture.h"

#include "print/FM.h"
#include "print/PrintLayoutCheck.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"
#include "slips/print/DChuPrt_frm.h"
#include "support/FakeDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace zv::test {
namespace {

using slipprint::OrderSheetDate;

// One line of an order as a test writes it. The code is given short and padded when stored;
// storedName is what the sheet falls back on when the product no longer exists.
struct OrderLine {
    QString hinCode;
    qint64 suu = 1;
    QString storedName{};
};

// Adds suppliers, products and purchase orders to the delivery-note fixture. Tests print either
// directly through printOrders() or through the screen with openScreen() and pressF9(), then read
// the result from doc(), which holds the last sheet, or from the PDF files, one for each sheet.
class OrderSheets : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        exec("INSERT INTO Sir (Code, Namae, Tenmei) VALUES (20, '大和酒造', '本社営業部'), (30, '北陸物産', '')");
        product("1", "純米吟醸大和", "山田錦", "720-A");
        product("2", "清酒", "", "");
    }
    void TearDown() override {
        // The screen was opened on the session, so it is destroyed while the session still has its
        // database; the base then closes that.
        screen.reset();
        SlipPrintTest::TearDown();
    }
    void product(const QString &code, const QString &namae, const QString &pnamae, const QString &kata) {
        // The padding works on a copy, so the caller's code stays as given.
        QString typed = code;
        exec("INSERT INTO Hin (Code, Namae, PNamae, Kata) VALUES (?, ?, ?, ?)",
             {Utility::PadCode13(typed), namae, pnamae, kata});
    }
    // Purchase order `dno` of the supplier; its lines stored in reverse
    // so that only the line numbers give their order.
    void storeOrder(long dno, long sirCode, const QList<OrderLine> &lines, QDate day = QDate(2024, 6, 10),
                    int office = 1) {
        exec("INSERT INTO Dhr (Dno, Hizuke, SirCode, EigCode) VALUES (?, ?, ?, ?)",
             {qlonglong(dno), db::dateParam(day), qlonglong(sirCode), office});
        // Eda runs from the last line down to 1 while the list counts from 0: of eleven lines,
        // number 11 (index 10) is inserted first.
        for (int eda = int(lines.size()); eda >= 1; --eda) {
            const OrderLine &l = lines[eda - 1];
            QString typed = l.hinCode;
            exec("INSERT INTO Dhd (Dno, Eda, Hizuke, HinCode, HinNamae, TniCode, Suu, SirCode, EigCode) "
                 "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)",
                 {qlonglong(dno), eda, db::dateParam(day), Utility::PadCode13(typed),
                  dbAccess::EmptyToSpace(l.storedName), l.suu, qlonglong(sirCode), office});
        }
    }
    // Prints the orders of 10 June 2024 typed as "2024", "6", "10".
    QStringList printOrders(const QList<long> &orders) {
        // Returns one message for each sheet that failed, so an empty list means that all were
        // printed.
        return slipprint::PrintOrderSheets(session, orders, OrderSheetDate{" 2024", " 6", "10"});
    }
    DChuPrt_frm &openScreen() {
        // The screen is made by the registry's factory, the way the menu gets it, and not by its
        // constructor. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        const ScreenFactory factory = ScreenRegistry::find(QStringLiteral("DChuPrt_frm"));
        EXPECT_TRUE(factory);
        screen.reset(qobject_cast<DChuPrt_frm *>(factory(ScreenOpening{session, {}, {}})));
        screen->show();
        return *screen;
    }
    void typeInto(QLineEdit *box, const QString &text) {
        box->setFocus();
        // With the old text selected, the first key replaces it rather than adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // F9 in the day box, answering the windows in turn.
    QStringList pressF9(QList<InTurn::Action> answers = {printerOk()}) {
        // Must exist before the key is sent, because the modal windows open and are answered
        // inside keyClick. The captions returned are empty when the screen refused before it
        // opened a window.
        InTurn turn(std::move(answers));
        QTest::keyClick(screen->ebox[3], Qt::Key_F9);
        return turn.titles();
    }

    // Collects the messages the screen shows, so a test can compare them.
    FakeDialogs dialogs;
    // Empty until openScreen() is called; tests that print directly leave it so.
    std::unique_ptr<DChuPrt_frm> screen;
};

// The first name has six characters, so five go to 4200 and the sixth to 1260. Lines are 360
// apart: the second has its name at 3250 + 360 = 3610 and its remainder at 3160 + 360 = 3520.
TEST_F(OrderSheets, TheProductNameSplitsAtItsFifthCharacter) {
    storeOrder(1, 20, {{"1", 12}, {"2", 3}});
    EXPECT_TRUE(printOrders({1}).isEmpty());
    ASSERT_EQ(doc().pageCount(), 1);
    // Line 1 at 3160: the name's last three characters with the print
    // name 190 below, the first five at 4200 with model (a blank after
    // them), quantity, unit.
    EXPECT_EQ(textAt(0, 1260, 3160), "和");
    EXPECT_EQ(textAt(0, 1260, 3350), "山田錦");
    EXPECT_EQ(textAt(0, 4200, 3250), "純米吟醸大");
    EXPECT_EQ(textAt(0, 5190, 3250), "720-A");
    EXPECT_EQ(textAt(0, 7520, 3250), "本");
    EXPECT_TRUE(pageHas(0, "12"));
    // A name of five characters or fewer prints only at 4200.
    EXPECT_EQ(textAt(0, 4200, 3610), "清酒");
    // An empty text, not a missing one: textAt() gives nullopt where nothing was drawn, so a blank
    // does stand here.
    EXPECT_EQ(textAt(0, 1260, 3520), "");
    EXPECT_EQ(textAt(0, 1080, 1140), "大和酒造");
    EXPECT_EQ(textAt(0, 1080, 1440), "本社営業部");
    EXPECT_EQ(textAt(0, 8000, 480), "2024");
    EXPECT_EQ(textAt(0, 8880, 480), "6");
    EXPECT_EQ(textAt(0, 9600, 480), "10");
}

TEST_F(OrderSheets, AnEightCharacterNameAndAGoneProduct) {
    product("3", "特別本醸造大吟醸", "", "");
    // Product 3 exists and its line stores no name, so the name comes from the product. Product 9
    // was never added, which leaves the line's own stored name, split 5 and 3 as well.
    storeOrder(1, 20, {{"3"}, {"9", 1, "消えた商品の名前"}});
    printOrders({1});
    EXPECT_EQ(textAt(0, 1260, 3160), "大吟醸");
    EXPECT_EQ(textAt(0, 4200, 3250), "特別本醸造");
    EXPECT_EQ(textAt(0, 1260, 3520), "の名前") << "the stored name of a line whose product is gone";
    EXPECT_EQ(textAt(0, 4200, 3610), "消えた商品");
}

TEST_F(OrderSheets, AOneTimeSupplierPrintsTheNameTypedForItsOrder) {
    exec("INSERT INTO Sir (Code, Namae, Tenmei) VALUES (-1, '標準一見仕入先', '一見')");
    // The order's own name; a purchase slip of the same number and an
    // order of the same number in another office have names of their own.
    exec("INSERT INTO TempSir (Kind, Dno, Namae, Keisho, Addr1, Addr2, EigCode) VALUES "
         "('Dhr', 1, '浜松屋酒店', '様', '', '', 1), ('Dsr', 1, '仕入の一見', '様', '', '', 1), "
         "('Dhr', 1, '他営業所の一見', '様', '', '', 2)");
    // Supplier -1 is the one-time supplier. Three TempSir rows carry number 1, so the kind and the
    // office must match too.
    storeOrder(1, -1, {{"2", 4}});
    storeOrder(2, 20, {{"2", 5}});
    EXPECT_TRUE(printOrders({1}).isEmpty());
    EXPECT_EQ(textAt(0, 1080, 1140), "浜松屋酒店");
    EXPECT_FALSE(pageHas(0, "標準一見仕入先"));
    // All the wrong names contain these two characters, so this check also rules out the purchase
    // slip's name and the other office's.
    EXPECT_FALSE(pageHas(0, "一見")) << "the standard row's shop name is not the one-time supplier's";
    EXPECT_TRUE(printOrders({2}).isEmpty());
    EXPECT_EQ(textAt(0, 1080, 1140), "大和酒造") << "a supplier of the master keeps its own name";
    EXPECT_EQ(textAt(0, 1080, 1440), "本社営業部");
}

TEST_F(OrderSheets, ElevenLinesPrintTenAndOneWithSupplierAndDateRepeated) {
    QList<OrderLine> lines;
    // Each line's quantity equals its number, so the order on paper can be read from the
    // quantities.
    for (int n = 1; n <= 11; ++n) lines << OrderLine{"2", n};
    storeOrder(1, 20, lines);
    printOrders({1});
    ASSERT_EQ(doc().pageCount(), 2);
    QStringList first;
    for (int n = 1; n <= 10; ++n) first << QString::number(n);
    EXPECT_EQ(textsDownAt(0, 4200).size(), 10);
    EXPECT_EQ(textsDownAt(1, 4200), QStringList{"清酒"});
    for (int page : {0, 1}) {
        EXPECT_EQ(textAt(page, 1080, 1140), "大和酒造");
        EXPECT_EQ(textAt(page, 9600, 480), "10");
    }
    // Quantities in line order: 1 to 10, then 11 on its own page.
    QStringList quantities;
    // This band lies between the model at 5190 and the unit at 7520, from the first line down. The
    // texts are taken in the order they were drawn, not sorted, so a wrong line order would show.
    for (const auto &t : doc().texts(0))
        if (t.y >= 3160 && t.x >= 6000 && t.x < 7520) quantities << t.text.trimmed();
    EXPECT_EQ(quantities, first);
    EXPECT_TRUE(pageHas(1, "11"));
}

TEST_F(OrderSheets, TheWidestQuantityPrintsWholeInItsFullSize) {
    storeOrder(1, 20, {{"2", 999999}, {"2", 7}});
    printOrders({1});
    const std::vector<InkedText> texts = inkedTexts(doc(), 0);
    // Compares the whole text, so "7" cannot match inside another figure.
    const auto quantity = [&texts](const QString &figure) {
        return std::find_if(texts.begin(), texts.end(), [&](const InkedText &t) { return t.text == figure; });
    };
    const auto wide = quantity(QStringLiteral("999999")), narrow = quantity(QStringLiteral("7"));
    // Both iterators are dereferenced below, so the test has to stop here if either figure is
    // absent.
    ASSERT_TRUE(wide != texts.end() && narrow != texts.end());
    // The six figures the slip screen takes in the box's 9 points, ending
    // with the others a blank before the unit.
    EXPECT_EQ(wide->points, 9);
    EXPECT_EQ(narrow->points, 9);
    EXPECT_NEAR(wide->ink.right(), narrow->ink.right(), 1);
    // 9 points are 180 twips, and a half-width blank takes half of that, 90.
    EXPECT_LE(wide->ink.right(), 7520 - 90) << "the unit starts at 7520";
}

TEST_F(OrderSheets, ADecimalQuantityPrintsItsDecimalAndEndsBeforeTheUnit) {
    session.gDecimalQuantities = 1;
    storeOrder(1, 20, {{"2"}, {"2"}});
    exec("UPDATE Dhd SET Suu = Eda + 0.5");
    printOrders({1});
    const std::vector<InkedText> texts = inkedTexts(doc(), 0);
    for (const QString &quantity : {QStringLiteral("1.5"), QStringLiteral("2.5")}) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const InkedText &t) { return t.text == quantity; });
        ASSERT_NE(found, texts.end()) << quantity.toStdString();
        EXPECT_LE(found->ink.right(), 7520) << "the unit starts at 7520";
    }
}

TEST_F(OrderSheets, LongDataKeepsToThePaper) {
    session.gDecimalQuantities = 1;
    exec("UPDATE Sir SET Namae = ?, Tenmei = ? WHERE Code = 20", {QString(40, QChar(u'造')), QString(20, QChar(u'部'))});
    // Of the 30 characters, five go to the name column and the other 25 have to fit in the space
    // left of it.
    product("7", QString(30, QChar(u'醸')), QString(30, QChar(u'銘')), QString(20, QLatin1Char('K')));
    exec("UPDATE Tni SET Namae = ?", {QString(4, QChar(u'単'))});
    storeOrder(1, 20, {{"7"}, {"7"}});
    exec("UPDATE Dhd SET Suu = 99.5");
    // The sheet's own paper and orientation are set first, so the layout is checked on the page it
    // is meant for.
    dialog::SetPaper(slipprint::OrderSheetPrint::paper().paper, slipprint::OrderSheetPrint::paper().orientation);
    printOrders({1});
    EXPECT_EQ(layoutFaults(doc()), QStringList()) << faultReport(layoutFaults(doc()));
}

TEST_F(OrderSheets, TheDaysOrdersBySupplierAndNumberInTheOfficeOnly) {
    // Stored out of order on purpose. Supplier 20 comes before 30 although its order number 7 is
    // the highest, and within supplier 30 number 3 precedes 5.
    storeOrder(5, 30, {{"2"}});
    storeOrder(3, 30, {{"2"}});
    storeOrder(7, 20, {{"2"}});
    storeOrder(8, 20, {{"2"}}, QDate(2024, 6, 11));       // another day
    storeOrder(9, 20, {{"2"}}, QDate(2024, 6, 10), 2);    // another office
    // Supplier 0 asks for all suppliers.
    EXPECT_EQ(slipprint::OrderSlipsOfDay(session, QDate(2024, 6, 10), 0), (QList<long>{7, 3, 5}));
    EXPECT_EQ(slipprint::OrderSlipsOfDay(session, QDate(2024, 6, 10), 30), (QList<long>{3, 5}));
    EXPECT_EQ(slipprint::OrderSlipsOfDay(session, QDate(2024, 6, 12), 0), QList<long>{});
    EXPECT_TRUE(printOrders({7, 3, 5}).isEmpty());
    EXPECT_EQ(pdfFiles().size(), 3) << "one job per order";
}

TEST_F(OrderSheets, AFailingSheetEndsOnlyItselfAndIsNamed) {
    storeOrder(1, 20, {{"2"}});
    storeOrder(2, 20, {{"2"}});
    storeOrder(3, 30, {{"2"}});
    // Text in a quantity makes the middle sheet fail, so there is one sheet before the failure and
    // one after it.
    exec("UPDATE Dhd SET Suu = 'x' WHERE Dno = 2");
    const QStringList failures = printOrders({1, 2, 3});
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("エラー:13 発注伝票 No.2 は印刷されていません。")) << failures[0].toStdString();
    // Orders 1 and 3 each left a file.
    EXPECT_EQ(pdfFiles().size(), 2);
    EXPECT_EQ(textAt(0, 1080, 1140), "北陸物産") << "the last sheet printed after the failure";
    EXPECT_FALSE(slipprint::OrderSheetPrint(session).job().FullSize);  // the job a print made next starts with
}

// Reduced printing and the area a previous job left do not reach a sheet.
TEST_F(OrderSheets, PrintsFullSizeInItsOwnArea) {
    storeOrder(1, 20, {{"1"}});
    session.gReducedPrint = -1;
    // Built after the reduced-print setting is on, so the earlier job takes that option in.
    PrintJobState previous(PrintOptions::of(session));
    PB::BeginJob(previous);
    // Narrower than the 4200 at which the name starts; the positions checked below are those of an
    // ordinary sheet.
    previous.AreaWidth = 3000;
    previous.Pitch = 900;
    printOrders({1});
    EXPECT_EQ(textAt(0, 1080, 1140), "大和酒造");
    EXPECT_EQ(textAt(0, 4200, 3250), "純米吟醸大");
}

TEST_F(OrderSheets, TheMenuOpensTheScreenAndF9PrintsTheDay) {
    // The screen opens with today's date, so the orders must be dated today to be found without
    // typing a day.
    const QDate today = QDate::currentDate();
    storeOrder(1, 20, {{"1"}}, today);
    storeOrder(2, 30, {{"2"}}, today);
    DChuPrt_frm &w = openScreen();
    EXPECT_EQ(w.windowTitle(), "注文書発行");
    EXPECT_EQ(w.message->text(), "一覧：Ｆ６　印刷：Ｆ９　すべて：０");
    EXPECT_EQ(w.ebox[3]->text().trimmed(), QString::number(today.day()));
    typeInto(w.ebox[0], "0");
    // Return takes the code over and fills in the name beside it; 0 shows the word for all
    // suppliers.
    QTest::keyClick(w.ebox[0], Qt::Key_Return);
    EXPECT_EQ(w.dSirNamae->text(), "すべて");
    // One printer choice serves the whole run, though two orders make two files.
    EXPECT_EQ(pressF9(), QStringList{"印刷"});
    EXPECT_EQ(pdfFiles().size(), 2);
    EXPECT_TRUE(besidesPdfFiles(dialogs.alerts).isEmpty());

    // One supplier; afterwards today is back and the supplier stays.
    typeInto(w.ebox[0], "30");
    QTest::keyClick(w.ebox[0], Qt::Key_Return);
    EXPECT_EQ(w.dSirNamae->text(), "北陸物産");
    // Days 1 and 2 exist in every month, and the choice between them avoids today, where the
    // orders are.
    typeInto(w.ebox[3], today.day() == 1 ? "2" : "1");  // a day without orders
    EXPECT_TRUE(pressF9().isEmpty());
    EXPECT_EQ(besidesPdfFiles(dialogs.alerts), QStringList{"対象がありません。"});
    typeInto(w.ebox[3], QString::number(today.day()));
    pressF9();
    // The count runs on from the first run: two files then and one now.
    EXPECT_EQ(pdfFiles().size(), 3);
    EXPECT_EQ(textAt(0, 1080, 1140), "北陸物産");
    EXPECT_EQ(w.ebox[0]->text(), "30");
    EXPECT_EQ(w.ebox[3]->text().trimmed(), QString::number(today.day()));
}

TEST_F(OrderSheets, TheScreenRefusesWhatItCannotPrint) {
    // An empty day leaves the day box as it is.
    struct Case {
        QString supplier;
        QString day;
        QString told;
    };
    const Case cases[] = {
        {"2a", "", "「仕入先」には数値を入力してください。"},
        {"2.5", "", "仕入先コードは数字で入力してください。"},
        {"0", "", "対象がありません。"},
        {"", "32", "日付が正しくありません。"},
    };
    // An order a year back means the table has data, but none for the dates asked below.
    storeOrder(1, 20, {{"1"}}, QDate::currentDate().addYears(-1));
    DChuPrt_frm &w = openScreen();
    w.ebox[1]->setText(QString::number(QDate::currentDate().year()));
    // January has 31 days, so whatever day the screen opened with is a valid date in it; the first
    // three cases then fail for their own reasons.
    w.ebox[2]->setText(QStringLiteral("1"));
    for (const Case &c : cases) {
        dialogs.alerts.clear();
        w.ebox[0]->setText(c.supplier);
        // Day 32 stays in the box once set, so its case has to be the last.
        if (!c.day.isEmpty()) w.ebox[3]->setText(c.day);
        // The two supplier messages come from different checks: "2a" is not a number, while "2.5"
        // is one but not a whole code.
        EXPECT_TRUE(pressF9().isEmpty()) << "no printer choice for " << c.told.toStdString();
        EXPECT_EQ(dialogs.alerts, QStringList{c.told});
    }
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(OrderSheets, ACancelledPrinterChoicePrintsNothing) {
    storeOrder(1, 20, {{"1"}}, QDate::currentDate());
    openScreen();
    pressF9({printerCancel()});
    EXPECT_TRUE(pdfFiles().isEmpty());
    // Cancelling is not an error, so no message is shown either.
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(OrderSheets, InPreviewEachSheetGoesToThePreviewWindow) {
    session.gPrintPreview = -1;
    // Eleven lines are one more than a page holds, which gives the two pages counted below.
    QList<OrderLine> lines(11, OrderLine{"2"});
    storeOrder(1, 20, lines, QDate::currentDate());
    openScreen();
    int previewPages = 0;
    // The answers follow the order of the windows: the printer choice first, then the preview,
    // which writes its page count into previewPages before pressF9() returns.
    pressF9({printerOk(), countPreviewPages(previewPages)});
    EXPECT_EQ(previewPages, 2);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

}  // namespace
}  // namespace zv::test
