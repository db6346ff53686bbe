#pragma once
// The monthly ledger totals passing from the closing year to the next one
// through the carry-over month 13. Every step is one set-based statement
// over the whole table; rows a table's key refuses are skipped (INSERT OR
// IGNORE), nothing else is. The caller runs them inside its transaction.

namespace zv::db {
class Database;
}

namespace zv::CarryOver {

// The closing year's month-13 rows from its last month `endMonth`:
// products copied afresh (opening and book stock the month's book stock,
// no shortage); a customer or supplier key gains a month-13 row where it
// has none, its own amounts kept where it has one. Repeating it gives
// the same rows.
void BuildCarryOverRows(db::Database &db, int endMonth);
// Every customer and supplier month-13 row opens with the closing balance
// of the same key's last month.
void CarryClosingBalances(db::Database &db, int endMonth);

struct NewYearMonths {
    int start;                       // the new year's first month
    int end;                         // its last month
    bool customerAccounting = false; // the closing year's TtoD held rows above 200
    bool supplierAccounting = false; // and its TsiD
};
// Whether the customer (`TtoD`) or supplier (`TsiD`) month table holds
// accounting-month rows (month codes above 200).
bool HasAccountingMonths(db::Database &db, bool customers);

// The new year's ledgers opened from the closing year's month-13 rows,
// read through the links ThiDOld, TtoDOld and TsiDOld: the first month
// takes them, every other month holds no movements, the partners' months
// and the products' month 13 start from the first month's closing
// figures, the partner heads' balances follow. The stock of the
// products' other months is left to the first month's rebuild that ends
// the update, which carries it through the year.
void OpenNewYearLedgers(db::Database &db, const NewYearMonths &months);

// The ledger keys the closing year has and the new year lacks, read
// through the links ThiOld, TtoOld, TtoDOld, TsiOld and TsiDOld: the heads
// whole (their Nendo still the closing year's), the customer and
// supplier month rows with their opening balance and no amounts.
void AddLateLedgerKeys(db::Database &db);

// The running invoice period (month code 101) of every customer and
// supplier opens with the closing balance of the same key's first month
// `startMonth` and holds no amounts. Run after the first month's rebuild,
// so the period opens with that month as the rebuild leaves it.
void OpenRunningInvoicePeriod(db::Database &db, int startMonth);

}  // namespace zv::CarryOver
