#include "analysis/DepartmentSheet.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <memory>

namespace zv::analysis {

QString periodProblem(const QDate &from, const QDate &to) {
    if (!from.isValid() || !to.isValid() || to < from) return QStringLiteral("日付を確認してください。");
    if (from.daysTo(to) >= MaxSheetDays) return QStringLiteral("期間が長すぎます。");
    return {};
}

DepartmentSheet buildDepartmentSheet(db::Database &db, const QDate &from, const QDate &to, int eigCode) {
    DepartmentSheet sheet;
    sheet.from = from;
    sheet.dayCount = int(from.daysTo(to)) + 1;
    // A negated copy (a number below 0) waiting for the ledger run is not
    // a sale: a corrected slip counts as it now stands, a deleted one not
    // at all.
    long lastGroup = -1;
    QString lastDepartment;
    db.forEachRow(
        QStringLiteral("SELECT Hin.BgrCode, Bgr.Namae AS BgrNamae, Bum.Namae AS BumNamae, d.Hizuke, "
                       "SUM(d.UGaku) AS Amount, MIN(Hin.BumCode) AS BumOrder FROM Dud d "
                       "INNER JOIN Hin ON Hin.Code = d.HinCode INNER JOIN Bgr ON Bgr.Code = Hin.BgrCode "
                       "LEFT JOIN Bum ON Bum.BgrCode = Hin.BgrCode AND Bum.Code = Hin.BumCode "
                       "WHERE d.EigCode = ? AND d.Hizuke >= ? AND d.Hizuke < ? AND d.Dno > 0 "
                       "GROUP BY Hin.BgrCode, Bgr.Namae, Bum.Namae, d.Hizuke "
                       "ORDER BY Hin.BgrCode, BumOrder, Bum.Namae, d.Hizuke"),
        {eigCode, db::dateParam(from), db::dateParam(to.addDays(1))}, [&](const db::Recordset &rs) {
            const long group = long(rs.integer(QStringLiteral("BgrCode")));
            const QString department = rs.text(QStringLiteral("BumNamae"));
            if (sheet.rows.isEmpty() || group != lastGroup || department != lastDepartment) {
                sheet.rows.push_back(
                    {rs.text(QStringLiteral("BgrNamae")), department, QVector<Currency>(sheet.dayCount)});
                lastGroup = group;
                lastDepartment = department;
            }
            const int day = int(from.daysTo(rs.date(QStringLiteral("Hizuke"))));
            if (day >= 0 && day < sheet.dayCount) sheet.rows.last().days[day] += rs.currency(QStringLiteral("Amount"));
        });
    return sheet;
}

bool writeDepartmentSheet(const DepartmentSheet &sheet) {
    std::unique_ptr<Excel::ExportSheet> book;
    bool failed = false;
    Excel::CreateExportSheet(book, failed);
    if (failed) return false;
    Excel::SetCellValue(*book, 1, 1, QStringLiteral("部門Ｇ"));
    Excel::SetCellValue(*book, 1, 2, QStringLiteral("部門"));
    for (int d = 0; d < sheet.dayCount; ++d) Excel::SetCellValue(*book, 1, 3 + d, sheet.from.addDays(d));
    for (int k = 0; k < sheet.rows.size(); ++k) {
        const DepartmentRow &row = sheet.rows[k];
        Excel::SetCellValue(*book, 2 + k, 1, row.group);
        Excel::SetCellValue(*book, 2 + k, 2, row.department);
        for (int d = 0; d < sheet.dayCount; ++d)
            Excel::SetCellValue(*book, 2 + k, 3 + d, QVariant::fromValue(row.days[d]));
    }
    return Excel::SaveExportBook(*book, QStringLiteral("部門別日報"));
}

}  // namespace zv::analysis
