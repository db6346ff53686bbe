/*
 * Checks the one-time change of learned rates from fractions to percent in the price tables Tka
 * and Ska, on both engines. The tests write price rows, run the conversion and read Kake back. A
 * mark in UserOP records that a year is done; rates and mark must change together, because a
 * second run over converted rates would multiply them again.
 */
#include "foundation/RateUnit.h"

#include "YearFixture.h"

namespace zv::test {
namespace {

class RateUnitBase : public YearFixture {
protected:
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // values are bound. Product, size and price are the same in each row, and the partner code
    // alone tells rows apart.
    void priceRow(const QString &table, const QString &partner, long code, const QVariant &kake, const QVariant &iflag) {
        exec(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Tanka, Kake, IFlag) VALUES (?, 'A', '1', 100, ?, ?)")
                 .arg(table, partner),
             {qlonglong(code), kake, iflag});
    }
    Currency kake(const QString &table, const QString &partner, long code) {
        return Currency::fromVariant(
            scalar(QStringLiteral("SELECT Kake FROM %1 WHERE %2 = ?").arg(table, partner), {qlonglong(code)}));
    }
};
class RateUnitTest : public OnBothEngines<RateUnitBase> {};

TEST_P(RateUnitTest, LearnedFractionsBecomePercentOnceAndKeptRatesStay) {
    if (!ready()) return;
    // A learned rate is multiplied by 100: 0.4 becomes 40, and 0.0312 becomes 3.12, which is 31200
    // raw. A rate with IFlag 1 stays as it is, since 75 would otherwise turn into 7500.
    const struct {
        long code;
        QVariant kake, iflag;
        Currency percent;
    } rows[] = {
        {1, 0.4, 0, Currency(40)},                       // learned as a fraction
        {2, 0.0312, QVariant(), Currency::fromRaw(31200)},  // learned, no flag written
        {3, 75, 1, Currency(75)},                        // kept by hand: a percent already
        {4, 0, 0, Currency(0)},                          // no rate
        {5, QVariant(), 0, Currency(0)},
    };
    for (const auto &[table, partner] : {std::pair{"Tka", "TorCode"}, std::pair{"Ska", "SirCode"}})
        for (const auto &r : rows) priceRow(table, partner, r.code, r.kake, r.iflag);

    // The rates are compared only after the second call, so a repeated conversion would show as
    // 4000 in place of 40.
    EXPECT_TRUE(RateUnit::ConvertLearnedRatesToPercent(yearSession().db()));
    EXPECT_FALSE(RateUnit::ConvertLearnedRatesToPercent(yearSession().db())) << "the year is marked as converted";
    for (const auto &[table, partner] : {std::pair{"Tka", "TorCode"}, std::pair{"Ska", "SirCode"}})
        for (const auto &r : rows) EXPECT_EQ(kake(table, partner, r.code), r.percent) << table << " " << r.code;
}

TEST_P(RateUnitTest, AFailedConversionLeavesNeitherRatesNorMark) {
    if (!ready()) return;
    priceRow("Tka", "TorCode", 1, 0.4, 0);
    // Without Ska the conversion cannot finish, so whatever it did to Tka has to be undone: 0.4
    // must still read as 4000 raw.
    exec("DROP TABLE Ska");
    EXPECT_THROW(RateUnit::ConvertLearnedRatesToPercent(yearSession().db()), db::DbError);
    EXPECT_EQ(kake("Tka", "TorCode", 1), Currency::fromRaw(4000));
    // No row gives an invalid QVariant. A mark left behind would make the next call return false
    // and the rates would stay fractions.
    EXPECT_FALSE(scalar("SELECT contents FROM UserOP WHERE Code = ?", {RateUnit::PercentRatesMark}).isValid());
}

ZV_ON_BOTH_ENGINES(RateUnitTest);

}  // namespace
}  // namespace zv::test
