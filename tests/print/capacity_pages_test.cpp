// The long slip of twelve lines and at the slip's full capacity, 101
// lines, every line of the widest figures the slip screen takes as a line's quantity times its
// price (9,999.9 x 99,999.99 = 999,989,900; negative -99,999 x 1,000
// with whole quantities), in the widest year (every name at its full length, the
// month's figures at their widest), for a customer told the tax per line,
// on every drawn print that lists lines (LinePrints.h), with every
// optional text the prints print at its longest: on every page no
// text over another, none over a rule or nearer to it than a gap, none
// outside the printable area, no figure under 7 points (an everyday one
// under 8), the line's amount whole and the slip's total right.

#include "LinePrints.h"
#include "PrintLayoutCheck.h"
#include "WidestYear.h"

#include <string>
#include <tuple>

namespace zv::test {
namespace {

constexpr int SlipCapacity = 101;

// How long the slip is: the twelve lines whose last page shows the
// slip's totals beside its last rows, and the slip at its capacity.
constexpr int SlipLengths[] = {LongLines, SlipCapacity};

struct CapacityLine {
    const char *label;
    const WidestFigures &year;
    Currency quantity, price, amount, tax;
};
void PrintTo(const CapacityLine &l, std::ostream *out) { *out << l.label; }

const CapacityLine PositiveLine{"Positive", PositiveFigures, Currency::fromRaw(99999000), Currency::fromRaw(999999900),
                                Currency(999989900), Currency(99998990)};
const CapacityLine NegativeLine{"Negative", NegativeFigures, Currency(-99999), Currency(1000), Currency(-99999000),
                                Currency(-9999900)};

class CapacityPages : public WidestYear, public ::testing::WithParamInterface<std::tuple<CapacityLine, int>> {
protected:
    const WidestFigures &figures() const override { return line().year; }
    const CapacityLine &line() const { return std::get<0>(GetParam()); }
    int slipLines() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        WidestYear::SetUp();
        // The first line again up to the slip's length (or the slip cut
        // to it), on the slip and on its estimate, order and purchase
        // copies, every line (its set and its line of remark too) of the
        // case's figures.
        const QString fields = QStringLiteral(
            "Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, STanka, SGaku, "
            "ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag");
        const CapacityLine &l = line();
        for (const auto &[lines, partner] : {std::pair{"Dud", "TorCode"}, std::pair{"Mtd", "TorCode"}, std::pair{"Dcd", "TorCode"},
                                             std::pair{"Dsd", "SirCode"}, std::pair{"Dhd", "SirCode"}}) {
            const QString table = QLatin1String(lines);
            for (int eda = LongLines + 3; eda <= slipLines(); ++eda)
                exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, %2, %3) SELECT Dno, ?, %2, %3 FROM %1 WHERE Dno = ? AND Eda = 1")
                         .arg(table, fields, QLatin1String(partner)),
                     {eda, qlonglong(LongSlipNo)});
            exec(QStringLiteral("DELETE FROM %1 WHERE Dno = ? AND Eda > ?").arg(table), {qlonglong(LongSlipNo), slipLines()});
            exec(QStringLiteral("UPDATE %1 SET Suu = ?, UTanka = ?, STanka = ?, UGaku = ?, SGaku = ?, ZeiGaku = ?").arg(table),
                 {l.quantity.toVariant(), l.price.toVariant(), l.price.toVariant(), l.amount.toVariant(), l.amount.toVariant(),
                  l.tax.toVariant()});
        }
        exec("UPDATE Tor SET Zeituuchi = ? WHERE Code = 100", {slipprint::TaxPerLine});
        lineprints::printEveryOptionalText(yearSession(), folder.path());
    }
};

TEST_P(CapacityPages, EveryPageHoldsTheWidestFiguresWhole) {
    const CapacityLine &l = line();
    for (const LinePrint &p : lineprints::every()) {
        SCOPED_TRACE(p.name.toStdString());
        lineprints::onItsPaper(p);
        const print::RecordedDocument doc = p.print(yearSession(), LongSlipNo);
        ASSERT_GT(doc.pageCount(), 0);
        const QStringList faults = layoutFaults(doc) + smallFigures(doc);
        EXPECT_TRUE(faults.isEmpty()) << faultReport(faults, 30);
        EXPECT_EQ(namesCutShort(pageTexts(doc), lineprints::wholeOptionalTexts()), QStringList());
        if (p.remark) {
            EXPECT_EQ(lineprints::pagesWithout(doc, lineprints::InvoiceRemark), QList<int>()) << "the remark whole on every page";
        }
        if (p.rows == LinePrint::Rows::Lines && p.totals) {
            EXPECT_GT(lineprints::timesShownWhole(doc, lineprints::rowAmount(p, l.amount, l.tax).toString()), 0)
                << "the line's amount whole";
        }
        if (!p.month && p.totals) {
            EXPECT_TRUE(lineprints::showsTotals(doc, l.amount, slipLines())) << "the slip's total";
        }
        questions.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, CapacityPages,
                         ::testing::Combine(::testing::Values(PositiveLine, NegativeLine), ::testing::ValuesIn(SlipLengths)),
                         [](const ::testing::TestParamInfo<std::tuple<CapacityLine, int>> &info) {
                             return std::string(std::get<0>(info.param).label) + std::to_string(std::get<1>(info.param)) + "Lines";
                         });

}  // namespace
}  // namespace zv::test
