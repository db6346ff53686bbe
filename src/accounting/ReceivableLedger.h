#pragma once
// The accounting receivable ledger ("売掛台帳") of one accounting month:
// per customer of a code range its own ledger and one per delivery place
// billed separately, the receipts and sales lines of the period the month
// covers (the calendar month, or the company's closing period) in order
// of date, slip and line, headed by the figures of the key's
// accounting-month row, which sums the same period. The ledgers of one run are numbered on from each other. The rows
// are read by one query on this connection; no work table is shared.

#include "foundation/Session.h"
#include "platform/db/OtherYearSlips.h"
#include "print/ListPrint.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace zv::accounting {

struct LedgerKey {
    long customer = 0;
    long place = 0;  // 0: the customer's own ledger
};

// The ledgers of the customers from `fromCode` to `toCode` (an empty
// first code: every customer; an empty last code: the first alone), in
// code order. Nothing, and `why` said, when a code is no whole number.
QVector<LedgerKey> LedgerKeys(db::Database &db, const QString &fromCode, const QString &toCode, QString *why);

// The ledgers of a run of the session's office and year, each built as
// the print's job.
class ReceivableLedgerPrint : public PrintOwner {
public:
    explicit ReceivableLedgerPrint(const Session &session);

    // The ledger's rows of month `month` (1 to 12) of the office and its
    // head, as the job; false when it has no rows (nothing to print). The
    // rows are those of the period the month covers (AccountingMonthPeriod).
    // In the fiscal year's last month the next year's slips of that period
    // are read too when the year exists (`nextYearSlips`: the prefix of its
    // slip tables NextYearSlips gives; empty: none); in the first month of
    // closing periods the previous year's slips of the period, but those it
    // counted to its month 13 (`lastYearSlips`, PreviousYearSlips).
    bool BuildJob(const LedgerKey &key, int month, const QString &monthText, const QString &nextYearSlips,
                  const QString &lastYearSlips = {});
    // The paper the ledger is drawn for: B4 turned.
    static LayoutPaper paper() { return ListPrint::B4Landscape; }
    // The page the next ledger of the run begins on, less one.
    int lastPage = 0;
    // The print of the last ledger built.
    PrintJobState &job() { return job_; }

    QVariant alpha(int index) override;
    void NoTotalAction() override {}

private:
    const Session &session_;
    PrintJobState job_;
    QDate lastDate_;
    long lastDno_ = -1;
    QHash<long, QString> units_;  // unit names by code, read once
};

// Prints the ledgers of a run one after the other, numbered on from each
// other; ledgers without rows are left out. The printer is chosen once,
// before the first ledger with rows (false: nothing is printed). `send`
// sends the job built (the print engine's PrintDocument). The errors of
// ledgers that failed, for the operator; the others are printed.
QStringList IssueLedgers(const Session &session, const QVector<LedgerKey> &keys, int month, const QString &monthText,
                         const std::function<bool()> &choosePrinter, const std::function<void(PrintJobState &)> &send,
                         const std::function<void(int done, int of)> &progress = {});

// Reaches the next fiscal year's slips from this connection while it
// lives (its file attached as "nextyear", or its schema on a server), when
// the month is the fiscal year's last and the year exists; lets go of
// them however the run ends.
class NextYearSlips {
public:
    NextYearSlips(const Session &session, int month);
    // The prefix naming the next year's slip tables; empty when not reached.
    QString tables() const;

private:
    std::optional<db::OtherYearSlips> slips_;
};

// Reaches the previous fiscal year's slips from this connection while it
// lives, when the accounting months are closing periods, the month is the
// fiscal year's first (whose period begins in the previous year) and that
// year exists; lets go of them however the run ends.
class PreviousYearSlips {
public:
    PreviousYearSlips(const Session &session, int month);
    // The prefix naming the previous year's slip tables; empty when not reached.
    QString tables() const;

private:
    std::optional<db::OtherYearSlips> slips_;
};

}  // namespace zv::accounting
