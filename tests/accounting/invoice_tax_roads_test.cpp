// The tax of a customer taxed per invoice, on every figure that carries
// it: the ledger month and the invoice printed from it, the running
// period's row 101, the accounting month and the journal file, each
// against the figures worked out by hand from one month's slips. And the
// tax of the same lines under every notice unit, on each side of the rate
// change, through every road that makes or counts them, against one hand
// table.

#include "accounting/AccountingMonths.h"
#include "accounting/JournalFigures.h"
#include "analysis/ItemTotals.h"
#include "billing/interim/DiscountSlips.h"
#include "billing/interim/PeriodTotals.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "exchange/ReceiveRun.h"
#include "ledgers/posting/LedgerFixture.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipPartner.h"
#include "slips/entry/SlipSave.h"

#include <iterator>
#include <utility>

using namespace zv;

namespace {

class InvoiceTaxRoadsTest : public test::LedgerFixture {
protected:
    // Customer 11 (per invoice, whole yen truncated), October 2024 at 10 %.
    void octoberSlips() {
        const auto slip = [this](long dno, int settle, const char *date, const QVector<test::LineDraft> &lines) {
            addSlip({.dno = dno, .partner = 11, .settle = settle, .date = QString::fromLatin1(date), .getudo = 10}, lines);
            exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)", {qlonglong(dno)});
        };
        // On account: 3 x 333 tax added, 1,100 with 100 tax included, and
        // 100 with 7 tax typed by hand.
        slip(1, 0, "2024-10-05",
             {{.suu = 3, .price = 333, .tax = 99, .zeiFlag = 1},
              {.suu = 1, .price = 1100, .tax = 100, .zeiFlag = 2},
              {.suu = 1, .price = 100, .tax = 7, .zeiFlag = 4}});
        // A return on account of one 333.
        slip(2, 0, "2024-10-10", {{.suu = -1, .price = 333, .tax = -33, .zeiFlag = 1, .kubun = 1}});
        // Paid in cash, taxed on the slip: 505 with 50 tax added, 220 with 20 included.
        slip(3, 1, "2024-10-15",
             {{.suu = 1, .price = 505, .tax = 50, .zeiFlag = 1}, {.suu = 1, .price = 220, .tax = 20, .zeiFlag = 2}});
    }
};

// By hand: sales 999 + 1,100 + 100 + 505 + 220 = 2,924, returns -333.
// Tax: the tax-added lines on account, 999 - 333 = 666, at 10 % = 66.6,
// truncated 66; the included tax 100 + 20; the cash slip's own 50; the
// tax typed by hand on account none: 236. Cash received with the cash
// slip: 505 + 50 + 220 + 20 = 795. Owed: 2,924 - 333 + 236 - 795 = 2,032,
// what the slips on account bill: 999 + 1,100 + 100 - 333 + 66 + 100.
TEST_F(InvoiceTaxRoadsTest, EveryFigureCountsTheSameLinesAsWorkedOutByHand) {
    if (!ready()) return;
    octoberSlips();
    ASSERT_TRUE(run().heldBack.isEmpty());
    interim::RecountCustomers(session, {11});
    ASSERT_TRUE(accounting::RebuildAccountingMonth(session, 10).done);

    const struct {
        const char *column;
        Currency amount;
    } hand[] = {{"Gaku", 2924}, {"HGaku", -333}, {"KTotal", 2591}, {"Zeigaku", 236}, {"Genkin", 795}, {"NTotal", 795}};
    for (const int getudo : {10, 101, 210}) {
        SCOPED_TRACE(getudo);
        for (const auto &h : hand) EXPECT_EQ(ttoD(11, 0, 1, getudo, QString::fromLatin1(h.column)), h.amount) << h.column;
    }

    const std::optional<invoices::InvoiceAmounts> invoice = invoices::SheetAmounts(session.db(), 1, 11, 0, 10, false);
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->Tax, Currency(236));
    EXPECT_EQ(invoice->PurchasesTotal, Currency(2827));
    EXPECT_EQ(invoice->Received, Currency(795));
    EXPECT_EQ(invoice->Billed, Currency(2032));

    // The sales with their tax, the line that carries none (tax typed by
    // hand on account) apart: 2,591 - 100 + 236 and 100.
    const QVector<accounting::PartnerFigure> journal =
        accounting::BuildPartnerFigures(session, true, {QDate(2024, 10, 1), QDate(2024, 10, 31), 31, 1}).totals;
    ASSERT_EQ(journal.size(), 2);
    EXPECT_EQ(journal[0].code, 11);
    EXPECT_TRUE(journal[0].taxed);
    EXPECT_EQ(journal[0].rate, Currency(10));
    EXPECT_EQ(journal[0].tax, Currency(236));
    EXPECT_EQ(journal[0].amount, Currency(2727));
    EXPECT_FALSE(journal[1].taxed);
    EXPECT_EQ(journal[1].amount, Currency(100));
    EXPECT_EQ(journal[0].amount + journal[1].amount, Currency(2827)) << "what the slips bill";
}

}  // namespace

