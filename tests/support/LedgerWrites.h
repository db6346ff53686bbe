#pragma once
// The changes the program makes to a year's ledger rows while a test
// watches, on every connection the process opens to a year's files from
// then on (a run's own, the annual update's to the closing and the new
// year): for each row written, the table, its month code, the figures
// whose value changed and the program's functions on the stack of the
// write, under the name of what the test was doing (its occasion).

#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace zv::test {

struct LedgerWrite {
    QString occasion;
    QString table;
    std::optional<int> month;  // the month code; none for a head table
    QStringList figures;       // the columns whose value the write changed
    QStringList stack;         // the named functions on the stack, innermost first
};

class LedgerWrites {
public:
    // Watches the tables of `columns` (each table's columns in their
    // order) on every connection opened from now on; one watcher at a time.
    explicit LedgerWrites(std::map<QString, QStringList> columns);
    ~LedgerWrites();
    LedgerWrites(const LedgerWrites &) = delete;
    LedgerWrites &operator=(const LedgerWrites &) = delete;

    // Watches a connection opened before.
    void watch(db::Database &db);
    // What the writes from now on are recorded under; none stops recording.
    void setOccasion(const QString &occasion) { occasion_ = occasion; }

    const QList<LedgerWrite> &writes() const { return writes_; }

    // Called by the database library for a row about to change.
    void record(void *connection, int operation, const char *table);

private:
    QStringList namedStack();

    std::map<QString, QStringList> columns_;
    QString occasion_;
    QList<LedgerWrite> writes_;
    QHash<const void *, QString> names_;  // the function an address of the stack lies in
};

}  // namespace zv::test
