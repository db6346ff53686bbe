#pragma once
// The eight amounts of an invoice head, by one rule from a customer's
// month row (Tto joined with TtoD of the month and the office):
//
//   PrevBilled       Zenkaigaku           Purchases        Gaku
//   Received         NTotal               ReturnsDiscounts HGaku + NGaku + KGaku
//   CarriedOver      PrevBilled-Received  Tax              Zeigaku
//   PurchasesTotal   Purchases + ReturnsDiscounts + Tax
//   Billed           CarriedOver + PurchasesTotal
//
// A delivery place billed through its customer (place not 0, SeiFlag not
// 2) carries no balance of its own: its PrevBilled, Received and
// CarriedOver are 0, so its Billed is its PurchasesTotal.

#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QPair>
#include <optional>

namespace zv::invoices {

// The month row of one account (customer and place) in an office.
struct MonthRow {
    int seiFlag = 0;
    Currency zenkaigaku, gaku, hGaku, nGaku, kGaku, zeigaku, kTotal;
    Currency genkin, kogite, furikomi, tegata, sousai, chousei, nTotal;

    // Every amount but the balance brought forward is 0.
    bool hasNoMovement() const;
    // ... and the balance brought forward is 0 too.
    bool isEmpty() const { return hasNoMovement() && zenkaigaku.isZero(); }
};

// The month row of customer `torCode`, place `nouCode`, month `getudo`,
// office `office`; nullopt when there is none. Null amounts read as 0.
std::optional<MonthRow> ReadMonthRow(db::Database &db, int office, long torCode, long nouCode, int getudo);

// Every month row of one month in the office, read at once (an
// invoice run reads each account's row several times).
class MonthRows {
public:
    MonthRows(db::Database &db, int office, int getudo);
    std::optional<MonthRow> find(long torCode, long nouCode) const;

private:
    QHash<QPair<long, long>, MonthRow> rows_;
};

struct InvoiceAmounts {
    Currency PrevBilled, Received, CarriedOver, Purchases, ReturnsDiscounts, Tax, PurchasesTotal, Billed;

    // The amounts of a row; `ownBalance` false for a place billed through
    // its customer.
    static InvoiceAmounts of(const MonthRow &row, bool ownBalance);
};

// The amounts of the customer's own account (place 0) in the month, as
// the summary invoice and the receipt print them: all 0 without a row.
InvoiceAmounts CustomerAmounts(db::Database &db, int office, long torCode, int getudo);

// The amounts of one sheet: the summary (place 0, always a value) or the
// sheet of one account; nullopt when that account has no month row.
// `row` is the row of place 0 for the summary, else that of the place.
std::optional<InvoiceAmounts> AmountsOf(const std::optional<MonthRow> &row, long nouCode, bool summary);
std::optional<InvoiceAmounts> SheetAmounts(db::Database &db, int office, long torCode, long nouCode, int getudo,
                                           bool summary);

}  // namespace zv::invoices
