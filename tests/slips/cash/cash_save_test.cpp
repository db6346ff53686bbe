// The cash slip screen's save on the slip being edited, without a window:
// a receipt or payment built as a value (or read back as the screen reads
// it) and saved through the same save as F10, its rows and postings read
// back.

#include "CashFixture.h"
#include "slips/cash/EditedCashSlip.h"
#include "slips/entry/SlipStamp.h"

#include <functional>

using namespace zv;
using namespace zv::cash;

namespace {

class CashSaveBase : public test::CashFixture {
protected:
    // A new slip as the screen holds it once its number is entered; its
    // month is left for the save to work out.
    static EditedCashSlip edited(CashSlip slip) {
        EditedCashSlip e;
        slip.getudo.clear();
        e.slip = slip;
        e.mode = CashMode::New;
        return e;
    }

    // A payment to supplier 300 (the company's closing day, the month's
    // end) of 小切手 8,000 on `date`.
    static CashSlip payment(long number, const QDate &date) {
        CashSlip s;
        s.kind = &payments();
        s.number = number;
        s.date = date;
        s.classCode = 3;
        s.partnerCode = 300;
        s.lines[0] = {2, QStringLiteral("支払"), Currency(8000)};
        return s;
    }

    EditedCashSlip readBack(const CashKind &kind, long number) {
        EditedCashSlip e;
        EXPECT_TRUE(e.read(session, kind, number)) << number;
        return e;
    }
};

class CashSaveTest : public test::OnBothEngines<CashSaveBase> {};
ZV_ON_BOTH_ENGINES(CashSaveTest);

}  // namespace

TEST_P(CashSaveTest, ReceiptsAndPaymentsAreStoredInTheMonthOfTheirPartnersClosingDay) {
    const struct {
        const char *what;
        CashSlip slip;
        const char *table;
        int getudo;
    } cases[] = {
        // Customer 100 closes on the 20th: the 21st of May is June's.
        {"a receipt after the closing day", receipt(1, 0, QDate(2024, 5, 21)), "Dny", 6},
        {"a receipt on the closing day", receipt(2, 0, QDate(2024, 5, 20)), "Dny", 5},
        {"a payment on the month's first day", payment(1, QDate(2024, 6, 1)), "Dsh", 6},
        {"a payment on the month's last day", payment(2, QDate(2024, 5, 31)), "Dsh", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EditedCashSlip slip = edited(c.slip);
        const CashSlipSaveResult r = SaveEditedCashSlip(session, slip);
        ASSERT_TRUE(r.stored.saved) << r.stored.message.toStdString();
        EXPECT_EQ(r.stored.number, c.slip.number);
        EXPECT_EQ(slip.mode, CashMode::Edit);
        EXPECT_EQ(count(c.table, "Dno=? AND Getudo=?", {qlonglong(c.slip.number), c.getudo}),
                  c.slip.lines[1].blank() ? 1 : 2);
    }
    EXPECT_EQ(month("Genkin", 6), Currency(10000));
    EXPECT_EQ(month("Furikomi", 5), Currency(5000));
    EXPECT_EQ(supplierMonth("Kogite", 6), Currency(8000));
    EXPECT_EQ(supplierMonth("Kogite", 5), Currency(8000));
    EXPECT_EQ(session.gCashSlipDate.date(), QDate(2024, 5, 31));
}

TEST_P(CashSaveTest, EachRefusalLeadsToItsBoxAndWritesNothing) {
    const struct {
        const char *what;
        std::function<void(EditedCashSlip &)> change;
        QString told;
        CashBox box;
        int line;
    } cases[] = {
        {"no number entered yet", [](EditedCashSlip &e) { e.mode = CashMode::None; }, "", CashBox::Number, -1},
        {"a date outside the year", [](EditedCashSlip &e) { e.slip.date = QDate(2025, 4, 25); },
         "「日付」が対象年度の範囲内ではありません。", CashBox::Date, -1},
        {"no customer", [](EditedCashSlip &e) { e.slip.partnerCode = 0; }, "得意先を確認して下さい。", CashBox::Partner,
         -1},
        {"part of a yen", [](EditedCashSlip &e) { e.slip.lines[2] = {1, QString(), Currency::fromDouble(12.5)}; },
         "3行目：金額は円単位で入力して下さい。", CashBox::Amount, 2},
        {"an amount past its figures", [](EditedCashSlip &e) { e.slip.lines[7] = {1, QString(), Currency(123456789)}; },
         "8行目：金額は -9,999,999 から 99,999,999 までです。", CashBox::Amount, 7},
        {"an amount without its kind", [](EditedCashSlip &e) { e.slip.lines[4] = {0, QString(), Currency(300)}; },
         "5行目の区分を選択して下さい。", CashBox::Kind, 4},
        {"a kind without its amount", [](EditedCashSlip &e) { e.slip.lines[1] = {3, QStringLiteral("振込"), Currency()}; },
         "2行目の金額を入力して下さい。", CashBox::Amount, 1},
        // nothing would be stored, and the header typed would be cleared away
        {"no line at all", [](EditedCashSlip &e) { e.slip.lines = {}; }, NoLinesMessage(), CashBox::Kind, 0},
    };
    const QStringList before = dumpAll();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EditedCashSlip slip = edited(receipt(5));
        c.change(slip);
        const CashSlipSaveResult r = SaveEditedCashSlip(session, slip);
        EXPECT_FALSE(r.stored.saved);
        EXPECT_EQ(r.stored.message, c.told);
        EXPECT_EQ(r.box, c.box);
        EXPECT_EQ(r.line, c.line);
        EXPECT_NE(slip.mode, CashMode::Edit);
        EXPECT_EQ(dumpAll(), before);
    }
}

