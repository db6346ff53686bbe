#pragma once
// While this lives, the connection gives up waiting for another's lock
// after `milliseconds`, so that the lock wait a test provokes runs out
// soon; before and after, it waits as the program's connections do
// (Database::BusyTimeoutMs). The test's own statements are then never cut
// short by a lock of the machine's: the server holds its catalogue's
// tables for a moment while it tidies them up, the longer the busier it
// is.

#include "platform/db/Database.h"

namespace zv::test {

class ShortLockWait {
public:
    ShortLockWait(db::Database &db, int milliseconds) : db_(db) { db_.setBusyTimeout(milliseconds); }
    ~ShortLockWait() {
        try {
            db_.setBusyTimeout(db::Database::BusyTimeoutMs);
        } catch (const db::DbError &) {
            // A connection lost meanwhile: the next one waits as long.
        }
    }
    ShortLockWait(const ShortLockWait &) = delete;
    ShortLockWait &operator=(const ShortLockWait &) = delete;

private:
    db::Database &db_;
};

}  // namespace zv::test
