#pragma once
// What the data-recovery screen does besides the month rebuilds: reading
// a month box, copying the current master names into the ledger heads,
// and turning empty figures of the month rows into 0.

#include <QString>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::ledgers {

// The month a box holds (1 to 12), read as every figure box reads its text
// (full-width digits are digits); none when it is empty, no whole number
// ("1a2", "1.5") or outside 1 to 12.
std::optional<int> MonthOfBox(const QString &text);

// Product heads of every office take the classes and maker of their
// product and those names (Null where the class or maker is gone);
// heads of products gone from the masters stay.
void ReflectProductMaster(db::Database &db);
// Customer heads (totals and delivery places) whose customer and class
// exist take its name, class and closing day; delivery-place heads the
// place's full name (" " when the place is gone).
void ReflectCustomerMaster(db::Database &db);
// Supplier heads whose supplier and class exist take its name, class and
// closing day.
void ReflectSupplierMaster(db::Database &db);
// Every empty figure of every month row (all month codes, all offices)
// becomes 0, KTotal included.
void RepairNullAmounts(db::Database &db);

}  // namespace zv::ledgers
