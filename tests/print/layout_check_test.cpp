// The reading of a recorded page that every print test relies on: what
// counts as outside the printable area, as two texts over each other,
// and as a figure turned into stars.

#include "PrintLayoutCheck.h"

#include "platform/print/PrinterCatalog.h"
#include "platform/print/RecordingSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

struct Placed {
    double x, y;
    QString text;
};

// A 10-point text is 200 twips high; a half-width character 100 wide.
QStringList faultsOf(std::initializer_list<Placed> texts) {
    print::RecordingSurface s;
    print::PrinterInfo printer;
    printer.papers = {9};
    s.beginPage(print::PageGeometry::forPaper(printer, 9, 1));
    s.setFont(QStringLiteral("ＭＳ ゴシック"), 10);
    for (const Placed &t : texts) s.drawText(t.x, t.y, t.text);
    s.endPage();
    return layoutFaults(s.document());
}

TEST(LayoutCheck, FindsWhatAReaderWouldMiss) {
    const struct {
        const char *what;
        std::initializer_list<Placed> texts;
        int faults;
    } cases[] = {
        {"side by side", {{0, 0, "1,234"}, {500, 0, "5,678"}}, 0},
        {"one under the other", {{0, 0, "1,234"}, {0, 240, "5,678"}}, 0},
        {"blanks reaching into the neighbour", {{0, 0, "名前      "}, {500, 0, "12"}}, 0},
        {"a long name over the quantity", {{0, 0, "商品名がとても長い"}, {1000, 0, "12"}}, 1},
        {"two rows one pitch too close", {{0, 0, "1,234"}, {0, 100, "5,678"}}, 1},
        {"the same text drawn twice in place", {{0, 0, "合計"}, {0, 0, "合計"}}, 0},
        {"past the right edge", {{11000, 0, "1,234,567"}}, 1},
        {"above the top", {{0, -150, "請求書"}}, 1},
        {"a figure turned into stars", {{0, 0, "*********"}}, 1},
        {"a single star is a mark", {{0, 0, "*"}}, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(faultsOf(c.texts).size(), c.faults) << c.what << "\n" << faultReport(faultsOf(c.texts));
}

TEST(LayoutCheck, NamesThePageAndBothTexts) {
    const QStringList faults = faultsOf({{0, 0, "品名品名品名"}, {800, 0, "999"}});
    ASSERT_THAT(faults, ::testing::SizeIs(1));
    EXPECT_TRUE(faults[0].startsWith("p.1 「品名品名品名」")) << faults[0].toStdString();
    EXPECT_TRUE(faults[0].contains("overlaps 「999」")) << faults[0].toStdString();
}

}  // namespace
}  // namespace zv::test
