// The interim invoices keep to their paper with long data, and with
// decimal quantities on they and the billing list print a line's quantity
// with its decimal beside the amount worked from it.

#include "InterimFixture.h"

#include "billing/interim/BillingList.h"
#include "print/PrintLayoutCheck.h"

namespace zv::test {
namespace {

class InterimPageFit : public InterimTest {
protected:
    void SetUp() override {
        InterimTest::SetUp();
        gDecimalQuantities = 1;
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

TEST_F(InterimPageFit, LongDataKeepsToThePaper) {
    exec("UPDATE Tor SET Namae = ?, Tenmei = ?, Addr1 = ?, Addr2 = ?",
         {QString(40, QChar(u'商')), QString(20, QChar(u'店')), QString(20, QChar(u'梅')), QString(20, QChar(u'田'))});
    exec("UPDATE Com SET Kaisya = ?, Addr1 = ?", {QString(20, QChar(u'酒')), QString(20, QChar(u'北'))});
    exec("UPDATE Dud SET HinNamae = ?, SizNamae = ?", {QString(30, QChar(u'醸')), QString(10, QChar(u'升'))});
    gInvoiceIssuer = 1;
    for (const int layout : {0, 2}) {
        SCOPED_TRACE(layout);
        const QStringList faults = layoutFaults(runInterim(interimInput(layout)));
        EXPECT_EQ(faults, QStringList()) << faultReport(faults);
    }
}

TEST_F(InterimPageFit, TheBillingListPrintsTheSummedQuantityWithItsDecimal) {
    exec("UPDATE Dud SET HinCode = '0000000000001'");
    const QStringList texts = textsOf(interim::PrintBillingLists({1}, QDate(2024, 6, 1), QDate(2024, 6, 30)));
    EXPECT_TRUE(texts.contains("4.0")) << texts.join('|').toStdString();
}

}  // namespace
}  // namespace zv::test
