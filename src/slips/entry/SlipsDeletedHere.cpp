/*
 * Remembers slip deletions in one list shared by the whole process. An entry matches only while
 * its database connection lives and the session has that same connection and year open. note() and
 * forget() both clear out dead entries and the named slip, so a slip is listed at most once;
 * holds() only reads.
 */
#include "slips/entry/SlipsDeletedHere.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zv::slips::SlipsDeletedHere {

namespace {

// One deletion, in the year's database it was made in: once that
// connection is closed (another year opened, the program's year closed)
// it counts no more.
struct Deletion {
    // Weak, so that the list does not keep a closed year's database alive.
    std::weak_ptr<db::Database> db;
    long year = 0;
    QString slipTable;
    int office = 0;
    long number = 0;

    bool is(const Session &session, const QString &table, int office_, long number_) const {
        // Expiry is tested first: a dead entry locks to null and would otherwise equal a session
        // without a database.
        return !db.expired() && db.lock() == session.MasterDB && year == session.gNendo && slipTable == table &&
               office == office_ && number == number_;
    }
};

std::vector<Deletion> &deletions() {
    static std::vector<Deletion> made;
    return made;
}

void drop(const Session &session, const QString &slipTable, int office, long number) {
    std::erase_if(deletions(), [&](const Deletion &d) { return d.db.expired() || d.is(session, slipTable, office, number); });
}

}  // namespace

void note(const Session &session, const QString &slipTable, int office, long number) {
    drop(session, slipTable, office, number);
    deletions().push_back({session.MasterDB, session.gNendo, slipTable, office, number});
}

void forget(const Session &session, const QString &slipTable, int office, long number) {
    drop(session, slipTable, office, number);
}

bool holds(const Session &session, const QString &slipTable, int office, long number) {
    return std::ranges::any_of(deletions(), [&](const Deletion &d) { return d.is(session, slipTable, office, number); });
}

}  // namespace zv::slips::SlipsDeletedHere
