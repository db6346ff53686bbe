#pragma once
// Item totals: the sales lines (Dud) or purchase lines (Dsd) of an office
// over a date range, optionally of one partner, added up per product and
// size, with the values every column of the window, the print and the
// book shows, and the totals line.
//
// One rule serves all three:
//   粗利益    amount − counter-amount (sales; purchases: counter − amount),
//             0 while the subtracted side is 0
//   リ込粗利  the same difference without the zero rule + quantity × rebate
//   消費税    the tax the lines carry by the engine's rule, with the notice
//             unit of the slip's partner and the slip's settlement
//             (ledgers/engine/InvoiceTax.h), as the ledger and the journal
//             count it: the tax a line stores where it owes that; the
//             amounts a partner taxed per invoice is invoiced tax on, taxed
//             at the rate of the line's date (the change day itself still
//             the old one) with the company rounding; nothing on the rest
// The rebate is the average non-zero rebate of the size's partner prices
// (supplier prices on the sales side, customer prices on the purchase
// side), matched on the line's own codes.

#include "foundation/Session.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

namespace zv::db {
class Database;
using DatabasePtr = std::shared_ptr<Database>;
}

namespace zv::analysis {

// The company's tax of the amounts taxed per invoice: its rounding
// (HsuType, Hsu), and its rates with the day they changed.
struct TaxRounding {
    int hsuType = 0;
    int hsu = 0;
    CompanyValues company;
};

struct ItemTotalsRequest {
    bool sales = true;  // "Uri"; purchases "Kai"
    QDate from, to;
    long partner = 0;   // 0: all
    int eigCode = 1;
    TaxRounding rounding = {};
};

struct ItemRow {
    QString hinCode, sizCode;  // stored form
    QString hinNamae, sizNamae;
    QString hinPNamae;              // the product's second name line (print name)
    Currency suu, amount, counter;  // tSuu, tUGaku, tSGaku
    Currency rebate;                // average rebate a unit
    Currency stock;                 // 0 for a product that keeps no stock
    ledgers::InvoiceTaxSums taxSums;  // the lines' tax by the engine's rule
    long bgr = 0, bum = 0, dai = 0, chu = 0, sho = 0;

    Currency unitPrice() const;
    Currency grossProfit(bool sales) const;
    Currency rebateProfit(bool sales) const;
    Currency tax(const TaxRounding &rounding) const;
};

// The nine slots of the totals line: quantity, unit price, amount,
// counter-amount, gross profit, rebate, rebate profit, stock, tax.
enum Slot { Quantity, UnitPrice, Amount, Counter, GrossProfit, Rebate, RebateProfit, Stock, Tax, Slots };
using TotalsLine = std::array<Currency, Slots>;

using ItemRowVisitor = std::function<void(const ItemRow &row)>;

// Where the rows of a result are read from, a stretch at a time.
class ItemRowSource {
public:
    virtual ~ItemRowSource() = default;
    // Hands rows `first` to `first + count - 1` (from 0, by product and
    // size code) to `fn` in order.
    virtual void read(int first, int count, const ItemRowVisitor &fn) const = 0;
};

// A result: the totals line, and its rows, which are read when they are
// shown, printed or written: a year's rows are never all held at once.
struct ItemTotals {
    TotalsLine totals{};
    int rowCount = 0;
    std::shared_ptr<const ItemRowSource> rows;
    bool hasResult() const { return rowCount > 0; }
    // Rows `first` to `first + count - 1` of the result, in order; nothing
    // beyond its last row.
    void read(int first, int count, const ItemRowVisitor &fn) const;
};

// Rows of a result read ahead a stretch at a time: the row asked for and
// those after it, so a page shown or a print going down the rows reads
// the result once a stretch.
class ItemRowStretch {
public:
    explicit ItemRowStretch(int length) : length_(length) {}
    // Row `index` of `totals`; nullptr beyond its rows.
    const ItemRow *row(const ItemTotals &totals, int index);
    // Forgets the rows read (a new result is shown).
    void clear() { rows_.clear(); }

private:
    int length_;
    int first_ = 0;
    QVector<ItemRow> rows_;
};

// The totals line and the rows. Lines whose size the masters no longer
// hold give no row but count in the totals' quantity, amounts and tax.
// The lines' sums per product and size, each size's rebate and whether
// the masters hold it are kept as they were found, in a table of the
// connection's own that lives as long as the result; a row read from it
// takes its names, stock and classes from the masters as they stand.
ItemTotals buildItemTotals(const db::DatabasePtr &db, const ItemTotalsRequest &request);

// " FROM <lines> l<joins> WHERE ..." choosing the request's lines (l), its
// values appended to params; `joins` joins the tables each line looks up.
// A range of a month and a half or more over all partners reads the whole
// table in one pass: the day index would cost a random row read for each
// of most of the year's lines.
QString requestLines(db::Database &db, const ItemTotalsRequest &request, QVariantList &params,
                     const QString &joins = QString());

// The tax of lines' tax sums: the amounts taxed per invoice at their
// rates with the company rounding, and the tax the lines store, to the yen.
Currency taxOf(const ledgers::InvoiceTaxSums &sums, const TaxRounding &rounding);

}  // namespace zv::analysis
