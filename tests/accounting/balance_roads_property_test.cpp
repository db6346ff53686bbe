// Every road that keeps a customer's balance against the ledger engine's
// roll, over random histories of sales slips, receipts and opening
// balances: the accounting months 201 to 212 rebuilt from the slips'
// dates, the running invoice period (month code 101) closed month after
// month by the monthly update, and the annual carry-over, each beside the
// customer ledger's months that the ledger run and the receipts' postings
// made from the same slips and rolled.

#include "accounting/AccountingMonths.h"
#include "billing/interim/PeriodTotals.h"
#include "billing/invoices/MonthlyUpdate.h"
#include "ledgers/engine/BalanceRoll.h"
#include "ledgers/engine/DaichouBalance.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/engine/CarryOverLedgers.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashPanel.h"
#include "support/TestServices.h"

#include <QMap>
#include <algorithm>
#include <random>

using namespace zv;

namespace {

namespace LedgerColumns = ledgers::LedgerColumns;

struct Account {
    long tor;
    long nou;
    int seiFlag;  // the place's invoicing: 1 through the customer, 2 on its own
};
// 10 taxed per line, 11 per invoice, 12 with place 1 billed through it and
// place 2 billed on its own (LedgerFixture).
constexpr Account Accounts[] = {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {12, 1, 1}, {12, 2, 2}};
constexpr int FiscalMonths[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

// A customer month row's balance brought forward and money, by column.
using Figures = QMap<QString, Currency>;
// Month rows by customer, place and month code.
using MonthRows = QMap<std::tuple<long, long, int>, Figures>;

const QStringList &comparedColumns() {
    static const QStringList columns = QStringList{QStringLiteral("Zenkaigaku")} + LedgerColumns::PartnerMoney();
    return columns;
}

class BalanceRoadsTest : public test::LedgerFixture, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        random.seed(GetParam());
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    const Account &anyAccount() { return Accounts[pick(int(std::size(Accounts)))]; }
    QDate dayIn(int month) {
        const QDate first(month < 4 ? 2025 : 2024, month, 1);
        return first.addDays(pick(first.daysInMonth()));
    }

    // Every account's balance brought into the year, entered where the
    // program takes it: the cash slips' carry-over for the ledger, the
    // accounting opening balance for the accounting months.
    void openBalances() {
        for (const Account &a : Accounts) {
            const QString amount = QString::number(pick(3) == 0 ? 0 : pick(30000) - 5000);
            ASSERT_EQ(cash::RegisterKurikoshi(session, *cash::CashKind::of("Dny"), a.tor, a.nou, amount), QString());
            ASSERT_EQ(accounting::SaveOpeningBalance(session, a.tor, a.nou, 4, amount), QString());
        }
    }

    // A sales slip of a few lines in `month`, on account or (with `cash`
    // allowed) settled in cash, waiting for the ledger run.
    void addSale(int month, bool cash) {
        const Account &a = anyAccount();
        const QDate day = dayIn(month);
        const int rate = day <= session.gTaxChangeDate ? 8 : 10;
        QVector<test::LineDraft> lines;
        for (int i = 1 + pick(3); i > 0; --i) {
            test::LineDraft l;
            l.kubun = pick(10) < 6 ? 0 : 1 + pick(3);
            l.suu = Currency(l.kubun == 1 ? -1 - pick(5) : 1 + pick(5));
            l.price = Currency(1 + pick(900));
            if (l.kubun == 2) l.amount = -l.price;
            const Currency amount = l.amount.value_or(l.suu * l.price);
            l.zeiFlag = 1 + pick(3);
            if (l.zeiFlag == 1) l.tax = Currency::fromRaw(amount.raw() * rate / 100 / 10000 * 10000);
            if (l.zeiFlag == 2) l.tax = Currency::fromRaw(amount.raw() * rate / (100 + rate) / 10000 * 10000);
            lines << l;
        }
        test::SlipDraftHead s;
        s.dno = ++slips;
        s.partner = a.tor;
        s.nou = a.nou;
        s.settle = cash && pick(5) == 0 ? 1 : 0;
        s.date = day.toString(Qt::ISODate);
        s.getudo = month;
        addSlip(s, lines);
        salesOf[month] << s.dno;
    }

    // A receipt of one kind in `month`, saved and posted at once as the
    // cash slips post it.
    void addReceipt(int month) {
        const Account &a = anyAccount();
        const int kind = 1 + pick(6);
        const Currency amount(1 + pick(8000));
        PartnerTotals t;
        Currency *const kinds[] = {&t.Genkin, &t.Kogite, &t.Furikomi, &t.Tegata, &t.Sousai, &t.Chousei};
        *kinds[kind - 1] = amount;
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, NGaku, Getudo, EigCode) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1)",
             {++receipts, db::dateParam(dayIn(month)), qlonglong(a.tor), qlonglong(a.nou), kind, amount.toVariant(), month});
        Daichou::TorBalance(session, a.tor, a.nou, t, month, 1, a.seiFlag);
        receiptsOf[month] << receipts;
    }

    // A year of slips and receipts in every month, posted by the ledger run.
    void randomYear(bool cash) {
        openBalances();
        for (int month : FiscalMonths) {
            for (int i = pick(4); i > 0; --i) addSale(month, cash);
            for (int i = pick(3); i > 0; --i) addReceipt(month);
        }
        const ledgers::RunOutcome outcome = run();
        ASSERT_TRUE(outcome.heldBack.isEmpty());
    }

    void rebuildAccountingMonths() {
        std::vector<int> months(std::begin(FiscalMonths), std::end(FiscalMonths));
        std::shuffle(months.begin(), months.end(), random);
        for (int month : months) ASSERT_TRUE(accounting::RebuildAccountingMonth(session, month).done) << month;
    }

    MonthRows monthRows(const QString &table, const QString &keyColumns, const QString &where) {
        MonthRows rows;
        session.db().forEachRow(QStringLiteral("SELECT %1, Getudo, %2 FROM %3 WHERE EigCode = 1 AND (%4)")
                                    .arg(keyColumns, comparedColumns().join(','), table, where),
                                {}, [&](const db::Recordset &r) {
                                    Figures &f = rows[{long(r.valueAt(0).toLongLong()), long(r.valueAt(1).toLongLong()),
                                                       int(r.valueAt(2).toLongLong())}];
                                    for (int i = 0; i < comparedColumns().size(); ++i)
                                        f[comparedColumns()[i]] = Currency::fromVariant(r.valueAt(3 + i));
                                });
        return rows;
    }
    MonthRows customerRows(const QString &where) {
        return monthRows(QStringLiteral("TtoD"), QStringLiteral("TorCode, NouCode"), where);
    }

    // Every figure where the two differ, as key, month and figure; a row
    // one side lacks counts as all 0.
    static QStringList differences(const MonthRows &ledger, const QString &ledgerName, const MonthRows &other,
                                   const QString &otherName) {
        QStringList out;
        QList<std::tuple<long, long, int>> keys = ledger.keys() + other.keys();
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const auto &key : keys)
            for (const QString &column : comparedColumns()) {
                const Currency a = ledger.value(key).value(column), b = other.value(key).value(column);
                if (a != b)
                    out << QStringLiteral("得意先 %1-%2 %3月 %4: %5 %6, %7 %8")
                               .arg(std::get<0>(key))
                               .arg(std::get<1>(key))
                               .arg(std::get<2>(key))
                               .arg(column, ledgerName, a.toString(), otherName, b.toString());
            }
        return out;
    }

    // Each row of `rows` under the ledger month of its month code.
    static MonthRows byLedgerMonth(const MonthRows &rows, int base) {
        MonthRows out;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            out[{std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()) - base}] = it.value();
        return out;
    }

    QStringList tableDump(const QString &table) {
        QStringList out;
        session.db().forEachRow(QStringLiteral("SELECT * FROM %1").arg(table), {}, [&](const db::Recordset &r) {
            QStringList cells;
            for (int i = 0; i < r.fieldNames().size(); ++i) cells << r.valueAt(i).toString();
            out << cells.join('|');
        });
        out.sort();
        return out;
    }
    QStringList partnerLedgers() {
        QStringList out;
        for (const char *table : {"Tto", "TtoD", "Tsi", "TsiD"}) out << tableDump(QString::fromLatin1(table));
        return out;
    }

    // The engine rolls every key of both partner ledgers, and the
    // accounting months of every customer key that has months after the
    // first.
    void rollEveryKey() {
        const ledgers::PostingContext c = ledgers::PostingContext::of(session, {});
        const auto keysOf = [&](const QString &select) {
            QVector<ledgers::PartnerKey> keys;
            session.db().forEachRow(select, {}, [&](const db::Recordset &r) {
                keys << ledgers::PartnerKey{r.integerAt(0), r.integerAt(1), int(r.integerAt(2))};
            });
            return keys;
        };
        for (const ledgers::LedgerSide *side : {&ledgers::LedgerSide::ofSales(), &ledgers::LedgerSide::ofPurchases()})
            ledgers::RollBalances(
                c, *side,
                ledgers::KeySet::listed(session.db(), keysOf(QStringLiteral("SELECT DISTINCT %1 FROM %2 d")
                                                                 .arg(side->keyOf(QStringLiteral("d")), side->monthTable))));
        ledgers::RollAccountingMonths(
            c, keysOf(QStringLiteral("SELECT DISTINCT TorCode, NouCode, EigCode FROM TtoD WHERE Getudo > 200 AND Getudo <> %1")
                          .arg(200 + session.gFiscalStartMonth)));
    }

    std::mt19937 random;
    long slips = 0;
    qlonglong receipts = 0;
    QMap<int, QList<qlonglong>> salesOf, receiptsOf;  // slip numbers by month
};

