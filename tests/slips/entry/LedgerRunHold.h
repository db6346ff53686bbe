#pragma once
// Holds the slip tables the way another workstation's ledger run does, on
// its own connection, until it ends: the tables a posting writes, and any
// further tables given (on a year of files the whole file is held).

#include "platform/db/Database.h"

#include <QStringList>

namespace zv::test {

class LedgerRunHold {
public:
    explicit LedgerRunHold(db::Database &db, const QStringList &furtherTables = {}) : db_(db) {
        db_.begin();
        const QString hold = db_.phrase(db::SqlPhrase::HoldTables);
        const QStringList posted{"Dur", "Dud", "Dsr", "Dsd", "Thi", "ThiD", "Tto", "TtoD", "Tsi", "TsiD", "Tka", "Ska"};
        QStringList held = posted;
        for (const QString &t : furtherTables)
            if (!held.contains(t)) held << t;
        if (!hold.isEmpty()) db_.execute(hold.arg(held.join(QStringLiteral(", "))));
    }
    ~LedgerRunHold() { end(); }
    void end() {
        if (db_.inTransaction()) db_.rollback();
    }

private:
    db::Database &db_;
};

}  // namespace zv::test
