#include "ledgers/engine/AccountPeriod.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/LedgerColumns.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

namespace zv::ledgers::AccountPeriod {

void Figures::add(const Figures &other) {
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i] += other.kinds[i];
    for (size_t i = 0; i < payments.size(); ++i) payments[i] += other.payments[i];
    invoiceTax.taxedBefore += other.invoiceTax.taxedBefore;
    invoiceTax.taxedAfter += other.invoiceTax.taxedAfter;
    invoiceTax.stored += other.invoiceTax.stored;
    lineTax += other.lineTax;
}

void Figures::addPayment(int kind, const Currency &amount) {
    if (kind >= 1 && kind <= int(payments.size())) payments[size_t(kind - 1)] += amount;
}

Currency Figures::tax(const CompanyValues &company, const TaxTerms &terms) const {
    return terms.zeituuchi == 1 ? InvoiceTaxOf(company, invoiceTax, terms.hsuType, terms.hsu) : lineTax;
}

QString LineSums(const InvoiceTaxColumns &line, const QString &kind, const QString &date) {
    QStringList items;
    for (int k = 0; k < 4; ++k)
        items << QStringLiteral("SUM(CASE WHEN COALESCE(%1, 0) = %2 THEN COALESCE(%3, 0) ELSE 0 END) AS Kind%2")
                     .arg(kind)
                     .arg(k)
                     .arg(line.amount);
    const QString taxed = InvoiceTaxedAmount(line);
    items << QStringLiteral("SUM(CASE WHEN %1 > ? THEN 0 ELSE %2 END) AS TaxedBefore").arg(date, taxed)
          << QStringLiteral("SUM(CASE WHEN %1 > ? THEN %2 ELSE 0 END) AS TaxedAfter").arg(date, taxed)
          << QStringLiteral("SUM(%1) AS Stored").arg(InvoiceStoredTax(line))
          << QStringLiteral("SUM(%1) AS LineTax").arg(LineStoredTax(line))
          << QStringLiteral("SUM(CASE WHEN %1 = 1 THEN COALESCE(%2, 0) + COALESCE(%3, 0) ELSE 0 END) AS Cash")
                 .arg(line.settle, line.amount, line.tax);
    return items.join(QStringLiteral(", "));
}

void AddLineSums(Figures &f, const db::Recordset &r) {
    for (size_t k = 0; k < f.kinds.size(); ++k) f.kinds[k] += r.currency(QStringLiteral("Kind%1").arg(k));
    f.invoiceTax.taxedBefore += r.currency(QStringLiteral("TaxedBefore"));
    f.invoiceTax.taxedAfter += r.currency(QStringLiteral("TaxedAfter"));
    f.invoiceTax.stored += r.currency(QStringLiteral("Stored"));
    f.lineTax += r.currency(QStringLiteral("LineTax"));
    f.payments[0] += r.currency(QStringLiteral("Cash"));
}

void ClearAmounts(db::Database &db, int office, int getudo) {
    db.execute(QStringLiteral("UPDATE TtoD SET %1 WHERE Getudo = ? AND EigCode = ?")
                   .arg(LedgerColumns::Zeroed(LedgerColumns::PartnerAmounts())),
               {getudo, office});
}

void WriteRows(db::Database &db, int office, int getudo, const QVector<Row> &rows,
               const std::function<void(const QString &accounts)> &addMissing) {
    const QStringList &money = LedgerColumns::PartnerMoney();
    const QString table = QStringLiteral("AccountPeriodRows");
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (TorCode BIGINT, NouCode BIGINT, %2)")
                   .arg(table, LedgerColumns::Each(money, QStringLiteral("%1 NUMERIC"))));
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    Scratch::RowWriter written(db, table, QStringList{QStringLiteral("TorCode"), QStringLiteral("NouCode")} + money);
    for (const Row &r : rows) {
        // In the order of the partner money columns.
        const Figures &f = r.figures;
        QVariantList values{qlonglong(r.torCode), qlonglong(r.nouCode)};
        Currency kTotal, nTotal;
        for (const Currency &c : f.kinds) {
            values << c.toVariant();
            kTotal += c;
        }
        values << r.tax.toVariant() << kTotal.toVariant();
        for (const Currency &c : f.payments) {
            values << c.toVariant();
            nTotal += c;
        }
        values << nTotal.toVariant();
        written.add(values);
    }
    written.flush();
    addMissing(table);
    db.execute(QStringLiteral("UPDATE TtoD SET %1 FROM %2 r WHERE TtoD.TorCode = r.TorCode AND TtoD.NouCode = r.NouCode "
                              "AND TtoD.EigCode = ? AND TtoD.Getudo = ?")
                   .arg(LedgerColumns::Each(money, QStringLiteral("%1 = r.%1")), table),
               {office, getudo});
}

}  // namespace zv::ledgers::AccountPeriod
