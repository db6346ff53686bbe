#include "analysis/DepartmentSheet.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <QHash>
#include <QPair>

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
    const QString lines = QStringLiteral(
        "FROM Dud d INNER JOIN Hin ON Hin.Code = d.HinCode INNER JOIN Bgr ON Bgr.Code = Hin.BgrCode "
        "LEFT JOIN Bum ON Bum.BgrCode = Hin.BgrCode AND Bum.Code = Hin.BumCode WHERE d.EigCode = ? ");
    // Every department with a sales line of the office has its row, with 0
    // on the days it sold nothing, whether its lines fall in the period or
    // not: the period decides the columns, not the rows.
    using Key = QPair<long, QString>;  // group code, department name
    QHash<Key, int> rowOf;
    db.forEachRow(QStringLiteral("SELECT Hin.BgrCode, Bgr.Namae AS BgrNamae, Bum.Namae AS BumNamae, "
                                 "MIN(Hin.BumCode) AS BumOrder %1"
                                 "GROUP BY Hin.BgrCode, Bgr.Namae, Bum.Namae ORDER BY Hin.BgrCode, BumOrder, Bum.Namae")
                      .arg(lines),
                  {eigCode}, [&](const db::Recordset &rs) {
                      const Key key{long(rs.integer(QStringLiteral("BgrCode"))), rs.text(QStringLiteral("BumNamae"))};
                      if (rowOf.contains(key)) return;
                      rowOf.insert(key, int(sheet.rows.size()));
                      sheet.rows.push_back(
                          {rs.text(QStringLiteral("BgrNamae")), key.second, QVector<Currency>(sheet.dayCount)});
                  });
    // The day sums of the period. A negated copy (a number below 0)
    // waiting for the ledger run is not a sale: a corrected slip counts as
    // it now stands, a deleted one not at all.
    db.forEachRow(QStringLiteral("SELECT Hin.BgrCode, Bum.Namae AS BumNamae, d.Hizuke, SUM(d.UGaku) AS Amount %1"
                                 "AND d.Hizuke >= ? AND d.Hizuke < ? AND d.Dno > 0 "
                                 "GROUP BY Hin.BgrCode, Bum.Namae, d.Hizuke")
                      .arg(lines),
                  {eigCode, db::dateParam(from), db::dateParam(to.addDays(1))}, [&](const db::Recordset &rs) {
                      const auto row =
                          rowOf.constFind(Key{long(rs.integer(QStringLiteral("BgrCode"))), rs.text(QStringLiteral("BumNamae"))});
                      const int day = int(from.daysTo(rs.date(QStringLiteral("Hizuke"))));
                      if (row == rowOf.constEnd() || day < 0 || day >= sheet.dayCount) return;
                      sheet.rows[*row].days[day] += rs.currency(QStringLiteral("Amount"));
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
