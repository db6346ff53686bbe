#include "platform/db/OtherYearSlips.h"

#include "platform/db/ServerYear.h"

namespace zv::db {

OtherYearSlips::OtherYearSlips(Database &db, long year, const QString &alias, const std::function<QString()> &slipFile)
    : db_(db), alias_(alias) {
    if (db.engineKind() == EngineKind::Server) {
        const ServerSchemas schemas = serverSchemas(year);
        if (serverYearExists(db, schemas)) prefix_ = quoteIdent(schemas.slip.toLower()) + '.';
        return;
    }
    try {
        db.attach(slipFile(), alias);
        prefix_ = alias + '.';
    } catch (const DbError &) {
        // the year has no slip file
    }
}

OtherYearSlips::~OtherYearSlips() {
    if (prefix_.isEmpty() || !db_.isAttached(alias_)) return;
    try {
        db_.detach(alias_);
    } catch (...) {
        // left attached to the connection until it closes
    }
}

}  // namespace zv::db
