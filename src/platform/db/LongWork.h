#pragma once
// Long batch work on a server year (a ledger run, an invoice run, a backup,
// a year copied onto the server): a single statement of it may run far
// longer than the statement time-out that takes a silent server for hung.
// While a LongWork lives, the connection waits up to LongWorkTimeoutSeconds
// for each statement; afterwards the time-out it had holds again. Guards
// nest. Files have no statement time-out: there it does nothing.

namespace zv::db {

class Database;

class LongWork {
public:
    explicit LongWork(Database &db);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    static constexpr int LongWorkTimeoutSeconds = 600;

private:
    Database &db_;
    int kept_;  // the time-out before, in milliseconds
};

}  // namespace zv::db
