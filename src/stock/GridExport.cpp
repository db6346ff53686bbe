/*
 * Copies a table widget's visible columns into a new spreadsheet through the Excel bridge and
 * passes back the result of saving it.
 */
#include "stock/GridExport.h"

#include "print/Excel.h"

#include <QTableWidget>
#include <memory>

namespace zv::stock {

bool ExportGrid(const QTableWidget &grid, const QString &name) {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return false;
    QList<int> shown;
    // The position in `shown` gives the sheet column, so hidden columns leave no gap: with grid
    // column 1 hidden, grid column 2 lands in sheet column 2.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c)) shown << c;
    for (int i = 0; i < shown.size(); ++i) Excel::SetCellValue(*sheet, 1, i + 1, grid.horizontalHeaderItem(shown[i])->text());
    // "'" keeps a cell's text as text (the bridge drops it).
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int i = 0; i < shown.size(); ++i)
            if (const QTableWidgetItem *cell = grid.item(r, shown[i]))
                Excel::SetCellValue(*sheet, r + 2, i + 1, QStringLiteral("'") + cell->text());
    return Excel::SaveExportBook(*sheet, name);
}

}  // namespace zv::stock
