/*
 * Checks which code lookups each product search asks for, in what order, and the SQL condition
 * built from the answers. A scripted chooser takes the place of the user: it hands narrowingFor
 * prepared codes and logs each request as table(sup1,sup2), so a test can compare the whole
 * exchange.
 */
#include "masters/products/ProductSearchSteps.h"

#include "support/QtPrint.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zv::products;

namespace {

// Answers each lookup with the next code of a script (nothing: left
// without a choice) and records what was asked.
struct ScriptedChooser {
    QList<std::optional<long>> answers;
    QStringList asked;
    // The returned function keeps a pointer to this struct, so the struct must stay in place and
    // outlive it.
    CodeChooser chooser() {
        return [this](const QString &table, const QString &sup1, const QString &sup2) -> std::optional<long> {
            asked << QStringLiteral("%1(%2,%3)").arg(table, sup1, sup2);
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
    }
};

}  // namespace

TEST(ProductSearchSteps, LookupsAndNarrowingOfEachSearch) {
    const struct {
        ProductSearch search;
        QStringList asked;
        const char *condition;
    } cases[] = {
        {ProductSearch::Plain, {}, ""},
        {ProductSearch::Group, {"Bgr(,)"}, "Hin.BgrCode = ?"},
        {ProductSearch::Department, {"Bgr(,)", "Bum(3,)"}, "Hin.BgrCode = ? AND Hin.BumCode = ?"},
        {ProductSearch::LargeClass, {"Dai(,)"}, "Hin.DaiCode = ?"},
        {ProductSearch::MiddleClass, {"Dai(,)", "Chu(3,)"}, "Hin.DaiCode = ? AND Hin.ChuCode = ?"},
        {ProductSearch::SmallClass, {"Dai(,)", "Chu(3,)", "Sho(3,4)"},
         "Hin.DaiCode = ? AND Hin.ChuCode = ? AND Hin.ShoCode = ?"},
        {ProductSearch::Maker, {"Mak(,)"}, "Hin.MakCode = ?"},
    };
    for (const auto &c : cases) {
        ScriptedChooser s;
        // The same three answers serve every search, which takes one per lookup: SmallClass gets 3
        // for Dai, asks Chu under 3, gets 4, then asks Sho under 3 and 4.
        s.answers = {3, 4, 5};
        const auto f = narrowingFor(c.search, s.chooser());
        ASSERT_TRUE(f) << int(c.search);
        EXPECT_EQ(s.asked, c.asked) << int(c.search);
        EXPECT_EQ(f->condition(), QString::fromUtf8(c.condition)) << int(c.search);
        EXPECT_EQ(f->params().size(), c.asked.size()) << int(c.search);
    }
}

TEST(ProductSearchSteps, LeavingALookupEndsTheSearch) {
    ScriptedChooser s;  // the department group lookup is left with Esc
    EXPECT_FALSE(narrowingFor(ProductSearch::Department, s.chooser()));
    EXPECT_EQ(s.asked, QStringList{"Bgr(,)"});
    ScriptedChooser t;
    // The second lookup is left here, so Sho is never asked for and the code already chosen yields
    // no narrowing.
    t.answers = {1, std::nullopt};
    EXPECT_FALSE(narrowingFor(ProductSearch::SmallClass, t.chooser()));
    EXPECT_EQ(t.asked.size(), 2);
}
