#pragma once
// One partner's lines over every fiscal year that has slips (a folder
// under the slip base holding a SLIP.MDB, or the year's schemas on the
// server), newest line first. The working year (the one the open
// databases hold) is read through its own connection; every earlier
// year's slip file is opened read-only for its query and closed after it,
// and on a server its schema is read on the same connection. A year that
// cannot be read is skipped and named; the others are listed.

#include "analysis/Histories.h"

#include <QList>

namespace zv::analysis {

// The lowest year a year folder is looked for.
constexpr long FirstHistoryYear = 1995;

struct HistoryYears {
    long workingYear = 0;
    QList<long> earlier;  // newest first
    QString slipBase;     // the folder the year folders lie in
    QString missing;      // what keeps earlier years from being read; "" when nothing
};

// The years before the working one that have slips. On files they lie
// under the program folder's path files: "NENDO" marks the year-folder
// layout, "PATHSLIP" names the slip base; without either, only the working
// year is known and `missing` says which file is absent. On a server they
// are the years it holds beside `working`'s.
HistoryYears findHistoryYears(db::Database &working, const QString &programFolder, long workingYear);

struct YearsHistory {
    QVector<HistoryLine> lines;
    QStringList unreadable;  // "2023年度 (reason)"
};

// The working year through `working`, then each earlier year, each year
// newest date first.
YearsHistory historyAcrossYears(db::Database &working, const HistoryYears &years, const PartnerQuery &query);

// The message for the years that were skipped; "" when none was.
QString unreadableYearsMessage(const QStringList &unreadable);

}  // namespace zv::analysis
