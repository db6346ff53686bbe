/*
 * Counts a customer account's period into memory and writes it to the TtoD month rows. LineSums
 * builds the select items, LineSumsParameters supplies their values and AddLineSums reads the
 * result into Figures, which other figures and payments can be added to. The tax is worked out
 * from the finished sums and handed to WriteRows in each Row. ClearAmounts comes before WriteRows,
 * since it zeroes the whole office's month, including rows just written.
 */
#include "ledgers/engine/AccountPeriod.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

namespace zv::ledgers::AccountPeriod {

namespace {

// Splits the two ways a missing row opens: this code takes the fiscal year's opening balance, any
// other code opens on 0.
constexpr int RunningPeriod = 101;

// The month rows of `getudo` in `office` that the accounts of `rows`
// (listed in `table`, TorCode and NouCode) lack. The running invoice
// period's opens, once its account is opened (PartnerKeys.h), with the
// balance brought into the fiscal year's first month (0 where the account
// has no row of it); an accounting month's opens on 0, its balance the
// roll's that follows. Neither has amounts written yet.
void addMissingRows(const PostingContext &c, int office, int getudo, const QVector<Row> &rows, const QString &table) {
    // Its two placeholders stand last in both INSERTs below, so both parameter lists end with
    // office and getudo.
    const QString missing = QStringLiteral("FROM %1 r WHERE NOT EXISTS (SELECT 1 FROM TtoD t WHERE t.TorCode = r.TorCode "
                                           "AND t.NouCode = r.NouCode AND t.EigCode = ? AND t.Getudo = ?)")
                                .arg(table);
    if (getudo != RunningPeriod) {
        const QStringList &amounts = LedgerColumns::PartnerAmounts();
        c.db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, %1) "
                                    "SELECT r.TorCode, r.NouCode, ?, ?, 0, %2 %3")
                         .arg(amounts.join(','), QStringList(amounts.size(), QStringLiteral("0")).join(','), missing),
                     {office, getudo, office, getudo});
        // No account is opened here, because RollAccountingMonths opens the keys itself before it
        // carries the balances.
        return;
    }
    QVector<PartnerKey> accounts;
    for (const Row &r : rows) accounts << PartnerKey{r.torCode, r.nouCode, office};
    const KeySet listed = KeySet::listed(c.db, accounts);
    // Opening comes before the INSERT below, which reads the account's row of the fiscal year's
    // first month.
    OpenPartnerKeys(c, LedgerSide::ofSales(), listed);
    Scratch::Release(c.db, {listed.from()});
    // With a fiscal year starting in month 4, a new row 101 copies the Zenkaigaku of the account's
    // row 4.
    c.db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) "
                                "SELECT r.TorCode, r.NouCode, ?, ?, COALESCE((SELECT f.Zenkaigaku FROM TtoD f "
                                "WHERE f.TorCode = r.TorCode AND f.NouCode = r.NouCode AND f.EigCode = ? AND f.Getudo = ?), 0) %1")
                     .arg(missing),
                 {office, getudo, office, c.fiscalStartMonth, office, getudo});
}

}  // namespace

// Sums only amounts and tax bases, never a finished tax, so tax() should be asked of the total
// once everything is added.
void Figures::add(const Figures &other) {
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i] += other.kinds[i];
    for (size_t i = 0; i < payments.size(); ++i) payments[i] += other.payments[i];
    addTaxSums(other);
}

// Leaves kinds and payments alone, for figures whose tax sums have to be gathered apart from their
// amounts.
void Figures::addTaxSums(const Figures &other) {
    for (size_t n = 0; n < taxSums.size(); ++n) taxSums[n] += other.taxSums[n];
}

const InvoiceTaxSums &Figures::taxSumsOf(int zeituuchi) const { return taxSums[size_t(TaxNoticeOf(zeituuchi))]; }

// Kind 1 goes to payments[0] and kind 6 to payments[5]; 0 or 7 is dropped without an error.
void Figures::addPayment(int kind, const Currency &amount) {
    if (kind >= 1 && kind <= int(payments.size())) payments[size_t(kind - 1)] += amount;
}

// The sums are held for every notice unit at once, so the customer's terms are needed only here
// and not while lines are counted.
Currency Figures::tax(const CompanyValues &company, const TaxTerms &terms) const {
    return InvoiceTaxOf(company, taxSumsOf(terms.zeituuchi), terms.hsuType, terms.hsu);
}

