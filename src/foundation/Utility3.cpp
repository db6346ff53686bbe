/*
 * Finds, opens and links the slip file of the year after gNendo. LinkOtherYearSlips takes its
 * table names from session.SlipDB, so that must already be next year's file when it is called. The
 * links are temp views on the master connection, over the same file attached under the alias.
 */
#include "foundation/Utility3.h"

#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"

#include <QFileInfo>

namespace zv::Utility3 {

namespace {
const QString kNextYearAlias = QStringLiteral("nextslip");
}  // namespace

bool NextYearSlipMissing(long nendo) { return !QFileInfo(dbAccess::SlipDbPath(nendo + 1)).isFile(); }

void OpenOtherYearSlipDB(Session &session) {
    if (!session.gYearFolders) return;
    const long nextYear = session.gNendo + 1;
    session.SlipDB = dbAccess::OpenWithRepair([nextYear] { return dbAccess::SlipDbPath(nextYear); },
                                              dbAccess::ErrorTextStyle::Open);
}

void LinkOtherYearSlips(const Session &session) {
    const QString path = dbAccess::SlipDbPath(session.gNendo + 1);
    if (!slipAtatch::SlipTablesAttached(session))
        slipAtatch::AttachSlipFile(session.db(), dbAccess::SlipDbPath(session.gNendo));
    db::Database &master = session.db();
    for (const QString &table : session.SlipDB->tableNames()) {
        const QString key = table.trimmed().toLower();
        if (key != QLatin1String("dud") && key != QLatin1String("dur") && key != QLatin1String("dny")) continue;
        // Attached at the first matching table; the alias then serves the other tables and later
        // calls.
        if (!master.isAttached(kNextYearAlias)) master.attach(path, kNextYearAlias);
        // CREATE TEMP VIEW fails on a name in use, so a view left by an earlier call is dropped
        // first, under its stored spelling.
        const QVariant view = master.scalar(
            QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='view' AND lower(trim(name))=?"), {key});
        if (view.isValid())
            master.execute(QStringLiteral("DROP VIEW temp.%1").arg(db::quoteIdent(view.toString())));
        master.execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1")
                           .arg(db::quoteIdent(table), db::quoteIdent(kNextYearAlias)));
    }
}

}  // namespace zv::Utility3
