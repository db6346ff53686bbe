/*
 * Reads the remark of one slip line with a single query, whose table name is quoted into the text
 * because a placeholder can bind only values.
 */
#include "slips/entry/SlipRemarks.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "slips/entry/SlipKind.h"

namespace zv::slips {

QString LoadLineRemark(db::Database &db, const SlipKind &kind, long dno, int eda, int office) {
    if (!kind.hasRemarks()) return QString();
    const QVariant v = db.scalar(QStringLiteral("SELECT Bikou FROM %1 WHERE Dno=? AND Eda=? AND EigCode=?")
                                            .arg(db::quoteIdent(kind.remarkTable)),
                                        {qlonglong(dno), eda, office});
    return dbAccess::NullToEmpty(v).toString();
}

}  // namespace zv::slips
