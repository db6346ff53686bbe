/*
 * Checks the texts that the invoice layouts' column callbacks give for a line, without printing a
 * page. A test builds an InvoiceRun for a layout, hands it made-up rows through rows(), then reads
 * column n of the current row with alpha(n) and steps the job's Data on itself. What a column
 * number means depends on the layout. Reading has side effects: dates and slip numbers already
 * shown are remembered for the job, so the order and number of reads matter.
 */
#include "InvoiceFixture.h"

namespace zv::test {
namespace {

using invoices::InvoiceRun;

class InvoiceAlphaTest : public InvoiceTest {
protected:
    // The rows of the invoice as a layout's job hands them to the callbacks.
    void rows(InvoiceRun &run, const QString &select, const invoices::Invoice &invoice = {}) {
        // Each call starts a new job, which also forgets the date and slip number shown last.
        run.drawing().newJob(invoice).Data = std::make_shared<db::Recordset>(db().openRecordset(select));
    }
    static invoices::Invoice invoice(long tor, long nou) {
        invoices::Invoice inv;
        inv.torCode = tor;
        inv.nouCode = nou;
        return inv;
    }
    QString text(InvoiceRun &run, int n) { return run.drawing().alpha(n).toString(); }
};

TEST_F(InvoiceAlphaTest, DatesByLayoutAndCalendarMode) {
    // In mode 1 layouts 8 and 10 print the Japanese era year, 2024 - 2018 = 06 for Reiwa, and in
    // mode 2 the western 24. Layout 7 prints 240305 in both.
    struct Case {
        int layout, mode;
        QString expected;
    } cases[] = {
        {0, 1, "03/05"}, {8, 1, "06.03.05"}, {10, 1, "06.03.05"}, {8, 2, "24.03.05"},
        {10, 2, "24.03.05"}, {7, 1, "240305"}, {7, 2, "240305"},
    };
    for (const Case &c : cases) {
        s.gCalendarMode = c.mode;
        InvoiceRun run(session(), input(6, 20, c.layout));
        // Carries the flag and slip number under both spellings because layout 7 reads the names
        // with a leading "a".
        rows(run, "SELECT '2024-03-05' AS Hizuke, NULL AS UriFlag, NULL AS aUriFlag, 1 AS Dno, 1 AS aDno");
        EXPECT_EQ(text(run, 0), c.expected) << c.layout << " " << c.mode;
        EXPECT_EQ(text(run, 0), QString()) << "a date printed is not repeated";
    }
    s.gCalendarMode = 1;
    // The last day of Heisei: 2019 - 1988 = 31. A day later the year would be Reiwa 1.
    InvoiceRun heisei(session(), input(6, 20, 8));
    rows(heisei, "SELECT '2019-04-30' AS Hizuke, NULL AS UriFlag");
    EXPECT_EQ(text(heisei, 0), QStringLiteral("31.04.30"));
}

TEST_F(InvoiceAlphaTest, TheFirstReceiptShowsItsDateAgainAndLeavesTheTotals) {
    InvoiceRun run(session(), input());
    rows(run, "SELECT '2024-06-05' AS Hizuke, NULL AS UriFlag, 10 AS Dno, 5000 AS UGaku, 0 AS ZeiGaku "
              "UNION ALL SELECT '2024-06-05', '*', 20, 3000, 0 UNION ALL SELECT '2024-06-05', '*', 21, 1000, 0");
    PrintJobState &job = run.drawing().job();
    // Seeds the sums as if all three rows had been added, 5000 + 3000 + 1000. Reading the two
    // receipts must take their amounts off again, leaving the sale's 5000.
    PB::SetPageSum(job, 11, 9000);
    PB::SetRunningSum(job, 11, 9000);
    const QStringList expectedDates{"06/05", "06/05", ""};
    const QStringList expectedMarks{"", "*", "*"};
    // All rows share one date. The first receipt shows it once more, the second doesn't.
    for (int i = 0; i < 3; ++i, job.Data->moveNext()) {
        EXPECT_EQ(text(run, 0), expectedDates[i]) << i;
        EXPECT_EQ(text(run, 7), expectedMarks[i]) << i;
    }
    EXPECT_EQ(PB::PageSum(job, 11), Currency(5000));
    EXPECT_EQ(PB::RunningSum(job, 11), Currency(5000));
}

TEST_F(InvoiceAlphaTest, EachJobShowsItsFirstDateAndSlipNumberAgain) {
    InvoiceRun run(session(), input());
    const QString select = QStringLiteral("SELECT '2024-06-05' AS Hizuke, NULL AS UriFlag, 10 AS Dno");
    rows(run, select);
    EXPECT_EQ(text(run, 0), "06/05");
    EXPECT_EQ(run.drawing().alpha(1).toLongLong(), 10);
    EXPECT_EQ(text(run, 0), QString());
    // A repeated slip number comes back as 0, where a repeated date comes back empty.
    EXPECT_EQ(run.drawing().alpha(1).toLongLong(), 0);
    rows(run, select);  // the next invoice's job
    EXPECT_EQ(text(run, 0), "06/05");
    EXPECT_EQ(run.drawing().alpha(1).toLongLong(), 10);
}

TEST_F(InvoiceAlphaTest, TheSummaryShowsNoDateBeforeItsFirstReceiptAndNoProductColumns) {
    InvoiceRun run(session(), input());
    invoices::Invoice summary = invoice(1, 0);
    summary.summary = true;
    rows(run,
         "SELECT NULL AS Hizuke, '/' AS UriFlag, 1 AS Dno, 'x' AS HinCode, 1 AS TniCode, 500 AS UTanka "
         "UNION ALL SELECT '2024-06-03', NULL, 10, '0000000001001', 1, 500",
         summary);
    EXPECT_EQ(text(run, 0), QString());
    run.drawing().job().Data->moveNext();
    // This row has a date but no receipt mark, so the date stays hidden.
    EXPECT_EQ(text(run, 0), QString());
    EXPECT_EQ(run.drawing().alpha(2).toInt(), 0);
    // Column 7 is left out because it holds the mark, not a product detail.
    for (int n : {3, 4, 5, 6, 8, 9}) EXPECT_EQ(text(run, n), QString()) << n;
}

TEST_F(InvoiceAlphaTest, LineColumnsOfTheStandardInvoice) {
    exec("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (3, 'メーカー', 'ﾒｰｶｰ')");
    exec("INSERT INTO Hin (Code, Namae, MakCode) VALUES ('0000000001001', '商品', 3)");
    InvoiceRun run(session(), input());
    invoices::Invoice perSlipTax = invoice(1, 0);
    perSlipTax.taxNotice = 2;
    // Codes lose their leading zeros, and the maker is reached from the product: HinCode leads to
    // MakCode 3 and that to its Ryaku. SizNamae is split at the bar into columns 10 and 11.
    rows(run,
         "SELECT '2024-06-03' AS Hizuke, NULL AS UriFlag, 10 AS Dno, 2 AS Kubun, '0000000001001' AS HinCode, "
         "'0000000000012' AS SizCode, 1 AS TniCode, 1234.5 AS UTanka, 30 AS ZeiGaku, 'A|B' AS SizNamae",
         perSlipTax);
    EXPECT_EQ(run.drawing().alpha(2).toInt(), 2);
    EXPECT_EQ(text(run, 3), QStringLiteral("1001"));
    EXPECT_EQ(text(run, 4), QStringLiteral("12"));
    EXPECT_EQ(text(run, 5), QStringLiteral("本"));
    EXPECT_EQ(text(run, 6), QStringLiteral("ﾒｰｶｰ"));
    EXPECT_EQ(text(run, 8).trimmed(), QStringLiteral("1,234.50"));
    EXPECT_EQ(text(run, 9), QStringLiteral("(納品書毎消費税額)"));
    EXPECT_EQ(text(run, 10), QStringLiteral("A"));
    EXPECT_EQ(text(run, 11), QStringLiteral("B"));
}

TEST_F(InvoiceAlphaTest, LayoutNineShowsAReceiptsQuantityAsZero) {
    InvoiceRun run(session(), input(6, 20, 9));
    rows(run, "SELECT '2024-06-03' AS Hizuke, '*' AS UriFlag, 20 AS Dno, NULL AS Suu, NULL AS UTanka");
    // Columns are numbered differently here: the mark is in column 5, not 7 as in the standard
    // layout. A null quantity prints as 0, a null price as nothing.
    EXPECT_EQ(text(run, 2).trimmed(), QStringLiteral("0")) << "whole quantities: no decimal";
    EXPECT_EQ(text(run, 4), QString());
    EXPECT_EQ(text(run, 5), QStringLiteral("*"));
}

TEST_F(InvoiceAlphaTest, TheRunningStatementsClosingRows) {
    addPlace(1, 1, 1, QStringLiteral("梅田店"));
    InvoiceRun run(session(), input(6, 20, 7));
    // The dates in the year 3001 mark closing rows and are never printed: 01-02 is the sales
    // total, taken from tUGaku without the 1200 of tax, and 01-04 the receipts total from tNGaku.
    rows(run,
         "SELECT '3001-01-02' AS Hizuke, NULL AS aUriFlag, 0 AS aDno, 0 AS tNGaku, 12000 AS tUGaku, 1200 AS tZeigaku "
         "UNION ALL SELECT '3001-01-04', NULL, 0, 7000, 0, 0",
         invoice(1, 1));
    EXPECT_EQ(text(run, 0), QString());
    EXPECT_EQ(text(run, 2), QStringLiteral("【売上計】"));
    EXPECT_EQ(text(run, 3).trimmed(), QStringLiteral("12,000"));
    EXPECT_EQ(text(run, 4), QStringLiteral("《梅田店　様 》"));
    run.drawing().job().Data->moveNext();
    EXPECT_EQ(text(run, 2), QStringLiteral("【入金計】"));
    EXPECT_EQ(text(run, 3).trimmed(), QStringLiteral("7,000"));
}

}  // namespace
}  // namespace zv::test
