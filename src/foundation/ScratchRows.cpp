#include "foundation/ScratchRows.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace zv::Scratch {

void Create(db::Database &db, const QString &name, const QString &columns) {
    Drop(db, name);
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns));
}

void Drop(db::Database &db, const QString &name) { db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(name)); }

void InsertRows(db::Database &db, const QString &table, const QStringList &columns, const QVector<QVariantList> &rows) {
    // Well inside both engines' limit on the parameters of a statement.
    constexpr int ValuesPerStatement = 4000;
    const int perStatement = std::max<int>(1, ValuesPerStatement / std::max<int>(1, int(columns.size())));
    const QString one = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(',') + QLatin1Char(')');
    for (int first = 0; first < rows.size(); first += perStatement) {
        const int n = std::min<int>(perStatement, int(rows.size()) - first);
        QVariantList params;
        params.reserve(n * columns.size());
        for (int i = 0; i < n; ++i) params += rows[first + i];
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(','), QStringList(n, one).join(',')),
                   params);
    }
}

}  // namespace zv::Scratch