namespace {

// One hand table of the tax the same lines carry, whichever road brings
// them: typed on the slip screen (saved as F10 saves the slip on screen),
// received, the month's discount slip, the item totals, the ledger and the
// journal. Tax 8 % up to 10 June 2024, 10 % after it; every customer
// truncates its tax to the yen, as the company does.
//
// Each slip holds, in this order: three lines of product P at 105 (tax
// added), Q at 1,100 (tax included: 82 at 8 % (1,018 net), 100 at 10 %), R
// at 2,000 with 30 typed by hand, S at 500 (non-taxable). Each customer has
// four such slips in June: on account dated 6/05 and 6/15, cash dated 6/04
// and 6/16.
//
// A customer taxed per line keeps every line's own tax (8.4 and 10.5 on
// 105: 8 and 10); per delivery note the three P lines are taxed once on
// 315 (25.2 and 31.5: 25 and 31), carried on the first. Per invoice, on
// account, the P lines keep none (the invoice taxes their 315 on each side
// of the change day: 25 and 31) and the tax typed by hand is dropped; an
// exempt customer keeps neither. In cash, neither keeps a line's tax
// either: no invoice taxes a cash slip. Tax-included lines always keep the
// tax their amount holds. A customer with no notice unit is taxed per
// line.
//
// The month's tax, as the ledger, the journal and the item totals count it:
//   per line:         (8+8+8+82+30) + (10+10+10+100+30), twice        592
//   per delivery note: (25+82+30) + (31+100+30), twice                596
//   per invoice:       82 + 100 + 25 + 31 on account, 182 in cash     420
//   exempt:            82 + 100 on account, 182 in cash               364
// The month's total (KTotal) is 15,296 for every customer: (315 + 1,018 +
// 2,000 + 500) x 2 + (315 + 1,000 + 2,000 + 500) x 2. Its discount of 10 %,
// -1,529 on 6/20, is taxed -152 (10 % truncated) where the customer keeps
// tax added on account, nothing per invoice or exempt.
struct HandSlips {
    const char *dated[2];  // the stored taxes of the slip before and after the change
};
struct HandRow {
    int notice;  // the customer's Zeituuchi
    HandSlips account, cash;
    int monthTax;
    int discountTax;
};
const HandRow Hand[] = {
    {3, {{"8 8 8 82 30 0", "10 10 10 100 30 0"}}, {{"8 8 8 82 30 0", "10 10 10 100 30 0"}}, 592, -152},
    {2, {{"25 0 0 82 30 0", "31 0 0 100 30 0"}}, {{"25 0 0 82 30 0", "31 0 0 100 30 0"}}, 596, -152},
    {1, {{"0 0 0 82 0 0", "0 0 0 100 0 0"}}, {{"0 0 0 82 0 0", "0 0 0 100 0 0"}}, 420, 0},
    {4, {{"0 0 0 82 0 0", "0 0 0 100 0 0"}}, {{"0 0 0 82 0 0", "0 0 0 100 0 0"}}, 364, 0},
    {0, {{"8 8 8 82 30 0", "10 10 10 100 30 0"}}, {{"8 8 8 82 30 0", "10 10 10 100 30 0"}}, 592, -152},
};

// The products in the order of a slip's lines, with their tax kinds,
// amounts and the tax typed by hand.
struct HandLine {
    const char *hin;
    int zeiFlag;
    int amount;
    int typed;
};
const HandLine Lines[] = {{"TP", 1, 105, 0}, {"TP", 1, 105, 0}, {"TP", 1, 105, 0},
                          {"TQ", 2, 1100, 0}, {"TR", 4, 2000, 30}, {"TS", 3, 500, 0}};

// A slip of the table: settled in cash or on account, before or after the change.
struct HandSlip {
    int settle;
    bool after;
    QDate date() const { return settle == 1 ? QDate(2024, 6, after ? 16 : 4) : QDate(2024, 6, after ? 15 : 5); }
};
const HandSlip Slips[] = {{0, false}, {0, true}, {1, false}, {1, true}};

class TaxHandTable : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        session.gTaxChangeDate = QDate(2024, 6, 10);
        session.gHsuType = 1;
        session.gHsu = 1;
        for (const HandRow &h : Hand)
            exec("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (?, 1, '表', ?, 1, 1, 31)",
                 {customer(h), h.notice == 0 ? QVariant() : QVariant(h.notice)});
        for (const auto &[hin, kind] : {std::pair{"TP", 1}, {"TQ", 2}, {"TR", 4}, {"TS", 3}}) {
            exec("INSERT INTO Hin (Code, Namae, ZeiFlag) VALUES (?, ?, ?)", {QString::fromLatin1(hin), QString::fromLatin1(hin), kind});
            exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, 'M', '中')", {QString::fromLatin1(hin)});
        }
    }
    static qlonglong customer(const HandRow &h) { return 30 + qlonglong(&h - Hand); }
    static QString tableText(const HandRow &h, const HandSlip &s) {
        return QString::fromLatin1((s.settle == 1 ? h.cash : h.account).dated[s.after ? 1 : 0]);
    }
    // Whether the table keeps the tax typed by hand (R, the fifth line) on
    // the customer's slip.
    static constexpr int TypedLine = 4;
    static bool keepsTypedTax(const HandRow &h, const HandSlip &s) {
        return tableText(h, s).split(u' ').value(TypedLine) != QLatin1String("0");
    }

    // The slips of the table typed in office 1 and saved as the slip
    // screen saves them, its line taxes as the screen leaves them.
    void typeSlips() {
        long number = 0;
        for (const HandRow &h : Hand)
            for (const HandSlip &s : Slips) {
                slips::EditedSlip slip(*slips::SlipKind::of(QStringLiteral("Dur")), 15);
                slip.header.numberText = QString::number(++number);
                slip.header.date = s.date();
                slip.header.classCode = 1;
                slip.header.partnerCode = customer(h);
                slip.header.settlement = s.settle;
                const slips::PartnerTerms terms = slips::ReadPartnerTerms(session, true, customer(h));
                slip.partnerTax = terms.tax();
                slip.closingDay = terms.closingDay;
                for (int i = 0; i < int(std::size(Lines)); ++i) {
                    slips::SlipLine &l = slip.lines[i];
                    l.Kubun = 0;
                    l.HinCode = QString::fromLatin1(Lines[i].hin);
                    l.SizCode = QStringLiteral("M");
                    l.Suu = Currency(1);
                    l.UTanka = l.Gaku = Currency(Lines[i].amount);
                    l.ZeiFlag = Lines[i].zeiFlag;
                    l.ZeiGaku = Currency(Lines[i].typed);
                    l.TniCode = 0;
                }
                const slips::SlipSaveResult r = slips::SaveEditedSlip(session, slip);
                ASSERT_TRUE(r.saved) << (r.refusals.isEmpty() ? r.message : r.refusals[0].message).toStdString();
            }
    }
    // The same slips received in office 2: the P lines without tax kind
    // (the product's) or, the last, with tax added and no tax; Q and S
    // without tax kind; R with its tax typed.
    exchange::ReceiveOutcome receiveSlips() {
        for (const HandRow &h : Hand)
            for (const HandSlip &s : Slips)
                for (int i = 0; i < int(std::size(Lines)); ++i) {
                    const HandLine &l = Lines[i];
                    const bool ownKind = l.zeiFlag == 4 || i == 2;
                    exec("INSERT INTO DudR (EigCode, Hizuke, TorCode, Kubun, HinCode, SizCode, KubunD, HinNamae, Suu, "
                         "UTanka, UGaku, ZeiFlag, ZeiGaku, Flag) VALUES (2, ?, ?, ?, ?, 'M', 0, '表', 1, ?, ?, ?, ?, 0)",
                         {db::dateParam(s.date()), customer(h), s.settle, QString::fromLatin1(l.hin), l.amount, l.amount,
                          ownKind ? l.zeiFlag : 0, l.zeiFlag == 4 ? QVariant(l.typed) : QVariant()});
                }
        return exchange::runReceiving(session, exchange::ReceiveKind::Sales, {0, 1});
    }
    // The taxes stored on the customer's slip of the office, in line order.
    QString storedTaxes(long tor, int office, const QDate &date) {
        QStringList taxes;
        session.db().forEachRow("SELECT l.ZeiGaku FROM Dud l JOIN Dur h ON h.Dno = l.Dno AND h.EigCode = l.EigCode "
                                "WHERE h.EigCode = ? AND h.TorCode = ? AND h.Hizuke = ? ORDER BY l.Eda",
                                {office, qlonglong(tor), db::dateParam(date)},
                                [&taxes](const db::Recordset &r) { taxes << r.currencyAt(0).toString(); });
        return taxes.join(u' ');
    }
    // The month's tax of every customer in the office, by the ledger, the
    // journal and the item totals, against the table.
    void expectMonthTax(int office) {
        const QVector<accounting::PartnerFigure> journal =
            accounting::BuildPartnerFigures(session, true, {QDate(2024, 6, 1), QDate(2024, 6, 30), 31, office}).totals;
        for (const HandRow &h : Hand) {
            SCOPED_TRACE(QStringLiteral("office %1, notice %2").arg(office).arg(h.notice).toStdString());
            EXPECT_EQ(ttoD(customer(h), 0, office, 6, QStringLiteral("Zeigaku")), Currency(h.monthTax));
            Currency journalTax;
            for (const accounting::PartnerFigure &f : journal)
                if (f.code == customer(h)) journalTax += f.tax;
            EXPECT_EQ(journalTax, Currency(h.monthTax));
            const analysis::ItemTotals items = analysis::buildItemTotals(
                session.MasterDB, {true, QDate(2024, 6, 1), QDate(2024, 6, 30), customer(h), office,
                                   {session.gHsuType, session.gHsu, session.company()}});
            EXPECT_EQ(items.totals[analysis::Tax], Currency(h.monthTax));
        }
    }
};

