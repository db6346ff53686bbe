#pragma once
// What the office screen asks of the year's files about an office.

#include <QtGlobal>

namespace zv::db {
class Database;
}

namespace zv::OfficeRecords {

// Whether any slip of the year (sales, purchase, quotation, order,
// purchase order, receipt or payment) belongs to the office.
bool HasSlips(db::Database &db, qlonglong office);

}  // namespace zv::OfficeRecords
