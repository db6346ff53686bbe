#include "shell/OfficeRecords.h"

#include "platform/db/Database.h"

#include <QString>

namespace zv::OfficeRecords {

bool HasSlips(db::Database &db, qlonglong office) {
    for (const char *table : {"Dur", "Dsr", "Mit", "Dcr", "Dhr", "Dny", "Dsh"}) {
        const QVariant any =
            db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE EigCode = ? LIMIT 1").arg(QLatin1String(table)), {office});
        if (any.isValid()) return true;
    }
    return false;
}

}  // namespace zv::OfficeRecords