TEST_F(TaxHandTable, EveryRoadStoresAndCountsTheTaxOfTheHandTable) {
    if (!ready()) return;
    typeSlips();
    // Received, a tax typed by hand that the customer's rule keeps off the
    // line is refused, named; the other lines are taken.
    const exchange::ReceiveOutcome received = receiveSlips();
    ASSERT_TRUE(received.done) << received.failure.toStdString();
    QStringList refused;
    for (const exchange::RejectedGroup &g : received.rejected)
        for (const exchange::RejectedRow &r : g.rows) refused << r.hinCode + u':' + r.reason;
    QStringList dropped;
    for (const HandRow &h : Hand)
        for (const HandSlip &s : Slips)
            if (!keepsTypedTax(h, s))
                dropped << QStringLiteral("TR:消費税「30」は得意先の消費税区分が「%1」の明細にはつけられません")
                               .arg(h.notice == 1 ? QStringLiteral("請求書毎") : QStringLiteral("免税"));
    EXPECT_EQ(refused, dropped);

    for (const HandRow &h : Hand)
        for (const HandSlip &s : Slips) {
            SCOPED_TRACE(QStringLiteral("notice %1, %2").arg(h.notice).arg(s.date().toString(Qt::ISODate)).toStdString());
            QStringList taxes = tableText(h, s).split(u' ');
            EXPECT_EQ(storedTaxes(customer(h), 1, s.date()), taxes.join(u' ')) << "typed";
            if (!keepsTypedTax(h, s)) taxes.removeAt(TypedLine);  // refused
            EXPECT_EQ(storedTaxes(customer(h), 2, s.date()), taxes.join(u' ')) << "received";
        }

    ASSERT_TRUE(run().heldBack.isEmpty());
    for (const int office : {1, 2}) expectMonthTax(office);

    // The month's discount slips of office 1.
    for (const HandRow &h : Hand) exec("INSERT INTO BBK (Getudo, TorCode, Nebikiritu) VALUES (6, ?, 10)", {customer(h)});
    ASSERT_EQ(interim::MakeDiscountSlips(session, 6, 31, QDate(2024, 6, 20)).slips.size(), qsizetype(std::size(Hand)));
    for (const HandRow &h : Hand) {
        SCOPED_TRACE(h.notice);
        const db::Recordset line = session.db().openRecordset(
            "SELECT UGaku, ZeiGaku FROM Dud WHERE TorCode = ? AND HinCode = ?", {customer(h), interim::DiscountItemCode});
        ASSERT_FALSE(line.eof());
        EXPECT_EQ(line.currency("UGaku"), Currency(-1529));
        EXPECT_EQ(line.currency("ZeiGaku"), Currency(h.discountTax));
    }
}

}  // namespace
