#pragma once
// The receiving run: sales (DudR) or purchase (DsdR) lines left by
// another program become slips of at most fifteen lines, one slip per
// office, date, partner and (sales) delivery place, numbered from the
// office counters. Rows whose product or size is missing make the run
// create the masters and wait for the next run; rows outside the working
// fiscal year wait for a run in their year; rows that make no valid line
// (a number no field can hold among them, a quantity or unit price the
// slip's boxes would refuse, an amount other than quantity times unit
// price as the line works it out, a tax a slip line cannot hold beside its
// amount and tax kind: slips/entry/SlipLineFigures.h; a tax without a tax
// kind, a tax typed by hand that is missing or that the partner's notice
// unit keeps off a line on account) wait with their reason. Every row not
// taken is reported, and all flags go back to 0. A tax a row gives is
// kept; a row without tax kind takes its product's, and the tax a row
// does not give is worked out with its slip's other such lines by the
// engine's rule (ledgers/engine/InvoiceTax.h: SlipLineTaxes), as the slip
// screen stores it; a tax-included line stores its amount less its tax.
//
// Counters, slips, the deletion of the rows taken, the queue of masters
// to make and the flags are one transaction of the slip file; the masters
// are made from the queue afterwards (see ReceivedMasters.h). Only rows
// present when the run starts are touched.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::exchange {

enum class ReceiveKind { Sales, Purchases };

struct ReceiveSettings {
    // 0: lines wait for the ledger posting; 1: no slips, the rows with
    // known products are dropped; other: lines count as posted.
    int mode = 0;
    int newProductZeiFlag = 0;  // tax kind of products the run creates
};
// Settings rows 103 and 101.
ReceiveSettings readReceiveSettings(const Session &session);

struct RejectedRow {
    QString hinCode;
    QString hinNamae;
    QString reason;  // rows that make no valid line only
};

// Rows of one staging table with one flag, by product code.
struct RejectedGroup {
    QString table;  // "DudR" or "DsdR"
    int flag = 0;   // 1 master missing, 2 other fiscal year, 3 no valid line
    QVector<RejectedRow> rows;
};

// Why the row was refused, as the list on screen says it: its own reason,
// else what every row of its group waits for.
QString refusalReason(const RejectedGroup &group, const RejectedRow &row);

struct ReceiveOutcome {
    bool done = false;                // the slips were received
    QString failure;                  // why the run was undone, or (done) why the new masters wait for the next run
    QVector<RejectedGroup> rejected;  // groups that have rows, in report order
    int listed() const;
};

struct ReceiveProgress {
    std::function<void(const QString &)> message;  // the step
    std::function<void(const QString &)> bar;      // "done / total"
};

// The run on the session's books (its year and company values).
ReceiveOutcome runReceiving(const Session &session, ReceiveKind kind, const ReceiveSettings &settings,
                            const ReceiveProgress &progress = {});

// The report file of refused rows in the current folder.
extern const QString ErrorFileName;  // "エラー.txt"
// Why the error file at `path` could not be written (a link at its name,
// or at its list of changed characters'); "" when it could. The screen
// asks before the run, so that a refusal changes nothing.
QString errorFileRefusal(const QString &path);
// Appends one block per group, as foundation/CsvLines.h writes a file: a
// row's items, code, name and reason, are the fields of its line; false
// with the reason. `notice` tells the
// rows and fields the file does not give back as typed
// (foundation/LostCharacters.h; empty when none).
bool appendErrorFile(const QString &path, const QVector<RejectedGroup> &groups, const QDateTime &when, QString *error,
                     QString *notice);

}  // namespace zv::exchange
