#pragma once
// The months of the product ledger that stock counts hold (ThiTana, one
// row per counted month of a size in an office): the day counted and the
// stock at its end as counted. A counted month closes on that stock moved
// by the lines dated after the day up to the month's end; every line dated
// up to the day, the earlier months' included, moves its book stock alone,
// whenever it is entered, posted, corrected or deleted. So a count stands
// whatever becomes of the lines it took in.
//
// The ledger's month row holds what the posted lines give: its closing
// stock is the count moved by the posted lines after the day, and the run
// adds a waiting line dated after it to the closing stock and the book
// stock, one dated up to it to the book stock alone (Inside). A month
// whose difference is not 0 without a row here (a count of an older
// version of the program) stands by its difference.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::ledgers::CountedMonths {

// The table's name, and the table made in a year's slip file that lacks it.
extern const QString Table;
void Ensure(db::Database &db);
// A new year's slip file, copied from the closing year's, keeps none of
// its counted months.
void ForgetAll(db::Database &db);

// SQL joining the counted month of the month row aliased `row` as `alias`
// (LEFT JOIN: its columns Null where the month is not counted), the month
// `month` (SQL; the row's Getudo when empty).
QString Join(const QString &alias, const QString &row, const QString &month = {});

// A SELECT of the moves inside counts among `moves` (a FROM item of lines
// or their component rows with HinCode, SizCode, EigCode, Mon (the
// calendar month), Hizuke and Moved, a purchase positive): per size,
// office and month (Mon) the moves of a counted month dated up to the day
// counted (Moved).
QString InsideMoves(const QString &moves);

}  // namespace zv::ledgers::CountedMonths
