// The standard delivery note (layout 0): lines per page, page and slip
// totals by the tax notice unit, the header blocks, one-time customers,
// and the note as PDF.

#include "SlipPrintFixture.h"

#include "print/FM.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/Slip_prn.h"

#include <QFile>
#include <QImage>
#include <QProcess>

namespace zv::test {
namespace {

// Top of the first line row, in twips. Seven rows of 480 end at 3400 + 7 * 480 = 6760, which is
// exactly where the first page-end value stands.
constexpr double DataTop = 3400;
constexpr double Pitch = 480;
// The y of a line counted from 0 on its own page: row 6, the last of a full page, is at 6280. The
// lower half of a row is read 240 or 260 further down.
double rowY(int row) { return DataTop + Pitch * row; }

// Each test stores or saves a slip, prints it through Slip_prn and reads the recorded document
// back by page and twips position. A changed position in the layout therefore fails here as a
// missing text.
class Layout0 : public SlipPrintTest {
protected:
    // The 3 is the customer's tax notice unit, tax per line, so line taxes and their page sums
    // print unless a test changes it.
    void SetUp() override {
        SlipPrintTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"), 3, QStringLiteral("本店"));
    }
    // A new Slip_prn for each print, so a test may change the session's settings or the tables and
    // print the same slip again.
    void printSlip(long dno) {
        Slip_prn prn(session);
        prn.PrintSlip(dno, session.gSlipLayout);
    }
    // The four page-end values of a page: amounts, line taxes, running
    // amount, slip tax (nullopt where nothing is printed).
    QList<std::optional<QString>> pageEnd(int page) const {
        // An empty string and nullopt differ: the first is a text drawn with nothing in it, the
        // second means no text was drawn at that place.
        return {textAt(page, 10800, 6760), textAt(page, 10800, 7000), textAt(page, 10800, 7240),
                textAt(page, 10800, 7480)};
    }
};

using Texts = QList<std::optional<QString>>;

// Line n has the amount n * 100 and the tax n * 10, so every expected sum follows from the line
// numbers on the page.
TEST_F(Layout0, TwentyLinesPrintSevenToAPageWithPageAndSlipTotals) {
    printSlip(saveSalesSlip(100, numberedLines(20)));

    ASSERT_EQ(doc().pageCount(), 3);
    // Twenty lines at seven a page make 7 + 7 + 6; the third page stays one row short.
    const int firstOnPage[] = {1, 8, 15};
    const int lastOnPage[] = {7, 14, 20};
    for (int page = 0; page < 3; ++page) {
        for (int n = firstOnPage[page]; n <= lastOnPage[page]; ++n) {
            const int row = n - firstOnPage[page];
            EXPECT_EQ(textAt(page, 2160, rowY(row)), QStringLiteral("商品%1").arg(n)) << "page " << page + 1;
            EXPECT_EQ(textAt(page, 10800, rowY(row)), Utility::FormatMask(n * 100, "###,###,##0"));
            EXPECT_EQ(textAt(page, 10800, rowY(row) + 240), QString::number(n * 10));  // tax per line
        }
        EXPECT_FALSE(pageHas(page, QStringLiteral("商品%1").arg(lastOnPage[page] + 1)));
        EXPECT_EQ(textAt(page, 11520, 240), QStringLiteral("ページ %1").arg(page + 1));
        EXPECT_EQ(textAt(page, 720, 2040), QStringLiteral("山田商店 本店  様"));  // the header on every page
    }
    EXPECT_EQ(pageEnd(0), (Texts{"2,800", "280", "2,800", std::nullopt}));
    EXPECT_EQ(pageEnd(1), (Texts{"7,700", "770", "10,500", std::nullopt}));
    EXPECT_EQ(pageEnd(2), (Texts{"10,500", "1,050", "21,000", "2,100"}));
    EXPECT_EQ(messages.size(), 1);  // where the PDF file went
}

// The boundary case: a slip that just fills its page must not open an empty second one, and its
// only page is also the last, so the slip tax prints there.
TEST_F(Layout0, SevenLinesFillOnePageWithAllFourTotals) {
    storeSlip(StoredSlip{}, numberedLines(7));
    printSlip(1);
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(pageEnd(0), (Texts{"2,800", "280", "2,800", "280"}));
}

// Line 1 adds its tax (100), line 2 includes it (50).
TEST_F(Layout0, TaxPrintsAsTheNoticeUnitDemands) {
    struct Case {
        int zeituuchi;
        // An included tax shows under its line in all three units, while an added tax shows only
        // when tax is told per line.
        Texts lineTaxes;  // under the amounts of lines 1 and 2
        Texts pageEnd;
    };
    const Case cases[] = {
        {1, {"", "50"}, {"1,500", "", "1,500", ""}},      // per invoice: no slip tax
        {2, {"", "50"}, {"1,500", "", "1,500", "150"}},   // per note
        {3, {"100", "50"}, {"1,500", "150", "1,500", "150"}},  // per line
    };
    for (const Case &c : cases) {
        // The unit is read from the customer's row, not from the slip, so changing it there is
        // enough to change the next print.
        exec("UPDATE Tor SET Zeituuchi = ? WHERE Code = 100", {c.zeituuchi});
        // The slip is stored anew under the same number in each round, so the lines and header of
        // the round before have to go first.
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        storeSlip(StoredSlip{}, {StoredLine{"1001", "清酒", 1, 1000, 1000, 100, 1},
                                 StoredLine{"1002", "焼酎", 1, 500, 500, 50, 2}});
        printSlip(1);
        EXPECT_EQ((Texts{textAt(0, 10800, rowY(0) + 240), textAt(0, 10800, rowY(1) + 240)}), c.lineTaxes)
            << "Zeituuchi " << c.zeituuchi;
        EXPECT_EQ(pageEnd(0), c.pageEnd) << "Zeituuchi " << c.zeituuchi;
    }
}

TEST_F(Layout0, ALineWhoseProductIsGoneStillPrintsAndCounts) {
    // The master's name differs from the one on the line on purpose, so that the check below can
    // tell which of the two was printed.
    addProduct("1001", QStringLiteral("清酒（マスター）"));
    // 1002 is in no product row.
    storeSlip(StoredSlip{}, {StoredLine{"1001", "清酒", 2, 1000, 2000, 200},
                             StoredLine{"1002", "廃番の焼酎", 1, 800, 800, 80}});
    printSlip(1);
    EXPECT_EQ(textAt(0, 2160, rowY(0)), "清酒");  // the name stored on the line
    EXPECT_EQ(textAt(0, 2160, rowY(1)), "廃番の焼酎");
    EXPECT_EQ(textAt(0, 480, rowY(1)), "1002");
    // The line without a product still counts: 2,000 + 800 = 2,800, with tax 200 + 80 = 280.
    EXPECT_EQ(pageEnd(0), (Texts{"2,800", "280", "2,800", "280"}));
}

TEST_F(Layout0, LineColumns) {
    exec("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (5, '月桂酒造', '月桂')");
    addProduct("12345", QStringLiteral("清酒"), 5, Currency(1200));
    addProduct("777", QStringLiteral("焼酎"));  // no maker, no list price
    // The raw value counts ten-thousandths: 12345000 is 1,234.50, and 1,200 of them make
    // 1,481,400. The price thus tests the printing of sen beside a whole-yen amount.
    storeSlip(StoredSlip{}, {StoredLine{"12345", "清酒", 1200, Currency::fromRaw(12345000), 1481400, 0, 1, 1},
                             StoredLine{"777", "焼酎", 3, 500, 1500, 0, 1, 0, "", " "}});
    printSlip(1);
    EXPECT_EQ(textAt(0, 160, rowY(0)), "02");  // line kind 1 (return) as 2
    EXPECT_EQ(textAt(0, 480, rowY(0)), "12345");
    EXPECT_EQ(textAt(0, 480, rowY(0) + 240), "1");
    EXPECT_EQ(textAt(0, 2160, rowY(0) + 240), "720ml");
    EXPECT_EQ(textAt(0, 6240, rowY(0) + 260), "月桂");
    EXPECT_EQ(textAt(0, 7560, rowY(0)), "1,200");
    EXPECT_EQ(textAt(0, 8480, rowY(0)), "本");
    EXPECT_EQ(textAt(0, 9120, rowY(0)), "1,234.50");
    EXPECT_EQ(textAt(0, 10800, rowY(0)), "1,481,400");
    EXPECT_EQ(textAt(0, 480, rowY(1) + 240), "0");  // an empty size code
    // Expecting an empty text, not nullopt: the maker's field is drawn even when the product has
    // none.
    EXPECT_EQ(textAt(0, 6240, rowY(1) + 260), "");  // no maker

    // With this setting on, the list price takes the place of the maker's name at the same
    // position; a product without a list price leaves it empty. The blanks before the figure are
    // part of the text.
    session.gListPriceOnSlips = -1;
    printSlip(1);
    EXPECT_EQ(textAt(0, 6240, rowY(0) + 260), QStringLiteral("標準価格       1,200"));
    EXPECT_EQ(textAt(0, 6240, rowY(1) + 260), "");
}

TEST_F(Layout0, HeaderOfTheSlip) {
    exec("INSERT INTO Tan (Code, Namae) VALUES (7, '佐藤')");
    exec("INSERT INTO Tak (Code, Namae) VALUES (3, 'ヤマト運輸')");
    // Staff 7 and courier 3 are codes on the slip; the names expected below come from the Tan and
    // Tak rows inserted above.
    storeSlip(StoredSlip{.dno = 12, .tanCode = 7, .takCode = 3, .koguchi = 2, .tekiyo = QStringLiteral("至急")}, numberedLines(1));
    printSlip(12);
    EXPECT_EQ(textAt(0, 720, 540), "530-0001");
    EXPECT_EQ(textAt(0, 720, 1080), "大阪市北区梅田1-1");
    EXPECT_EQ(textAt(0, 720, 1560), "梅田ビル3F");
    EXPECT_EQ(textAt(0, 6480, 1260), "No.12");
    EXPECT_EQ(textAt(0, 6000, 2300), "2024 年 06 月 10 日 発行");
    EXPECT_EQ(textAt(0, 7200, 2700), "佐藤");
    EXPECT_EQ(textAt(0, 1440, 7020), "至急");
    EXPECT_EQ(textAt(0, 7680, 7080), "ヤマト運輸");
    EXPECT_EQ(textAt(0, 7860, 7320), "2 個口");

    // Staff and courier without a row, no parcels: no line for them.
    exec("DELETE FROM Tan");
    // The slip keeps its codes 7 and 3, which now lead nowhere. Unlike a missing customer, that
    // must not end the print.
    exec("DELETE FROM Tak");
    exec("UPDATE Dur SET Koguchi = 0");
    printSlip(12);
    // Nothing may be drawn at these places, not even an empty text, which would make the optional
    // true.
    EXPECT_FALSE(textAt(0, 7200, 2700));
    EXPECT_FALSE(textAt(0, 7680, 7080));
    EXPECT_FALSE(textAt(0, 7860, 7320));
}

TEST_F(Layout0, AddresseeWithContactPersonOrDeliveryPlace) {
    exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長')");
    addCustomer(200, QStringLiteral("鈴木酒店"), 2, QStringLiteral(""), QStringLiteral("鈴木 一郎"), 2);
    // The place has its own postal code, address and honorific, each unlike the customer's, so the
    // checks show whose values were used.
    exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, Ntantou, KeishoCode, ChiCode, Yubin, Addr1, Addr2) "
         "VALUES (100, 4, '山田商店', '梅田店', '', 2, 0, '5300002', '大阪市北区曾根崎2-2', '')");
    storeSlip(StoredSlip{.dno = 1, .torCode = 200}, numberedLines(1));
    storeSlip(StoredSlip{.dno = 2, .nouCode = 4}, numberedLines(1));

