// The journal file: its lines, the tax parts and untaxed amounts, quoting,
// the receipts and payments, and the failures that leave the old file.

#include "accounting/JournalFile.h"

#include "foundation/YearFixture.h"
#include "platform/Cp932.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "support/CurrentFolder.h"

#include <QFile>
#include <stdexcept>

using namespace zv;
using namespace zv::accounting;

namespace {

class JournalTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        yearSession().gTaxRateBefore = Currency(8);
        yearSession().gTaxRateAfter = Currency(10);
        yearSession().gTaxChangeDate = QDate(2019, 9, 30);
        yearSession().gCompanySime = 31;
        // Customers: 10 per delivery note, 11 per invoice (truncating yen),
        // 12 exempt, 13 without a closing day of its own; supplier 20 with
        // its own closing day 20, 21 on the company's.
        exec("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi, HsuType, Hsu, BankCode) VALUES "
             "(10, 'ABC', 20, 2, 1, 1, 2), (11, '北商店', 20, 1, 1, 1, NULL), (12, '免税', 20, 4, 1, 1, NULL), "
             "(13, '末締', 0, 2, 1, 1, NULL)");
        exec("INSERT INTO Sir (Code, Ryaku, Sime, SimeFlag, Zeituuchi, HsuType, Hsu) VALUES "
             "(20, '問屋', 20, 2, 2, 1, 1), (21, '本社', 20, 1, 2, 1, 1)");
        exec("UPDATE Com SET Bank1='みどり銀行', Bank2='青葉信金'");
        data.writeFile(JournalPathFile, QByteArray("\"") + data.file("out/yayoi.csv").toUtf8() + "\",x\r\n");
        QDir(data.root()).mkpath("out");
    }

    // A slip of one line: `table` "Dur"/"Dsr" with lines "Dud"/"Dsd".
    void slip(const char *table, long dno, const QDate &date, long partner, long long amount, long long tax,
              int zeiFlag, int lineKind = 0, int settlement = 0, int office = 1) {
        const bool sales = QLatin1String(table) == QLatin1String("Dur");
        const QString partnerField = sales ? "TorCode" : "SirCode";
        exec(QStringLiteral("INSERT INTO %1 (Dno, Hizuke, %2, Kubun, EigCode) VALUES (?, ?, ?, ?, ?)")
                 .arg(QString::fromLatin1(table), partnerField),
             {qlonglong(dno), db::dateParam(date), qlonglong(partner), settlement, office});
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, Kubun, UGaku, ZeiGaku, ZeiFlag, %2, EigCode) "
                            "VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                 .arg(sales ? "Dud" : "Dsd", partnerField),
             {qlonglong(dno), lineKind, amount, tax, zeiFlag, qlonglong(partner), office});
    }
    JournalPeriod period(const QDate &start, const QDate &end, int closingDay = 20) {
        return {start, end, closingDay, 1};
    }
    QStringList written() {
        QFile f(data.file("out/yayoi.csv"));
        if (!f.open(QIODevice::ReadOnly)) return {"(no file)"};
        QStringList lines = cp932::decode(f.readAll()).split("\r\n");
        EXPECT_EQ(lines.takeLast(), "");  // every line ends with CR LF
        return lines;
    }
    JournalOutcome run(const JournalPeriod &p, const std::function<void()> &hook = {}) {
        test::CurrentFolder here(data.root());
        return WriteJournalFile(yearSession(), p, hook);
    }
};

}  // namespace

TEST_F(JournalTest, ACustomerTotalLineAtTheOldRate) {
    yearSession().gTaxRateBefore = Currency(5);
    yearSession().gTaxChangeDate = QDate(2014, 3, 31);
    slip("Dur", 1, {2005, 7, 1}, 10, 10000, 500, 1);
    slip("Dur", 2, {2005, 7, 21}, 10, 7000, 350, 1);  // after the period
    const JournalOutcome r = run(period({2005, 6, 21}, {2005, 7, 20}));
    ASSERT_TRUE(r.written) << r.message.toStdString();
    EXPECT_EQ(written(), QStringList{"1000,1,2005/07/20,売掛金,\"\",\"\",対象外,10500,売上高,\"\",\"\",売外5%,10500,ABC,"
                                     "0,\"\",0,0,0,500,no,no,no,\"\""});
}

