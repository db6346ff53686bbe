/*
 * Checks the texts and layouts of address printing without opening a screen or a printer. A page
 * is a plain list of print lines that begins with `<AREA>` and ends with `<PUBLISH>`; between them
 * `<FREE>x,y,text` places a text and `<PAINT>` the barcode picture. The tests build such lists,
 * for an envelope in one call and for labels through a LabelSheet, which fills up over several
 * place() calls and hands its page to a callback. placesOf() then reduces a page to the positions
 * of one text, which shows both where and how often it is printed.
 */
#include "masters/partners/AddressLabels.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::atena;

namespace {

// Only the first name line is filled, so labels on a shared sheet are told apart by `name` while
// their postal code and address are the same.
AddressBoxes address(const QString &name) {
    return {QStringLiteral("〒422-0001"), QStringLiteral("静岡県A市B町1"), QString(), {name, QString(), QString()}};
}

// The (x, y) of every FREE line whose text is `text`.
QStringList placesOf(const QStringList &lines, const QString &text) {
    QStringList places;
    for (const QString &line : lines) {
        if (!line.startsWith("<FREE>")) continue;
        // mid(6) drops the six characters of `<FREE>`, leaving x, y and text. A text with a comma
        // in it would be split and never match, so the tests look for texts without one.
        const QStringList parts = line.mid(6).split(',');
        if (parts.value(2) == text) places << parts[0] + "," + parts[1];
    }
    return places;
}

}  // namespace

// The honorific follows the last name line, after two blanks. The business envelope joins name and
// shop name on one line, while the other two papers give each its own. A contact line already ends
// in its honorific, so then none is added to the name; an empty honorific leaves no trailing
// blanks.
TEST(AddressLabels, NameLinesCarryTheHonorificWhereItBelongs) {
    const struct {
        const char *namae, *tenmei, *contact, *honorific;
        Paper paper;
        std::array<const char *, 3> lines;
    } cases[] = {
        {"山田酒店", "", "", "様", Paper::BusinessEnvelope, {"山田酒店  様", "", ""}},
        {"丸一商事", "駅前店", "", "御中", Paper::BusinessEnvelope, {"丸一商事  駅前店  御中", "", ""}},
        {"丸一商事", "駅前店", "", "御中", Paper::Labels, {"丸一商事", "駅前店  御中", ""}},
        {"丸一商事", "", "部長  鈴木  様", "様", Paper::Labels, {"丸一商事", "部長  鈴木  様", ""}},
        {"丸一商事", "駅前店", "部長  鈴木  様", "様", Paper::SecondEnvelope, {"丸一商事", "駅前店", "部長  鈴木  様"}},
        {"山田酒店", "", "", "", Paper::BusinessEnvelope, {"山田酒店", "", ""}},
    };
    for (const auto &c : cases) {
        const auto lines = NameLines(c.namae, c.tenmei, c.contact, c.honorific, c.paper);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i], QString::fromUtf8(c.lines[i])) << c.namae << c.tenmei << i;
    }
    EXPECT_EQ(ContactLine("部長", " 鈴木 ", "様"), QStringLiteral("部長  鈴木  様"));
    EXPECT_EQ(ContactLine("", "鈴木", ""), QStringLiteral("鈴木"));
    // Without a contact name the whole line is empty, even though a title and an honorific are
    // given.
    EXPECT_EQ(ContactLine("部長", "", "様"), QString());
}

TEST(AddressLabels, PostalCodeAndBarcodeNumber) {
    // Full-width digits and dash become ASCII and 丁目 turns into a hyphen, so ３丁目１２－５ gives 3-12-5.
    EXPECT_EQ(AddressNumberPart(QStringLiteral("本町３丁目１２－５")), "3-12-5");
    EXPECT_EQ(AddressNumberPart(QStringLiteral("本町")), "");
    // The seven postal digits are followed directly by the numbers of both address lines: 0600001,
    // then 3 from the first line, 12-5 and the 2 of 2F from the second, with the letter dropped.
    EXPECT_EQ(BarcodeNumber("0600001", QStringLiteral("本町３丁目"), QStringLiteral("１２－５ ビル2F")), "06000013-12-5-2");
    EXPECT_EQ(PostalBox("0600001"), QStringLiteral("〒060-0001"));
    // Exactly seven digits are needed: six, eight, or seven characters of which one is a hyphen
    // all give an empty box.
    for (const char *bad : {"", "060001", "06000012", "060-001"}) EXPECT_EQ(PostalBox(bad), QString()) << bad;
    EXPECT_TRUE(IsPostalBox(QStringLiteral("〒060-0001")));
    EXPECT_FALSE(IsPostalBox(QStringLiteral("?\?\?-?\?\?\?")));
}