    printSlip(1);
    EXPECT_EQ(textAt(0, 720, 2040), "鈴木酒店");  // no honorific beside a contact person
    // The honorific moves to the contact person's line, after the title from Chi and the name.
    EXPECT_EQ(textAt(0, 720, 2280), "部長 鈴木 一郎 様");

    printSlip(2);
    EXPECT_EQ(textAt(0, 720, 540), "530-0002");
    EXPECT_EQ(textAt(0, 720, 1080), "大阪市北区曾根崎2-2");
    // Here the honorific is the delivery place's 御中, where the customer's own would be 様.
    EXPECT_EQ(textAt(0, 720, 2040), "山田商店 梅田店  御中");
    // The place names no contact person, so the second addressee line is not drawn.
    EXPECT_FALSE(textAt(0, 720, 2280));
}

TEST_F(Layout0, AOneTimeCustomerIsAddressedAsTypedForTheSlip) {
    addCustomer(-1, QStringLiteral("標準一見客"), 2);
    // Code -1 marks the one-time customer; the name, honorific and address typed for the slip go
    // along with it and are found again by the slip's number.
    const long dno = saveSalesSlip(-1, numberedLines(2),
                                   {QStringLiteral("田中 花子"), QStringLiteral("様"), QStringLiteral("京都市中京区1-2"),
                                    QStringLiteral("3階")});
    // The estimate of the same number has its own one-time customer.
    exec("INSERT INTO TempTor (Kind, Dno, EigCode, Namae, Keisho, Addr1, Addr2) "
         "VALUES ('Mit', ?, 1, '見積の客', '殿', '', '')", {qlonglong(dno)});
    printSlip(dno);
    EXPECT_EQ(textAt(0, 720, 2040), "田中 花子 様");
    EXPECT_EQ(textAt(0, 720, 1080), "京都市中京区1-2");
    EXPECT_EQ(textAt(0, 720, 1560), "3階");
    EXPECT_FALSE(pageHas(0, QStringLiteral("標準一見客")));
    EXPECT_FALSE(pageHas(0, QStringLiteral("梅田")));  // nothing of the placeholder's address
    // The two lines carry 10 + 20 = 30 in tax.
    EXPECT_EQ(textAt(0, 10800, 7480), "30");  // tax per note, from the placeholder's setting

    EXPECT_FALSE(pageHas(0, QStringLiteral("見積の客")));

    // Without the typed name the note has no addressee at all.
    exec("DELETE FROM TempTor WHERE Kind = 'Dur'");
    // The estimate's row with the same number is still in TempTor, so this also shows that it is
    // not taken as a substitute. The lines print all the same.
    printSlip(dno);
    EXPECT_FALSE(textAt(0, 720, 2040));
    EXPECT_FALSE(textAt(0, 720, 1080));
    EXPECT_FALSE(textAt(0, 720, 540));
    EXPECT_EQ(textAt(0, 2160, rowY(1)), "商品2");
}