TEST_F(JournalTest, TaxPartsFollowTheRateTheyWereTaxedAt) {
    slip("Dur", 1, {2019, 9, 20}, 11, 1000, 0, 1);
    slip("Dur", 2, {2019, 10, 5}, 11, 1000, 0, 1);
    slip("Dur", 3, {2019, 10, 6}, 11, 300, 0, 3);          // non-taxable
    slip("Dur", 4, {2019, 10, 7}, 12, 2000, 0, 1);         // exempt customer
    slip("Dur", 5, {2019, 10, 8}, 10, -1000, -50, 1, 1);   // a return
    const JournalOutcome r = run(period({2019, 9, 1}, {2019, 10, 20}));
    ASSERT_TRUE(r.written) << r.message.toStdString();
    const QString tail = ",0,\"\",0,0,0,%1,no,no,no,\"\"";
    EXPECT_EQ(written(), (QStringList{
                             "1000,1,2019/10/20,売掛金,\"\",\"\",対象外,-1050,売上高,\"\",\"\",売外10%,-1050,ABC" +
                                 tail.arg("-50"),
                             "1000,1,2019/10/20,売掛金,\"\",\"\",対象外,1080,売上高,\"\",\"\",売外8%,1080,北商店" +
                                 tail.arg("80"),
                             "1000,1,2019/10/20,売掛金,\"\",\"\",対象外,1100,売上高,\"\",\"\",売外10%,1100,北商店" +
                                 tail.arg("100"),
                             "1000,1,2019/10/20,売掛金,\"\",\"\",対象外,300,売上高,\"\",\"\",対象外,300,北商店" +
                                 tail.arg("0"),
                             "1000,1,2019/10/20,売掛金,\"\",\"\",対象外,2000,売上高,\"\",\"\",対象外,2000,免税" +
                                 tail.arg("0"),
                         }));
}

TEST_F(JournalTest, SuppliersByTheirEffectiveClosingDayWithTaxInField19) {
    slip("Dsr", 1, {2024, 6, 10}, 20, 5000, 500, 1);
    slip("Dsr", 2, {2024, 6, 10}, 21, 4000, 400, 1);  // the company's 31: not this run
    slip("Dur", 3, {2024, 6, 10}, 13, 3000, 300, 1);  // no closing day of its own: the company's 31
    ASSERT_TRUE(run(period({2024, 5, 21}, {2024, 6, 20})).written);
    EXPECT_EQ(written(), QStringList{"1000,1,2024/06/20,仕入高,\"\",\"\",仕外10%,5500,買掛金,\"\",\"\",対象外,5500,問屋,"
                                     "0,\"\",0,0,500,0,no,no,no,\"\""});
    ASSERT_TRUE(run(period({2024, 6, 1}, {2024, 6, 30}, 31)).written);
    const QStringList month = written();
    ASSERT_EQ(month.size(), 2);
    EXPECT_TRUE(month[0].contains(",3300,売上高,") && month[0].contains(",末締,")) << month[0].toStdString();
    EXPECT_TRUE(month[1].contains(",4400,買掛金,") && month[1].contains(",本社,")) << month[1].toStdString();
}

