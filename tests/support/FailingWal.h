#pragma once
// What a power cut between the commits of a year's two files leaves: a
// file layer under the database engine that refuses, once, a write to the
// write-ahead log of one file. With the log the engine commits a
// transaction over both files file by file, the master file first; the
// refused write makes the slip file's commit fail after the master's went
// through.
//
// While an instance lives its layer is the engine's default for every
// file opened; it passes everything through until armed.

#include <QString>

struct sqlite3;

namespace zv::test {

class FailingWal {
public:
    FailingWal();
    ~FailingWal();
    FailingWal(const FailingWal &) = delete;
    FailingWal &operator=(const FailingWal &) = delete;

    // The next write to the log of the database file `path` fails.
    void failNextWrite(const QString &path);
    // The log write of `path` in the commit number `commit` (1 for the
    // first) that `connection` makes from now on fails; counting goes on
    // until the write has failed.
    void failInCommit(sqlite3 *connection, int commit, const QString &path);
    // Commits `connection` makes from now on, to count them (until it
    // closes).
    void countCommits(sqlite3 *connection);
    int commits() const;
    // Whether an armed write has failed.
    bool fired() const;
};

}  // namespace zv::test