TEST_F(Layout0, IssuerBlockByTheSetting) {
    exec("UPDATE Com SET Kaisya = '大阪酒販株式会社', Yubin = '5410041', Addr1 = '大阪市中央区北浜1-1', Addr2 = '', "
         "Tel = '06-1111-2222', Fax = '06-1111-3333'");
    exec("UPDATE Eig SET Namae = '京都営業所', Yubin = '6000001', Addr1 = '京都市下京区1', Addr2 = '', "
         "Tel = '075-111-2222', Fax = '075-111-3333' WHERE Code = 1");
    // At 15 twips a pixel the logo measures 1500 by 750. Starting at 750, it ends at 1500, just
    // where the issuer's name begins.
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(data.file("logo.png")));
    // Row 9 holds the folder of the logo and row 10 its file name.
    exec("INSERT INTO UserOP (Code, contents) VALUES (9, ?), (10, 'logo.png')", {data.root()});
    storeSlip(StoredSlip{}, numberedLines(1));

    // Setting 0 prints no issuer, 1 the company from Com, 2 the office from Eig.
    session.gSlipIssuer = 0;
    printSlip(1);
    EXPECT_FALSE(textAt(0, 8880, 1500));

    session.gSlipIssuer = 1;
    session.gLogoOnForms = -1;
    printSlip(1);
    EXPECT_EQ(textAt(0, 8880, 1500), "大阪酒販株式会社");
    EXPECT_EQ(textAt(0, 8400, 1980), "〒541-0041");
    EXPECT_EQ(textAt(0, 9600, 1980), "大阪市中央区北浜1-1");
    EXPECT_EQ(textAt(0, 9840, 2460), "Phone: 06-1111-2222");
    EXPECT_EQ(textAt(0, 9840, 2700), "F a x: 06-1111-3333");
    // The logo, lower by its missing height (100 - 50 pixels of 15 twips).
    int pictures = 0;
    // The pictures are counted, so that a logo drawn twice fails as well as one left out.
    for (const auto &item : doc().page(0).items)
        if (const auto *p = std::get_if<print::RecordedPicture>(&item)) {
            ++pictures;
            EXPECT_EQ(p->rect, QRectF(8880, 750, 1500, 750));
        }
    EXPECT_EQ(pictures, 1);

    session.gSlipIssuer = 2;
    printSlip(1);
    EXPECT_EQ(textAt(0, 8880, 1500), "京都営業所");
    EXPECT_EQ(textAt(0, 9840, 2460), "Phone: 075-111-2222");
    // The logo setting is still on from the print before: the office's block goes without a
    // picture even so.
    for (const auto &item : doc().page(0).items) EXPECT_FALSE(std::holds_alternative<print::RecordedPicture>(item));
}

