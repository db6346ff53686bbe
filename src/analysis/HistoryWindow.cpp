/*
 * Builds the window the history lists derive from and routes its keys. A click on Action calls the
 * derived class's Action_Click, which can pass its result to showLines; that fills the model
 * behind the grid.
 */
#include "analysis/HistoryWindow.h"

#include "analysis/ListScreenKeys.h"
#include "analysis/PartnerBoxes.h"
#include "foundation/GridClipboard.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace zv::analysis {

HistoryWindow::HistoryWindow(const QString &formName, const ScreenOpening &opening)
    : session_(opening.session), lines_(new RowListModel<HistoryLine>({}, this)) {
    setObjectName(formName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Action = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    Action->setObjectName(QStringLiteral("Action"));
    Action->installEventFilter(this);
    // The lambda calls the virtual method at click time, when the derived object is complete; it
    // is pure here and cannot run from this constructor.
    connect(Action, &QPushButton::clicked, this, [this] { Action_Click(); });
    Command = new QPushButton(QStringLiteral("閉じる"), this);
    Command->setObjectName(QStringLiteral("Command"));
    connect(Command, &QPushButton::clicked, this, &QWidget::close);
    List = makeListView(this, session_.gScreenScale, lines_);
    ListRoad::lay(Action, List);
    Utility::AddGridEditMenu(this, List);
    Action->setGeometry(TwipsRect(7100, 480, 2000, 400));
    Command->setGeometry(TwipsRect(7100, 900, 2000, 400));
    // The grid ends at 240 + 8860 = 9100, level with the buttons' right edge (7100 + 2000), which
    // leaves 240 of the window's 9340.
    List->setGeometry(TwipsRect(240, 1440, 8860, 5000));
    resize(Twips(9340), Twips(6700));
    SysFunc::FollowResizing(this);
}

PartnerBoxes *HistoryWindow::addPartnerBoxes() {
    auto *boxes = new PartnerBoxes(this, session_, 3);
    // Tab order out of the boxes leads to Action, so the constructor must have made it already.
    boxes->next = Action;
    connect(boxes, &PartnerBoxes::escape, this, &QWidget::close);
    boxes->placeAtTop();
    return boxes;
}

void HistoryWindow::setColumns(QVector<ListColumn<HistoryLine>> columns) { lines_->setColumns(std::move(columns)); }

// The old rows are replaced, not added to, and the focus moves even when `lines` is empty.
void HistoryWindow::showLines(QVector<HistoryLine> lines) {
    lines_->setRows(std::move(lines));
    List->setFocus();
}

bool HistoryWindow::eventFilter(QObject *watched, QEvent *event) {
    // The cast below is valid only for key presses, so other events leave here.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    return takeListScreenKey(*this, *List, watched, static_cast<QKeyEvent *>(event)->key());
}

}  // namespace zv::analysis
