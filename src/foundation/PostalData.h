#pragma once
// The postal-code tables of a new installation, filled from the published
// Japanese postal-code data as one file per three-digit prefix ("100.json":
// a call of jQuery_jpostal_callback with rows ["_1000001", prefecture,
// city, town, ...]). Zip7 gets every seven-digit code with the address
// prefecture + city + town; Zip the three- and five-digit codes where the
// data gives them. Addresses are kept to what the Japanese code page can
// write: a character without a form there becomes "?".

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::PostalData {

// Fills Zip7 and Zip of the database from the files of `folder`, in one
// transaction; returns the rows written. Throws DbError when a file cannot
// be read or is not of that form, nothing written then.
int FillPostalTables(db::Database &db, const QString &folder);

}  // namespace zv::PostalData
