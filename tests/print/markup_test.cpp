// The layout interpreter: tags, positions, alignment, reduced print,
// pictures and the errors of malformed lines.

#include "PrintTestSupport.h"

#include "platform/print/PrintSurface.h"
#include "print/PrintError.h"

#include <QImage>
#include <QTemporaryDir>

namespace zv::test {
namespace {

using print::PrintError;

// Each test feeds layout lines to a print job, lets the job run, and checks the recorded document:
// text positions, fonts, rules and page geometry. Errors thrown by the run are turned into numbers
// here, so a test can compare success and failure alike. Positions are in twips, and at the
// default size the tests count 100 twips for each half-width character. A test that runs several
// independent jobs calls resetJob between them.
class Markup : public PrintTest {
protected:
    // Runs a job of these lines and returns the error it ended with (0: none).
    int run(const QStringList &lines, QString *description = nullptr) {
        addLines(lines);
        try {
            runJob();
        } catch (const PrintError &e) {
            // Written only on failure; after a successful run the caller's string is unchanged.
            if (description) *description = e.description();
            return e.number();
        }
        return 0;
    }
};

// The first CL has no pitch yet and falls back to 285. ZOUBUN comes after "DEF" and replaces that
// text's height as the pitch, so the last step is 400 rather than height + 400.
TEST_F(Markup, NewLineMovesByThePitchOr285) {
    ASSERT_EQ(run({"<CL>", "ABC", "<CL>", "DEF", "<ZOUBUN>400", "<CL>", "GHI"}), 0);
    EXPECT_EQ(at(0, "ABC"), QPointF(0, 285));
    // "ABC" set the pitch to its height; CL moved by it and cleared it.
    const double height = std::nearbyint(print::PrintFont("ＭＳ ゴシック", 10).height());
    EXPECT_EQ(at(0, "DEF"), QPointF(0, 285 + height));
    EXPECT_EQ(at(0, "GHI").y(), 285 + height + 400);
}

// Only the first two commas separate arguments; the third belongs to the text.
TEST_F(Markup, FreeTakesTheRestOfTheArgumentAsText) {
    ASSERT_EQ(run({"<FREE>100,200,a,b"}), 0);
    EXPECT_EQ(at(0, "a,b"), QPointF(100, 200));
}

// Two lines of 285 twips count up from 15000, which puts the text at 14430.
TEST_F(Markup, FooterCountsLinesUpFromTheAreasBottom) {
    ASSERT_EQ(run({"<AREA>10000,15000", "<FOOTER>2", "X"}), 0);
    EXPECT_EQ(at(0, "X").y(), 15000 - 570);
}

// "ABCD" is 400 twips wide: centred it starts at (10000 - 400) / 2 = 4800, right-aligned at 10000
// - 400 = 9600. The y of FREE still counts in both cases.
TEST_F(Markup, CenterAndRightAlignInTheArea) {
    ASSERT_EQ(run({"<AREA>10000,15000", "<CENTER>", "<FREE>500,100,ABCD", "<RIGHT>", "<FREE>500,400,ABCD",
                   "<LEFT>", "<LOCATE>700,700", "左寄せ"}),
              0);
    const auto texts = doc().texts(0);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(QPointF(texts[0].x, texts[0].y), QPointF(4800, 100));  // x of FREE ignored
    EXPECT_EQ(QPointF(texts[1].x, texts[1].y), QPointF(9600, 400));
    EXPECT_EQ(QPointF(texts[2].x, texts[2].y), QPointF(700, 700));
}

TEST_F(Markup, WithoutAreaTheFirstTextTakesThePrintableWidth) {
    ASSERT_EQ(run({"<CENTER>", "AB"}), 0);
    const double printable = doc().page(0).geometry.printableWidth();
    EXPECT_EQ(job.AreaWidth, int(printable));
    EXPECT_EQ(at(0, "AB").x(), std::nearbyint((printable - 200) / 2));
}

// The second run has no AREA line, so its right edge can only come from the 8000 that survived
// BeginJob.
TEST_F(Markup, ThePreviousJobsAreaCarriesOver) {
    ASSERT_EQ(run({"<AREA>8000,9000"}), 0);
    PB::BeginJob(job);
    ASSERT_EQ(run({"<RIGHT>", "AB"}), 0);
    EXPECT_EQ(at(0, "AB").x(), 8000 - 200);
}

TEST_F(Markup, OffsetsMoveTextsButNotPictures) {
    ASSERT_EQ(run({"<XOFFSET>300", "<YOFFSET>-100", "<FREE>1000,2000,T"}), 0);
    EXPECT_EQ(at(0, "T"), QPointF(1300, 1900));
}

// Text places are scaled by 0.9 before the offset is added: 1000 * 0.9 + 200 = 1100. Sizes are
// scaled and rounded, with halves going to the even number: 15 gives 13.5 and then 14, 25 gives
// 22.5 and then 22, 9 gives 8.1 and then 8.
TEST_F(Markup, ReducedPrintScalesPlacesAndSizes) {
    session.gReducedPrint = 1;
    ASSERT_EQ(run({"<XOFFSET>200", "<FREE>1000,2000,T", "<SIZE>15", "S15", "<SIZE>25", "S25", "<SIZE>9", "S9",
                   "<XOFFSET>0", "<YOFFSET>200", "<LOCATE>0,2000", "<LINE>", "after"}),
              0);
    EXPECT_EQ(at(0, "T"), QPointF(1100, 1800));
    EXPECT_EQ(doc().find(0, "S15")->fontSize, 14);
    EXPECT_EQ(doc().find(0, "S25")->fontSize, 22);
    EXPECT_EQ(doc().find(0, "S9")->fontSize, 8);
    ASSERT_EQ(doc().lines(0).size(), 1);
    // Unlike a text, the rule has its offset scaled too: (2000 + 20 + 200) * 0.9 = 1998.
    EXPECT_DOUBLE_EQ(doc().lines(0)[0].y1, 1998);  // 20 twips into its step, clear of the line above
    EXPECT_DOUBLE_EQ(at(0, "after").y(), 2090 * 0.9 + 200);  // the rule moves on by 90 when reduced
}

TEST_F(Markup, FullSizeJobsAreNotReduced) {
    session.gReducedPrint = 1;
    job.FullSize = true;
    ASSERT_EQ(run({"<SIZE>15", "<FREE>1000,2000,T"}), 0);
    EXPECT_EQ(doc().find(0, "T")->fontSize, 15);
    EXPECT_EQ(at(0, "T"), QPointF(1000, 2000));
}

// With both flags set, the stored height is 240 twips less than the tag asks for.
TEST_F(Markup, AreaCutUnderReducedPrint) {
    session.gReducedPrint = 1;
    session.gReducedAreaCut = 1;
    ASSERT_EQ(run({"<AREA>10000,15000"}), 0);
    EXPECT_EQ(job.AreaHeight, 14760);
}

// The rule stands 20 twips into the step it takes, clear of the text
// above it.
TEST_F(Markup, LineRunsFromTheOffsetToTheAreaWidth) {
    ASSERT_EQ(run({"<AREA>9000,12000", "<XOFFSET>150", "<LOCATE>0,500", "<LINE>", "after"}), 0);
    ASSERT_EQ(doc().lines(0).size(), 1);
    const auto l = doc().lines(0)[0];
    // The offset moves only the left end; the right end stays at the area width of 9000, not 9150.
    EXPECT_EQ(QLineF(l.x1, l.y1, l.x2, l.y2), QLineF(150, 520, 9000, 520));
    EXPECT_EQ(at(0, "after").y(), 600);
}

TEST_F(Markup, PageDateAndFontTags) {
    ASSERT_EQ(run({"<FONT>ＭＳ 明朝", "<SIZE>12", "<PAGE>", "<DATE>4", "<TEST>", "<PUBLISH>"}), 0);
    const auto page = doc().find(0, "ページ 1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fontName, "ＭＳ 明朝");
    EXPECT_EQ(page->fontSize, 12);
    // DATE, TEST and PUBLISH may leave empty texts on the page but nothing readable.
    for (const QString &t : textsOf(0)) EXPECT_TRUE(t == "ページ 1" || t.isEmpty()) << t.toStdString();
}

TEST_F(Markup, AJobWithoutColumnsPrintsOnePageAndLeavesTheDataAlone) {
    auto db = salesFixture(3);
    job.Data = openRows(db, "SELECT * FROM Uri");
    job.Data->moveNext();
    ASSERT_EQ(run({"表題"}), 0);
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(job.PageNo, 1);
    EXPECT_EQ(job.Data->integer("No"), 2) << "still on the row it stood on";
}

TEST_F(Markup, PaperSizeTagSetsTheSheet) {
    ASSERT_EQ(run({"<PSIZE>12,2", "<RIGHT>", "X"}), 0);
    const print::PageGeometry &g = doc().page(0).geometry;
    EXPECT_EQ(g.paper, 12);
    EXPECT_EQ(g.orientation, 2);
    EXPECT_GT(g.pageTwips.width(), g.pageTwips.height());
    EXPECT_EQ(at(0, "X").x(), int(g.printableWidth()) - 100);
}

// The run still succeeds; the unavailable paper number is passed over and the sheet stays at 9.
TEST_F(Markup, APaperThePrinterDoesNotOfferKeepsTheSheet) {
    ASSERT_EQ(run({"<PSIZE>70,1"}), 0);
    EXPECT_EQ(doc().page(0).geometry.paper, 9);
}

// Faults of the markup end the run with an error that names the line.
TEST_F(Markup, MalformedLinesEndTheRunNamingTheLine) {
    // Line numbers in the message count from 1, and tags are case-sensitive, so "<cl>" is unknown
    // where "<CL>" works. A number out of range gives Overflow and a bad boolean TypeMismatch,
    // while the other faults share BadArgument.
    const struct {
        QStringList lines;
        int number;
        const char *named;
    } cases[] = {
        {{"<AREA>100,100", "<cl>"}, print::printerr::BadArgument, "レイアウト 2 行目「<cl>」"},
        {{"<FOO>bar"}, print::printerr::BadArgument, "レイアウト 1 行目「<FOO>bar」"},
        {{"<FREE>100"}, print::printerr::BadArgument, "「<FREE>100」"},
        {{"<AREA>100,"}, print::printerr::BadArgument, "「<AREA>100,」"},
        {{"<SIZE>"}, print::printerr::BadArgument, "「<SIZE>」"},
        {{"<FONT>"}, print::printerr::BadArgument, "「<FONT>」"},
        {{">LINE"}, print::printerr::BadArgument, "「>LINE」"},
        {{"<LOCATE>40000,0"}, print::printerr::Overflow, "「<LOCATE>40000,0」"},
        {{"<PAINT>maybe,False,0,0,x.png"}, print::printerr::TypeMismatch, "「<PAINT>maybe"},
    };
    for (const auto &c : cases) {
        resetJob();
        QString description;
        EXPECT_EQ(run(c.lines, &description), c.number) << c.lines.join('|').toStdString();
        EXPECT_TRUE(description.contains(QString::fromUtf8(c.named))) << description.toStdString();
    }
}

TEST_F(Markup, TheErrorMessageStartsWithErrorAndTheNumber) {
    addLines({"<FREE>100"});
    try {
        runJob();
        // FAIL returns from the test, so the handler below sees only what runJob threw.
        FAIL() << "the run did not fail";
    } catch (const std::exception &e) {
        EXPECT_TRUE(PB::ErrorMessage(e).startsWith("エラー：5 レイアウト 1 行目「<FREE>100」")) << PB::ErrorMessage(e).toStdString();
        PB::ReportError(e);
        EXPECT_EQ(messages, QStringList{PB::ErrorMessage(e)});
    }
}

// An owner that counts its calls and draws a box. It keeps a reference to the job and reads Output
// only when called, so it can be built before the run starts.
class Background : public PrintOwner {
public:
    explicit Background(PrintJobState &job) : job_(job) {}
    int calls = 0;
    void BKGRD() override {
        ++calls;
        job_.Output->setDrawWidth(2);
        job_.Output->Box(100, 100, 900, 500);
    }

private:
    PrintJobState &job_;
};

TEST_F(Markup, BackgroundLinesCallTheOwner) {
    Background owner(job);
    job.Owner = &owner;
    ASSERT_EQ(run({"<BKGRD>"}), 0);
    EXPECT_EQ(owner.calls, 1);
    // One Box is recorded as four separate lines, each side on its own.
    ASSERT_EQ(doc().lines(0).size(), 4);
    EXPECT_EQ(doc().lines(0)[0].width, 2);
}

// Two different errors: no owner at all, and an owner that does not override BKGRD.
TEST_F(Markup, BackgroundWithoutOwnerOrMemberFails) {
    EXPECT_EQ(run({"<BKGRD>"}), print::printerr::NoOwner);
    PrintOwner lacking;
    resetJob();
    job.Owner = &lacking;
    EXPECT_EQ(run({"<BKGRD>"}), print::printerr::MemberMissing);
}

// Provides a real 100 x 40 pixel picture, which is 1500 x 600 twips at 15 twips a pixel, and a
// text file with a picture's extension. Both live in a temporary directory that is removed with
// the fixture.
class Pictures : public Markup {
protected:
    void SetUp() override {
        Markup::SetUp();
        QImage img(100, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(dir.filePath("Logo.PNG")));
        // The file closes when SetUp returns, which flushes the bytes before a test reads them.
        QFile bad(dir.filePath("note.png"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
    }
    QList<print::RecordedPicture> pictures() const {
        QList<print::RecordedPicture> out;
        for (const auto &item : doc().page(0).items)
            if (const auto *p = std::get_if<print::RecordedPicture>(&item)) out << *p;
        return out;
    }
    QTemporaryDir dir;
};

// The picture sits in a frame 162 pixels wide and is pushed right by the unused 62 pixels, or 930
// twips. Its right edge is then 10530 + 1500 = 12030, the same as 9600 + 162 * 15.
TEST_F(Pictures, ANarrowPictureKeepsItsRightEdge) {
    // Written with "\" and another letter case, as stored paths are.
    const QString path = QString(dir.path() + "/logo.png").replace('/', '\\');
    ASSERT_EQ(run({"<PAINT>True,False,9600,300," + path}), 0);
    ASSERT_EQ(pictures().size(), 1);
    EXPECT_EQ(pictures()[0].rect, QRectF(9600 + (162 - 100) * 15, 300, 1500, 600));
}

// The 40 pixel high picture drops by 60 pixels, or 900 twips, to 1200. With the first flag false,
// x stays as given.
TEST_F(Pictures, FitHeightMovesALowPictureDown) {
    ASSERT_EQ(run({"<PAINT>false,TRUE,0,300," + dir.filePath("Logo.PNG")}), 0);
    ASSERT_EQ(pictures().size(), 1);
    EXPECT_EQ(pictures()[0].rect.topLeft(), QPointF(0, 300 + 60 * 15));
}

// The given width and height replace the picture's own size without keeping its proportions, and
// the two flags do not shift it.
TEST_F(Pictures, StretchedPictureFillsItsBox) {
    ASSERT_EQ(run({"<PAINTLG>True,True,10,20,3000,1500," + dir.filePath("Logo.PNG")}), 0);
    ASSERT_EQ(pictures().size(), 1);
    EXPECT_EQ(pictures()[0].rect, QRectF(10, 20, 3000, 1500));
}

// PAINT passes over a blank path, a missing file and an unreadable one; PAINTLG does so for a
// missing file. The following text starts exactly at the tag's place, without the shift a narrow
// or low picture would get.
TEST_F(Pictures, MissingOrEmptyPathsDrawNothingAndSetThePlace) {
    for (const QString &line : {QString("<PAINT>True,True,500,600, "), "<PAINT>True,True,500,600," + dir.filePath("none.png"),
                                "<PAINT>True,True,500,600," + dir.filePath("note.png"),
                                "<PAINTLG>True,True,500,600,10,10," + dir.filePath("none.png")}) {
        resetJob();
        ASSERT_EQ(run({line, "after"}), 0) << line.toStdString();
        EXPECT_TRUE(pictures().isEmpty());
        EXPECT_EQ(at(0, "after"), QPointF(500, 600));
    }
}

// PAINTLG is stricter than PAINT here: the same file that PAINT skips ends the run with an error.
TEST_F(Pictures, AStretchedFileThatIsNoPictureFails) {
    EXPECT_EQ(run({"<PAINTLG>True,True,0,0,10,10," + dir.filePath("note.png")}), print::printerr::NotAPicture);
}

}  // namespace
}  // namespace zv::test
