#include "slips/entry/SlipRemarks.h"

#include "foundation/Global.h"
#include "foundation/Values.h"
#include "slips/entry/SlipKind.h"

namespace zv::slips {

void SaveLineRemark(const SlipKind &kind, long dno, int eda, int office, const QString &remark) {
    if (!kind.hasRemarks()) return;
    const QString table = db::quoteIdent(kind.remarkTable);
    const QVariant bikou = dbAccess::EmptyToSpace(remark);
    const QVariantList key{qlonglong(dno), eda, office};
    const int changed =
        MasterDB->execute(QStringLiteral("UPDATE %1 SET Bikou=? WHERE Dno=? AND Eda=? AND EigCode=?").arg(table),
                          QVariantList{bikou} + key);
    if (changed == 0)
        MasterDB->execute(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Bikou) VALUES (?, ?, ?, ?)").arg(table),
                          key + QVariantList{bikou});
}

QString LoadLineRemark(const SlipKind &kind, long dno, int eda, int office) {
    if (!kind.hasRemarks()) return QString();
    const QVariant v = MasterDB->scalar(QStringLiteral("SELECT Bikou FROM %1 WHERE Dno=? AND Eda=? AND EigCode=?")
                                            .arg(db::quoteIdent(kind.remarkTable)),
                                        {qlonglong(dno), eda, office});
    return dbAccess::NullToEmpty(v).toString();
}

void DeleteLineRemarksAfter(const SlipKind &kind, long dno, int office, int lastEda) {
    if (!kind.hasRemarks()) return;
    MasterDB->execute(
        QStringLiteral("DELETE FROM %1 WHERE Dno=? AND EigCode=? AND Eda>?").arg(db::quoteIdent(kind.remarkTable)),
        {qlonglong(dno), office, lastEda});
}

}  // namespace zv::slips
