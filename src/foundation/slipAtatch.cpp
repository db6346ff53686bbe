#include "foundation/slipAtatch.h"

#include "foundation/Session.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QPair>
#include <QVector>

namespace zv::slipAtatch {

namespace {
const QString kSlipAlias = QStringLiteral("slip");

// The objects of one type in a schema of the connection, by their names
// trimmed and in lower case; each keeps its name as stored.
QHash<QString, QString> objectsNamed(db::Database &db, const QString &schema, const QString &type) {
    QHash<QString, QString> objects;
    db.forEachRow(QStringLiteral("SELECT name, lower(trim(name)) AS key FROM %1.sqlite_master WHERE type=?")
                      .arg(db::quoteIdent(schema)),
                  {type}, [&](const db::Recordset &r) {
                      objects.insert(r.text(QStringLiteral("key")), r.text(QStringLiteral("name")));
                  });
    return objects;
}

// Attaches a file known to open as MasterDB's "slip".
void attachOpenable(db::Database &master, const QString &file) {
    // Plain names resolve in the order the files were attached, so the slip
    // file goes first; other files (the "Etc" links) are attached again
    // after it under their own aliases, which keeps their views working.
    QVector<QPair<QString, QString>> others;
    master.forEachRow(QStringLiteral("PRAGMA database_list"), {}, [&](const db::Recordset &r) {
        const QString alias = r.text(QStringLiteral("name"));
        if (alias != QLatin1String("main") && alias != QLatin1String("temp") &&
            alias.compare(kSlipAlias, Qt::CaseInsensitive) != 0)
            others.append({alias, r.text(QStringLiteral("file"))});
    });
    for (const auto &other : others) master.detach(other.first);
    master.attach(file, kSlipAlias);
    for (const auto &other : others) master.attach(other.second, other.first);
}
}  // namespace

void AttachSlipTables(const Session &session) {
    db::Database &master = session.db();
    const QHash<QString, QString> masterTables = objectsNamed(master, QStringLiteral("main"), QStringLiteral("table"));
    const QHash<QString, QString> views = objectsNamed(master, QStringLiteral("temp"), QStringLiteral("view"));
    for (const QString &table : session.SlipDB->tableNames()) {
        const QString key = table.trimmed().toLower();
        if (masterTables.contains(key))
            throw db::DbError(db::err::General,
                              QStringLiteral("マスターのテーブル '%1' が伝票のテーブルと同じ名前のため、"
                                             "伝票のテーブルを結び付けられません。")
                                  .arg(table));
        if (views.contains(key)) master.execute(QStringLiteral("DROP VIEW temp.%1").arg(db::quoteIdent(views[key])));
    }
    attachOpenable(master, session.SlipDB->path());  // SlipDB has it open
}

}  // namespace zv::slipAtatch
