/*
 * Builds a hash of column names once, so that finding a position takes at most two probes.
 */
#include "platform/db/Columns.h"

namespace zv::db {

Columns::Columns(QStringList names) : names_(std::move(names)) {
    positions_.reserve(names_.size() * 2);
    for (int i = 0; i < names_.size(); ++i) {
        const QString lower = names_[i].toLower();
        // With columns Id and ID the second adds no key: find("ID") misses as spelled, then
        // matches "id" and gives 0.
        if (positions_.contains(lower)) continue;  // an earlier column has the name
        positions_.insert(lower, i);
        if (lower != names_[i]) positions_.insert(names_[i], i);
    }
}

int Columns::find(const QString &name) const {
    auto found = positions_.constFind(name);
    if (found == positions_.constEnd()) found = positions_.constFind(name.toLower());
    return found == positions_.constEnd() ? -1 : found.value();
}

}  // namespace zv::db