TEST_F(Layout0, SlipDateInTheCalendarMode) {
    struct Case {
        int mode;
        QDate date;
        QString text;
    };
    // Mode 1 writes the era year without leading zeros and with a blank at the end, mode 2 the
    // western year with two-digit month and day. 2019-04-30 is the last day of 平成: 2019 - 1988 =
    // 31. For 令和, 2024 - 2018 = 6.
    const Case cases[] = {
        {1, QDate(2005, 4, 1), "平成 17 年 4 月 1 日 発行 "},
        {2, QDate(2005, 4, 1), "2005 年 04 月 01 日 発行"},
        {1, QDate(2019, 4, 30), "平成 31 年 4 月 30 日 発行 "},
        {1, QDate(2024, 11, 3), "令和 6 年 11 月 3 日 発行 "},
    };
    for (const Case &c : cases) {
        session.gCalendarMode = c.mode;
        EXPECT_EQ(slipprint::SlipDateText(session, c.date), c.text);
    }
}

TEST_F(Layout0, OnlyTheCurrentOfficesSlipPrints) {
    // Slip 3 exists, but in office 2, while the session works in office 1: no file and no message
    // come of it.
    storeSlip(StoredSlip{.dno = 3, .eigCode = 2}, numberedLines(2));
    printSlip(3);
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    // Now both offices have a slip 3. The empty second row below shows that the two lines of
    // office 2 are not mixed in.
    storeSlip(StoredSlip{.dno = 3}, {StoredLine{"1001", "当営業所の商品", 1, 100, 100, 10}});
    printSlip(3);
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(textAt(0, 2160, rowY(0)), "当営業所の商品");
    EXPECT_FALSE(textAt(0, 2160, rowY(1)));
}

