#include "foundation/slipAtatch.h"

#include "foundation/Global.h"
#include "platform/db/Recordset.h"

#include <QPair>
#include <QVector>

namespace zv::slipAtatch {

namespace {
const QString kSlipAlias = QStringLiteral("slip");

QVariant objectNamed(db::Database &db, const QString &schema, const QString &type, const QString &name) {
    return db.scalar(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type=? AND lower(trim(name))=?")
                         .arg(db::quoteIdent(schema)),
                     {type, name.trimmed().toLower()});
}
}  // namespace

void AttachSlipTables() {
    db::Database &master = *MasterDB;
    const QString slipFile = SlipDB->path();
    for (const QString &table : SlipDB->tableNames()) {
        if (objectNamed(master, QStringLiteral("main"), QStringLiteral("table"), table).isValid())
            throw db::DbError(db::err::General,
                              QStringLiteral("マスターのテーブル '%1' が伝票のテーブルと同じ名前のため、"
                                             "伝票のテーブルを結び付けられません。")
                                  .arg(table));
        const QVariant view = objectNamed(master, QStringLiteral("temp"), QStringLiteral("view"), table);
        if (view.isValid())
            master.execute(QStringLiteral("DROP VIEW temp.%1").arg(db::quoteIdent(view.toString())));
    }

    AttachSlipFile(slipFile);
}

void AttachSlipFile(const QString &file) {
    db::Database &master = *MasterDB;
    db::Database::open(file, db::OpenMode::ReadOnly);  // a file that cannot be attached changes nothing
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

bool SlipTablesAttached() { return MasterDB && MasterDB->isAttached(kSlipAlias); }

}  // namespace zv::slipAtatch
