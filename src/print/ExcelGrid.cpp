#include "print/ExcelGrid.h"

#include "print/Excel.h"

#include <QTableWidget>
#include <memory>

namespace zv::Excel {

namespace {

constexpr int FigureRole = Qt::UserRole + 40;
constexpr int FormatRole = Qt::UserRole + 41;

}  // namespace

QTableWidgetItem *figureItem(const QString &shown, const QVariant &number, const QString &format) {
    auto *item = new QTableWidgetItem(shown);
    item->setData(FigureRole, number);
    item->setData(FormatRole, format);
    return item;
}

bool ExportGrid(const QTableWidget &grid, const QString &name, const QStringList &headings) {
    std::unique_ptr<ExportSheet> sheet;
    bool failed = false;
    CreateExportSheet(sheet, failed);
    if (failed) return false;
    QList<int> shown;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c)) shown << c;
    for (int i = 0; i < shown.size(); ++i) {
        const QTableWidgetItem *heading = grid.horizontalHeaderItem(shown[i]);
        SetCellValue(*sheet, 1, i + 1, headings.isEmpty() ? (heading ? heading->text() : QString()) : headings.value(i));
    }
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int i = 0; i < shown.size(); ++i) {
            const QTableWidgetItem *cell = grid.item(r, shown[i]);
            if (!cell) continue;
            const QVariant figure = cell->data(FigureRole);
            if (!figure.isValid()) {
                SetCellValue(*sheet, r + 2, i + 1, cell->text());
                continue;
            }
            SetCellValue(*sheet, r + 2, i + 1, figure);
            const QString format = cell->data(FormatRole).toString();
            if (!format.isEmpty()) SetCellFormat(*sheet, r + 2, i + 1, format);
        }
    return SaveExportBook(*sheet, name);
}

}  // namespace zv::Excel