TEST_F(Layout0, AMissingCustomerRowEndsThePrintBeforeAnythingIsSent) {
    storeSlip(StoredSlip{.torCode = 999}, numberedLines(1));
    try {
        printSlip(1);
        // Reached only if no error was thrown; FAIL leaves the test at once, so the check for
        // files below is not run then.
        FAIL() << "the print did not fail";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
        // The message has to name the missing customer code and end by telling the operator where
        // to register it.
        EXPECT_TRUE(e.description().contains("999"));
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("「得意先」で登録してください。"))) << e.description().toStdString();
    }
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// Reduced printing leaves delivery notes at full size.
TEST_F(Layout0, ReducedPrintingDoesNotShrinkTheNote) {
    session.gReducedPrint = -1;
    storeSlip(StoredSlip{}, numberedLines(1));
    printSlip(1);
    // Text and slip number are found at the same twips as in the other tests, so nothing was
    // scaled.
    EXPECT_EQ(textAt(0, 2160, rowY(0)), "商品1");
    EXPECT_EQ(textAt(0, 6480, 1260), "No.1");
    EXPECT_FALSE(Slip_prn(session).job().FullSize);  // the job a print made next starts with
}

TEST_F(Layout0, ThePdfHoldsTheCustomerAndTheTotalAsText) {
    // The note is 13800 twips wide: A4 across, as chosen in the printer choice.
    dialog::SetPaper(9, 2);
    printSlip(saveSalesSlip(100, numberedLines(20)));
    ASSERT_EQ(pdfFiles().size(), 1);
    // The extracted text parts its pages with form feeds. One after the last page leaves an empty
    // piece, which is dropped before counting.
    QStringList pages = pdfText(pdfFolder.filePath(pdfFiles()[0])).split('\f');
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 3);
    for (const QString &page : pages) EXPECT_TRUE(page.contains(QStringLiteral("山田商店 本店"))) << page.toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("21,000"))) << pages[2].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("商品20")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("2,100")));
}