QString LineSums(const InvoiceTaxColumns &line, const QString &kind, const QString &date) {
    QStringList items;
    // A line of a kind outside 0 to 3 enters none of these four sums, though the tax and cash sums
    // below do not look at the kind.
    for (int k = 0; k < 4; ++k)
        items << QStringLiteral("SUM(CASE WHEN COALESCE(%1, 0) = %2 THEN COALESCE(%3, 0) ELSE 0 END) AS Kind%2")
                     .arg(kind)
                     .arg(k)
                     .arg(line.amount);
    for (int n = 0; n < TaxNoticeCount; ++n) {
        const auto notice = TaxNotice(n);
        const QString taxed = QStringLiteral("CASE WHEN %1 THEN COALESCE(%2, 0) ELSE 0 END")
                                  .arg(TaxShareSql(notice, TaxShare::InvoiceRate, line), line.amount);
        // A Null date makes the comparison unknown, so both CASEs fall to their ELSE: the amount
        // counts in TaxedBefore and 0 in TaxedAfter. A line dated on the change day itself also
        // counts as before.
        items << QStringLiteral("SUM(CASE WHEN %1 > ? THEN 0 ELSE %2 END) AS TaxedBefore%3").arg(date, taxed).arg(n)
              << QStringLiteral("SUM(CASE WHEN %1 > ? THEN %2 ELSE 0 END) AS TaxedAfter%3").arg(date, taxed).arg(n)
              << QStringLiteral("SUM(%1) AS Stored%2").arg(StoredTaxOwed(notice, line)).arg(n);
    }
    items << QStringLiteral("SUM(%1) AS Cash").arg(CashSettledAmount(line));
    return items.join(QStringLiteral(", "));
}

QVariantList LineSumsParameters(const QVariant &changeDay) {
    QVariantList params;
    // Two values per notice unit, matching the one placeholder each in TaxedBefore and TaxedAfter;
    // a further placeholder in LineSums needs its value here in the same order.
    for (int n = 0; n < TaxNoticeCount; ++n) params << changeDay << changeDay;
    return params;
}

void AddLineSums(Figures &f, const db::Recordset &r) {
    for (size_t k = 0; k < f.kinds.size(); ++k) f.kinds[k] += r.currency(QStringLiteral("Kind%1").arg(k));
    for (size_t n = 0; n < f.taxSums.size(); ++n)
        f.taxSums[n] += {r.currency(QStringLiteral("TaxedBefore%1").arg(n)), r.currency(QStringLiteral("TaxedAfter%1").arg(n)),
                         r.currency(QStringLiteral("Stored%1").arg(n))};
    // Payment kind 1 sits at index 0. The same sale is also in kinds, so the two cancel out in the
    // balance.
    f.payments[0] += r.currency(QStringLiteral("Cash"));
}

// Reaches every account of the office, so one that gets no Row afterwards ends with zero amounts
// instead of its old ones.
void ClearAmounts(db::Database &db, int office, int getudo) {
    db.execute(QStringLiteral("UPDATE TtoD SET %1 WHERE Getudo = ? AND EigCode = ?")
                   .arg(LedgerColumns::Zeroed(LedgerColumns::PartnerAmounts())),
               {getudo, office});
}

// Goes through a temp table so that one UPDATE serves all accounts. Each account should stand in
// rows once, as the month row is matched by TorCode and NouCode alone.
void WriteRows(const PostingContext &c, int office, int getudo, const QVector<Row> &rows) {
    db::Database &db = c.db;
    const QStringList &money = LedgerColumns::PartnerMoney();
    const QString table = QStringLiteral("AccountPeriodRows");
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (TorCode BIGINT, NouCode BIGINT, %2)")
                   .arg(table, LedgerColumns::Each(money, QStringLiteral("%1 NUMERIC"))));
    // The temp table outlives the call on this connection, so the rows of an earlier call have to
    // go first.
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    Scratch::RowWriter written(db, table, QStringList{QStringLiteral("TorCode"), QStringLiteral("NouCode")} + money);
    for (const Row &r : rows) {
        // In the order of the partner money columns.
        const Figures &f = r.figures;
        // The values follow the column list given to the writer: two keys, four kinds, tax,
        // KTotal, six payments, NTotal.
        QVariantList values{qlonglong(r.torCode), qlonglong(r.nouCode)};
        Currency kTotal, nTotal;
        for (const Currency &c : f.kinds) {
            values << c.toVariant();
            kTotal += c;
        }
        // KTotal leaves the tax out: kinds of 1000 and 200 with a tax of 120 give KTotal 1200 and
        // the 120 in its own column.
        values << r.tax.toVariant() << kTotal.toVariant();
        for (const Currency &c : f.payments) {
            values << c.toVariant();
            nTotal += c;
        }
        values << nTotal.toVariant();
        written.add(values);
    }
    // Both statements that follow read the temp table, so all rows must have reached it by now.
    written.flush();
    // Must precede the UPDATE, which changes existing month rows only and would pass over an
    // account without one.
    addMissingRows(c, office, getudo, rows, table);
    db.execute(QStringLiteral("UPDATE TtoD SET %1 FROM %2 r WHERE TtoD.TorCode = r.TorCode AND TtoD.NouCode = r.NouCode "
                              "AND TtoD.EigCode = ? AND TtoD.Getudo = ?")
                   .arg(LedgerColumns::Each(money, QStringLiteral("%1 = r.%1")), table),
               {office, getudo});
}

}  // namespace zv::ledgers::AccountPeriod
