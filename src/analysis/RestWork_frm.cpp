/*
 * Shows the outstanding order lines of one customer or supplier in a grid. The constructor fixes
 * the side from the opening's kind and builds the partner boxes, the button and the grid over one
 * row model. Each press of the button reads the partner from the boxes and replaces the model's
 * rows. Key presses seen by the event filter go to the key handling shared by list screens.
 */
#include "analysis/RestWork_frm.h"

#include "analysis/ListScreenKeys.h"
#include "analysis/PartnerBoxes.h"
#include "foundation/Fonts.h"
#include "foundation/GridClipboard.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace analysis;

namespace {

// Registers the screen under its name while the program starts, as a side effect of initializing
// the constant.
const bool restWorkRegistered =
    ScreenRegistry::add(QStringLiteral("RestWork_frm"), [](const ScreenOpening &o) { return new RestWork_frm(o); });

}  // namespace

RestWork_frm::RestWork_frm(const ScreenOpening &opening) : session_(opening.session) {
    // Only "Dhr" means supplier orders; any other kind opens customer orders.
    const bool customers = opening.kind != QLatin1String("Dhr");
    setObjectName(QStringLiteral("RestWork_frm"));
    setWindowTitle(QStringLiteral("仕掛かり"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Title = new QLabel(customers ? QStringLiteral("得意先別未納品一覧") : QStringLiteral("仕入先別未入荷一覧"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Fonts::PGothic(14.25));
    Title->setStyleSheet(QStringLiteral("color: white; background: teal; border: 1px solid black;"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setGeometry(TwipsRect(240, 360, 4000, 420));
    boxes = new PartnerBoxes(this, session_, 2);
    boxes->sortPartnersByText = true;
    connect(boxes, &PartnerBoxes::escape, this, &QWidget::close);
    // The second pair stands 3600 twips right of the first: labels at 240 and 3840, lists at 1400
    // and 5000.
    for (int i = 0; i < 2; ++i) {
        boxes->Label[i]->setGeometry(TwipsRect(240 + i * 3600, 960, 1100, 330));
        boxes->cbox[i]->setGeometry(TwipsRect(1400 + i * 3600, 960, 2100, 330));
    }
    boxes->setCustomers(customers);
    Action = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    Action->setObjectName(QStringLiteral("Action"));
    Action->setGeometry(TwipsRect(7500, 930, 2200, 400));
    boxes->next = Action;
    connect(Action, &QPushButton::clicked, this, [this] { Action_Click(); });
    // This combo box stays hidden and serves as a table from unit code to unit name. The column
    // callback below looks names up in it, so it has to live as long as the model; both are
    // children of the window.
    fTanni = new QComboBox(this);
    fTanni->hide();
    options::FillTniCombo(session_.db(), fTanni);
    lines_ = new RowListModel<OutstandingLine>(
        outstandingColumns([this](long tniCode) { return Utility::ComboTextOfItemData(fTanni, qlonglong(tniCode)); },
                           session_.gDecimalQuantities != 0),
        this);
    List = makeListView(this, session_.gScreenScale, lines_);
    List->setGeometry(TwipsRect(240, 1500, 9400, 5000));
    ListRoad::lay(Action, List);
    Utility::AddGridEditMenu(this, List);
    resize(Twips(9900), Twips(6900));
}

void RestWork_frm::Action_Click() {
    const long partner = boxes->partner();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The side is asked of the boxes and not of the opening, so the query follows what they are
    // set to.
    lines_->setRows(outstandingLines(session_.db(), boxes->customers(), partner));
    QApplication::restoreOverrideCursor();
    // The focus goes to the grid, so the keyboard can move through the new lines at once.
    List->setFocus();
}

bool RestWork_frm::eventFilter(QObject *watched, QEvent *event) {
    // The cast below is valid for key events only, so other events leave here first.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // The grid is dereferenced, so key presses may reach this filter only once the constructor has
    // made it. The result tells Qt whether the key is used up or still goes to the watched widget.
    return analysis::takeListScreenKey(*this, *List, watched, static_cast<QKeyEvent *>(event)->key());
}

}  // namespace zv
