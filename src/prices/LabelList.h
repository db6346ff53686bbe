#pragma once
// The ten-row lists of the entry screens: rows of labels under coloured
// headings with a scroll bar at the right, a page over the rows of a
// model (foundation/LabelPage.h): the texts of the rows in view only are
// asked for. A double click on a row's first cell reports that row.

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QScrollBar;
class QWidget;

namespace zv {
class LabelPage;
}

namespace zv::prices {

struct LabelColumn {
    QString heading;
    int left = 0, width = 0;  // twips
    bool right = false;       // right-aligned
};

class LabelList : public QObject {
public:
    LabelList(QWidget *parent, int top, const QVector<LabelColumn> &columns, int rows = 10, int pitch = 300);

    // Shows the model's rows (column c in the label column c) from its
    // first row, again on each reset; the scroll bar runs to rows -
    // visible rows (0 when they all fit).
    void setModel(QAbstractItemModel *model);
    int visibleRows() const { return int(cells_.size()); }
    QLabel *cell(int row, int column) const { return cells_[row][column]; }
    QScrollBar *bar() const { return bar_; }
    // Row index (into the model) of a double click on a first cell.
    std::function<void(int index)> onDoubleClick;
    // The column whose cells get the light-yellow background of the rows
    // `highlighted` names.
    int highlightColumn = -1;
    std::function<bool(int index)> highlighted;

private:
    void restyle();

    QVector<QVector<QLabel *>> cells_;
    QScrollBar *bar_ = nullptr;
    LabelPage *page_ = nullptr;
};

}  // namespace zv::prices
