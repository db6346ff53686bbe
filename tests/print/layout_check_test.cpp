// The reading of a recorded page that every print test relies on: what
// counts as outside the printable area, as two texts over each other or
// one hanging under another, as a figure turned into stars, as a text
// that a rule crosses or touches or that runs past the line it is
// written on, and as an addressee cut short.

#include "PageReading.h"
#include "PdfLayoutCheck.h"
#include "PrintLayoutCheck.h"
#include "support/PdfTextSizes.h"

#include "platform/print/PrinterCatalog.h"
#include "platform/print/RecordingSurface.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

struct Placed {
    double x, y;
    QString text;
    double points = 10;
};

struct Drawn {
    double x1, y1, x2, y2;
    int width = 1;  // in dots of a 300 dpi page: 4.8 twips each
};

// A 10-point text is 200 twips high; a half-width character 100 wide.
QStringList faultsOf(std::initializer_list<Placed> texts, std::initializer_list<Drawn> lines = {}) {
    print::RecordingSurface s;
    print::PrinterInfo printer;
    printer.papers = {9};
    s.beginPage(print::PageGeometry::forPaper(printer, 9, 1));
    for (const Placed &t : texts) {
        s.setFont(QStringLiteral("ＭＳ ゴシック"), t.points);
        s.drawText(t.x, t.y, t.text);
    }
    for (const Drawn &l : lines) {
        s.setDrawWidth(l.width);
        s.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    s.endPage();
    return layoutFaults(s.document());
}

TEST(LayoutCheck, FindsWhatAReaderWouldMiss) {
    const struct {
        const char *what;
        std::initializer_list<Placed> texts;
        int faults;
    } cases[] = {
        {"side by side, a blank apart", {{0, 0, "1,234"}, {600, 0, "5,678"}}, 0},
        {"one under the other", {{0, 0, "1,234"}, {0, 240, "5,678"}}, 0},
        {"blanks reaching into the neighbour", {{0, 0, "名前      "}, {500, 0, "12"}}, 0},
        {"a long name over the quantity", {{0, 0, "商品名がとても長い"}, {1000, 0, "12"}}, 1},
        {"two rows one pitch too close", {{0, 0, "1,234"}, {0, 100, "5,678"}}, 1},
        {"the same text drawn twice in place", {{0, 0, "合計"}, {0, 0, "合計"}}, 0},
        {"past the right edge", {{11000, 0, "1,234,567"}}, 1},
        {"above the top", {{0, -150, "請求書"}}, 1},
        {"a figure turned into stars", {{0, 0, "*********"}}, 1},
        {"a price against the amount", {{0, 0, "12345"}, {530, 0, "123,450,527"}}, 1},
        {"a price ending where the amount begins", {{0, 0, "12,345"}, {600, 0, "123,450"}}, 1},
        {"two figures a millimetre apart", {{0, 0, "12,345"}, {657, 0, "123,450"}}, 1},
        {"a price a blank before the amount", {{0, 0, "12,345.67"}, {1000, 0, "123,450,527"}}, 0},
        {"a caption against its figure", {{0, 0, "合計"}, {400, 0, "1,234"}}, 1},
        {"a caption a blank before its figure", {{0, 0, "合計"}, {500, 0, "1,234"}}, 0},
        {"a single star is a mark", {{0, 0, "*"}}, 0},
        // Delivery notes 2 and 4: a product name cut to its column against
        // the quantity; invoice layouts 0 and 1: the customer line against
        // the caption of the phone number.
        {"a name ending where the quantity begins", {{0, 0, "特撰吟醸"}, {800, 0, "9,999.5"}}, 1},
        {"a name ending where a caption begins", {{0, 0, "株式会社"}, {800, 0, "PHONE :"}}, 1},
        {"a name a blank before the caption", {{0, 0, "株式会社"}, {900, 0, "PHONE :"}}, 0},
        // Delivery note 11: the quantity in a row of its own, half a row
        // lower, glued to the end of the name.
        {"a quantity glued to a name half a row lower", {{0, 0, "特撰吟醸"}, {800, 90, "9999.5"}}, 1},
        // Delivery notes 2 and 4: the company's postal code cut to its room.
        {"a postal code cut at its hyphen", {{0, 0, "〒541-"}}, 1},
        {"an amount cut at its comma", {{0, 0, "123,"}}, 1},
        {"a whole postal code", {{0, 0, "〒541-0041"}}, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(faultsOf(c.texts).size(), c.faults) << c.what << "\n" << faultReport(faultsOf(c.texts));
}

// A line keeps 0.3 mm of clear paper between its ink and the ink of the
// line above it; lines set solid (an em apart) from 10 points up have it.
TEST(LayoutCheck, KeepsALineClearOfTheLineAboveIt) {
    const QString name = QStringLiteral("特撰吟醸酒");
    const QString addressee = QStringLiteral("𠮷田髙﨑ﾔﾏﾀﾞ商事株式会社 髙﨑屋  御中");
    const QString courier = QStringLiteral("北浜髙﨑運送");
    const struct {
        const char *what;
        std::initializer_list<Placed> texts;
        int faults;
    } cases[] = {
        // Delivery note 11: the two lines of a product's name.
        {"9-point lines set solid", {{0, 0, name, 9}, {0, 180, name, 9}}, 1},
        {"an 8-point line 190 under a 9-point one", {{0, 0, name, 9}, {0, 190, name, 8}}, 0},
        {"12-point lines set solid", {{0, 0, name, 12}, {0, 240, name, 12}}, 0},
        {"10-point lines set solid", {{0, 0, name, 10}, {0, 200, name, 10}}, 0},
        {"9-point lines side by side a row apart", {{0, 0, name, 9}, {1000, 180, name, 9}}, 0},
        // Delivery notes 2 and 4: the quantity's comma over the maker's name.
        {"a comma's foot on the line under it", {{0, 0, QStringLiteral("9,999.5"), 12}, {0, 240, name, 9}}, 1},
        {"a line 10 twips lower, clear of the comma", {{0, 0, QStringLiteral("9,999.5"), 12}, {0, 250, name, 9}}, 0},
        // Delivery notes 2 and 4: the company's name of 16 points reaching
        // into the row of its address; invoice layout 6: the
        // addressee's name running on under the company's address.
        {"a name reaching 20 twips into the row under it", {{0, 0, name, 16}, {0, 300, name, 11}}, 1},
        {"the name ending where that row begins", {{0, 0, name, 16}, {0, 320, name, 11}}, 0},
        {"a name running on under a line above it", {{2000, 0, name, 7}, {0, 120, name + name, 12}}, 1},
        // Delivery note 13: the courier's name in 9 points right under an
        // addressee line of 12 points that runs over it (0.34 mm of clear
        // paper); notes 0, 5 and 7: the list price under the product's name.
        {"a field of its own right under a line", {{500, 1920, addressee, 12}, {4440, 2160, courier, 9}}, 1},
        {"the same field 20 twips lower", {{500, 1920, addressee, 12}, {4440, 2180, courier, 9}}, 0},
        {"the line ending before the field under it", {{500, 1920, name, 12}, {4440, 2160, courier, 9}}, 0},
        // The contact person's line, indented under the name's: a line of
        // the addressee's block, set solid.
        {"the next line of a block, indented", {{500, 1920, addressee, 12}, {840, 2160, courier, 12}}, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(faultsOf(c.texts).size(), c.faults) << c.what << "\n" << faultReport(faultsOf(c.texts));
}

// A figure "1,234" at (1000, 1000): ink from x 1000 to 1500, y 1000 to
// 1200. A thin rule is 4.8 twips wide, a heavy one (3) 14.4; a text
// keeps 20 twips from a rule on every side.
TEST(LayoutCheck, KeepsTextsOffTheRulesAndFiguresInsideTheirBoxesWithAGap) {
    const struct {
        const char *what;
        std::initializer_list<Drawn> lines;
        int faults;
    } cases[] = {
        {"inside a box with room", {{900, 950, 1600, 950}, {1600, 950, 1600, 1300}, {1600, 1300, 900, 1300}, {900, 1300, 900, 950}}, 0},
        {"inside a heavy box with room", {{900, 950, 1600, 950, 3}, {1600, 950, 1600, 1300, 3}, {1600, 1300, 900, 1300, 3}, {900, 1300, 900, 950, 3}}, 0},
        {"the box's right rule through the last digit", {{1450, 950, 1450, 1300}}, 1},
        {"the box's left rule on the first digit's edge", {{1000, 950, 1000, 1300}}, 1},
        {"a rule down a hair beside the figure", {{1510, 950, 1510, 1300}}, 1},
        {"a rule down just clear of the figure", {{1523, 950, 1523, 1300}}, 0},
        // The liquor-tax report: a heavy rule whose pen reaches the digits.
        {"a heavy rule down whose width reaches the gap", {{1523, 950, 1523, 1300, 3}}, 1},
        {"a rule down ending above the figure", {{1450, 0, 1450, 970}}, 0},
        {"a rule down ending at the figure's top", {{1450, 0, 1450, 990}}, 1},
        {"a rule down through the lower corner only", {{1450, 1150, 1450, 1600}}, 1},
        {"a rule across through the figure", {{800, 1100, 1800, 1100}}, 1},
        {"a rule across through the top of the figure", {{800, 1020, 1800, 1020}}, 1},
        {"a rule across through the foot of the figure", {{800, 1190, 1800, 1190}}, 1},
        // Layout 5's footer: a caption whose box touches the box under it.
        {"a rule across a hair under the figure", {{800, 1210, 1800, 1210}}, 1},
        {"a rule across clear under the figure", {{800, 1225, 1800, 1225}}, 0},
        {"a rule across beside the figure", {{1600, 1100, 1800, 1100}}, 0},
        {"a rule across ending a hair before the figure", {{600, 1100, 990, 1100}}, 1},
        {"a slanted line is no rule", {{900, 900, 1600, 1300}}, 0},
    };
    for (const auto &c : cases) {
        const QStringList faults = faultsOf({{1000, 1000, "1,234"}}, c.lines);
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << faultReport(faults);
    }
    const QStringList named = faultsOf({{1000, 1000, "1,234"}}, {{1450, 950, 1450, 1300}});
    ASSERT_THAT(named, ::testing::SizeIs(1));
    EXPECT_TRUE(named[0].startsWith("p.1 「1,234」(x 1000–1500")) << named[0].toStdString();
    EXPECT_TRUE(named[0].contains("is crossed by the rule down at x 1450 (y 950–1300)")) << named[0].toStdString();
}

// Invoice layout 6's addressee on its underline, 840 to 6120 at y 2700:
// the name's line of 12 points (240 twips high) stands above it with a
// gap and ends within it, however long the name is. Layout 5's name
// stands two of its lines above its underline.
TEST(LayoutCheck, KeepsAnAddresseeAboveItsLineAndWithinIt) {
    const QString line = QStringLiteral("丸一青果株式会社 梅田駅前本店  御中");  // 4200 twips in 12 points
    const Drawn underline{840, 2700, 6120, 2700};
    const struct {
        const char *what;
        Placed name;
        std::initializer_list<Drawn> lines;
        int faults;
    } cases[] = {
        {"standing on its underline", {840, 2460, line, 12}, {underline}, 1},
        {"a hair above its underline", {840, 2445, line, 12}, {underline}, 1},
        {"above its underline with a gap", {840, 2430, line, 12}, {underline}, 0},
        {"hanging a hair under a rule", {840, 2710, line, 12}, {underline}, 1},
        {"ending past the end of its underline", {2000, 2430, line, 12}, {underline}, 1},
        {"ending where its underline ends", {1920, 2430, line, 12}, {underline}, 0},
        {"its line two of its lines below", {1900, 2430, line, 12}, {{1920, 3120, 4000, 3120}}, 1},
        {"a rule three of its lines below is none of its", {1900, 2430, line, 12}, {{1920, 3300, 4000, 3300}}, 0},
        {"a line beside it is none of its", {840, 2430, line, 12}, {{5200, 2700, 8000, 2700}}, 0},
        // The top of a box under a text is no line it is written on.
        {"over the top of a narrower box", {840, 2430, line, 12}, {{840, 2700, 4000, 2700}, {840, 2700, 840, 3000}}, 0},
        // Segments of one height: the one under the text's start is its line.
        {"running from its line onto the next one",
         {840, 2430, line, 12},
         {{840, 2700, 4000, 2700}, {4100, 2700, 9000, 2700}},
         1},
    };
    for (const auto &c : cases) {
        const QStringList faults = faultsOf({c.name}, c.lines);
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << faultReport(faults);
    }
    const QStringList named = faultsOf({{2000, 2430, line, 12}}, {underline});
    ASSERT_THAT(named, ::testing::SizeIs(1));
    EXPECT_TRUE(named[0].contains("reaches past the end of its line, the rule across at y 2700 (x 840–6120)"))
        << named[0].toStdString();
}

TEST(LayoutCheck, NamesThePageAndBothTexts) {
    const QStringList faults = faultsOf({{0, 0, "品名品名品名"}, {800, 0, "999"}});
    ASSERT_THAT(faults, ::testing::SizeIs(1));
    EXPECT_TRUE(faults[0].startsWith("p.1 「品名品名品名」")) << faults[0].toStdString();
    EXPECT_TRUE(faults[0].contains("overlaps 「999」")) << faults[0].toStdString();
}

// The check of the office suite's PDF pages: a figure in 10 points on an
// A4 page, rules drawn in points around it (across, from the edges of the
// box the PDF reader gives its word; down, from the edges of its ink; a
// thin rule a third of a point, a thick one 1.5 points) and a second word
// after it on its line.
struct PdfRule {
    const char *where;  // "left", "right", "top" or "bottom" of the figure
    double offset;      // points outwards from that edge; below 0 inside it
    double width = 0.35;
};

class PdfCheck : public ::testing::Test {
protected:
    const QString figure = QStringLiteral("1,234,567");
    // The page with the figure at (100, 100), the rules and a word `after`
    // beginning `gap` points after the figure's box ends.
    QString write(std::initializer_list<PdfRule> rules, const QString &after = QString(), double gap = 0) {
        const QString file = folder.filePath(QStringLiteral("%1.pdf").arg(++count));
        QPdfWriter pdf(file);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF());
        QPainter p(&pdf);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(10);
        p.setFont(font);
        p.drawText(QPointF(100, 100), figure);
        if (!after.isEmpty()) p.drawText(QPointF(figureBox.right() + gap, 100), after);
        for (const PdfRule &r : rules) {
            p.setPen(QPen(Qt::black, r.width, Qt::SolidLine, Qt::FlatCap));
            const QRectF b = figureBox;
            const QString at = QString::fromLatin1(r.where);
            if (at == "left") p.drawLine(QPointF(b.left() - r.offset, b.top() - 8), QPointF(b.left() - r.offset, b.bottom() + 8));
            if (at == "right") p.drawLine(QPointF(b.right() + r.offset, b.top() - 8), QPointF(b.right() + r.offset, b.bottom() + 8));
            if (at == "top") p.drawLine(QPointF(b.left() - 8, b.top() - r.offset), QPointF(b.right() + 8, b.top() - r.offset));
            if (at == "bottom") p.drawLine(QPointF(b.left() - 8, b.bottom() + r.offset), QPointF(b.right() + 8, b.bottom() + r.offset));
        }
        return file;
    }
    // The figure alone: its box across as the reader gives it, its ink down.
    void SetUp() override {
#ifdef ZORVEK_HAVE_POPPLER
        const auto doc = Poppler::Document::load(write({}));
        ASSERT_TRUE(doc);
        const auto page = doc->page(0);
        const auto words = page->textList();
        ASSERT_EQ(words.size(), 1);
        const auto w = pdfcheck::wordOn(pdfcheck::Dots(page->renderToImage(pdfcheck::Dpi, pdfcheck::Dpi)), words[0]->text(),
                                        words[0]->boundingBox());
        ASSERT_TRUE(w);
        figureBox = QRectF(QPointF(w->box.left(), w->top / 2.0), QPointF(w->box.right(), w->bottom / 2.0 + 0.5));
#endif
    }
    QTemporaryDir folder;
    int count = 0;
    QRectF figureBox;
};

TEST_F(PdfCheck, SeesARuleThroughAnyPartOfAWordOrWithinAGapOfAnyEdge) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    const struct {
        const char *what;
        std::initializer_list<PdfRule> rules;
        int faults;
    } cases[] = {
        {"a box with room on every side", {{"left", 3}, {"right", 3}, {"top", 3}, {"bottom", 3}}, 0},
        {"a thick box with room on every side", {{"left", 3, 1.5}, {"right", 3, 1.5}, {"top", 3, 1.5}, {"bottom", 3, 1.5}}, 0},
        {"a rule down through the last digit", {{"right", -2}}, 1},
        {"a rule down on the first digit's edge", {{"left", 0}}, 1},
        // The spreadsheet invoices' head figures against their cell's
        // border; the liquor-tax report's figures against both.
        {"a border down a hair beside the figure", {{"right", 0.5}}, 1},
        {"borders down a hair beside both ends: the word named once", {{"left", 0.5}, {"right", 0.5}}, 1},
        {"a thick border whose width reaches the figure", {{"right", 1.2, 1.5}}, 1},
        {"a rule across through the top of the figure", {{"top", -1}}, 1},
        {"a rule across through the foot of the figure", {{"bottom", -1}}, 1},
        // Layout 5's captions and totals against their box.
        {"a border across a hair under the figure", {{"bottom", 0.4}}, 1},
        {"a border across a hair over the figure", {{"top", 0.4}}, 1},
    };
    for (const auto &c : cases) {
        const QStringList faults = pdfLayoutFaults(write(c.rules));
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << faults.join(u'\n').toStdString();
    }
}

// Spreadsheet note 8's customer name clipped by the date's cell and
// layout 5's place name clipped by its amount: the words overlap; glued
// or a hair apart they read as one.
TEST_F(PdfCheck, SeesAWordRunIntoTheNextOnItsLine) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    const struct {
        const char *what;
        QString after;
        double gap;
        int faults;
    } cases[] = {
        {"a word overlapping the figure's end", QStringLiteral("2024年"), -3, 1},
        {"a word a hair after the figure", QStringLiteral("2024年"), 0.8, 1},
        {"a word a blank after the figure", QStringLiteral("2024年"), 2.5, 0},
        {"a name clipped into the amount", QStringLiteral("山田商店株"), -2, 1},
    };
    for (const auto &c : cases) {
        const QStringList faults = pdfLayoutFaults(write({}, c.after, c.gap));
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << faults.join(u'\n').toStdString();
    }
}

// The lines an addressee reads, 240 twips apart: texts at x 0 of the
// first, second and third line, and one more at x 5000 of the first.
PageTexts addressedPage(const QString &first, const QString &second = {}, const QString &third = {},
                        const QString &right = {}) {
    std::vector<PlacedText> page;
    const auto add = [&page](const QString &text, double x, double y) {
        if (!text.isEmpty()) page.push_back({text, QRectF(x, y, 200 * text.size(), 200)});
    };
    add(QStringLiteral("〒530-0001"), 0, -240);
    add(first, 0, 0);
    add(second, 0, 240);
    add(third, 0, 480);
    add(right, 5000, 0);
    return {page};
}

// Quotation 見積書 without "様", invoice layout 6 with "御" and the name
// run into the shop name, layout 9's shop name cut, layout 10's left out,
// a label's name cut: what the check of every print finds.
TEST(LayoutCheck, ReadsTheAddresseeWhole) {
    const Partner partner{QStringLiteral("𠮷田商事"), QStringLiteral("本店"), QStringLiteral("鈴木"), {QStringLiteral("5300001")}};
    const struct {
        const char *what;
        PageTexts page;
        Addressing addressing;
        int faults;
    } cases[] = {
        {"name, shop name and honorific on one line", addressedPage("𠮷田商事 本店  御中"), {}, 0},
        {"the name cut at a whole character", addressedPage("𠮷田 本店  御中"), {}, 0},
        {"the shop name and honorific on a line of their own", addressedPage("𠮷田商事", "本店  様"), {}, 0},
        {"the honorific on the contact person's line", addressedPage("𠮷田商事 本店", "部長 鈴木 様"), {}, 0},
        {"the honorific after the name", addressedPage("𠮷田商事様"), {.shop = false}, 0},
        {"the honorific cut", addressedPage("𠮷田商事 本店  御"), {}, 1},
        {"no honorific", addressedPage("𠮷田商事 本店"), {}, 1},
        {"no honorific on the contact line, as the layout writes it", addressedPage("𠮷田商事 本店", "部長 鈴木"),
         {.contactHonorific = false}, 0},
        {"the shop name cut", addressedPage("𠮷田商事 本  御中"), {}, 1},
        {"the shop name left out", addressedPage("𠮷田商事  御中"), {}, 1},
        {"the name run into the shop name", addressedPage("𠮷田商本店  御中"), {}, 1},
        {"the honorific of the next text on the line", addressedPage("𠮷田商事 本店", {}, {}, "御中"), {}, 0},
        {"a character cut in half", addressedPage(QStringLiteral("𠮷田商事").left(1) + " 本店  御中"), {}, 1},
        {"the name cut where it must stay whole", addressedPage("𠮷田 本店  御中"), {.wholeName = true}, 1},
        {"no name", addressedPage("本店  御中"), {}, 1},
    };
    for (const auto &c : cases) {
        const QStringList faults = addresseeFaults(c.page, partner, c.addressing);
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << faults.join(u'\n').toStdString();
    }
    // The postal code stands whole in any of its forms, or is missed.
    for (const char *code : {"〒530-0001", "530-0001", "5300001"})
        EXPECT_EQ(addresseeFaults({{{QString::fromUtf8(code), {}}, {QStringLiteral("𠮷田商事 本店  御中"), QRectF(0, 240, 2000, 200)}}},
                                  partner, {}),
                  QStringList())
            << code;
    EXPECT_EQ(addresseeFaults({{{QStringLiteral("〒530-000"), {}}, {QStringLiteral("𠮷田商事 本店  御中"), QRectF(0, 240, 2000, 200)}}},
                              partner, {})
                  .size(),
              1);
}

// A one-page PDF of A4 (595 x 842 points) drawing `drawing` with the
// fonts F1 (a simple font of one-byte codes: the blank, the digits, the
// comma and the point as in ASCII, 80 to 85 "今回御買上計") and F2
// (two-byte codes: 0001 𠮷, 0002 田); F1 keeps its map to Unicode only
// `withMap`.
void writePdf(const QString &file, const QByteArray &drawing, bool withMap = true) {
    const QByteArray simpleMap =
        "/CIDInit/ProcSet findresource begin 12 dict begin begincmap /CMapName/F1-UCS def /CMapType 2 def\n"
        "1 begincodespacerange <00> <FF> endcodespacerange\n"
        "2 beginbfrange <30> <39> <0030> <80> <85> [<4ECA> <56DE> <5FA1> <8CB7> <4E0A> <8A08>] endbfrange\n"
        "3 beginbfchar <20> <0020> <2C> <002C> <2E> <002E> endbfchar\nendcmap end end\n";
    const QByteArray wideMap =
        "/CIDInit/ProcSet findresource begin 12 dict begin begincmap /CMapName/F2-UCS def /CMapType 2 def\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "2 beginbfchar <0001> <D842DFB7> <0002> <7530> endbfchar\nendcmap end end\n";
    const auto stream = [](const QByteArray &data) {
        return "<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
    };
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 5 0 R /F2 7 0 R >> >> /Contents 4 0 R >>",
        stream(drawing),
        QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica") + (withMap ? " /ToUnicode 6 0 R" : "") + " >>",
        stream(simpleMap),
        "<< /Type /Font /Subtype /Type0 /BaseFont /IPAPGothic /Encoding /Identity-H /DescendantFonts [8 0 R] "
        "/ToUnicode 9 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /IPAPGothic "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 10 0 R >>",
        stream(wideMap),
        "<< /Type /FontDescriptor /FontName /IPAPGothic /Flags 4 /FontBBox [0 -200 1000 900] /ItalicAngle 0 "
        "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>",
    };
    QByteArray pdf = "%PDF-1.6\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
}

// The spreadsheet invoices' amounts as the office suite draws them:
// after a blank and before another (their cell's format keeps them off
// the borders), the glyphs kerned apart, on a page fitted to a smaller
// paper; a name in a font of two-byte codes. Every text is read from
// what it draws and measured at the size the paper shows it; a text
// whose font keeps no map to Unicode is not read, and says so.
TEST(PdfTextSizes, ReadsAndMeasuresEveryTextItDraws) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("sizes.pdf"));
    const QByteArray drawing =
        "BT 100 742 Td /F1 10 Tf [(\\040 )3<31>-3(\\054)-3<3030392C39>2(99,899)<20>]TJ ET\n"
        "BT 100 712 Td /F1 9 Tf <808182838485> Tj ET\n"
        "BT 300 712 Td /F2 9 Tf <00010002> Tj ET\n"
        "q 0.68 0 0 0.68 0 0 cm BT 100 900 Td /F1 10 Tf [( )<393939>(,)<3939392E3939>( )]TJ ET Q\n";
    writePdf(file, drawing);
    std::vector<DrawnText> texts = pdfTextSizes(file);
    const struct {
        const char *text;
        double points, x, y;
    } expected[] = {{"1,009,999,899", 10, 100, 100}, {"今回御買上計", 9, 100, 130}, {"𠮷田", 9, 300, 130},
                    {"999,999.99", 6.8, 68, 230}};
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_TRUE(texts[i].read);
        EXPECT_EQ(texts[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_NEAR(texts[i].points, expected[i].points, 0.01);
        EXPECT_NEAR(texts[i].at.x(), expected[i].x, 0.01);
        EXPECT_NEAR(texts[i].at.y(), expected[i].y, 0.01);
        EXPECT_EQ(texts[i].page, 1);
    }

    writePdf(file, drawing, false);
    texts = pdfTextSizes(file);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].read, i == 2) << "F2 keeps its map";
        EXPECT_NEAR(texts[i].points, expected[i].points, 0.01);
    }
}

