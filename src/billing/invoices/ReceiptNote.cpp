/*
 * Builds the note as SQL text so that the database itself joins label, blank and remark; kinds
 * outside 1 to 6 give the remark alone.
 */
#include "billing/invoices/ReceiptNote.h"

namespace zv::invoices {

QString ReceiptNoteSql(const QString &kind, const QString &remark) {
    return QStringLiteral("CASE %1 WHEN 1 THEN '現  金:' WHEN 2 THEN '小切手:' WHEN 3 THEN '振  込:' WHEN 4 THEN '手  形:' "
                          "WHEN 5 THEN '相  殺:' WHEN 6 THEN '調  整:' ELSE '' END || "
                          "CASE WHEN %1 BETWEEN 1 AND 6 AND %2 <> '' THEN ' ' ELSE '' END || %2")
        .arg(kind, remark);
}

}  // namespace zv::invoices
