// Another partner for a stored slip, with the real program on a desktop:
// a notebook's screen with a window manager, the keyboard alone. Sales
// slip 3 of customer 3 is called back by its number and customer 1 of the
// same class is typed in 得意先; purchase slip 3 of supplier 3 is called
// back and supplier 1 chosen in the lookup of 仕入先. Each is taken with
// its terms (taxed per invoice) and saved with F10; the slips are read
// back from the database at the end.

#include "display/ProgramOnTheDesktop.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <tuple>

namespace zv::test {
namespace {

class SlipPartnerOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeShopOfToday();
        const auto exec = [&db](const char *sql) { db->execute(QString::fromUtf8(sql)); };
        exec("INSERT INTO Sbn (Code, Kana, Namae, Ryaku) VALUES (1, 'ﾄﾝﾔ', '問屋', '問屋')");
        // The partners of the stored slips are taxed per line, the others per invoice.
        exec("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Sime, Zeituuchi, HsuType, Hsu) "
             "VALUES (3, 1, 'ｶﾜｸﾞﾁ', '川口工業', 20, 3, 1, 1), (1, 1, 'ｷﾀﾉ', '北野商事', 20, 1, 1, 1)");
        exec("INSERT INTO Sir (Code, SbnCode, Kana, Namae, Sime, Zeituuchi, HsuType, Hsu) "
             "VALUES (3, 1, 'ﾌﾞﾝｸﾞ', '文具問屋', 31, 3, 1, 1), (1, 1, 'ｱｵｲ', '青井商事', 31, 1, 1, 1)");
        storeSlip(db, "Dur");
        storeSlip(db, "Dsr");
        walker.menu.read(*db);
    }

    // Slip 3 of the kind, dated today, for partner 3: one pen at 1,500 with tax added.
    void storeSlip(const db::DatabasePtr &db, const char *kind) {
        slips::SlipLines lines(15);
        slips::SlipLine &line = lines[0];
        line.HinCode = ProductRows::Pen;
        line.SizCode = ProductRows::Size1;
        line.HinNamae = QStringLiteral("ボールペン");
        line.Suu = Currency(1);
        line.UTanka = Currency(1500);
        line.Gaku = line.UGaku = Currency(1500);
        line.ZeiFlag = slips::TaxAdded;
        line.ZeiGaku = Currency(150);
        slips::SlipDraft draft;
        draft.kind = slips::SlipKind::of(QString::fromLatin1(kind));
        draft.number = 3;
        draft.date = QDate::currentDate();
        draft.getudo = monthOfToday;
        draft.classCode = 1;
        draft.partnerCode = 3;
        draft.lines = &lines;
        Session session = sessionOf(db, 1);
        ASSERT_TRUE(slips::RegisterSlip(session, draft).saved);
    }
};

TEST_F(SlipPartnerOnTheDesktop, AnotherPartnerIsTakenForAStoredSlipByItsCodeAndFromTheLookup) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString sales = QStringLiteral("売上伝票処理");
    const QString purchases = QStringLiteral("仕入伝票処理");
    ASSERT_NO_FATAL_FAILURE(walk({
        {"メニュー", "", "[売上伝票処理]"},
        // Slip 3 called back, its date kept, on to its customer.
        {sales, "伝票Ｎｏ", "3" + enter.repeated(4)},
        {sales, "得意先分類", enter, "小売"},
        // Customer 1 typed over customer 3: taken, the keys move on.
        {sales, "得意先", "1{Return}", "川口工業"},
        {sales, "取 引", "{F10}", "売掛"},
        {sales, "伝票Ｎｏ", "{Escape}"},
        {"メニュー", "", "[仕入伝票処理]"},
        {purchases, "伝票Ｎｏ", "3" + enter.repeated(4)},
        {purchases, "仕入先分類", enter, "問屋"},
        // Supplier 1 chosen in the lookup, the first by reading.
        {purchases, "仕入先", "{F6}", "文具問屋"},
        {"一覧 - 仕入先", kanaBox, enter},
        {purchases, "仕入先", enter, "青井商事"},
        {purchases, "取 引", "{F10}", "買掛"},
        {purchases, "伝票Ｎｏ", "{Escape}"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());

    const db::DatabasePtr db = data.openYear(year);
    for (const auto &[slip, partner, lines] : {std::tuple{"Dur", "TorCode", "Dud"}, std::tuple{"Dsr", "SirCode", "Dsd"}}) {
        SCOPED_TRACE(slip);
        db::Recordset head = db->openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE Dno = 3").arg(QLatin1String(partner),
                                                                                                      QLatin1String(slip)));
        ASSERT_FALSE(head.eof());
        EXPECT_EQ(head.integer(QLatin1String(partner)), 1);
        db::Recordset line = db->openRecordset(QStringLiteral("SELECT UGaku, ZeiGaku FROM %1 WHERE Dno = 3").arg(QLatin1String(lines)));
        ASSERT_FALSE(line.eof());
        EXPECT_EQ(line.integer(QStringLiteral("UGaku")), 1500);
        EXPECT_EQ(line.integer(QStringLiteral("ZeiGaku")), 0) << "taxed per invoice";
    }
}

}  // namespace
}  // namespace zv::test
