#include "foundation/ListGrid.h"

#include "foundation/ListModel.h"
#include "foundation/SysFunc.h"
#include "foundation/WindowFocus.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QVector>

#include <algorithm>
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
    // A hidden column is one unit wide, not the header's least width.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    QFont f = grid->font();
    f.setPointSizeF(9 * screenScale.toDouble());
    grid->setFont(f);
    grid->verticalHeader()->setDefaultSectionSize(scaled(grid, 240));
}

// The code columns grow to their widest text; the room comes from the
// widest text columns beside them, each down to half its drawn width, so
// the figures keep their places in the grid.
void showCodesWholeIn(QTableView &grid, const ListModel &model) {
    const QVector<ListColumnLook> &looks = model.looks();
    if (std::none_of(looks.cbegin(), looks.cend(), [](const ListColumnLook &l) { return l.whole; })) return;
    int added = 0;
    for (int c = 0; c < looks.size(); ++c) {
        if (!looks[c].whole || looks[c].width <= 1) continue;
        const int drawn = scaled(&grid, looks[c].width);
        const int needed = qMax(drawn, wholeTextWidth(grid, model, c));
        added += needed - grid.columnWidth(c);
        grid.setColumnWidth(c, needed);
    }
    QVector<int> texts;
    for (int c = 0; c < looks.size(); ++c)
        if (!looks[c].whole && looks[c].width > 1 && !(looks[c].alignment & Qt::AlignRight)) texts << c;
    std::sort(texts.begin(), texts.end(), [&](int a, int b) { return looks[a].width > looks[b].width; });
    for (const int c : std::as_const(texts)) {
        const int drawn = scaled(&grid, looks[c].width);
        const int width = qBound(drawn / 2, grid.columnWidth(c) - added, drawn);
        added -= grid.columnWidth(c) - width;
        grid.setColumnWidth(c, width);
    }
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

int wholeTextWidth(const QTableView &grid, const ListModel &model, int column) {
    const QFontMetrics metrics(grid.font());
    const int margins = 2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 6;
    int needed = 0;
    for (const QString &text : model.widestTexts(column)) needed = qMax(needed, metrics.horizontalAdvance(text) + margins);
    return needed;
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
    const auto showCodesWhole = [view, model] { showCodesWholeIn(*view, *model); };
    const auto toFirstCell = [view, model] {
        if (model->rowCount() > 0 && model->columnCount() > 0) view->setCurrentIndex(model->index(0, 0));
    };
    layOut();
    showCodesWhole();
    toFirstCell();
    QObject::connect(model, &ListModel::columnsReplaced, view, layOut);
    QObject::connect(model, &ListModel::columnsReplaced, view, showCodesWhole);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, showCodesWhole);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, toFirstCell);
    return view;
}

}  // namespace zv
