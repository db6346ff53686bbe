/*
 * Fills a year's database with a few linked masters and checks the functions that turn stored
 * codes into names, prices, flags and partner records. Some rows hold Null or name a maker or
 * class without a row, so the tests can tell an empty value from a missing one. What a missing row
 * gives depends on the function: "NoMatch", an empty text, one blank, "0" or 0, and callers rely
 * on that difference. Some functions take the code exactly as given, others find a short code
 * under its 13 digits.
 */
#include "foundation/Lookups.h"

#include "YearFixture.h"

using namespace zv;

namespace {

class LookupsTest : public zv::test::YearFixture {
protected:
    // The base SetUp runs first because the inserts go into the year it prepares.
    void SetUp() override {
        YearFixture::SetUp();
        exec("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (7, 'メーカー', 'ﾒｰｶ')");
        exec("INSERT INTO Hin (Code, Namae, MakCode) VALUES ('0000000001234', '清酒', 7)");
        // The doubled quote is SQL for one apostrophe, so the stored code is A'1. Its name is Null
        // and maker 99 has no row in Mak.
        exec("INSERT INTO Hin (Code, Namae, MakCode) VALUES ('A''1', NULL, 99)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('0000000001234', '0000000000001', '一升', 2100.5)");
        // The size of thirteen zeros is the row an empty size variable ends up at; its Null price
        // must read as zero.
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('0000000001234', '0000000000000', NULL, NULL)");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 2, '酒類')");
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (3, '大')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (3, 4, '中')");
        exec("INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Namae) VALUES (3, 4, 5, '小')");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (2, '問屋')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Sime) VALUES (10, 1, '得意先', 20)");
        // Class 8 has no row in Tbn and Sime is Null, so this customer exists but its joined and
        // numeric values have to be filled in.
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Sime) VALUES (11, 8, NULL, NULL)");
        // Suppliers 20 and 21 store the same Sime, 15, and differ in SimeFlag, so a different
        // result can come only from the flag.
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Sime, SimeFlag) VALUES (20, 2, '仕入先', 15, 2)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Sime, SimeFlag) VALUES (21, 2, '仕入先二', 15, 1)");
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) VALUES (10, 1, '本店', ' 駅前店 ', 1)");
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) VALUES (10, 2, '', NULL, 2)");
        // Name and store name together make 14 characters, more than the ten a full name may have.
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) VALUES (10, 3, 'ABCDEFGHIJKL', 'XY', NULL)");
        exec("INSERT INTO Chi (Code, Namae) VALUES (1, ' 部長 ')");
        exec("INSERT INTO AiteCode (HinCode, AiteCode) VALUES ('0000000001234', 'A1')");
    }
};

}  // namespace

// These functions answer "NoMatch" when no row has the code, but an empty text when the row is
// there and its name is Null. Where a key has several parts, one wrong part is enough to miss.
TEST_F(LookupsTest, NamesByCodeGiveNoMatchWhenMissing) {
    EXPECT_EQ(Utility::HinName(yearSession().db(), "0000000001234"), QStringLiteral("清酒"));
    EXPECT_EQ(Utility::HinName(yearSession().db(), "1234"), QStringLiteral("NoMatch"));  // the code is used as given
    EXPECT_EQ(Utility::HinName(yearSession().db(), "A'1"), QString(""));                 // Null name; the apostrophe is only data
    EXPECT_EQ(Utility::SizName(yearSession().db(), "0000000001234", "0000000000001"), QStringLiteral("一升"));
    EXPECT_EQ(Utility::SizName(yearSession().db(), "0000000001234", "1"), QStringLiteral("NoMatch"));
    EXPECT_EQ(Utility::NameByCode(yearSession().db(), "Tbn", 1).toString(), QStringLiteral("小売"));
    // Code 2 stands in Sbn but not in Tbn, so a lookup in the wrong table would show here.
    EXPECT_EQ(Utility::NameByCode(yearSession().db(), "Tbn", 2).toString(), QStringLiteral("NoMatch"));
    EXPECT_EQ(Utility::BumName(yearSession().db(), 1, 2), QStringLiteral("酒類"));
    EXPECT_EQ(Utility::BumName(yearSession().db(), 2, 2), QStringLiteral("NoMatch"));
    EXPECT_EQ(options::DaiName(yearSession().db(), 3), QStringLiteral("大"));
    EXPECT_EQ(options::ChuName(yearSession().db(), 3, 4), QStringLiteral("中"));
    EXPECT_EQ(options::ChuName(yearSession().db(), 4, 4), QStringLiteral("NoMatch"));
    EXPECT_EQ(options::ShoName(yearSession().db(), 3, 4, 5), QStringLiteral("小"));
    EXPECT_EQ(options::ShoName(yearSession().db(), 3, 5, 5), QStringLiteral("NoMatch"));
}

