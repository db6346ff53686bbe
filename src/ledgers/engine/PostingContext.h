#pragma once
// What every step of a posting needs: the connection, the fiscal year's
// months and dates, the tax change day and where progress captions go.
// The steps keep their partial sums in connection-local TEMP tables
// (lr..., made by foundation/ScratchRows.h), so two workstations never see
// or delete each other's. Both engines look an unqualified name up among
// the connection's TEMP tables first, so the statements name them without
// a schema. Scratch tables carry no index (small lookup lists aside, and
// the product ledger's month totals, kept in their key's order): each is
// read whole as the outer side of its joins, and the ledger and slip
// tables' keys find the rows it meets.

#include "foundation/Session.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::ledgers {

using Progress = std::function<void(const QString &caption)>;

struct PostingContext {
    db::Database &db;
    Progress progress;
    int fiscalStartMonth = 4;
    int fiscalEndMonth = 3;
    QString periodStart;  // first day of the fiscal period, "yyyy-MM-dd"
    QString periodEnd;    // its last day
    long nendo = 0;
    QDate taxChangeDate;  // a line dated on it still has the old rate
    CompanyValues company;  // the tax rates and rules the run's invoice tax takes

    // The run's values of a session: its year's database, months, period,
    // tax change day and company values.
    static PostingContext of(const Session &session, Progress progress);

    void say(const QString &caption) const {
        if (progress) progress(caption);
    }
    // SQL for the position (0 to 11) of a calendar month in the fiscal year.
    QString fiscalIndex(const QString &monthExpr) const;
    // The tax change day as the slips store dates; a missing one puts
    // every line after the change.
    QString taxChangeText() const;
};

// One month of one office, as a rebuild recomputes it: of the partners of
// one closing day (0: all), with the balances carried from `rollFrom`
// (0: the fiscal year's first month).
struct MonthScope {
    int month;
    int office;
    int closingDay = 0;
    int rollFrom = 0;
};

// The page cache of each year file while a posting runs: room for the
// ledger, slip and price pages a run touches until its commit, however
// the year's rows lie.
constexpr int PostingCacheKiB = 16 * 1024;

// The memory a sort of a year's lines keeps while a run groups them
// (db::SortMemoryScope), the rest spilled into temporary files: a year's
// run peaked 16 MB higher with sorts as large as the file caches, and ran
// slower with sorts of 2 MB.
constexpr int PostingSortKiB = 8 * 1024;

// Runs `work` as one transaction that keeps other writers out of the slip,
// ledger and price tables from its start until its end, and drops
// the scratch tables it leaves. A lock held elsewhere for longer than the
// wait is error 3260 with a message for the operator; any failure rolls
// everything back and reaches the caller.
void InPostingTransaction(db::Database &db, const std::function<void()> &work);

}  // namespace zv::ledgers
