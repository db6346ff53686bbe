// With decimal quantities on, the interim invoices and the billing list
// print a line's quantity with its decimal beside the amount worked from
// it. (How they keep to their paper with long data, the table of every
// print checks.)

#include "InterimFixture.h"

#include "billing/interim/BillingList.h"

namespace zv::test {
namespace {

class InterimPageFit : public InterimTest {
protected:
    void SetUp() override {
        InterimTest::SetUp();
        s.gDecimalQuantities = 1;
        addCustomer(1);
        head(1, 0);
        periodSale(10, 1, 0, {{0, Currency(150)}, {0, Currency(250)}});
        exec("UPDATE Dud SET Suu = Eda + 0.5, UTanka = 100");
    }
    static QStringList textsOf(const print::RecordedDocument &doc) {
        QStringList all;
        for (int page = 0; page < doc.pageCount(); ++page)
            for (const auto &t : doc.texts(page)) all << t.text.trimmed();
        return all;
    }
};

TEST_F(InterimPageFit, EveryLayoutPrintsTheDecimal) {
    for (const int layout : {0, 2}) {
        SCOPED_TRACE(layout);
        const QStringList texts = textsOf(runInterim(interimInput(layout)));
        EXPECT_TRUE(texts.contains("1.5"));
        EXPECT_TRUE(texts.contains("2.5"));
    }
}

TEST_F(InterimPageFit, TheBillingListPrintsTheSummedQuantityWithItsDecimal) {
    exec("UPDATE Dud SET HinCode = '0000000000001'");
    const QStringList texts = textsOf(interim::PrintBillingLists(session(), {1}, QDate(2024, 6, 1), QDate(2024, 6, 30)));
    EXPECT_TRUE(texts.contains("4.0")) << texts.join('|').toStdString();
}

}  // namespace
}  // namespace zv::test
