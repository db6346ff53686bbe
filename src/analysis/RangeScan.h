#pragma once
// How a list over a date range of all partners reads a line table (Dud,
// Dsd): over a long range the lines fill most of the year's table, and
// one pass over the table beats finding each line's row through the day
// index.

#include <QDate>
#include <QString>

namespace zv::db {
class Database;
}

namespace zv::analysis {

// From this many days on, a range over all partners holds enough of the
// year's lines that one pass over the table beats the day index.
inline constexpr qint64 ScanFromDays = 45;

// `from` to `to` (both included) spans ScanFromDays days or more.
bool isLongRange(const QDate &from, const QDate &to);
// What follows a line table in FROM for a range of all partners: the
// engine's whole-table scan over a long range, else nothing.
QString rangeScan(const db::Database &db, const QDate &from, const QDate &to);

}  // namespace zv::analysis
