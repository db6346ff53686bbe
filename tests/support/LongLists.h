#pragma once
// Rows that make the list windows longer than their windows, on a year's
// database of office 1: 500 customers (1001 to 1500) with a balance and
// 60 suppliers (2001 to 2060) with one in month `month`; 40 products each
// sold on `day` (slips 101 to 140) to a customer of its own (1001 to
// 1040, registered) by a staff member of its own (11 to 50), their stock
// outside its proper range. The classes of partners are the year's own.

class QDate;

namespace zv::db {
class Database;
}

namespace zv::test {

void fillLongLists(db::Database &db, const QDate &day, int month);

}  // namespace zv::test
