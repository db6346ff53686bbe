#pragma once
// A customer account's month row counted from the sales lines and the
// receipts of a period, as the accounting months (month codes 201 to 212)
// and the running invoice period (101) count theirs: the lines' amounts
// by line kind (0 to 3; a line without kind is of kind 0), the receipts
// by payment kind (1 to 6; any other adds nothing), a cash sale's amount
// with its tax as cash (kind 1), so that it leaves the balance as it was,
// and the tax by the customer's notice unit, by the engine's rule
// (InvoiceTax.h). A row is written
// with every money figure, KTotal and NTotal the sums of their parts, so a
// slip gone since leaves nothing behind.

#include "ledgers/engine/InvoiceTax.h"
#include "platform/Currency.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <array>

namespace zv {
struct CompanyValues;
namespace db {
class Database;
class Recordset;
}  // namespace db
}  // namespace zv

namespace zv::ledgers {
struct PostingContext;
}

namespace zv::ledgers::AccountPeriod {

// A customer's tax terms (Tor): notice unit, rounding unit and mode.
struct TaxTerms {
    int zeituuchi = 0;
    int hsuType = 0;
    int hsu = 0;
};

struct Figures {
    std::array<Currency, 4> kinds;     // Gaku, HGaku, NGaku, KGaku
    std::array<Currency, 6> payments;  // Genkin ... Chousei
    // The lines' tax sums as a customer of each notice unit owes them
    // (indexed by TaxNotice).
    std::array<InvoiceTaxSums, TaxNoticeCount> taxSums;

    void add(const Figures &other);
    void addTaxSums(const Figures &other);
    const InvoiceTaxSums &taxSumsOf(int zeituuchi) const;
    // A payment of kind 1 to 6; any other kind adds nothing.
    void addPayment(int kind, const Currency &amount);
    // The tax the figures owe under the customer's terms.
    Currency tax(const CompanyValues &company, const TaxTerms &terms) const;
};

// SQL select items summing a period's sales lines, named for
// AddLineSums: the line's columns in `line` (its settlement 1 cash, any
// other on account), its kind `kind`, and `date` the date the tax change day splits
// by (a Null one before the change); its parameters LineSumsParameters.
QString LineSums(const InvoiceTaxColumns &line, const QString &kind, const QString &date);
QVariantList LineSumsParameters(const QVariant &changeDay);
// Adds a result row of those items into the figures.
void AddLineSums(Figures &figures, const db::Recordset &row);

// A row to write: the account, its figures and the tax they owe.
struct Row {
    long torCode = 0;
    long nouCode = 0;
    Figures figures;
    Currency tax;
};

// Every amount of the month rows of `getudo` in `office` of TtoD back to
// 0, before the period is counted again; the balances brought forward
// stay.
void ClearAmounts(db::Database &db, int office, int getudo);

// Writes the rows into their month rows of `getudo` in `office` of TtoD,
// every money figure. A row the month lacks is added first, with the
// balance it opens on: the running invoice period's (101) the balance
// brought into the fiscal year, its account opened where new to the
// ledger; an accounting month's 0, which the roll of the accounting months
// carries on.
void WriteRows(const PostingContext &c, int office, int getudo, const QVector<Row> &rows);

}  // namespace zv::ledgers::AccountPeriod
