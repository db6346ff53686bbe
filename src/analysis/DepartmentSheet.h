#pragma once
// The department sales sheet: the office's sales amounts per department
// group and department for every day of a period of at most 51 days,
// written as the book "部門別日報" (row 1: "部門Ｇ", "部門" and the days;
// then one row per department with the day's sum, 0 when none).

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::analysis {

inline constexpr int MaxSheetDays = 51;

// What is wrong with a period, as the message to show; empty when it can
// be written.
QString periodProblem(const QDate &from, const QDate &to);

struct DepartmentRow {
    QString group, department;  // names; "" for a department the masters lack
    QVector<Currency> days;     // one amount a day of the period
};

struct DepartmentSheet {
    QDate from;
    int dayCount = 0;
    QVector<DepartmentRow> rows;  // by group code, then department code
};

// The departments with sales lines of the office, each with its sums of
// the period's days (0 on a day without a line, and on every day when its
// lines all fall outside the period); lines of products whose group the
// masters lack do not count, and those of a department they lack count
// under an empty department name.
DepartmentSheet buildDepartmentSheet(db::Database &db, const QDate &from, const QDate &to, int eigCode);

// Saves the sheet through the spreadsheet bridge; false when it was not
// saved (the user has been told).
bool writeDepartmentSheet(const DepartmentSheet &sheet);

}  // namespace zv::analysis