// The suite sets each character of a cell's text on a grid of its own,
// a little off its width either way (the period of invoice layout 5
// "締切分", a price at 7 points): one text still, whose boxes differ by
// up to a fifth of a point; a second text the reader joins to it a hair
// after its end is found all the same.
TEST(PdfWordCheck, TakesATextSetAHairOffItsWidthsAsOneText) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("grid.pdf"));
    const QByteArray kerned = "BT 100 700 Td /F1 9 Tf [(9)14(9)-10(,9)11(99)-13(,9)14(99)-10(.99)]TJ ET\n";
    writePdf(file, kerned);
    EXPECT_EQ(pdfLayoutFaults(file), QStringList());
    writePdf(file, kerned + "BT 158 700 Td /F1 9 Tf (204) Tj ET\n");
    EXPECT_EQ(pdfLayoutFaults(file).size(), 1) << pdfLayoutFaults(file).join(u'\n').toStdString();
}

// Delivery note 14 printed "No.12345678" as "No.123".
TEST(LayoutCheck, FindsAFigureWholeOrMissesIt) {
    const PageTexts pages{{{QStringLiteral("No.12345678"), {}}, {QStringLiteral("¥ 123,450,527"), {}}, {QStringLiteral("No.123"), {}}}};
    EXPECT_EQ(missingFigures(pages, {"12345678", "123450527", "123"}), QStringList());
    EXPECT_EQ(missingFigures(pages, {"1234567", "23450527", "12345679"}), (QStringList{"1234567", "23450527", "12345679"}));
}

}  // namespace
}  // namespace zv::test
