/*
 * Keeps a connection's statement time-out raised from constructor to destructor.
 */
#include "platform/db/LongWork.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace zv::db {

LongWork::LongWork(Database &db) : db_(db), kept_(db.statementTimeout()) {
    // A longer time-out already in force is kept, never shortened.
    db_.setStatementTimeout(std::max(kept_, LongWorkTimeoutSeconds * 1000));
}

LongWork::~LongWork() { db_.setStatementTimeout(kept_); }

}  // namespace zv::db
