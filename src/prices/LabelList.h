#pragma once
// The ten-row lists of the entry screens: rows of labels under coloured
// headings with a scroll bar at the right, showing a window of the rows
// given. A double click on a row's first cell reports that row.

#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class QLabel;
class QScrollBar;
class QWidget;

namespace zv::prices {

struct LabelColumn {
    QString heading;
    int left = 0, width = 0;  // twips
    bool right = false;       // right-aligned
};

class LabelList : public QObject {
public:
    LabelList(QWidget *parent, int top, const QVector<LabelColumn> &columns, int rows = 10, int pitch = 300);

    // Replaces the rows and shows them from the first; the scroll bar runs
    // to rows - visible rows (0 when they all fit).
    void setRows(const QVector<QStringList> &rows, const QVector<bool> &highlighted = {});
    // The cells of the visible rows again, from the scroll bar's value.
    void showRows();
    int visibleRows() const { return int(cells_.size()); }
    QLabel *cell(int row, int column) const { return cells_[row][column]; }
    QScrollBar *bar() const { return bar_; }
    // Row index (into the rows given) of a double click on a first cell.
    std::function<void(int index)> onDoubleClick;
    // The column whose cells get the light-yellow background of a
    // highlighted row.
    int highlightColumn = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<QVector<QLabel *>> cells_;
    QScrollBar *bar_;
    QVector<QStringList> rows_;
    QVector<bool> highlighted_;
};

}  // namespace zv::prices
