#include "foundation/ListGrid.h"

#include "foundation/ListModel.h"
#include "foundation/SysFunc.h"
#include "foundation/WindowFocus.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVector>

#include <cmath>

namespace zv {

namespace {

// The scale a grid was made with.
const char *const ListGridScale = "listGridScale";

int scaled(const QTableView *grid, int twips) {
    return Twips(int(std::lround(twips * grid->property(ListGridScale).toDouble())));
}

void setWidths(QTableView *grid, const QVector<int> &widths) {
    for (int c = 0; c < widths.size(); ++c) grid->setColumnWidth(c, widths[c] <= 1 ? 1 : scaled(grid, widths[c]));
}

// What every list grid shares: read-only, no row headings, the font and
// row height of the scale.
void setUpListGrid(QTableView *grid, const Currency &screenScale) {
    grid->setProperty(ListGridScale, screenScale.toDouble());
    grid->setObjectName(QStringLiteral("List"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    QFont f = grid->font();
    f.setPointSizeF(9 * screenScale.toDouble());
    grid->setFont(f);
    grid->verticalHeader()->setDefaultSectionSize(scaled(grid, 240));
}

}  // namespace

ListView::ListView(QWidget *parent) : QTableView(parent) {
    setTabKeyNavigation(false);
    installEventFilter(parent->window());
    Utility::AnswerKeysLeftByControls(parent->window());
}

void ListView::keyPressEvent(QKeyEvent *event) {
    // Up on the first row, or in an empty grid, goes back to the control before.
    const bool up = event->key() == Qt::Key_Up && !(event->modifiers() & ~Qt::KeypadModifier);
    if (up && currentIndex().row() <= 0 && focusNextPrevChild(false)) return;
    QTableView::keyPressEvent(event);
}

ListView *makeListView(QWidget *parent, const Currency &screenScale, ListModel *model) {
    auto *view = new ListView(parent);
    setUpListGrid(view, screenScale);
    view->setModel(model);
    const auto layOut = [view, model] {
        QVector<int> widths;
        for (const ListColumnLook &look : model->looks()) widths << look.width;
        setWidths(view, widths);
    };
    const auto toFirstCell = [view, model] {
        if (model->rowCount() > 0 && model->columnCount() > 0) view->setCurrentIndex(model->index(0, 0));
    };
    layOut();
    toFirstCell();
    QObject::connect(model, &ListModel::columnsReplaced, view, layOut);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, toFirstCell);
    return view;
}

}  // namespace zv
