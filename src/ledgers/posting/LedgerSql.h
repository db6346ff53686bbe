#pragma once
// Pieces of SQL text the postings share. They are built from column
// names and numbers of the program itself, never from what a user typed.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::ledgers::sql {

// The four sums of `amount` by line kind 0 (sale or purchase), 1 (return),
// 2 (discount) and 3 (expense); other kinds count nowhere, Null as 0.
QString kindSums(const QString &amount);
// The name of a scratch table holding the month codes 1 to 13 (column M).
QString monthsTable(db::Database &db);
// The month rows a ledger's keys lack. `keys` is a scratch table with a
// column Held: countMonthRows puts into it how many of the month codes 1
// to 13 each key holds in `monthTable` (aliased t, joined to the key by
// `keyJoin`). lacksMonth is SQL true for a key aliased k (joined by
// `keyJoin`) and a month code m.M it lacks, looked up month by month only
// for a key holding some of its rows: a key new to the ledger lacks them
// all, a complete one none.
void countMonthRows(db::Database &db, const QString &keys, const QString &monthTable, const QString &keyJoin);
QString lacksMonth(const QString &monthTable, const QString &keyJoin);
// numerator / denominator as a percent to two decimals (the ratio to four
// decimals), halves to the even neighbour, computed exactly on the
// ten-thousandths; 0 when the denominator is 0 or Null.
QString percentHalfEven(const QString &numerator, const QString &denominator);

}  // namespace zv::ledgers::sql
