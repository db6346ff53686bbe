#pragma once
// Closing the working fiscal year into the next one, whole or not at all.
//
// The closing year's files stay write-locked by the run (another
// workstation writing them keeps the run from starting), and its one
// change, the carry-over rows of month 13, is one transaction that gives
// the same rows when repeated. Then one of two paths:
//
// First run (the new year has no SLIP.MDB): both files are copied by the
// engine's online backup into a staging folder beside the year folders,
// the copy is pruned to the month-13 slips moved to the first month, its
// ledgers opened from the closing year (read-only), its company period
// advanced by one year, its first month rebuilt, all in one transaction;
// then the staging folder becomes the year folder by one rename, and
// "NENDO" names the new year (written to a temporary file, then renamed).
// A run that breaks before the rename leaves no new year: the next run
// removes the staging folder and starts afresh.
//
// Re-run (the new year's SLIP.MDB exists): the closing year's month-13
// slips and heads the new year lacks are carried, its ledgers opened
// again and its first month rebuilt, in one transaction on the new year's
// file; "NENDO" (or, without year folders, the shared company period) is
// completed where the run that made the year broke off before it.
//
// On both paths the running invoice period (month code 101) opens from
// the first month as its rebuild leaves it.

#include "foundation/Session.h"

#include <QString>
#include <functional>

namespace zv {

class AnnualUpdate {
public:
    enum class Path { FirstRun, ReRun };
    // The points after which the run may break off.
    enum class Step { ClosingYear, Copy, Prune, Ledgers, Rebuild, Rename, Nendo };

    // Closes the session's year (gNendo) by the path files of the
    // program's folder and the session's gYearFolders, gFiscalStartMonth
    // and gFiscalEndMonth. `stepReached` is told of each step as the run
    // passes it; what it throws breaks the run off there.
    explicit AnnualUpdate(const Session &session, std::function<void(Step)> stepReached = {});

    void setProgress(std::function<void(const QString &)> progress) { progress_ = std::move(progress); }

    // Which path a run would take now.
    Path path() const;
    // Runs the update; throws db::DbError with a message for the operator
    // when it cannot start or breaks off.
    Path run();

    // The period after the one given ("yyyymmdd"): from the day after
    // `end` to the day before the same day a year later.
    static void nextPeriod(const QString &end, QString &newStart, QString &newEnd);

private:
    void say(const QString &caption) const;
    void reached(Step step) const;

    Session session_;
    long closing_;
    std::function<void(const QString &)> progress_;
    std::function<void(Step)> stepReached_;
};

}  // namespace zv
