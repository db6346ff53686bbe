// The receiving run: staging rows into slips, counters, refused rows and
// their report, and that a failed run leaves everything as it was.

#include "exchange/ReceiveRun.h"

#include "ReceiveFixture.h"
#include "platform/Cp932.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zv::exchange {
namespace {

using ReceiveRunTest = test::ReceiveFixture;

// Only the product differs between these rows; office, date and customer are the same, so nothing
// but the size of a slip can divide them. A slip holds 15 lines, so codes 1 to 15 fill slip 41 and
// code 16 goes to slip 42.
TEST_F(ReceiveRunTest, SixteenRowsOfOneSlipMakeTwoSlipsFromTheOfficeCounter) {
    exec("UPDATE Eig SET DurNo = 41 WHERE Code = 1");
    for (int n = 16; n >= 1; --n) sale(QStringLiteral("%1").arg(n, 13, 10, QChar(u'0')));
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    EXPECT_EQ(o.listed(), 0);
    EXPECT_EQ(column("SELECT Dno, TorCode, TbnCode, Tekiyo FROM Dur ORDER BY Dno"), "41/10/3/摘要 42/10/3/摘要");
    EXPECT_EQ(text("SELECT group_concat(Eda, ',') FROM (SELECT Eda FROM Dud WHERE Dno = 41 ORDER BY HinCode)"),
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    // Line numbers start again at 1 on the second slip, and both slips carry the full header.
    EXPECT_EQ(column("SELECT HinCode, Eda FROM Dud WHERE Dno = 42"), "0000000000016/1");
    // The counter holds the next free number, not the last one used: 41 and 42 are taken, so 43
    // remains.
    EXPECT_EQ(scalar("SELECT DurNo FROM Eig WHERE Code = 1").toInt(), 43);
    // A row that has become a line is removed from the staging table; otherwise the next run would
    // receive it twice.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DudR").toInt(), 0);
    // A sale keeps its own price and amount beside the size's cost.
    EXPECT_EQ(column("SELECT UTanka, UGaku, STanka, SGaku, ZeiFlag, ZeiGaku, ThiFlag, Getudo FROM Dud WHERE Eda = 1 AND Dno = 41"),
              "500/1500/400/1200/1/150/-1/6");
}

TEST_F(ReceiveRunTest, CountersOnlyRiseAndEveryOfficeGetsItsOwnSlips) {
    // These older slips carry no date, which is how the query below leaves them out. Both numbers
    // lie under what the counters lead to: 40 does not pull office 1 back from 100, and the
    // negative -55 does not give office 2 a number below 1.
    exec("INSERT INTO Dur (Dno, EigCode) VALUES (40, 1), (-55, 2)");
    exec("UPDATE Eig SET DurNo = 100 WHERE Code = 1");
    exec("UPDATE Eig SET DurNo = 0 WHERE Code = 2");
    sale("0000000000001");
    sale("0000000000002", {{"EigCode", 2}});
    // Another date opens a slip of its own, although slip 100 of the same office and customer
    // still has room.
    sale("0000000000003", {{"Hizuke", "2024-06-11"}});
    ASSERT_TRUE(run().done);
    EXPECT_EQ(column("SELECT EigCode, Dno, Hizuke FROM Dur WHERE Hizuke IS NOT NULL ORDER BY EigCode, Dno"),
              "1/100/2024-06-10 1/101/2024-06-11 2/1/2024-06-10");
    // Office 1 used 100 and 101 and stands at 102. Office 2 started from 0, used 1 and stands at
    // 2.
    EXPECT_EQ(column("SELECT DurNo FROM Eig ORDER BY Code"), "102 2");
}

TEST_F(ReceiveRunTest, PurchasesKeepTheReceivedPriceAndTheListPrice) {
    purchase("0000000000001");
    ASSERT_TRUE(run(ReceiveKind::Purchases).done);
    // The columns change meaning on the way: the row's STanka and SGaku (500 and 3 x 500 = 1500)
    // become the line's UTanka and UGaku, while the line's own STanka and SGaku hold the list
    // price, 800 and 3 x 800 = 2400.
    EXPECT_EQ(column("SELECT UTanka, UGaku, STanka, SGaku, SirCode FROM Dsd"), "500/1500/800/2400/20");
    EXPECT_EQ(column("SELECT Dno, SirCode, SbnCode FROM Dsr"), "1/20/4");
    // Purchase slips are counted in DsrNo, apart from the DurNo of sales slips.
    EXPECT_EQ(scalar("SELECT DsrNo FROM Eig WHERE Code = 1").toInt(), 2);
}

// A tax-included line stores its amount less the tax it holds, as the
// slip screen stores it.
TEST_F(ReceiveRunTest, NamesCodesAndTaxOfTheLines) {
    // The last argument is the product's tax kind, which a row with ZeiFlag 0 takes over: 2 (tax
    // included) for the first product and 1 (tax added) for the second.
    product("0000000000123", "マスタ名", 2);
    product("0000000000124", "外税品", 1);
    // Everything left open is filled in: the code is padded to 13 digits, "?" gives way to the
    // master's name and the empty size becomes the all-zero one. The missing tax is taken out of
    // the included amount, 1100 x 10 / 110 = 100, which leaves 1000.
    sale("123", {{"HinNamae", "?"}, {"SizCode", ""}, {"ZeiFlag", 0}, {"ZeiGaku", QVariant()}, {"Suu", 2}, {"UTanka", 550},
                 {"UGaku", 1100}});
    // A "?" inside a name is part of the name and stays. With ZeiFlag 0 the given tax of 0 does
    // not count as a tax, so 10 % of 1000 is worked out.
    sale("0000000000124", {{"HinNamae", "A?B"}, {"ZeiFlag", 0}, {"ZeiGaku", 0}, {"Suu", 2}, {"UGaku", 1000}});
    // A tax given together with its kind is kept as received: 1500 - 80 = 1420, not the 136 that
    // the rate would give.
    sale("0000000000001", {{"ZeiFlag", 2}, {"ZeiGaku", 80}});
    // A name beginning with "?" is replaced by the master's name, whatever follows the mark.
    sale("0000000000002", {{"HinNamae", "?受信"}});
    ASSERT_TRUE(run().done);
    EXPECT_EQ(column("SELECT HinCode, HinNamae, SizCode, ZeiFlag, UGaku, ZeiGaku FROM Dud ORDER BY HinCode"),
              "0000000000001/受信名/0000000000000/2/1420/80 "
              "0000000000002/商品2/0000000000000/1/1500/150 "
              "0000000000123/マスタ名/0000000000000/2/1000/100 "
              "0000000000124/A?B/0000000000000/1/1000/100");
    // The short code must find its padded product; a second product under the bare "123" would
    // split its sales.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Hin WHERE Code = '123'").toInt(), 0);
}

// What a line takes from its row is stored as the slips store it,
// whatever form the other program wrote it in.
TEST_F(ReceiveRunTest, DatesNamesAndHeaderValuesAreStoredInTheSlipsForm) {
    struct Case {
        const char *what;
        QVariantMap fields;
        const char *line;    // Hizuke/HinCode/HinNamae/SizCode/SizNamae/IriSuu/TniCode of the line
        const char *header;  // Hizuke/Tekiyo/SNo/Kubun/NouCode/Koguchi of its slip
    };
    // Each case has a date of its own, later than the one before. That gives each row its own slip
    // and lets ORDER BY Hizuke return the results in the order of the cases, so a new case needs a
    // still later date.
    const QVector<Case> cases = {
        {"stored form", {{"SizNamae", "箱"}, {"IriSuu", 12}, {"TniCode", 2}, {"SNo", 7}, {"NouCode", 3}},
         "2024-06-10/0000000000001/受信名/0000000000000/箱/12/2", "2024-06-10/摘要/7//3/"},
        {"slashed date", {{"Hizuke", "2024/06/11"}}, "2024-06-11/0000000000001/受信名/0000000000000///",
         "2024-06-11/摘要////"},
        {"date in blanks", {{"Hizuke", " 2024-06-12 "}, {"Koguchi", 4}}, "2024-06-12/0000000000001/受信名/0000000000000///",
         "2024-06-12/摘要////4"},
        {"no names", {{"Hizuke", "2024-06-13"}, {"HinNamae", QVariant()}, {"SizNamae", QVariant()}, {"SizCode", QVariant()}},
         "2024-06-13/0000000000001//0000000000000///", "2024-06-13/摘要////"},
    };
    for (const Case &c : cases) sale("0000000000001", c.fields);
    ASSERT_TRUE(run().done);
    // column() puts a blank between rows, so splitting works only while no stored value holds one.
    // A date stored with its blanks would give too many pieces and fail the size check below.
    const QStringList lines =
        column("SELECT Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, TniCode FROM Dud ORDER BY Hizuke").split(u' ');
    const QStringList headers = column("SELECT Hizuke, Tekiyo, SNo, Kubun, NouCode, Koguchi FROM Dur ORDER BY Hizuke").split(u' ');
    ASSERT_EQ(lines.size(), cases.size());
    ASSERT_EQ(headers.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(lines[i], QString::fromUtf8(cases[i].line));
        EXPECT_EQ(headers[i], QString::fromUtf8(cases[i].header));
    }
    // In the joined text a NULL looks the same as an empty name, so only this count shows that
    // missing names are stored as empty strings.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud WHERE HinNamae IS NULL OR SizNamae IS NULL").toInt(), 0);
}

TEST_F(ReceiveRunTest, ClosingDayZeroMeansTheCompanysForTheYearAndTheMonth) {
    // Customer 11 has no closing day of its own, so this value decides both the month stored in
    // Getudo and whether a date belongs to the year at all.
    yearSession().gCompanySime = 20;
    // By the company's 20th, 25 March 2024 opens the year's April and
    // 25 April 2025 lies after it.
    sale("0000000000001", {{"TorCode", 11}, {"Hizuke", "2024-03-25"}});
    sale("0000000000002", {{"TorCode", 11}, {"Hizuke", "2025-04-25"}});
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done);
    EXPECT_EQ(column("SELECT HinCode, Getudo FROM Dud"), "0000000000001/4");
    ASSERT_EQ(o.rejected.size(), 1);
    EXPECT_EQ(o.rejected[0].flag, 2);
    // Flag 2 appears only in the outcome. In the table the row is back at 0, so it waits unmarked
    // and can be received when its year is open.
    EXPECT_EQ(column("SELECT HinCode, Flag FROM DudR"), "0000000000002/0");
}

TEST_F(ReceiveRunTest, MissingMastersAreCreatedAndTheRowsWaitForTheNextRun) {
    // Full-width characters take two bytes in CP932, so 30 bytes hold the first 15 characters of
    // this name, and the 10 bytes of Kana and Ryaku hold 5.
    sale("0000000000099", {{"HinNamae", "新しい商品の名前がとても長い場合でも三十文字までに切ります。以上"}, {"SizCode", "S1"}, {"SizNamae", "Ｌサイズ"}});
    // This product exists and only its size is missing, which is enough to hold the row back.
    sale("0000000000001", {{"SizCode", "X"}, {"SizNamae", "特大"}});
    ReceiveOutcome o = run();
    ASSERT_TRUE(o.done);
    EXPECT_EQ(o.listed(), 2);
    // Names cut to the master's fields in CP932 bytes, as the master import cuts them.
    EXPECT_EQ(column("SELECT Code, Namae, Kana, Ryaku, ZeiFlag FROM Hin WHERE Code = '0000000000099'"),
              "0000000000099/新しい商品の名前がとても長い場/新しい商品/新しい商品/1");
    EXPECT_EQ(column("SELECT HinCode, Code, Namae, Ryaku FROM Siz WHERE Code IN ('S1', 'X') ORDER BY HinCode"),
              "0000000000001/X/特大/特大 0000000000099/S1/Ｌサイズ/Ｌサイズ");
    // The masters exist once the run ends, but their rows are not received in that same run; the
    // operator gets to see them listed first.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DudR WHERE Flag = 0").toInt(), 2);
    // Nothing is written to the staging table between the runs: the same two rows now find their
    // masters.
    o = run();
    ASSERT_TRUE(o.done);
    EXPECT_EQ(o.listed(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 2);
    EXPECT_EQ(text("SELECT HinNamae FROM Dud WHERE HinCode = '0000000000099'"), "新しい商品の名前がとても長い場");
}

// Rows that make no line are listed with their reason and stay; the
// others of the same run become slips.
TEST_F(ReceiveRunTest, RowsThatMakeNoLineAreListedWithTheirReason) {
    struct Case {
        const char *what;
        QVariantMap fields;
        const char *reasonPart;
    };
    // Each case spoils one field of an otherwise good row, so the refusal can only come from that
    // field.
    const QVector<Case> cases = {
        {"missing date", {{"Hizuke", QVariant()}}, "日付"},
        {"bad date", {{"Hizuke", "2024-13-45"}}, "日付"},
        {"text for a number", {{"Suu", "三個"}}, "数量「三個」は数値ではありません"},
        {"line kind 4", {{"KubunD", 4}}, "区分"},
        {"tax kind 5", {{"ZeiFlag", 5}}, "税区分"},
        {"unknown office", {{"EigCode", 9}}, "営業所"},
        {"unknown customer", {{"TorCode", 999}}, "得意先"},
        {"empty product code", {{"HinCode", ""}}, "商品コード"},
        {"product code of 14", {{"HinCode", "12345678901234"}}, "13"},
    };
    for (const Case &c : cases) sale("0000000000005", c.fields);
    // The good row is written last, after all the refused ones, to show that a refusal does not
    // end the run.
    sale("0000000000001");
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    EXPECT_EQ(column("SELECT HinCode FROM Dud"), "0000000000001");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DudR").toInt(), cases.size());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DudR WHERE Flag <> 0").toInt(), 0);
    // All these refusals share one group with flag 3, in which each row carries its own reason.
    ASSERT_EQ(o.rejected.size(), 1);
    EXPECT_EQ(o.rejected[0].flag, 3);
    QStringList reasons;
    for (const RejectedRow &r : o.rejected[0].rows) reasons << r.reason;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one product code, so a reason cannot be traced to its row here. It is
        // enough that some reason contains the expected part, and both date cases look for the
        // same one.
        EXPECT_EQ(reasons.filter(QString::fromUtf8(c.reasonPart)).size() >= 1, true) << reasons.join(u'|').toStdString();
    }
    // The number of products has not grown: a refused row must not create a master, least of all
    // from an empty or overlong code.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Hin").toInt(), 20);
}

