#include "slips/entry/SlipRemarks.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "slips/entry/SlipKind.h"

namespace zv::slips {

void SaveLineRemark(db::Database &db, const SlipKind &kind, long dno, int eda, int office, const QString &remark) {
    if (!kind.hasRemarks()) return;
    const QString table = db::quoteIdent(kind.remarkTable);
    const QVariant bikou = dbAccess::EmptyToSpace(remark);
    const QVariantList key{qlonglong(dno), eda, office};
    const int changed =
        db.execute(QStringLiteral("UPDATE %1 SET Bikou=? WHERE Dno=? AND Eda=? AND EigCode=?").arg(table),
                          QVariantList{bikou} + key);
    if (changed == 0)
        db.execute(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Bikou) VALUES (?, ?, ?, ?)").arg(table),
                          key + QVariantList{bikou});
}

QString LoadLineRemark(db::Database &db, const SlipKind &kind, long dno, int eda, int office) {
    if (!kind.hasRemarks()) return QString();
    const QVariant v = db.scalar(QStringLiteral("SELECT Bikou FROM %1 WHERE Dno=? AND Eda=? AND EigCode=?")
                                            .arg(db::quoteIdent(kind.remarkTable)),
                                        {qlonglong(dno), eda, office});
    return dbAccess::NullToEmpty(v).toString();
}

void DeleteLineRemarksAfter(db::Database &db, const SlipKind &kind, long dno, int office, int lastEda) {
    if (!kind.hasRemarks()) return;
    db.execute(
        QStringLiteral("DELETE FROM %1 WHERE Dno=? AND EigCode=? AND Eda>?").arg(db::quoteIdent(kind.remarkTable)),
        {qlonglong(dno), office, lastEda});
}

}  // namespace zv::slips
