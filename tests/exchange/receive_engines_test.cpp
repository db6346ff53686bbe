// The receiving run on both engines: the staging rows are taken in the
// order they were written, slips are numbered from the office counters,
// figures kept to the yen, refused rows listed in code order; and the
// staging tables of a year stored before they numbered their rows.

#include "ReceiveFixture.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

namespace zv::exchange {
namespace {

class ReceiveOnBothEngines : public test::OnBothEngines<test::ReceiveFixture> {
protected:
    static QString code(int n) { return QStringLiteral("%1").arg(n, 13, 10, QChar(u'0')); }
    Currency money(const QString &sql) { return Currency::fromVariant(scalar(sql)); }
};

TEST_P(ReceiveOnBothEngines, RowsBecomeSlipsInTheOrderTheyWereWritten) {
    exec("UPDATE Eig SET DurNo = 41 WHERE Code = 1");
    exec("INSERT INTO Dur (Dno, EigCode) VALUES (7, 2)");  // office 2's counter (1) stands below it
    // Office 1: sixteen rows of one slip, product 3 twice (5, then 2).
    for (int n = 15; n >= 1; --n) {
        if (n == 3) {
            sale(code(3), {{"Suu", 5}, {"UGaku", 2500}});
            sale(code(3), {{"Suu", 2}, {"UGaku", 1000}});
        } else {
            sale(code(n));
        }
    }
    sale(code(1), {{"EigCode", 2}});
    // Unknown products, listed by their codes' characters.
    sale("a1", {{"HinNamae", "小文字"}});
    sale("B1", {{"HinNamae", "大文字"}});

    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    EXPECT_EQ(column("SELECT EigCode, Dno, TorCode, TbnCode FROM Dur ORDER BY EigCode, Dno"),
              "1/41/10/3 1/42/10/3 2/7// 2/8/10/3");
    EXPECT_EQ(column("SELECT Code, DurNo FROM Eig ORDER BY Code"), "1/43 2/9");
    EXPECT_EQ(column("SELECT Eda, Suu FROM Dud WHERE Dno = 41 AND HinCode = '" + code(3) + "' ORDER BY Eda"), "3/5 4/2");
    EXPECT_EQ(column("SELECT Dno, Eda, HinCode FROM Dud WHERE Dno IN (42, 8) ORDER BY Dno"),
              "8/1/" + code(1) + " 42/1/" + code(15));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud WHERE Dno = 41").toInt(), 15);
    // Each line keeps its own amount and takes the size's cost for its quantity.
    EXPECT_EQ(money("SELECT SUM(UGaku) FROM Dud"), Currency(15 * 1500 + (5 + 2) * 500));
    EXPECT_EQ(money("SELECT SUM(SGaku) FROM Dud"), Currency(400 * (14 * 3 + 5 + 2 + 3)));
    EXPECT_EQ(money("SELECT SUM(ZeiGaku) FROM Dud"), Currency(17 * 150));

    ASSERT_EQ(o.rejected.size(), 1);
    EXPECT_EQ(o.rejected[0].flag, 1);
    ASSERT_EQ(o.rejected[0].rows.size(), 2);
    EXPECT_EQ(o.rejected[0].rows[0].hinCode, "B1");
    EXPECT_EQ(o.rejected[0].rows[1].hinCode, "a1");
    EXPECT_EQ(column("SELECT HinCode, Flag FROM DudR ORDER BY RowNo"), "a1/0 B1/0");
}

// A year whose staging table has no row numbers yet: the run gives them
// in the order the rows were written, and rows written after it number on.
TEST_P(ReceiveOnBothEngines, AStagingTableWithoutRowNumbersIsNumberedInTheOrderWritten) {
    exec("DROP TABLE DsdR");
    db::ensureTable(yearSession().db(), QStringLiteral("slip"), QStringLiteral("DsdR"),
                    QStringLiteral("EigCode INTEGER, Hizuke TEXT, SirCode INTEGER, Tekiyo TEXT, SNo INTEGER, "
                                   "Kubun INTEGER, HinCode TEXT, SizCode TEXT, KubunD INTEGER, HinNamae TEXT, "
                                   "SizNamae TEXT, IriSuu CURRENCY, TniCode INTEGER, Suu CURRENCY, STanka CURRENCY, "
                                   "SGaku CURRENCY, ZeiFlag INTEGER, ZeiGaku CURRENCY, Flag INTEGER DEFAULT 0"));
    purchase(code(5), {{"Suu", 7}, {"SGaku", 3500}});
    purchase(code(5), {{"Suu", 1}, {"SGaku", 500}});
    purchase(code(4), {{"Suu", 2}, {"SGaku", 1000}});
    purchase(code(6), {{"Hizuke", "2030-01-01"}});  // another year's: waits

    const ReceiveOutcome o = run(ReceiveKind::Purchases);
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    EXPECT_EQ(column("SELECT Eda, HinCode, Suu FROM Dsd ORDER BY Eda"),
              "1/" + code(4) + "/2 2/" + code(5) + "/7 3/" + code(5) + "/1");
    EXPECT_EQ(column("SELECT RowNo, HinCode FROM DsdR"), "4/" + code(6));

    purchase(code(7));
    EXPECT_EQ(scalar("SELECT MAX(RowNo) FROM DsdR").toInt(), 5);
    const ReceiveOutcome next = run(ReceiveKind::Purchases);
    ASSERT_TRUE(next.done) << next.failure.toStdString();
    EXPECT_EQ(column("SELECT Dno, HinCode FROM Dsd WHERE Dno = 2"), "2/" + code(7));
}

// A program still writing staging rows when the run starts is waited for;
// while it does not finish the run is refused with nothing written, and
// the next run receives its rows with the others.
TEST_P(ReceiveOnBothEngines, ARunWaitsForAProgramStillWritingRows) {
    sale(code(1));
    auto writer = connectAgain();
    writer->begin();
    writer->execute("INSERT INTO DudR (EigCode, Hizuke, TorCode, HinCode, SizCode, KubunD, Suu, UTanka, UGaku, ZeiFlag, "
                    "ZeiGaku) VALUES (1, '2024-06-10', 10, ?, '0000000000000', 0, 1, 100, 100, 1, 10)",
                    {code(2)});
    yearSession().db().setBusyTimeout(200);
    EXPECT_FALSE(run().done);
    writer->commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 0);
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    EXPECT_EQ(column("SELECT HinCode FROM Dud ORDER BY HinCode"), code(1) + " " + code(2));
}

// A figure written with more decimals than its field holds, or a code
// with a fraction, reaches the run as it was written, on a server as on
// a file (a year stored before kept the server's staging columns as
// whole numbers and four decimals, which rounded it on the way in), and
// is refused as written.
TEST_P(ReceiveOnBothEngines, FiguresAndCodesAreRefusedAsWrittenNotAsTheEngineWouldRoundThem) {
    if (GetParam() == test::TestEngine::Server) {
        exec("ALTER TABLE DudR ALTER COLUMN Suu TYPE numeric(19,4), ALTER COLUMN UGaku TYPE numeric(19,4), "
             "ALTER COLUMN TorCode TYPE bigint, ALTER COLUMN TniCode TYPE bigint");
        exec("INSERT INTO Tor (Code, Namae, Sime) VALUES (4, '四番', 31)");
        run();  // the next run makes the columns keep every digit
    } else {
        exec("INSERT INTO Tor (Code, Namae, Sime) VALUES (4, '四番', 31)");
    }
    struct Case {
        const char *column;
        QVariant value;
        const char *reason;
    };
    const Case cases[] = {
        {"Suu", QStringLiteral("1.00005"), "数量「1.00005」は小数点以下が 4 桁を超えています"},
        {"UGaku", QStringLiteral("0.00005"), "金額「0.00005」は小数点以下が 4 桁を超えています"},
        {"TniCode", QStringLiteral("0.99999"), "単位「0.99999」は整数ではありません"},
        {"TorCode", QStringLiteral("3.99999"), "得意先コード「3.99999」は整数ではありません"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString hin = code(31 + i);
        exec("INSERT INTO Hin (Code, Namae) VALUES (?, '品')", {hin});
        exec("INSERT INTO Siz (HinCode, Code) VALUES (?, '0000000000000')", {hin});
        sale(hin);
        exec(QStringLiteral("UPDATE DudR SET %1 = CAST(? AS NUMERIC) WHERE HinCode = ?").arg(QLatin1String(cases[i].column)),
             {cases[i].value, hin});
    }
    const ReceiveOutcome o = run();
    ASSERT_TRUE(o.done) << o.failure.toStdString();
    QStringList refused;
    for (const RejectedGroup &g : o.rejected)
        for (const RejectedRow &r : g.rows) refused << r.hinCode + ':' + refusalReason(g, r);
    QStringList expected;
    for (int i = 0; i < int(std::size(cases)); ++i) expected << code(31 + i) + ':' + QString::fromUtf8(cases[i].reason);
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 0);
}

ZV_ON_BOTH_ENGINES(ReceiveOnBothEngines);

}  // namespace
}  // namespace zv::exchange
