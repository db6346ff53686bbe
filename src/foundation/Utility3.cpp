#include "foundation/Utility3.h"

#include "foundation/Global.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"

#include <QFileInfo>

namespace zv::Utility3 {

namespace {
const QString kNextYearAlias = QStringLiteral("nextslip");
}  // namespace

bool NextYearSlipMissing() { return !QFileInfo(dbAccess::SlipDbPath(gNendo + 1)).isFile(); }

void OpenOtherYearSlipDB() {
    if (!gYearFolders) return;
    SlipDB = dbAccess::OpenWithRepair([] { return dbAccess::SlipDbPath(gNendo + 1); },
                                      dbAccess::ErrorTextStyle::Open);
}

void LinkOtherYearSlips() {
    const QString path = dbAccess::SlipDbPath(gNendo + 1);
    if (!slipAtatch::SlipTablesAttached(programSession()))
        slipAtatch::AttachSlipFile(programSession().db(), dbAccess::SlipDbPath(gNendo));
    db::Database &master = *MasterDB;
    for (const QString &table : SlipDB->tableNames()) {
        const QString key = table.trimmed().toLower();
        if (key != QLatin1String("dud") && key != QLatin1String("dur") && key != QLatin1String("dny")) continue;
        if (!master.isAttached(kNextYearAlias)) master.attach(path, kNextYearAlias);
        const QVariant view = master.scalar(
            QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='view' AND lower(trim(name))=?"), {key});
        if (view.isValid())
            master.execute(QStringLiteral("DROP VIEW temp.%1").arg(db::quoteIdent(view.toString())));
        master.execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1")
                           .arg(db::quoteIdent(table), db::quoteIdent(kNextYearAlias)));
    }
}

}  // namespace zv::Utility3