// A cash sale and a cash purchase are settled at once, as the ledgers
// count them: after the partner's total, a line takes what its slip
// brought in cash (amount and tax) off the account, dated the period's
// last day. By hand: the sale 1,000 with 100 tax, the purchase 5,000 with
// 500, both in cash; a sale of 2,000 with 200 on account stays owed.
TEST_F(JournalTest, ACashSettledSlipIsTakenOffItsAccountAfterThePartnersTotal) {
    slip("Dur", 1, {2024, 6, 10}, 10, 1000, 100, 1, 0, 1);
    slip("Dur", 2, {2024, 6, 11}, 10, 2000, 200, 1);
    slip("Dsr", 3, {2024, 6, 12}, 20, 5000, 500, 1, 0, 1);
    ASSERT_TRUE(run(period({2024, 5, 21}, {2024, 6, 20})).written);
    const QString tail = ",0,\"\",0,0,%1,%2,no,no,no,\"\"";
    EXPECT_EQ(written(), (QStringList{
                             "1000,1,2024/06/20,売掛金,\"\",\"\",対象外,3300,売上高,\"\",\"\",売外10%,3300,ABC" +
                                 tail.arg(0).arg(300),
                             "1000,1,2024/06/20,現金,\"\",\"\",対象外,1100,売掛金,\"\",\"\",対象外,1100,現金売上 ABC" +
                                 tail.arg(0).arg(0) + ",",
                             "1000,1,2024/06/20,仕入高,\"\",\"\",仕外10%,5500,買掛金,\"\",\"\",対象外,5500,問屋" +
                                 tail.arg(500).arg(0),
                             "1000,1,2024/06/20,買掛金,\"\",\"\",対象外,5500,現金,\"\",\"\",対象外,5500,現金仕入 問屋" +
                                 tail.arg(0).arg(0) + ",",
                         }));
}

// A purchase and a sale posted, then corrected and deleted before the
// ledger run: their negated copies (numbers below 0) wait for that run and
// are no slips of the period. The supplier's total is the corrected 6,000
// with 600 tax; the deleted sale leaves its customer no line.
TEST_F(JournalTest, SlipsCorrectedOrDeletedBeforeTheLedgerRunCountAsTheyNowStand) {
    slip("Dsr", 1, {2024, 6, 10}, 20, 5000, 500, 1);
    slip("Dur", 2, {2024, 6, 11}, 10, 2000, 200, 1);
    exec("UPDATE Dsd SET ThiFlag = 0");
    exec("UPDATE Dud SET ThiFlag = 0");
    const slips::SlipKind &purchases = *slips::SlipKind::of(QStringLiteral("Dsr"));
    const slips::SlipKind &sales = *slips::SlipKind::of(QStringLiteral("Dur"));
    {
        db::Transaction correction(yearSession().db());
        ASSERT_EQ(slips::RemoveStoredSlip(yearSession(), purchases, 1, 1, true), slips::Removal::Negated);
        slip("Dsr", 1, {2024, 6, 10}, 20, 6000, 600, 1);
        correction.commit();
    }
    ASSERT_TRUE(
        slips::DeleteStoredSlip(yearSession(), sales, 2, 1, slips::StoredSlipStamp(yearSession().db(), sales.tables(), 2, 1))
            .committed);
    ASSERT_TRUE(run(period({2024, 5, 21}, {2024, 6, 20})).written);
    EXPECT_EQ(written(), QStringList{"1000,1,2024/06/20,仕入高,\"\",\"\",仕外10%,6600,買掛金,\"\",\"\",対象外,6600,問屋,"
                                     "0,\"\",0,0,600,0,no,no,no,\"\""});
}

TEST_F(JournalTest, ReceiptsAndPaymentsWithTheirAccounts) {
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, EigCode) VALUES "
         "(1, 1, '2024-06-05', 10, 3, '振込,6月分', 10000, 1), (1, 2, '2024-06-05', 10, 1, '', 500, 1), "
         "(2, 1, '2024-06-01', 11, 3, '\"特\"', 700, 1), (3, 1, '2024-06-02', 10, 1, 'x', 1, 2)");
    exec("INSERT INTO Dsh (Dno, Eda, Hizuke, SirCode, Kubun, Snaiyo, sGaku, EigCode) VALUES "
         "(1, 1, '2024-06-07', 20, 3, '支払', 8000, 1), (1, 2, '2024-06-07', 20, 6, '手数料', 440, 1)");
    ASSERT_TRUE(run(period({2024, 6, 1}, {2024, 6, 30})).written);
    const QString tail = ",0,\"\",0,0,0,0,no,no,no,\"\",";
    EXPECT_EQ(written(), (QStringList{
                             "1000,1,2024/06/01,当座預金,,\"\",対象外,700,売掛金,\"\",\"\",対象外,700,\"\"\"特\"\"\"" + tail,
                             "1000,1,2024/06/05,当座預金,青葉信金,\"\",対象外,10000,売掛金,\"\",\"\",対象外,10000,"
                             "\"振込,6月分\"" + tail,
                             "1000,1,2024/06/05,現金,\"\",\"\",対象外,500,売掛金,\"\",\"\",対象外,500," + tail,
                             "1000,1,2024/06/07,買掛金,\"\",\"\",対象外,8000,当座預金,みどり銀行,\"\",対象外,8000,支払" +
                                 tail,
                             "1000,1,2024/06/07,買掛金,\"\",\"\",対象外,440,支払手数料,\"\",\"\",対象外,440,手数料" + tail,
                         }));
}

