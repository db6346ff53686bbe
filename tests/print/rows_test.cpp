// Data rows over a small SQLite table: headings on every page, page
// breaks, page and running sums, group subtotals and grand totals, and
// the owner's callbacks.

#include "PrintLayoutCheck.h"
#include "PrintTestSupport.h"

#include "foundation/Values.h"
#include "print/PrintError.h"

#include <functional>

namespace zv::test {
namespace {

using print::PrintError;

// Row geometry of the list below: the data block starts at y 600, the
// heading row takes one pitch of 300 and its rule 100.
constexpr int FirstRowY = 1000;
constexpr int RowPitch = 300;
constexpr int AmountX = 1600;  // 番号 400 + gap 100, 品名 10 blanks + gap 100

class FooterOwner : public PrintOwner {
public:
    explicit FooterOwner(PrintJobState &job) : job_(job) {}
    QList<bool> lastPageSeen;
    QList<Currency> pageSums;
    void NoTotalAction() override {
        lastPageSeen << job_.LastPage;
        pageSums << PB::PageSum(job_, 2);
        PB::SetX(job_, 0);
        PB::SetY(job_, 14000);
        PB::PutText(job_, QStringLiteral("合計 %1").arg(PB::RunningSum(job_, 2).toString()));
    }

private:
    PrintJobState &job_;
};

class Rows : public PrintTest {
protected:
    // 番号 (N "####"), 品名 (S, 10 characters), 金額 (N, totalled).
    void listJob(std::shared_ptr<db::Recordset> rows, int perPage, const QString &breakField = {}) {
        job.Data = std::move(rows);
        PB::BeginJob(job);
        job.BreakField = breakField;
        PrintColumn c;
        PB::ClearColumn(c);
        c.Heading = "番号"; c.Source = "No"; c.Kind = "N"; c.Format = "####"; c.Gap = 100;
        PB::AddColumn(job, c);
        c.Heading = "品名"; c.Source = "Namae"; c.Kind = "S"; c.Format = "10";
        PB::AddColumn(job, c);
        c.Heading = "金額"; c.Source = "Gaku"; c.Kind = "N"; c.Format = "###,###,##0"; c.Totalled = true; c.Gap = 0;
        PB::AddColumn(job, c);
        addLines({"<AREA>11000,15000", "<FONT>ＭＳ ゴシック", "<SIZE>10", "<CENTER>", "<FREE>0,0,売上一覧表", "<LEFT>",
                  "<LOCATE>0,600", "<ZOUBUN>300", QString("<DTCNT>%1").arg(perPage), "<DTPOS>"});
    }
    static QString amount(int v) { return Utility::RightFormat(Currency(v), "###,###,##0"); }
    // The 品名 texts of a page, in order.
    QStringList namesOn(int page) const {
        QStringList out;
        for (const QString &t : textsOf(page))
            if (t.startsWith("商品")) out << t;
        return out;
    }
    // Lists `rows` rows, 99 a page, each of four ways: on their line or
    // with their cells placed below it (the name half a row under its
    // number), under the engine's page foot or the owner's. `prepare`
    // adds to each job before it runs; `check` reads its pages, which are
    // more than one and show every row once.
    void listEachWay(int rows, const std::function<void()> &prepare, const std::function<void()> &check) {
        for (const bool placed : {false, true})
            for (const bool ownerFooter : {false, true}) {
                SCOPED_TRACE(QStringLiteral("placed %1, owner's foot %2").arg(placed).arg(ownerFooter).toStdString());
                resetJob();
                FooterOwner owner(job);
                job.Owner = &owner;
                listJob(openRows(salesFixture(rows), "SELECT * FROM Uri ORDER BY No"), 99);
                job.OwnerFooter = ownerFooter;
                if (placed) {
                    job.Columns[1].X = 500;
                    job.Columns[1].Y = 150;
                }
                prepare();
                runJob();
                ASSERT_GT(doc().pageCount(), 1);
                QStringList names;
                for (int page = 0; page < doc().pageCount(); ++page) names += namesOn(page);
                for (int n = 1; n <= rows; ++n) EXPECT_EQ(names.count(QStringLiteral("商品%1").arg(n)), 1) << n;
                check();
            }
    }
    // The text printed right of a label on the same line (a sum under 金額).
    QString rightOf(int page, const QString &label) const {
        const QPointF p = at(page, label);
        for (const auto &t : doc().texts(page))
            if (t.y == p.y() && t.x == AmountX) return t.text;
        return "(none)";
    }
};

TEST_F(Rows, HeadingsOnEveryPageAndPageBreaksAtTheRightRow) {
    listJob(openRows(salesFixture(12), "SELECT * FROM Uri ORDER BY No"), 5);
    runJob();
    ASSERT_EQ(doc().pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        for (const char *heading : {"売上一覧表", "番号", "品名", "金額"})
            EXPECT_TRUE(doc().find(page, heading)) << heading << " missing on page " << page + 1;
        EXPECT_EQ(at(page, "品名"), QPointF(500, 600));
        EXPECT_EQ(at(page, "金額"), QPointF(AmountX + 1100 - 400, 600));  // ends at the column's right edge
    }
    EXPECT_EQ(namesOn(0), (QStringList{"商品1", "商品2", "商品3", "商品4", "商品5"}));
    EXPECT_EQ(namesOn(1), (QStringList{"商品6", "商品7", "商品8", "商品9", "商品10"}));
    EXPECT_EQ(namesOn(2), (QStringList{"商品11", "商品12"}));
    EXPECT_EQ(at(1, "商品7"), QPointF(500, FirstRowY + RowPitch));
    EXPECT_EQ(at(0, amount(300)), QPointF(AmountX, FirstRowY + 2 * RowPitch));
    EXPECT_EQ(at(0, "   3"), QPointF(0, FirstRowY + 2 * RowPitch));
    EXPECT_EQ(job.PageNo, 4);
}

TEST_F(Rows, PageAndRunningSumsUnderTheirColumn) {
    listJob(openRows(salesFixture(12), "SELECT * FROM Uri ORDER BY No"), 5);
    runJob();
    const int page[] = {1500, 4000, 2300};
    const int running[] = {1500, 5500, 7800};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(rightOf(p, "頁計："), amount(page[p])) << "page " << p + 1;
        EXPECT_EQ(rightOf(p, "累計："), amount(running[p])) << "page " << p + 1;
    }
    // The footer follows the last row: a rule, then the two sum lines.
    EXPECT_EQ(at(0, "頁計："), QPointF(0, FirstRowY + 5 * RowPitch + 100));
    EXPECT_EQ(at(0, "累計："), QPointF(0, FirstRowY + 5 * RowPitch + 100 + RowPitch));
    EXPECT_EQ(PB::RunningSum(job, 2), Currency(7800));
    EXPECT_EQ(PB::PageSum(job, 2), Currency(0));  // the built-in footer clears it
    EXPECT_FALSE(doc().find(2, "総計："));   // no break field: no grand total line
}

TEST_F(Rows, RowsFillingTheLastPageExactlyMakeNoExtraPage) {
    FooterOwner owner(job);
    job.Owner = &owner;
    listJob(openRows(salesFixture(10), "SELECT * FROM Uri ORDER BY No"), 5);
    job.OwnerFooter = true;
    runJob();
    EXPECT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(owner.lastPageSeen, (QList<bool>{false, true}));
    // The owner's footer replaces the built-in one and clears nothing.
    EXPECT_FALSE(doc().find(0, "頁計："));
    EXPECT_EQ(owner.pageSums, (QList<Currency>{Currency(1500), Currency(5500)}));
    EXPECT_EQ(at(1, "合計 5500"), QPointF(0, 14000));
}

// A layout whose count of rows runs below the paper ends each page at
// the last row the printable height holds, whether the rows stand on
// their line or their cells are placed below it, under the engine's page
// foot or the owner's: no text below the paper, every row once.
TEST_F(Rows, APageEndsAtTheLastRowThePaperHolds) {
    listEachWay(120, [] {}, [this] {
        const QStringList outside = layoutFaults(doc()).filter(QStringLiteral("outside the printable area"));
        EXPECT_TRUE(outside.isEmpty()) << faultReport(outside);
    });
}

// A layout that prints a text under its rows (a remark at the foot of
// its page) gives its rows their end: a page ends at the last row that
// stands wholly above it, with the page foot under it, whether the rows
// stand on their line or are placed, under the engine's page foot or the
// owner's; no row reaches the text, every row once.
TEST_F(Rows, APageEndsAtTheLastRowAboveTheEndTheLayoutGivesItsRows) {
    constexpr int RowsEnd = 5000;
    const auto endTheRows = [this] {
        addLines({QStringLiteral("<FREE>0,%1,摘要").arg(RowsEnd)});
        job.RowsEnd = RowsEnd;
    };
    listEachWay(40, endTheRows, [this] {
        QStringList below;
        for (int page = 0; page < doc().pageCount(); ++page)
            for (const InkedText &t : inkedTexts(doc(), page))
                if (t.text != QStringLiteral("摘要") && !t.text.startsWith(QStringLiteral("合計")) && t.ink.bottom() > RowsEnd)
                    below << QStringLiteral("p.%1 %2").arg(page + 1).arg(t.text);
        EXPECT_EQ(below, QStringList());
    });
}

// Rows in blocks side by side: they fill the first block down to the end
// given them, go on at the top of the next one, BlockShift further right,
// and the page ends after the last block; the heading stands once.
TEST_F(Rows, RowsFillTheBlocksOfAPageSideBySide) {
    FooterOwner owner(job);
    job.Owner = &owner;
    listJob(openRows(salesFixture(25), "SELECT * FROM Uri ORDER BY No"), 99);
    job.OwnerFooter = true;
    job.RowsEnd = FirstRowY + 5 * RowPitch;  // five rows a block
    job.Blocks = 2;
    job.BlockShift = 5000;
    runJob();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(namesOn(0), (QStringList{"商品1", "商品2", "商品3", "商品4", "商品5", "商品6", "商品7", "商品8", "商品9", "商品10"}));
    EXPECT_EQ(at(0, "商品5"), QPointF(500, FirstRowY + 4 * RowPitch));
    EXPECT_EQ(at(0, "商品6"), QPointF(500 + 5000, FirstRowY));
    EXPECT_EQ(at(0, amount(1000)), QPointF(AmountX + 5000, FirstRowY + 4 * RowPitch));
    EXPECT_EQ(at(1, "商品11"), QPointF(500, FirstRowY)) << "a page begins in its first block";
    EXPECT_EQ(namesOn(2), (QStringList{"商品21", "商品22", "商品23", "商品24", "商品25"}));
    EXPECT_EQ(textsOf(0).count(QStringLiteral("品名")), 1);
    EXPECT_EQ(owner.pageSums, (QList<Currency>{Currency(5500), Currency(21000), Currency(32500)})) << "the owner clears nothing";
}

TEST_F(Rows, AnEmptyRecordsetPrintsOnePageWithZeroSums) {
    listJob(openRows(salesFixture(0), "SELECT * FROM Uri"), 5, "TorCode");
    runJob();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(doc().find(0, "金額"));
    // The heading rule, the footer's two, the subtotal's one and the grand total's two.
    EXPECT_EQ(doc().lines(0).size(), 6);
    EXPECT_EQ(rightOf(0, "頁計："), amount(0));
    EXPECT_EQ(rightOf(0, "小計："), amount(0));
    EXPECT_EQ(rightOf(0, "総計："), amount(0));
    EXPECT_FALSE(job.LastPage);

    // An owner's footer sees LastPage false on that page.
    FooterOwner owner(job);
    listJob(openRows(salesFixture(0), "SELECT * FROM Uri"), 5);
    job.Owner = &owner;
    job.OwnerFooter = true;
    runJob();
    EXPECT_EQ(owner.lastPageSeen, QList<bool>{false});
}

TEST_F(Rows, GroupSubtotalsAndGrandTotal) {
    // Three customers of three rows each, an owner footer that leaves the
    // sums alone (as the lists that break by group do).
    FooterOwner owner(job);
    job.Owner = &owner;
    listJob(openRows(salesFixture(9, 3), "SELECT * FROM Uri ORDER BY No"), 40, "TorCode");
    job.OwnerFooter = true;
    runJob();
    ASSERT_EQ(doc().pageCount(), 1);
    QList<double> subtotalYs;
    QStringList sums;
    for (const auto &t : doc().texts(0)) {
        if (t.text != "小計：") continue;
        subtotalYs << t.y;
        for (const auto &s : doc().texts(0))
            if (s.y == t.y && s.x == AmountX) sums << s.text;
    }
    EXPECT_EQ(sums, (QStringList{amount(600), amount(1500), amount(2400)}));
    EXPECT_EQ(rightOf(0, "総計："), amount(4500));
    // The first subtotal: after three rows, a rule, then the line; the
    // next group's first row comes two slots below the third.
    ASSERT_EQ(subtotalYs.size(), 3);
    EXPECT_EQ(subtotalYs[0], FirstRowY + 3 * RowPitch + 100);
    EXPECT_EQ(at(0, "商品4").y(), FirstRowY + 3 * RowPitch + 100 + 2 * RowPitch);
    // The grand total follows the last subtotal.
    EXPECT_GT(at(0, "総計：").y(), subtotalYs[2]);
}

TEST_F(Rows, ASubtotalWithoutRoomOnThePageOpensTheNextPage) {
    // Five slots a page, groups of four rows: the subtotal after row 4
    // needs two slots where one is left. It moves to the next page, below
    // the heading, instead of pushing row 5 below the last slot.
    FooterOwner owner(job);
    job.Owner = &owner;
    listJob(openRows(salesFixture(8, 4), "SELECT * FROM Uri ORDER BY No"), 5, "TorCode");
    job.OwnerFooter = true;
    runJob();
    ASSERT_GE(doc().pageCount(), 2);
    EXPECT_EQ(namesOn(0), (QStringList{"商品1", "商品2", "商品3", "商品4"}));
    EXPECT_FALSE(doc().find(0, "小計："));
    EXPECT_EQ(at(1, "小計：").y(), FirstRowY + 100);
    EXPECT_EQ(rightOf(1, "小計："), amount(1000));
    EXPECT_EQ(namesOn(1).first(), "商品5");
    // No page uses more than its five slots (a row one, a subtotal two).
    for (int p = 0; p < doc().pageCount(); ++p) {
        int used = int(namesOn(p).size());
        for (const QString &t : textsOf(p)) used += t == "小計：" ? 2 : 0;
        EXPECT_LE(used, 5) << "page " << p + 1;
    }
}

TEST_F(Rows, ASubtotalThatFillsThePageEndsIt) {
    FooterOwner owner(job);
    job.Owner = &owner;
    listJob(openRows(salesFixture(6, 3), "SELECT * FROM Uri ORDER BY No"), 5, "TorCode");
    job.OwnerFooter = true;
    runJob();
    EXPECT_EQ(namesOn(0), (QStringList{"商品1", "商品2", "商品3"}));
    EXPECT_EQ(rightOf(0, "小計："), amount(600));
    EXPECT_EQ(namesOn(1), (QStringList{"商品4", "商品5", "商品6"}));
    EXPECT_EQ(at(1, "商品4").y(), FirstRowY);  // no second subtotal for the same break
}

TEST_F(Rows, ANullBreakValueIsTheSameGroupAsZero) {
    auto db = salesFixture(4);
    db->execute("UPDATE Uri SET TorCode = NULL WHERE No = 1");
    db->execute("UPDATE Uri SET TorCode = 0 WHERE No IN (2, 3)");
    FooterOwner owner(job);
    job.Owner = &owner;
    listJob(openRows(db, "SELECT * FROM Uri ORDER BY No"), 40, "TorCode");
    job.OwnerFooter = true;
    runJob();
    int subtotals = 0;
    for (const QString &t : textsOf(0)) subtotals += t == "小計：";
    EXPECT_EQ(subtotals, 2);  // before row 4 (customer 1), and the last group's
}

TEST_F(Rows, ZeroRowsPerPagePrintsOneRowAPage) {
    listJob(openRows(salesFixture(3), "SELECT * FROM Uri ORDER BY No"), 0);
    runJob();
    EXPECT_EQ(doc().pageCount(), 3);
}

TEST_F(Rows, FreeTopOnTheFirstPageOnly) {
    listJob(openRows(salesFixture(4), "SELECT * FROM Uri ORDER BY No"), 2);
    addLines({"<FREETOP>0,14500,初頁", "<FREE>0,14700,毎頁", "<LOCATE>9000,14700", "<PAGE>"});
    runJob();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_TRUE(doc().find(0, "初頁"));
    EXPECT_FALSE(doc().find(1, "初頁"));
    EXPECT_TRUE(doc().find(1, "毎頁"));
    EXPECT_TRUE(doc().find(0, "ページ 1"));
    EXPECT_TRUE(doc().find(1, "ページ 2"));
}

TEST_F(Rows, ACallerContinuesThePageNumbering) {
    listJob(openRows(salesFixture(4), "SELECT * FROM Uri ORDER BY No"), 2);
    addLines({"<FREETOP>0,14500,初頁", "<LOCATE>9000,14700", "<PAGE>"});
    job.PageNo = 5;
    runJob();
    EXPECT_TRUE(doc().find(0, "ページ 5"));
    EXPECT_TRUE(doc().find(1, "ページ 6"));
    EXPECT_FALSE(doc().find(0, "初頁"));  // page 5 is no first page
    EXPECT_EQ(job.PageNo, 7);
}

// A value wider than its column is printed whole in the size that fits
// the column, ending at its right edge, and its sums take the whole
// value; a text longer than its column is cut to it. Nothing of a row
// stands over its neighbour.
TEST_F(Rows, AWideValueShrinksIntoItsColumnAndALongTextIsCut) {
    auto db = salesFixture(1);
    db->execute("UPDATE Uri SET Gaku = 1234, Namae = '長い長い品名'");
    job.Data = openRows(db, "SELECT * FROM Uri");
    PB::BeginJob(job);
    PrintColumn c;
    c.Heading = "品"; c.Source = "Namae"; c.Kind = "S"; c.Format = "6"; c.Gap = 100;
    PB::AddColumn(job, c);
    c.Heading = "額"; c.Source = "Gaku"; c.Kind = "N"; c.Format = "###"; c.Totalled = true; c.Gap = 0;
    PB::AddColumn(job, c);
    addLines({"<AREA>11000,15000", "<SIZE>10", "<LOCATE>1000,600", "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"});
    runJob();
    // 品: six half-width cells of 100 twips and the gap; 額: three cells.
    const auto amount = doc().find(0, "1234");
    ASSERT_TRUE(amount);
    EXPECT_DOUBLE_EQ(amount->fontSize, 7.5);
    EXPECT_NEAR(amount->x, 1000 + 600 + 100, 1);
    EXPECT_FALSE(doc().find(0, "234"));
    EXPECT_EQ(PB::RunningSum(job, 1), Currency(1234));
    EXPECT_EQ(at(0, "長い長"), QPointF(1000, FirstRowY));
    EXPECT_FALSE(doc().find(0, "長い長い品名"));
    EXPECT_TRUE(layoutFaults(doc()).isEmpty()) << faultReport(layoutFaults(doc()));
}

class AlphaOwner : public PrintOwner {
public:
    explicit AlphaOwner(PrintJobState &job) : job_(job) {}
    QList<int> asked;
    QVariant value1 = QStringLiteral("1,234円");
    QVariant alpha(int index) override {
        asked << index;
        if (index == 0) return QStringLiteral("名%1").arg(job_.Data->integer("No"));
        return value1;
    }

private:
    PrintJobState &job_;
};

TEST_F(Rows, OwnerColumnsTakeTheirValuesFromAlpha) {
    AlphaOwner owner(job);
    job.Owner = &owner;
    job.Data = openRows(salesFixture(2), "SELECT * FROM Uri ORDER BY No");
    PB::BeginJob(job);
    PrintColumn c;
    c.Heading = "名"; c.Source = "@0"; c.Kind = "S"; c.Format = "6";
    PB::AddColumn(job, c);
    c.Heading = "額"; c.Source = "@1"; c.Kind = "N"; c.Format = "##,##0"; c.Totalled = true;
    PB::AddColumn(job, c);
    addLines({"<AREA>11000,15000", "<SIZE>10", "<LOCATE>0,600", "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"});
    runJob();
    EXPECT_EQ(owner.asked, (QList<int>{0, 1, 0, 1}));
    EXPECT_EQ(at(0, "名2"), QPointF(0, FirstRowY + RowPitch));
    EXPECT_EQ(at(0, " 1,234"), QPointF(600, FirstRowY));
    EXPECT_EQ(PB::RunningSum(job, 1), Currency(2468));
}

// A number column the owner answers with no text (a receipt's row has no
// unit price) prints nothing and adds nothing; a zero prints as the mask
// writes it.
TEST_F(Rows, ANumberColumnAnsweredWithNoTextPrintsNothing) {
    const struct {
        QVariant answer;
        QStringList printed;
    } cases[] = {{QStringLiteral(""), {}}, {QStringLiteral("  "), {}}, {0, {"0"}}, {QStringLiteral("1,234"), {"1,234"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        resetJob();
        AlphaOwner owner(job);
        owner.value1 = c.answer;
        job.Owner = &owner;
        job.Data = openRows(salesFixture(1), "SELECT * FROM Uri");
        PB::BeginJob(job);
        PrintColumn column;
        PB::ClearColumn(column);
        column.Source = "@1"; column.Kind = "N"; column.Format = "#,##0"; column.Totalled = true; column.X = 3000;
        PB::AddColumn(job, column);
        addLines({"<SIZE>10", "<LOCATE>0,600", "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"});
        runJob();
        QStringList printed;
        for (const auto &t : doc().texts(0))
            if (t.x >= 3000 && !t.text.trimmed().isEmpty()) printed << t.text.trimmed();
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(PB::RunningSum(job, 0), c.printed.isEmpty() ? Currency() : Currency::fromVariant(c.answer.toString().remove(',')));
    }
}

TEST_F(Rows, NullFromAlphaEndsTheRun) {
    AlphaOwner owner(job);
    owner.value1 = QVariant();
    job.Owner = &owner;
    job.Data = openRows(salesFixture(1), "SELECT * FROM Uri");
    PB::BeginJob(job);
    PrintColumn c;
    c.Heading = "額"; c.Source = "@1"; c.Kind = "N"; c.Format = "##0";
    PB::AddColumn(job, c);
    addLines({"<DTCNT>5", "<DTPOS>"});
    try {
        runJob();
        FAIL();
    } catch (const PrintError &e) {
        EXPECT_EQ(e.number(), print::printerr::MissingValue);
    }
}

TEST_F(Rows, CellColumnsPrintOneCharacterPerCell) {
    auto db = salesFixture(1);
    db->execute("UPDATE Uri SET Gaku = 567");
    job.Data = openRows(db, "SELECT * FROM Uri");
    PB::BeginJob(job);
    PrintColumn c;
    c.Heading = ""; c.Source = "Gaku"; c.Kind = "P"; c.Format = "##,##0"; c.CharGap = 60; c.X = 2000; c.Y = 50;
    PB::AddColumn(job, c);
    addLines({"<SIZE>10", "<LOCATE>0,600", "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"});
    runJob();
    QList<QPointF> cells;
    QStringList chars;
    for (const auto &t : doc().texts(0))
        if (t.y == 600 + 50) {
            cells << QPointF(t.x, t.y);
            chars << t.text;
        }
    EXPECT_EQ(chars, (QStringList{" ", " ", " ", "5", "6", "7"}));
    ASSERT_EQ(cells.size(), 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(cells[k].x(), 2000 + k * (60 + 100));
}

TEST_F(Rows, ATextColumnOfWidthZeroLeavesOnlyItsGap) {
    job.Data = openRows(salesFixture(1), "SELECT * FROM Uri");
    PB::BeginJob(job);
    PrintColumn c;
    c.Heading = "A"; c.Source = "Namae"; c.Kind = "S"; c.Format = "0"; c.Gap = 250; c.Width = 5000;
    PB::AddColumn(job, c);
    c.Heading = "B";  // the reused descriptor keeps Source, Kind, Format and Gap
    PB::AddColumn(job, c);
    addLines({"<SIZE>10", "<LOCATE>0,600", "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"});
    runJob();
    EXPECT_EQ(job.Columns[0].Width, 0);  // measured, not the caller's 5000
    EXPECT_EQ(at(0, "B"), QPointF(250, 600));
    EXPECT_EQ(job.Columns[1].Source, "Namae");
}

TEST_F(Rows, FaultsOfTheColumnsAreFoundBeforeAnythingIsDrawn) {
    const struct {
        const char *source;
        const char *kind;
        const char *breakField;
        int number;
        const char *named;
    } cases[] = {
        {"Nothing", "S", "", print::printerr::UnknownField, "列 1「列」：項目「Nothing」"},
        {"Namae", "X", "", print::printerr::BadArgument, "列 1「列」：種類「X」"},
        {"Namae", "S", "NoSuchField", print::printerr::UnknownField, "「NoSuchField」"},
    };
    for (const auto &k : cases) {
        job.Data = openRows(salesFixture(1), "SELECT * FROM Uri");
        PB::BeginJob(job);
        job.BreakField = k.breakField;
        PrintColumn c;
        c.Heading = "列"; c.Source = k.source; c.Kind = k.kind; c.Format = "5";
        PB::AddColumn(job, c);
        PB::AddLine(job, "表題");
        try {
            runJob();
            ADD_FAILURE() << k.source;
        } catch (const PrintError &e) {
            EXPECT_EQ(e.number(), k.number) << k.source;
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(k.named))) << e.description().toStdString();
        }
    }
}

TEST_F(Rows, ANumberColumnOverTextThatIsNoNumberFails) {
    job.Data = openRows(salesFixture(1), "SELECT * FROM Uri");
    PB::BeginJob(job);
    PrintColumn c;
    c.Heading = "額"; c.Source = "Namae"; c.Kind = "N"; c.Format = "##0";
    PB::AddColumn(job, c);
    PB::AddLine(job, "<DTPOS>");
    try {
        runJob();
        FAIL();
    } catch (const PrintError &e) {
        EXPECT_EQ(e.number(), print::printerr::TypeMismatch);
    }
}

TEST_F(Rows, LimitsOfTheJob) {
    PB::BeginJob(job);
    for (int i = 0; i < MaxLayoutLines; ++i) PB::AddLine(job, "x");
    EXPECT_THROW(PB::AddLine(job, "x"), PrintError);
    PrintColumn c;
    for (int i = 0; i < MaxColumns; ++i) PB::AddColumn(job, c);
    EXPECT_THROW(PB::AddColumn(job, c), PrintError);
    EXPECT_NO_THROW(PB::SetPageSum(job, 20, Currency(5)));
    EXPECT_EQ(PB::PageSum(job, 20), Currency(5));
    EXPECT_THROW(PB::PageSum(job, 21), PrintError);
    EXPECT_THROW(PB::SetRunningSum(job, -1, Currency(1)), PrintError);
}

}  // namespace
}  // namespace zv::test