// Accounting month m counts the slips dated in calendar month m (the
// fiscal year begins on the 1st), as the ledger month m that the slips
// carry: each row, its balance brought forward included, is the ledger's.
TEST_P(BalanceRoadsTest, AccountingMonthsHoldTheLedgerMonthsTheEngineRolled) {
    if (!ready()) return;
    randomYear(true);
    rebuildAccountingMonths();
    const MonthRows ledger = customerRows(QStringLiteral("Getudo BETWEEN 1 AND 12"));
    const MonthRows accountingMonths = byLedgerMonth(customerRows(QStringLiteral("Getudo BETWEEN 201 AND 212")), 200);
    const QStringList differ = differences(ledger, QStringLiteral("台帳"), accountingMonths, QStringLiteral("会計月"));
    EXPECT_TRUE(differ.isEmpty()) << "seed " << GetParam() << "\n" << differ.join('\n').toStdString();
    const QStringList before = partnerLedgers();
    rollEveryKey();
    EXPECT_EQ(partnerLedgers(), before) << "seed " << GetParam();
}

// Closing the running invoice period month by month, each period listing
// that month's slips and receipts, leaves in row 101 the balance the
// ledger brings into the next month, and no amounts.
TEST_P(BalanceRoadsTest, TheRunningPeriodClosedMonthByMonthCarriesTheLedgersBalance) {
    if (!ready()) return;
    // One invoice a customer: the place billed through it pools into its
    // account, receipts included, as the customer's ledger row does.
    session.gInvoicePerCustomer = true;
    randomYear(true);
    // The update recounts with the interim invoices' recount, as the program's does.
    const test::TestServices recount({.periodRecount = interim::RecountCustomers});
    for (size_t i = 0; i < std::size(FiscalMonths); ++i) {
        const int month = FiscalMonths[i];
        for (qlonglong dno : salesOf.value(month)) exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)", {dno});
        for (qlonglong dno : receiptsOf.value(month))
            exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (201, ?, 1)", {dno});
        for (int closingDay : {20, 31}) invoices::MonthlyUpdate::RunUpdate(session, {closingDay});
        const int next = i + 1 < std::size(FiscalMonths) ? FiscalMonths[i + 1] : 13;
        MonthRows expected;
        const MonthRows ledger = customerRows(QStringLiteral("Getudo = %1").arg(next));
        const MonthRows period = byLedgerMonth(customerRows(QStringLiteral("Getudo = 101")), 101 - next);
        ASSERT_EQ(period.size(), 4) << "every account but the place billed through its customer";
        for (auto it = period.cbegin(); it != period.cend(); ++it) {
            Figures opened;
            opened[QStringLiteral("Zenkaigaku")] = ledger.value(it.key()).value(QStringLiteral("Zenkaigaku"));
            expected[it.key()] = opened;
        }
        const QStringList differ = differences(expected, QStringLiteral("台帳"), period, QStringLiteral("請求期間"));
        ASSERT_TRUE(differ.isEmpty()) << "seed " << GetParam() << ", after month " << month << "\n"
                                      << differ.join('\n').toStdString();
    }
}