// The note is drawn for A4 landscape. Printed on A4 portrait its amounts
// and totals would fall off the right edge: the operator is asked first,
// and nothing is printed unless they agree.
TEST_F(Layout0, OnAPaperTooNarrowTheOperatorIsAskedBeforeAnythingIsCut) {
    storeSlip(StoredSlip{}, numberedLines(7));
    const struct {
        int orientation;
        bool printAnyway;
        int questions, files;
    } cases[] = {
        {LayoutPaper::Portrait, false, 1, 0},
        {LayoutPaper::Portrait, true, 1, 1},
        {LayoutPaper::Landscape, false, 0, 1},
    };
    for (const auto &c : cases) {
        // Names the case in a failure: the tens are the orientation, the last digit is the
        // operator's answer.
        SCOPED_TRACE(c.orientation * 10 + c.printAnyway);
        // Files of the case before would be counted again, and its questions too, so both are
        // cleared.
        for (const QString &f : pdfFiles()) QFile::remove(pdfFolder.filePath(f));
        questions.clear();
        printAnyway = c.printAnyway;
        dialog::SetPaper(LayoutPaper::A4, c.orientation);
        printSlip(1);
        EXPECT_EQ(questions.size(), c.questions);
        EXPECT_EQ(pdfFiles().size(), c.files);
        // A4 portrait is about 11,900 twips wide, less than the note's 13,800; landscape has about
        // 16,800. The page is recorded before the question is settled, so it can be examined even
        // where no file was made.
        EXPECT_EQ(doc().page(0).drawnOutside(), c.orientation == LayoutPaper::Portrait);
        EXPECT_EQ(pageEnd(0), (Texts{"2,800", "280", "2,800", "280"}));  // drawn, whatever the paper
    }
    EXPECT_EQ(Slip_prn::PaperOf(0)->orientation, LayoutPaper::Landscape);
}

TEST_F(Layout0, TheQuestionNamesThePaperInUseAndThePaperOfTheLayout) {
    storeSlip(StoredSlip{}, numberedLines(1));
    printAnyway = false;
    dialog::SetPaper(LayoutPaper::A4, LayoutPaper::Portrait);
    printSlip(1);
    // The question gives the page that overflows, the paper now chosen and the paper the layout is
    // made for. One line is enough to raise it, since the width is at fault and not the length.
    EXPECT_EQ(questions, QStringList{"1 ページ目の印刷が用紙（A4 縦）の印刷できる範囲からはみ出します。\n"
                                     "この様式は A4 横 の用紙に合わせてあります。\nこのまま印刷しますか？"});
}

TEST_F(Layout0, InPreviewTheNoteGoesToThePreviewWindow) {
    session.gPrintPreview = -1;
    storeSlip(StoredSlip{}, numberedLines(8));
    int previewPages = 0;
    // Must be set up before the print, which opens the preview window while printSlip is still
    // running.
    InTurn answers({countPreviewPages(previewPages)});
    printSlip(1);
    EXPECT_EQ(answers.answered(), 1);
    // Eight lines are one more than a page holds, so the preview has two pages.
    EXPECT_EQ(previewPages, 2);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

}  // namespace
}  // namespace zv::test
