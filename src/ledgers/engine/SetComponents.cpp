#include "ledgers/engine/SetComponents.h"

namespace zv::ledgers::SetComponents {

QString IsSetLine(const QString &line) {
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Mas m WHERE m.HinCode = %1.HinCode AND m.SizCode = %1.SizCode) "
                          "THEN 1 ELSE 0 END")
        .arg(line);
}

QString ComponentRows(const QString &lines, const QString &where, const QStringList &carried, const QString &quantity) {
    QString kept;
    for (const QString &column : carried) kept += QStringLiteral("l.%1 AS %1, ").arg(column);
    return QStringLiteral("SELECT m.SetHinCode AS HinCode, m.SetSizCode AS SizCode, %1"
                          "COALESCE(%2, 0) * COALESCE(m.Irisu, 0) AS Suu "
                          "FROM %3 l JOIN Mas m ON m.HinCode = l.HinCode AND m.SizCode = l.SizCode WHERE %4")
        .arg(kept, quantity, lines, where);
}

}  // namespace zv::ledgers::SetComponents