// The closing year's carry-over rows already hold what its last month
// carries out; the new year opened from them is what the engine rolls
// from its first month, which takes the carry-over rows.
TEST_P(BalanceRoadsTest, TheAnnualCarryOverOpensTheNewYearAsTheEngineRollsIt) {
    if (!ready()) return;
    randomYear(true);
    rebuildAccountingMonths();
    const QStringList closing = partnerLedgers();
    CarryOver::BuildCarryOverRows(session.db(), 3);
    CarryOver::CarryClosingBalances(session.db(), 3);
    EXPECT_EQ(partnerLedgers(), closing) << "seed " << GetParam();

    // The new year starts as a copy of the closing one, which it reads
    // through its links.
    for (const char *table : {"ThiD", "TtoD", "TsiD"})
        exec(QStringLiteral("CREATE TEMP TABLE %1Old AS SELECT * FROM %1").arg(QString::fromLatin1(table)));
    const MonthRows carried = customerRows(QStringLiteral("Getudo = 13"));
    CarryOver::OpenNewYearLedgers(session.db(), {4, 3, CarryOver::HasAccountingMonths(session.db(), true),
                                                 CarryOver::HasAccountingMonths(session.db(), false)});
    const QStringList differ = differences(byLedgerMonth(carried, 9), QStringLiteral("前年度13月"),
                                           customerRows(QStringLiteral("Getudo = 4")), QStringLiteral("新年度"));
    EXPECT_TRUE(differ.isEmpty()) << "seed " << GetParam() << "\n" << differ.join('\n').toStdString();
    const QStringList opened = partnerLedgers();
    rollEveryKey();
    EXPECT_EQ(partnerLedgers(), opened) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BalanceRoadsTest, testing::Values(1u, 2u, 3u));

}  // namespace