TEST_F(LookupsTest, ProductValues) {
    EXPECT_EQ(Utility::MakerRyakuOfHin(yearSession().db(), "0000000001234"), QStringLiteral("ﾒｰｶ"));
    EXPECT_EQ(Utility::MakerRyakuOfHin(yearSession().db(), "A'1"), QString(""));  // maker without a row
    // The codes are passed as variables because the functions write "0" into an empty one. Here
    // "1234" and "1" are found under their 13-digit codes while the variables stay as typed. The
    // price 2100.5 is 21005000 raw, as a Currency counts in ten-thousandths.
    QString hin = "1234", siz = "1";
    EXPECT_EQ(options::SizTeika(yearSession().db(), hin, siz), Currency::fromRaw(21005000));
    EXPECT_EQ(hin, QStringLiteral("1234"));  // only an empty variable is changed
    QString empty;
    QString zero = "0";
    EXPECT_EQ(options::SizTeika(yearSession().db(), hin, empty), Currency());  // Null price
    EXPECT_EQ(empty, QStringLiteral("0"));
    QString none = "999";
    EXPECT_EQ(options::SizTeika(yearSession().db(), none, zero), Currency());
    QString h2 = "1234";
    EXPECT_EQ(options::HinNamae(yearSession().db(), h2), QStringLiteral("清酒"));
    QString blank;
    // The blank code becomes "0", which no product has. The result is an empty text, not the
    // "NoMatch" that HinName gives.
    EXPECT_EQ(options::HinNamae(yearSession().db(), blank), QString(""));
    EXPECT_EQ(blank, QStringLiteral("0"));
    QString h3 = "1234";
    EXPECT_EQ(options::AiteCodeOf(yearSession().db(), h3), QStringLiteral("A1"));
    QString h4 = "5";
    EXPECT_EQ(options::AiteCodeOf(yearSession().db(), h4), QString(""));
}

