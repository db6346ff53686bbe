// Delivery notes and the quotation beyond what the table of every print
// checks on the PDF file: the longest data the screens let through on a
// page printer's narrower area, a long name cut to its room and a short
// one kept whole, quantities with their decimal, layout 10's tax inside
// its box, and the quotation's sheet of sixteen lines on either printer.

#include "SlipPrintFixture.h"

#include "print/PrintLayoutCheck.h"
#include "slips/print/Quotation.h"
#include "slips/print/Slip_prn.h"

namespace zv::test {
namespace {

const int markupLayouts[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};

// Thirty full-width characters: more than any name box holds.
const QString longProductName = QString(30, QChar(u'醸'));

class PageFit : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        session.gDecimalQuantities = 1;
        session.gSlipIssuer = 1;
        session.gListPriceOnSlips = 1;
        exec("UPDATE Com SET Kaisya = ?, Yubin = '5410041', Addr1 = ?, Addr2 = ?, Tel = '06-1111-2222', Fax = '06-1111-3333'",
             {QString(20, QChar(u'酒')), QString(20, QChar(u'北')), QString(20, QChar(u'浜'))});
        exec("INSERT INTO Tan (Code, Namae) VALUES (1, ?)", {QString(10, QChar(u'担'))});
        exec("INSERT INTO Tak (Code, Namae) VALUES (1, ?)", {QString(10, QChar(u'運'))});
        exec("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (5, ?, ?)", {QString(20, QChar(u'造')), QString(10, QChar(u'造'))});
        // The shop name as long as the master holds it (twenty bytes): a
        // print never cuts it.
        addCustomer(100, QString(40, QChar(u'商')), 3, QString(10, QChar(u'店')), QString(10, QChar(u'様')));
        exec("UPDATE Tor SET Addr1 = ?, Addr2 = ?, Tel = '06-9999-8888', Fax = '06-9999-7777' WHERE Code = 100",
             {QString(20, QChar(u'梅')), QString(20, QChar(u'田'))});
        exec("UPDATE Tor SET Tenmei = ?, Ttantou = '' WHERE Code = 100", {QString(10, QChar(u'店'))});
    }

    // Ten lines of the widest quantity the slip screen takes (9,999.5)
    // at 12,345.67: 123,450,527 a line and 1,234,505,270 the slip, with
    // their tax and the widest list price.
    void storeLongSlip() {
        QList<StoredLine> lines;
        for (int n = 1; n <= 10; ++n) {
            const QString code = QString::number(1000000 + n);
            addProduct(code, longProductName, 5, Currency(9876543));
            StoredLine l{code, longProductName, Currency::fromRaw(99995000), Currency::fromRaw(123456700),
                         Currency(123450527), Currency(12345052)};
            l.sizNamae = QString(10, QChar(u'升'));
            lines << l;
        }
        storeSlip(StoredSlip{.dno = 12345678, .tanCode = 1, .takCode = 1, .koguchi = 99,
                             .tekiyo = QString(16, QChar(u'摘'))},
                  lines);
    }

    void printOnItsPaper(int layout, long dno) {
        session.gSlipLayout = layout;
        const std::optional<LayoutPaper> paper = Slip_prn::PaperOf(layout);
        ASSERT_TRUE(paper);
        dialog::SetPaper(paper->paper, paper->orientation);
        Slip_prn prn(session, {.dotPrinterBox = layout == 7});  // else layout 7 is the spreadsheet note
        prn.PrintSlip(dno, session.gSlipLayout);
    }

    bool pageHasText(int page, const QString &text) const {
        for (const auto &t : doc().texts(page))
            if (t.text.trimmed() == text) return true;
        return false;
    }
};

// A page printer's unprintable edges leave the layouts room enough.
TEST_F(PageFit, LongDataKeepsToThePaperOfAPagePrinter) {
    storeLongSlip();
    dialog::SetDefaultPrinter(laserPrinter().name);
    for (const int layout : markupLayouts) {
        SCOPED_TRACE(layout);
        session.gSlipLayout = layout;
        const std::optional<LayoutPaper> paper = Slip_prn::PaperOf(layout);
        dialog::SetPaper(paper->paper, paper->orientation);
        Slip_prn prn(session);
        ASSERT_TRUE(prn.PrepareSlip(12345678, session.gSlipLayout));
        PB::RunJob(prn.job());
        EXPECT_EQ(layoutFaults(doc()), QStringList()) << faultReport(layoutFaults(doc()));
    }
}

TEST_F(PageFit, ALongNameIsCutToItsRoomAndAShortOneKeptWhole) {
    storeLongSlip();
    printOnItsPaper(0, 12345678);
    // Layout 0 has the name from 2160 up to the quantity at 7560: 22
    // full-width characters of 12 points.
    EXPECT_EQ(textAt(0, 2160, 3400), QString(22, QChar(u'醸')));
    exec("UPDATE Dud SET HinNamae = '清酒'");
    printOnItsPaper(0, 12345678);
    EXPECT_EQ(textAt(0, 2160, 3400), QStringLiteral("清酒"));
}

