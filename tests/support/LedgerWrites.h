#pragma once
// The ledgers a test program changes, watched on every connection it
// opens to a year's files (a run's own, the annual update's to the closing
// and the new year): the month tables ThiD, TtoD and TsiD and their heads
// Thi, Tto and Tsi.
//
// Every test program keeps the ledger rule in the engine with
// guardLedgerFigures(): a write that changes a ledger figure must be made
// by a function of the ledger engine's library, whatever its name and
// whatever SQL or arithmetic it uses. And a test can record the changes
// with the functions on their stacks (LedgerWrites), as the posting map's
// test does.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::test {

// From now on, for the whole program: a write that changes a ledger
// figure (every column of a month table but its key, of a head the
// figure carried out of the year, Zan, and a size's last count day,
// ETuki and Ehi, and of the counted months, ThiTana, which the months
// close on, the day and the count) is made by the ledger engine: the innermost function of
// the project's libraries on the write's stack, beyond the database layer
// (zv_platformcore), lies in the engine's library (zv_ledgerengine), as
// the build's code map says (CodeLibraries.h). A write a test makes
// itself, to lay out its case, is its own. Any other write fails the test
// at work, with the table, the figures, the month and the stack. A
// trigger that writes a ledger table, or that a ledger table fires and
// that writes, is refused where a statement would fire it (it would write
// inside the engine's own writes), and fails the test at work. Returns
// why the guard cannot tell the engine's code (no code map), or nothing.
QString guardLedgerFigures();

// While one lives, the writes the test at work makes itself on this
// thread are judged as those of a library other than the engine: how a
// test of the guard plants a write for it to find.
class WritingOutsideEngine {
public:
    WritingOutsideEngine();
    ~WritingOutsideEngine();
    WritingOutsideEngine(const WritingOutsideEngine &) = delete;
    WritingOutsideEngine &operator=(const WritingOutsideEngine &) = delete;
};

struct LedgerWrite {
    QString occasion;
    QString table;
    std::optional<int> month;  // the month code; none for a head table
    QStringList figures;       // the columns whose value the write changed
    QStringList stack;         // the named functions on the stack, innermost first
};

// The changes made to the ledger tables while a test watches, under the
// name of what the test was doing (its occasion); one at a time.
class LedgerWrites {
public:
    LedgerWrites();
    ~LedgerWrites();
    LedgerWrites(const LedgerWrites &) = delete;
    LedgerWrites &operator=(const LedgerWrites &) = delete;

    // What the writes from now on are recorded under; none stops recording.
    void setOccasion(const QString &occasion) { occasion_ = occasion; }
    const QString &occasion() const { return occasion_; }

    const QList<LedgerWrite> &writes() const { return writes_; }
    void add(LedgerWrite write) { writes_ << std::move(write); }

private:
    QString occasion_;
    QList<LedgerWrite> writes_;
};

}  // namespace zv::test
