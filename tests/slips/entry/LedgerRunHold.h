#pragma once
// Holds the slip tables the way another workstation's ledger run does, on
// its own connection, until it ends.

#include "platform/db/Database.h"

namespace zv::test {

class LedgerRunHold {
public:
    explicit LedgerRunHold(db::Database &db) : db_(db) {
        db_.begin();
        const QString hold = db_.phrase(db::SqlPhrase::HoldTables);
        if (!hold.isEmpty()) db_.execute(hold.arg(QStringLiteral("Dur, Dud, Dsr, Dsd")));
    }
    ~LedgerRunHold() { end(); }
    void end() {
        if (db_.inTransaction()) db_.rollback();
    }

private:
    db::Database &db_;
};

}  // namespace zv::test
