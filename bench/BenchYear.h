#pragma once
// The empty databases of fiscal year 2024 (April to March) in a temporary
// folder, opened as MasterDB with the slip file attached, office 1 current:
// what a benchmark fills with its generated rows.

#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QTemporaryDir>

namespace zv::bench {

class YearFiles {
public:
    YearFiles() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gEigCode = 1;
    }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace zv::bench
