/*
 * Copies the visible columns of a table view into a new export sheet and saves it; a column's
 * place in the list of shown columns decides its column in the sheet.
 */
#include "print/ExcelGrid.h"

#include "foundation/ListModel.h"
#include "print/Excel.h"

#include <QTableView>
#include <memory>

namespace zv::Excel {

bool ExportGrid(const QTableView &grid, const QString &name, const QStringList &headings) {
    const QAbstractItemModel *list = grid.model();
    if (!list) return false;
    std::unique_ptr<ExportSheet> sheet;
    bool failed = false;
    CreateExportSheet(sheet, failed);
    if (failed) return false;
    QList<int> shown;
    for (int c = 0; c < list->columnCount(); ++c)
        if (!grid.isColumnHidden(c)) shown << c;
    // Given headings go by place among the shown columns: with model column 1 of three hidden, the
    // second heading belongs to model column 2. A list that is too short leaves the remaining
    // headings empty.
    for (int i = 0; i < shown.size(); ++i)
        SetCellValue(*sheet, 1, i + 1,
                     headings.isEmpty() ? list->headerData(shown[i], Qt::Horizontal).toString() : headings.value(i));
    for (int r = 0; r < list->rowCount(); ++r)
        for (int i = 0; i < shown.size(); ++i) {
            const QModelIndex cell = list->index(r, shown[i]);
            const QVariant figure = cell.data(ListModel::FigureRole);
            if (!figure.isValid()) {
                SetCellValue(*sheet, r + 2, i + 1, cell.data(Qt::DisplayRole).toString());
                continue;
            }
            // Row 1 holds the headings, so list row 0 lands in sheet row 2.
            SetCellValue(*sheet, r + 2, i + 1, figure);
            const QString format = cell.data(ListModel::FormatRole).toString();
            if (!format.isEmpty()) SetCellFormat(*sheet, r + 2, i + 1, format);
        }
    return SaveExportBook(*sheet, name);
}

}  // namespace zv::Excel