TEST(AddressLabels, EnvelopesPutTheAddressWhereTheirLayoutSays) {
    AddressBoxes a = address(QStringLiteral("山田酒店  様"));
    const QStringList business = EnvelopeLines(Paper::BusinessEnvelope, a, "/tmp/bar.bmp");
    EXPECT_EQ(business.first(), "<AREA>14400,16800");
    EXPECT_EQ(business.last(), "<PUBLISH>");
    EXPECT_EQ(placesOf(business, QStringLiteral("〒422-0001")), QStringList{"960,960"});
    EXPECT_EQ(placesOf(business, QStringLiteral("静岡県A市B町1")), QStringList{"1200,1200"});
    EXPECT_EQ(placesOf(business, QStringLiteral("山田酒店  様")), QStringList{"1200,1800"});
    EXPECT_TRUE(business.contains("<PAINT>False,False,720,3000,/tmp/bar.bmp"));
    const QStringList second = EnvelopeLines(Paper::SecondEnvelope, a, "/tmp/bar.bmp");
    // On the second envelope the name stands at the same height but 4080 further right than on the
    // business one.
    EXPECT_EQ(placesOf(second, QStringLiteral("山田酒店  様")), QStringList{"5280,1800"});
    // A postal code that is not one is never printed.
    a.postal = QStringLiteral("?\?\?-?\?\?\?");
    EXPECT_TRUE(placesOf(EnvelopeLines(Paper::BusinessEnvelope, a, "b"), a.postal).isEmpty());
}

TEST(AddressLabels, AnOpenSheetGoesOnAcrossIssuesAndIsPutOutWhenFull) {
    QList<QStringList> sheets;
    // The callback stands in for printing and collects one line list per page put out.
    LabelSheet sheet("bar.bmp", [&](const QStringList &lines) { sheets << lines; });
    sheet.place(address("一"), 10);
    EXPECT_TRUE(sheets.isEmpty());
    sheet.place(address("二"), 5);  // 10 and 11, the sheet out, then 0, 1, 2
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(placesOf(sheets[0], "一").size(), 10);
    // Places 10 and 11 are the sixth row: 2160 + 5 * 2400 = 14160 down, with the right column 5040
    // beyond the left.
    EXPECT_EQ(placesOf(sheets[0], "二"), (QStringList{"1680,14160", "6720,14160"}));  // name line 1
    EXPECT_EQ(sheets[0].first(), "<AREA>14400,16800");
    EXPECT_EQ(sheets[0].last(), "<PUBLISH>");
    sheet.putOut();  // the screen closes
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(placesOf(sheets[1], "二"), (QStringList{"1680,2160", "6720,2160", "1680,4560"}));
    sheet.putOut();
    EXPECT_EQ(sheets.size(), 2) << "an empty sheet is not put out";
}

TEST(AddressLabels, LabelsSitTwoAcrossSixDown) {
    QList<QStringList> sheets;
    LabelSheet sheet("bar.bmp", [&](const QStringList &lines) { sheets << lines; });
    // Three names of five labels make 15: the first sheet takes five A, five B and two C, and
    // three C stay on the open sheet until putOut().
    for (const char *name : {"A", "B", "C"}) sheet.place(address(name), 5);
    ASSERT_EQ(sheets.size(), 1);
    sheet.putOut();
    ASSERT_EQ(sheets.size(), 2);
    QStringList postal = placesOf(sheets[0], QStringLiteral("〒422-0001"));
    EXPECT_EQ(postal, (QStringList{"1440,1440", "6480,1440", "1440,3840", "6480,3840", "1440,6240", "6480,6240",
                                   "1440,8640", "6480,8640", "1440,11040", "6480,11040", "1440,13440", "6480,13440"}));
    EXPECT_EQ(placesOf(sheets[1], "C").size(), 3);
    // The picture of the last label shares the x of its postal code and lies 1440 below it: 13440
    // + 1440 = 14880.
    EXPECT_TRUE(sheets[0].contains("<PAINT>False,False,6480,14880,bar.bmp"));
}
