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
    for (int c = 0; c < grid.columnCount(); ++c) Excel::SetCellValue(*sheet, 1, c + 1, grid.horizontalHeaderItem(c)->text());
    // "'" keeps a cell's text as text (the bridge drops it).
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (const QTableWidgetItem *cell = grid.item(r, c))
                Excel::SetCellValue(*sheet, r + 2, c + 1, QStringLiteral("'") + cell->text());
    return Excel::SaveExportBook(*sheet, name);
}

}  // namespace zv::stock
