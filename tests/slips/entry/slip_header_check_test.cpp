/*
 * Exercises CheckHeader, which turns the entries of a slip header into a list of faults, each with
 * a message and the field to focus. Each test starts from the passing entries of fit() and changes
 * a few. A bad number or date ends the check with one fault; partner, delivery place and lines are
 * gathered together in that order.
 */
#include "slips/entry/SlipHeaderCheck.h"

#include "slips/entry/SlipKind.h"

#include <gtest/gtest.h>

using namespace zv::slips;

namespace {

HeaderEntries fit() {
    HeaderEntries e;
    e.number = QStringLiteral("12");
    e.dateValid = true;
    e.partnerItem = 10;
    e.firstSlotHasLine = true;
    return e;
}

QStringList messages(const QVector<HeaderFault> &faults) {
    QStringList out;
    for (const HeaderFault &f : faults) out << f.message;
    return out;
}

}  // namespace

TEST(SlipHeaderCheck, AFitHeaderPasses) {
    EXPECT_TRUE(CheckHeader(*SlipKind::of("Dur"), fit()).isEmpty());
    HeaderEntries walkIn = fit();
    // Only 0 means no partner, so a negative item must pass.
    walkIn.partnerItem = -1;  // the one-time partner
    EXPECT_TRUE(CheckHeader(*SlipKind::of("Dur"), walkIn).isEmpty());
}

TEST(SlipHeaderCheck, NumberAndDateStopTheCheckAtOnce) {
    for (const char *number : {"", "  ", "0", "-3"}) {
        HeaderEntries e = fit();
        e.number = QString::fromLatin1(number);
        // A second fault on purpose: it must stay unreported, which the size of 1 proves.
        e.partnerItem = 0;
        const auto faults = CheckHeader(*SlipKind::of("Dur"), e);
        ASSERT_EQ(faults.size(), 1) << number;
        EXPECT_EQ(faults[0].message, "伝票番号が不正です。");
        EXPECT_EQ(faults[0].focus, HeaderField::Number);
    }
    HeaderEntries e = fit();
    e.dateValid = false;
    e.firstSlotHasLine = false;
    const auto faults = CheckHeader(*SlipKind::of("Dur"), e);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(faults[0].message, "日付が不正です。");
    EXPECT_EQ(faults[0].focus, HeaderField::Year);
}

TEST(SlipHeaderCheck, PartnerDeliveryAndLinesAreEachReported) {
    HeaderEntries e = fit();
    e.partnerItem = 0;
    // A place is demanded only when places are listed and none is chosen.
    e.deliveryListed = true;
    e.firstSlotHasLine = false;
    EXPECT_EQ(
        messages(CheckHeader(*SlipKind::of("Dur"), e)),
        (QStringList{"得意先が記入されていません。", "納入先が記入されていません。", "明細が記入されていません｡"}));
    e.deliveryListed = false;
    // The partner message follows the slip kind: 仕入先 here, 得意先 for Dur.
    EXPECT_EQ(messages(CheckHeader(*SlipKind::of("Dsr"), e)),
              (QStringList{"仕入先が記入されていません。", "明細が記入されていません｡"}));
    e = fit();
    e.deliveryListed = true;
    e.deliveryChosen = true;
    EXPECT_TRUE(CheckHeader(*SlipKind::of("Mit"), e).isEmpty());
}