TEST_F(PageFit, DecimalQuantitiesPrintWithTheirDecimal) {
    storeSlip(StoredSlip{}, {StoredLine{"1001", "清酒", Currency::fromRaw(15000), 100, 150, 15},
                             StoredLine{"1002", "焼酎", Currency::fromRaw(25000), 100, 250, 25}});
    for (const int layout : markupLayouts) {
        SCOPED_TRACE(layout);
        printOnItsPaper(layout, 1);
        EXPECT_TRUE(pageHasText(0, "1.5"));
        EXPECT_TRUE(pageHasText(0, "2.5"));
    }
}

// A price with sen prints them in every layout, so that price times
// quantity reads as the amount (100 at 12.50 make 1,250), within the
// layout's paper.
TEST_F(PageFit, PricesWithSenPrintThemInEveryLayout) {
    storeSlip(StoredSlip{}, {StoredLine{"1001", "釘", 100, Currency::fromRaw(125000), 1250, 125},
                             StoredLine{"1002", "金槌", 1, 1000, 1000, 100}});
    for (const int layout : markupLayouts) {
        SCOPED_TRACE(layout);
        printOnItsPaper(layout, 1);
        bool shown = false;
        for (const auto &t : doc().texts(0)) shown = shown || t.text.trimmed().startsWith(QStringLiteral("12.5"));
        EXPECT_TRUE(shown) << "the price 12.50";
        EXPECT_FALSE(pageHasText(0, "13")) << "the price rounded to whole yen";
        EXPECT_EQ(layoutFaults(doc()), QStringList()) << faultReport(layoutFaults(doc()));
    }
}

// Layout 10's tax box holds the slip's tax, with room to spare for nine digits.
TEST_F(PageFit, Layout10TaxBoxHoldsTheSlipsTax) {
    for (const qint64 tax : {qint64(2017076), qint64(123456789)}) {
        SCOPED_TRACE(tax);
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        storeSlip(StoredSlip{}, {StoredLine{"1001", "清酒", 1, 1000, 1000, Currency(tax)}});
        printOnItsPaper(10, 1);
        QRectF box;
        for (const print::RecordedLine &l : doc().lines(0)) box |= QRectF(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)).normalized();
        const std::vector<InkedText> texts = inkedTexts(doc(), 0);
        const auto taxText = std::find_if(texts.begin(), texts.end(),
                                          [](const InkedText &t) { return t.text.startsWith(QStringLiteral("¥")); });
        ASSERT_NE(taxText, texts.end());
        EXPECT_EQ(QString(taxText->text).remove(QLatin1Char(' ')), QStringLiteral("¥") + Utility::FormatMask(Currency(tax), "#,##0"));
        EXPECT_GE(taxText->ink.left(), box.left());
        EXPECT_LE(taxText->ink.right(), box.right());
        EXPECT_GE(taxText->ink.top(), box.top());
        EXPECT_LT(taxText->ink.top(), box.bottom());
    }
}

// The quotation with every text at its longest: each box's text within
// its part of the sheet, the lines within their cells of the table.
TEST_F(PageFit, TheQuotationKeepsToItsSheet) {
    exec("INSERT INTO Mit (Dno, Hizuke, TorCode, EigCode) VALUES (7, '2024-06-10', 100, 1)");
    for (int eda = 1; eda <= 16; ++eda)
        exec("INSERT INTO Mtd (Dno, Eda, HinNamae, SizNamae, TniCode, Suu, UTanka, UGaku, EigCode) "
             "VALUES (7, ?, ?, ?, 1, ?, 99999999, 999999999, 1)",
             {eda, longProductName, QString(10, QChar(u'升')), eda + 0.5});
    exec("UPDATE Tni SET Namae = ? WHERE Code = 1", {QString(4, QChar(u'単'))});
    slipprint::QuotationSheet sheet;
    sheet.number = QStringLiteral("No.") + QString(40, QLatin1Char('9'));
    sheet.date = QStringLiteral("2024/06/10");
    sheet.addressee = QString(40, QChar(u'商')) + QStringLiteral(" 様");
    const QString longLine = QString(60, QChar(u'文'));
    sheet.texts = {longLine + "\n" + longLine, longLine, QString(30, QChar(u'酒')), longLine + "\n" + longLine, longLine};
    for (const QString &printer : {print::pdfPrinterName(), laserPrinter().name}) {
        SCOPED_TRACE(printer.toStdString());
        dialog::SetDefaultPrinter(printer);
        dialog::SetPaper(slipprint::QuotationPrint::paper().paper, slipprint::QuotationPrint::paper().orientation);
        slipprint::QuotationPrint quotation(session);
        ASSERT_TRUE(quotation.prepare(7, sheet));
        PB::RunJob(quotation.job());
        ASSERT_EQ(doc().pageCount(), 2);
        EXPECT_EQ(layoutFaults(doc()), QStringList()) << faultReport(layoutFaults(doc()));
        EXPECT_TRUE(pageHasText(0, "1.5"));
        EXPECT_TRUE(pageHasText(1, "16.5"));
        EXPECT_TRUE(pageHas(1, QStringLiteral("¥ 15,999,999,984")));
    }
}

}  // namespace
}  // namespace zv::test
