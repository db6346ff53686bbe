#pragma once
// The column names of a result and their positions by name, found in any
// case. One instance serves every row of a result, and the file engine
// keeps it with the prepared statement, so a statement run once per
// invoice or slip does not build its names again each time.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace zv::db {

class Columns {
public:
    explicit Columns(QStringList names);

    const QStringList &names() const { return names_; }
    int size() const { return int(names_.size()); }
    // The first column of that name, case ignored; -1 when there is none.
    int find(const QString &name) const;

private:
    QStringList names_;
    // Each name lower-cased, and as spelled when that differs: the usual
    // lookup, spelled as the column, needs no lower-cased copy.
    QHash<QString, int> positions_;
};

using ColumnsPtr = std::shared_ptr<const Columns>;

}  // namespace zv::db
