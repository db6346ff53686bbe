#include "InterimFixture.h"

#include "billing/interim/BillingList.h"

namespace zv::test {
namespace {

class BillingListTest : public InterimTest {
protected:
    void line(long dno, int eda, const QDate &date, const char *hin, Currency price, Currency suu, Currency amount,
              const QVariant &tax, long tor = 1) {
        exec("INSERT OR IGNORE INTO Dur (Dno, Hizuke, TorCode, EigCode) VALUES (?, ?, ?, 1)",
             {qlonglong(dno), db::dateParam(date), qlonglong(tor)});
        exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, Suu, UTanka, UGaku, TorCode, "
             "ZeiGaku, ZeiFlag, EigCode, Getudo) VALUES (?, ?, 0, ?, ?, ?, '0000000000001', '720ml', ?, ?, ?, ?, ?, 1, 1, 3)",
             {qlonglong(dno), eda, db::dateParam(date), QString::fromLatin1(hin), QStringLiteral("商品") + QString::fromLatin1(hin),
              suu.toVariant(), price.toVariant(), amount.toVariant(), qlonglong(tor), tax});
    }
    const QDate from{2024, 6, 1}, to{2024, 6, 30};
};

TEST_F(BillingListTest, ARowSumsAProductsLinesWithTheirTaxAndTakesTheFirstLinesPrice) {
    line(11, 1, QDate(2024, 6, 10), "A", Currency(300), Currency(2), Currency(600), Currency(60).toVariant());
    line(10, 2, QDate(2024, 6, 5), "A", Currency(250), Currency(1), Currency(250), QVariant());
    line(12, 1, QDate(2024, 7, 1), "A", Currency(999), Currency(9), Currency(9000), Currency(900).toVariant());  // after the range
    line(13, 1, QDate(2024, 6, 7), "B", Currency(100), Currency(1), Currency::fromRaw(12345600), QVariant());
    const QList<interim::BillingRow> rows = interim::BillingRows(db(), 1, 1, from, to);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].uTanka, Currency(250)) << "the first line by date";
    EXPECT_EQ(rows[0].suu, Currency(3));
    EXPECT_EQ(rows[0].amount, Currency(910)) << "an empty tax counts as 0";
    EXPECT_EQ(rows[1].amount, Currency::fromRaw(12345600)) << "a row without any tax still has its amount";
    EXPECT_EQ(interim::GridTexts(rows[1])[5], QStringLiteral("    1,234.56"));
}

TEST_F(BillingListTest, ThePrintShowsTheAmountAndItsTruncatedYenAndLeavesCustomersWithoutLinesOut) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addCustomer(2, 20, QStringLiteral("佐藤商店"));
    addCustomer(3, 20, QStringLiteral("鈴木商店"));
    line(10, 1, QDate(2024, 6, 5), "A", Currency(100), Currency(1), Currency::fromRaw(12345600), QVariant());
    line(20, 1, QDate(2024, 6, 5), "A", Currency(100), Currency(1), Currency::fromRaw(-12345600), QVariant(), 3);
    const print::RecordedDocument doc = interim::PrintBillingLists(session(), {1, 2, 3}, from, to);
    ASSERT_EQ(doc.pageCount(), 2);
    const auto texts = [&](int page) {
        QStringList all;
        for (const auto &t : doc.texts(page)) all << t.text.trimmed();
        return all;
    };
    EXPECT_TRUE(texts(0).contains(QStringLiteral("1,234.56")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("1,234")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("山田商店 殿")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("請 求 書 一 覧")));
    EXPECT_TRUE(texts(1).contains(QStringLiteral("-1,234")));
    EXPECT_TRUE(texts(1).contains(QStringLiteral("鈴木商店 殿")));
    EXPECT_EQ(interim::TruncatedYen(Currency::fromRaw(-12345600)), Currency(-1234));
}

}  // namespace
}  // namespace zv::test