TEST_F(LookupsTest, DeliveryPlaces) {
    EXPECT_EQ(options::NouName(yearSession().db(), 10, 1), QStringLiteral("本店"));
    EXPECT_EQ(options::NouName(yearSession().db(), 10, 2), QStringLiteral(" "));  // empty name, same as missing
    EXPECT_EQ(options::NouName(yearSession().db(), 10, 9), QStringLiteral(" "));
    // NouTenmei hands the store name back with its stored blanks, whereas NouFullName below drops
    // them before joining: "本店" and " 駅前店 " give "本店駅前店".
    EXPECT_EQ(options::NouTenmei(yearSession().db(), 10, 1), QStringLiteral(" 駅前店 "));
    EXPECT_EQ(options::NouTenmei(yearSession().db(), 10, 2), QStringLiteral(" "));
    EXPECT_EQ(options::NouFullName(yearSession().db(), 10, 1), QStringLiteral("本店駅前店"));
    // "ABCDEFGHIJKL" with "XY" is cut to its first ten characters.
    EXPECT_EQ(options::NouFullName(yearSession().db(), 10, 3), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(options::NouFullName(yearSession().db(), 10, 2), QStringLiteral(" "));
    EXPECT_EQ(options::NouFullName(yearSession().db(), 10, 9), QStringLiteral(" "));

    // Only a stored 2 means separately. Place 3 has a Null flag, which NouSeiFlag reads as false
    // and DeliverySeiFlag passes on as Null; place 9 has no row and counts as a stored 1.
    struct Case {
        long nou;
        bool separately;
        QVariant stored;
    } const cases[] = {{1, false, 1}, {2, true, 2}, {3, false, QVariant()}, {9, false, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(options::NouSeiFlag(yearSession().db(), 10, c.nou), c.separately) << c.nou;
        const QVariant flag = Daichou::DeliverySeiFlag(yearSession().db(), 10, c.nou);
        EXPECT_EQ(flag.isNull(), c.stored.isNull()) << c.nou;
        // A Null QVariant turns into 0 with toInt, so the number is compared only where one is
        // expected.
        if (!c.stored.isNull()) {
            EXPECT_EQ(flag.toInt(), c.stored.toInt()) << c.nou;
        }
    }
}

TEST_F(LookupsTest, PartnerRecords) {
    // 25 differs from the 15 stored with both suppliers, so the result shows which of the two days
    // was taken. GetSirInfo needs the whole session for this, while GetTorInfo does with the
    // database.
    yearSession().gCompanySime = 25;
    const TorInfo t = Utility::GetTorInfo(yearSession().db(), 10);
    EXPECT_EQ(t.Namae, QStringLiteral("得意先"));
    EXPECT_EQ(t.TbnCode, 1);
    EXPECT_EQ(t.TbnNamae, QStringLiteral("小売"));
    EXPECT_EQ(t.Sime, 20);
    // A customer whose class has no row keeps the class code, 8, with an empty class name, and its
    // Null Sime reads as 0.
    const TorInfo noClass = Utility::GetTorInfo(yearSession().db(), 11);
    EXPECT_EQ(noClass.Namae, QString(""));
    EXPECT_EQ(noClass.TbnCode, 8);
    EXPECT_EQ(noClass.TbnNamae, QString(""));
    EXPECT_EQ(noClass.Sime, 0);
    // An unknown customer has one blank for its names, unlike the empty text of a row with a Null
    // name.
    const TorInfo missing = Utility::GetTorInfo(yearSession().db(), 99);
    EXPECT_EQ(missing.Namae, QStringLiteral(" "));
    EXPECT_EQ(missing.TbnNamae, QStringLiteral(" "));
    EXPECT_EQ(missing.Sime, 0);

    EXPECT_EQ(Utility::GetSirInfo(yearSession(), 20).Sime, QStringLiteral("15"));
    EXPECT_EQ(Utility::GetSirInfo(yearSession(), 21).Sime, QStringLiteral("25"));  // company day without SimeFlag 2
    EXPECT_EQ(Utility::GetSirInfo(yearSession(), 21).SbnNamae, QStringLiteral("問屋"));
    // An unknown supplier gets "0" and not the company day, although it has no SimeFlag 2 either.
    EXPECT_EQ(Utility::GetSirInfo(yearSession(), 99).Sime, QStringLiteral("0"));
    EXPECT_EQ(Utility::GetSirInfo(yearSession(), 99).Namae, QStringLiteral(" "));

    EXPECT_EQ(Utility::TorTbnCode(yearSession().db(), 10), 1);
    EXPECT_EQ(Utility::TorTbnCode(yearSession().db(), 99), 0);
    EXPECT_EQ(Utility::SirSbnCode(yearSession().db(), 20), 2);
    EXPECT_EQ(Utility::SirSbnCode(yearSession().db(), 99), 0);
}

// The title is stored as " 部長 " and comes back without its blanks. HonorificText knows 1 and 2;
// the numbers on either side of them give an empty text.
TEST_F(LookupsTest, TitlesAndHonorifics) {
    EXPECT_EQ(options::ChiName(yearSession().db(), 1), QStringLiteral("部長"));
    EXPECT_EQ(options::ChiName(yearSession().db(), 2), QString(""));
    EXPECT_EQ(options::HonorificText(1), QStringLiteral("様"));
    EXPECT_EQ(options::HonorificText(2), QStringLiteral("御中"));
    EXPECT_EQ(options::HonorificText(0), QString(""));
    EXPECT_EQ(options::HonorificText(3), QString(""));
}