// A receipt or payment goes into the file of its partner's closing day,
// as the partner's sales or purchases do: customer 10 and supplier 20
// close on the 20th; customer 13 (no closing day of its own), supplier 21
// (on the company's) and a customer missing from the master on the
// company's 31st.
TEST_F(JournalTest, ReceiptsAndPaymentsGoIntoTheFileOfTheirPartnersClosingDay) {
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, EigCode) VALUES "
         "(1, 1, '2024-06-05', 10, 1, '十', 100, 1), (2, 1, '2024-06-06', 13, 1, '十三', 130, 1), "
         "(3, 1, '2024-06-07', 77, 1, '七十七', 770, 1)");
    exec("INSERT INTO Dsh (Dno, Eda, Hizuke, SirCode, Kubun, Snaiyo, sGaku, EigCode) VALUES "
         "(1, 1, '2024-06-08', 20, 1, '二十', 200, 1), (2, 1, '2024-06-09', 21, 1, '二十一', 210, 1)");
    const auto descriptions = [this] {
        QStringList shown;
        for (const QString &line : written()) shown << line.section(u',', 13, 13);
        return shown;
    };
    ASSERT_TRUE(run(period({2024, 6, 1}, {2024, 6, 30}, 20)).written);
    EXPECT_EQ(descriptions(), (QStringList{"十", "二十"}));
    ASSERT_TRUE(run(period({2024, 6, 1}, {2024, 6, 30}, 31)).written);
    EXPECT_EQ(descriptions(), (QStringList{"十三", "七十七", "二十一"}));
}

TEST_F(JournalTest, AFailedRunLeavesTheOldFileAndOtherRunsRows) {
    const QByteArray old = "earlier run\r\n";
    data.writeFile("out/yayoi.csv", old);
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, KTotal) VALUES (10, 0, 2, -10, 123)");
    slip("Dur", 1, {2024, 6, 10}, 10, 5000, 500, 1);
    const JournalOutcome r = run(period({2024, 5, 21}, {2024, 6, 20}), [] { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.message.startsWith("エラー：")) << r.message.toStdString();
    QFile f(data.file("out/yayoi.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(data.file("out")).entryList(QDir::Files), QStringList{"yayoi.csv"});
    EXPECT_EQ(scalar("SELECT KTotal FROM TtoD WHERE Getudo=-10 AND EigCode=2").toInt(), 123);

    // A period without figures replaces it with an empty file.
    ASSERT_TRUE(run(period({2023, 1, 1}, {2023, 1, 31})).written);
    EXPECT_EQ(QFile(data.file("out/yayoi.csv")).size(), 0);
}

TEST_F(JournalTest, BadEntriesAndPathsAreToldAndWriteNothing) {
    const QByteArray old = "earlier run\r\n";
    data.writeFile("out/yayoi.csv", old);
    const JournalPeriod june = period({2024, 6, 1}, {2024, 6, 30});
    EXPECT_EQ(run(period({2024, 7, 1}, {2024, 6, 30})).message, "開始日付が終了日付より後になっています。");
    data.writeFile(JournalPathFile, "\r\n");
    EXPECT_EQ(run(june).message, "弥生会計パス.TXT に出力ファイル名がありません。");
    data.writeFile(JournalPathFile, data.file("none/yayoi.csv").toUtf8());
    EXPECT_EQ(run(june).message, "'" + data.file("none/yayoi.csv") + "' に書き込めません。(フォルダがありません)");
    QFile::remove(data.file(JournalPathFile));
    EXPECT_EQ(run(june).message, "弥生会計パス.TXT が見つかりません。");
    QFile f(data.file("out/yayoi.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}