TEST_P(CashSaveTest, ASlipReadBackAndCorrectedMovesItsAmounts) {
    EditedCashSlip first = edited(receipt(3));
    ASSERT_TRUE(SaveEditedCashSlip(session, first).stored.saved);
    EditedCashSlip slip = readBack(receipts(), 3);
    EXPECT_EQ(slip.mode, CashMode::Edit);
    EXPECT_EQ(slip.shownDno, 3);
    slip.slip.lines[1] = {};
    slip.slip.date = QDate(2024, 5, 20);  // back into May
    const CashSlipSaveResult r = SaveEditedCashSlip(session, slip);
    ASSERT_TRUE(r.stored.saved) << r.stored.message.toStdString();
    EXPECT_EQ(count("Dny", "Dno=3"), 1);
    EXPECT_EQ(month("NTotal", 6), Currency());
    EXPECT_EQ(month("NTotal", 5), Currency(10000));
}

TEST_P(CashSaveTest, ACorrectionOfASlipChangedOrDeletedElsewhereSinceItWasReadIsRefused) {
    EditedCashSlip first = edited(receipt(1));
    ASSERT_TRUE(SaveEditedCashSlip(session, first).stored.saved);

    // Two screens read receipt 1; the other one stores its correction first.
    EditedCashSlip mine = readBack(receipts(), 1);
    EditedCashSlip theirs = readBack(receipts(), 1);
    theirs.slip.lines[0].gaku = Currency(12000);
    ASSERT_TRUE(SaveEditedCashSlip(session, theirs).stored.saved);
    mine.slip.lines[0].gaku = Currency(11000);
    QStringList before = dumpAll();
    CashSlipSaveResult r = SaveEditedCashSlip(session, mine);
    EXPECT_FALSE(r.stored.saved);
    EXPECT_EQ(r.stored.message, slips::ChangedElsewhereMessage(QStringLiteral("入金伝票"), 1));
    EXPECT_EQ(dumpAll(), before);

    // Read again, then deleted by the other one: refused on the menu's
    // screen and on the one the ledger list opens alike.
    mine = readBack(receipts(), 1);
    ASSERT_EQ(deleteRead(receipts(), 1), QString());
    before = dumpAll();
    for (const CashScreen screen : {CashScreen::Menu, CashScreen::Ledger}) {
        r = SaveEditedCashSlip(session, mine, screen);
        EXPECT_FALSE(r.stored.saved);
        EXPECT_EQ(r.stored.message, slips::DeletedElsewhereMessage(QStringLiteral("入金伝票"), 1));
        EXPECT_EQ(dumpAll(), before);
    }
}