// Every number field of both tables is named by its caption when it holds
// no number.
TEST_F(ReceiveRunTest, ARefusedNumberIsNamedByItsFieldsCaption) {
    struct Case {
        bool sales;
        const char *field, *caption;
    };
    // The caption depends on the table as well as on the field: 単価 and 金額 stand for UTanka and
    // UGaku in a sale, but for STanka and SGaku in a purchase.
    const Case cases[] = {
        {true, "EigCode", "営業所コード"}, {true, "TorCode", "得意先コード"}, {true, "SNo", "請求No"},
        {true, "Kubun", "取引区分"},       {true, "NouCode", "納入先コード"}, {true, "TakCode", "宅配便コード"},
        {true, "Koguchi", "個口"},         {true, "Point", "ポイント"},       {true, "KubunD", "区分"},
        {true, "IriSuu", "入数"},          {true, "TniCode", "単位"},         {true, "Suu", "数量"},
        {true, "UTanka", "単価"},          {true, "UGaku", "金額"},           {true, "ZeiFlag", "税区分"},
        {true, "ZeiGaku", "消費税"},       {false, "SirCode", "仕入先コード"}, {false, "STanka", "単価"},
        {false, "SGaku", "金額"},          {false, "Suu", "数量"},            {false, "IriSuu", "入数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Refused rows stay in their table, so without emptying both tables the row of the
        // previous case would be listed again and listed() would not be 1.
        exec("DELETE FROM DudR");
        exec("DELETE FROM DsdR");
        const QVariantMap bad{{QString::fromLatin1(c.field), "x"}};
        c.sales ? sale("0000000000001", bad) : purchase("0000000000001", bad);
        const ReceiveOutcome o = run(c.sales ? ReceiveKind::Sales : ReceiveKind::Purchases);
        ASSERT_TRUE(o.done) << o.failure.toStdString();
        ASSERT_EQ(o.listed(), 1);
        EXPECT_EQ(o.rejected[0].rows[0].reason, QString::fromUtf8(c.caption) + QStringLiteral("「x」は数値ではありません"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt() + scalar("SELECT COUNT(*) FROM Dsd").toInt(), 0);
}

// A line whose figures cannot be worked out within the range of money
// is refused, and opens no slip.
TEST_F(ReceiveRunTest, ALineWhoseCostLeavesTheRangeOfMoneyIsRefused) {
    // The row itself is in order, 999,999 x 500 = 499,999,500. Only the cost taken from the size
    // overflows: 900,000,000,000,000 x 999,999 is about 9 x 10^20, more than even a 64-bit integer
    // holds.
    exec("UPDATE Siz SET STanka = 900000000000000 WHERE HinCode = '0000000000001'");
    sale("0000000000001", {{"Suu", 999999}, {"UGaku", 499999500}});
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    ASSERT_EQ(o.listed(), 1);
    EXPECT_EQ(o.rejected[0].rows[0].reason, QStringLiteral("数量「999999」では原価が扱える範囲を超えています"));
    // A header left without lines would also use up a slip number, so the refusal has to come
    // before the slip is opened.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dur").toInt(), 0);
}

// A row whose quantity or unit price the slip screen's boxes would refuse,
// or whose amount is not quantity times unit price as a slip line works it
// out, is refused naming its field, and nothing of it is written; the
// ledger run has nothing of it to post.
TEST_F(ReceiveRunTest, FiguresTheSlipScreenRefusesAreRefusedNamingTheirField) {
    struct Case {
        bool sales;
        bool decimalQuantities;
        QVariantMap fields;
        const char *reason;
    };
    // The switch for decimal quantities changes the limits: whole numbers up to 999999 without it,
    // one decimal up to 9999.9 with it. Most quantity and price cases keep the amount equal to
    // their product, as in 1.5 x 500 = 750, so that the amount is not what is refused. Where a
    // case gives only an amount, the row's usual 3 x 500 = 1500 applies.
    const Case cases[] = {
        {true, false, {{"Suu", 2147483648LL}, {"UTanka", 1}, {"UGaku", 2147483648LL}}, "数量「2147483648」は 999999 までです"},
        {true, false, {{"Suu", 99999999999LL}, {"UTanka", 1}, {"UGaku", 99999999999LL}}, "数量「99999999999」は 999999 までです"},
        {true, false, {{"Suu", 1.5}, {"UGaku", 750}}, "数量「1.5」は整数ではありません"},
        {true, true, {{"Suu", 1.25}, {"UTanka", 4}, {"UGaku", 5}}, "数量「1.25」は小数点以下が 1 桁を超えています"},
        {true, true, {{"Suu", 10000}, {"UTanka", 1}, {"UGaku", 10000}}, "数量「10000」は 9999.9 までです"},
        {true, false, {{"Suu", 1}, {"UTanka", 1000000000}, {"UGaku", 1000000000}}, "単価「1000000000」は 999,999,999.99 までです"},
        {true, false, {{"Suu", 1}, {"UTanka", 0.125}, {"UGaku", 0}}, "単価「0.125」は小数点以下が 2 桁を超えています"},
        {true, false, {{"Suu", 1}, {"UTanka", 1}, {"UGaku", 99999999999LL}}, "金額「99999999999」は数量 × 単価の 1 と違います"},
        {true, false, {{"UGaku", 1499}}, "金額「1499」は数量 × 単価の 1500 と違います"},
        {false, false, {{"Suu", 1}, {"STanka", 1000000000}, {"SGaku", 1000000000}}, "単価「1000000000」は 999,999,999.99 までです"},
        {false, false, {{"SGaku", 99999999999LL}}, "金額「99999999999」は数量 × 単価の 1500 と違います"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        exec("DELETE FROM DudR");
        exec("DELETE FROM DsdR");
        // Set for every case, since the session outlives the loop pass; -1 means on and 0 off.
        yearSession().gDecimalQuantities = c.decimalQuantities ? -1 : 0;
        c.sales ? sale("0000000000001", c.fields) : purchase("0000000000001", c.fields);
        const ReceiveOutcome o = run(c.sales ? ReceiveKind::Sales : ReceiveKind::Purchases);
        ASSERT_TRUE(o.done) << o.failure.toStdString();
        ASSERT_EQ(o.listed(), 1);
        EXPECT_EQ(o.rejected[0].rows[0].hinCode, QStringLiteral("0000000000001"));
        EXPECT_EQ(o.rejected[0].rows[0].reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(scalar(c.sales ? "SELECT COUNT(*) FROM DudR" : "SELECT COUNT(*) FROM DsdR").toInt(), 1);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt() + scalar("SELECT COUNT(*) FROM Dsd").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dur").toInt() + scalar("SELECT COUNT(*) FROM Dsr").toInt(), 0);
    // At the edges the screen takes, the row becomes a line.
    yearSession().gDecimalQuantities = -1;
    exec("DELETE FROM DudR");
    // 9999.9 x 999,999,999.99 is 9,999,899,999,900.001, and the amount is that figure in whole
    // yen.
    sale("0000000000001", {{"Suu", 9999.9}, {"UTanka", 999999999.99}, {"UGaku", 9999899999900LL}});
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    // The reason is read only when a row was listed, because rejected is empty in the expected
    // case and indexing it would fail.
    EXPECT_EQ(o.listed(), 0) << (o.listed() ? o.rejected[0].rows[0].reason.toStdString() : std::string());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 1);
}

TEST_F(ReceiveRunTest, RejectedRowsOfBothTablesAreReportedInGroupsAndFiled) {
    // Written as 93, 91, 92 so that the sorted list below cannot come from the order of writing.
    for (const char *code : {"0000000000093", "0000000000091", "0000000000092"}) sale(code, {{"HinNamae", "未登録"}});
    // These rows are already marked when the run starts. A sales run does not receive purchases,
    // yet it reports the marked rows of both tables, hence 3 + 2 = 5 listed.
    purchase("0000000000002", {{"Flag", 2}});
    purchase("0000000000001", {{"Flag", 2}});
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done);
    EXPECT_EQ(o.listed(), 5);
    ASSERT_EQ(o.rejected.size(), 2);
    EXPECT_EQ(o.rejected[0].table, "DudR");
    EXPECT_EQ(o.rejected[0].rows[0].hinCode, "0000000000091");
    EXPECT_EQ(o.rejected[1].table, "DsdR");
    EXPECT_EQ(o.rejected[1].flag, 2);
    // Reporting clears the marks in both tables; a mark left behind would have the same row listed
    // again by each later run.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DudR WHERE Flag <> 0").toInt() + scalar("SELECT COUNT(*) FROM DsdR WHERE Flag <> 0").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DsdR").toInt(), 2);

    const QString path = data.file(ErrorFileName);
    // The file already holds a line of an earlier run, which must still stand in front of the new
    // groups.
    data.writeFile(ErrorFileName, cp932::encode(QStringLiteral("前回\r\n")));
    QString error, notice;
    // The time is passed in, so the text can be compared whole; the date is written month first,
    // 06-05-2024 for 5 June.
    ASSERT_TRUE(appendErrorFile(path, o.rejected, QDateTime(QDate(2024, 6, 5), QTime(9, 7, 3)), &error, &notice));
    EXPECT_EQ(notice, QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = cp932::decode(f.readAll());
    // The wording follows the group's flag: 1 says that the masters were created and need
    // completing, 2 that the rows belong to another year. Each group has its own heading and time
    // and ends with two empty lines.
    EXPECT_EQ(written, QStringLiteral(
        "前回\r\n"
        "■売上データ受信時にエラーが発生しました。\r\n以下の商品はマスターがありません。\r\n"
        "マスターは作成しましたが内容が不完全ですので、修正してください。\r\n06-05-2024\r\n09:07:03\r\n\r\n"
        "0000000000091,未登録\r\n0000000000092,未登録\r\n0000000000093,未登録\r\n\r\n\r\n"
        "■売上データ受信時にエラーが発生しました。\r\n以下の商品は対象年度が異なります。\r\n"
        "対象年度を変えればデータを吸い上げることが出来ます。\r\n06-05-2024\r\n09:07:03\r\n\r\n"
        "0000000000001,仕入名\r\n0000000000002,仕入名\r\n\r\n\r\n"));
}

TEST_F(ReceiveRunTest, TheErrorFileIsNotAppendedThroughALink) {
    // The product is unknown, which yields the one refused group that there has to be something to
    // append.
    sale("0000000000091");
    const ReceiveOutcome o = run();
    ASSERT_EQ(o.rejected.size(), 1);
    const QString outside = data.file(QStringLiteral("outside.txt"));
    data.writeFile(QStringLiteral("outside.txt"), "kept\r\n");
    ASSERT_TRUE(QFile::link(outside, data.file(ErrorFileName)));
    QString error, notice;
    EXPECT_FALSE(appendErrorFile(data.file(ErrorFileName), o.rejected, QDateTime(QDate(2024, 6, 5), QTime(9, 7, 3)), &error,
                                 &notice));
    EXPECT_TRUE(error.contains(ErrorFileName)) << error.toStdString();
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read by its own path rather than through the link, the target must hold exactly its old
    // bytes, even though the call has already reported failure.
    EXPECT_EQ(f.readAll(), QByteArray("kept\r\n"));
}

TEST_F(ReceiveRunTest, AFailureWhileWritingTheSlipsLeavesEverythingAsItWas) {
    exec("UPDATE Eig SET DurNo = 41 WHERE Code = 1");
    sale("0000000000001");
    sale("0000000000077");  // makes the run create a product
    // The trigger carries the schema name slip because Dud lives in that attached database. ABORT
    // undoes only the failing INSERT, so whatever the run wrote before it has to be rolled back by
    // the run itself.
    exec("CREATE TRIGGER slip.fail_new_line AFTER INSERT ON Dud BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Slips, lines, counters, masters and staging rows are compared together with all their
    // columns, so a raised counter or a changed Flag shows up as well as a stray row.
    const auto dump = [this] {
        return column("SELECT * FROM Dur") + '|' + column("SELECT * FROM Dud") + '|' + column("SELECT * FROM Eig") + '|' +
               column("SELECT * FROM Hin ORDER BY Code") + '|' + column("SELECT * FROM Siz ORDER BY HinCode") + '|' +
               column("SELECT * FROM DudR");
    };
    const QString before = dump();
    const ReceiveOutcome o = run();
    EXPECT_FALSE(o.done);
    EXPECT_TRUE(o.failure.contains("disk full")) << o.failure.toStdString();
    // The message must also tell the operator that the data is as it was before receiving, so that
    // the run can simply be repeated.
    EXPECT_TRUE(o.failure.contains(QStringLiteral("受信前のまま"))) << o.failure.toStdString();
    EXPECT_EQ(dump(), before);
}

// The slips are stored before the masters the waiting rows need: when
// these cannot be made the slips stay, the operator is told, and the next
// run makes them before it receives.
TEST_F(ReceiveRunTest, MastersThatCannotBeMadeAreMadeByTheNextRun) {
    sale("0000000000001");
    sale("0000000000077", {{"HinNamae", "新商品"}});
    exec("CREATE TRIGGER fail_new_product AFTER INSERT ON Hin BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const ReceiveOutcome o = run();
    // done and failure are independent here: the slips are stored, so done is true, while failure
    // still carries a message. A caller that looks only at done would miss it.
    EXPECT_TRUE(o.done);
    EXPECT_TRUE(o.failure.contains("disk full")) << o.failure.toStdString();
    EXPECT_TRUE(o.failure.contains(QStringLiteral("次回の受信"))) << o.failure.toStdString();
    EXPECT_EQ(o.listed(), 1);
    EXPECT_EQ(column("SELECT HinCode FROM Dud"), "0000000000001");
    // The mark is cleared even though the master could not be made, so the row is an ordinary
    // waiting row for the next run.
    EXPECT_EQ(column("SELECT HinCode, Flag FROM DudR"), "0000000000077/0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Hin WHERE Code = '0000000000077'").toInt(), 0);

    exec("DROP TRIGGER fail_new_product");
    const ReceiveOutcome next = run();
    ASSERT_TRUE(next.done) << next.failure.toStdString();
    EXPECT_TRUE(next.failure.isEmpty());
    EXPECT_EQ(next.listed(), 0);
    EXPECT_EQ(text("SELECT Namae FROM Hin WHERE Code = '0000000000077'"), QStringLiteral("新商品"));
    // Slip 1 of the first run is neither repeated nor renumbered; the waiting row simply takes the
    // next number.
    EXPECT_EQ(column("SELECT Dno, HinCode FROM Dud ORDER BY Dno"), "1/0000000000001 2/0000000000077");
}

TEST_F(ReceiveRunTest, TheModeDecidesWhetherRowsBecomeSlipsAndHowTheyWait) {
    sale("0000000000001");
    sale("0000000000088");
    // In mode 1 a row whose masters exist leaves the staging table without becoming a slip, while
    // the row of the unknown product stays and is listed.
    ReceiveOutcome o = run(ReceiveKind::Sales, 1);
    ASSERT_TRUE(o.done);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 0);
    EXPECT_EQ(column("SELECT HinCode FROM DudR"), "0000000000088");
    EXPECT_EQ(o.listed(), 1);

    sale("0000000000002");
    ASSERT_TRUE(run(ReceiveKind::Sales, 2).done);
    // Mode 2 makes slips with ThiFlag 0, where the default mode stores -1. Product 88 is among
    // them because its master exists by now.
    EXPECT_EQ(column("SELECT HinCode, ThiFlag FROM Dud ORDER BY HinCode"), "0000000000002/0 0000000000088/0");
}

TEST_F(ReceiveRunTest, ASalesRunLeavesPurchaseRowsWaiting) {
    purchase("0000000000001");
    sale("0000000000001");
    ASSERT_TRUE(run().done);
    // The purchase row is unmarked, so the sales run neither receives it nor removes it; it waits
    // for a purchase run.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DsdR").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dsd").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 1);
}

}  // namespace
}  // namespace zv::exchange
