/*
 * Lists the session office's product sizes whose stock lies outside their proper range, and
 * exports that list to Excel. The list opens empty: the query runs only when the update button is
 * clicked, and its rows replace the whole model. The export takes the view as it stands, without
 * reading the database again.
 */
#include "stock/TekiseiZaiko_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/NumberMask.h"
#include "shell/DispatchRegistry.h"
#include "print/ExcelGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::stock {

namespace {

using StockQueries::ProperStockRow;

// Describes each column once for both uses: the text is the formatted string, while the figure
// hands over the bare number with its format.
QVector<ListColumn<ProperStockRow>> properStockColumns() {
    const QString mask = QStringLiteral("###,##0.00");
    // The member pointer picks the field, so the three number columns share one definition. The
    // inner lambdas copy value and mask because they outlive this function; the outer one may
    // refer to mask, as it is called only here.
    const auto figure = [&mask](const QString &heading, Currency ProperStockRow::*value) {
        return ListColumn<ProperStockRow>{
            .heading = heading,
            .text = [value, mask](const ProperStockRow &r) { return Utility::RightFormat(r.*value, mask); },
            .alignment = Qt::AlignRight,
            .figure = [value](const ProperStockRow &r) { return r.*value; },
            .format = mask};
    };
    return {{.heading = QStringLiteral("商品名"), .text = [](const ProperStockRow &r) { return r.hinName; }},
            {.heading = QStringLiteral("サイズ名"), .text = [](const ProperStockRow &r) { return r.sizName; }},
            figure(QStringLiteral("現在庫"), &ProperStockRow::zan),
            figure(QStringLiteral("適正在庫最小"), &ProperStockRow::zaikoMin),
            figure(QStringLiteral("適正在庫最大"), &ProperStockRow::zaikoMax)};
}

}  // namespace

TekiseiZaiko_frm::TekiseiZaiko_frm(const Session &session, QWidget *parent)
    : QWidget(parent), session_(session), rows_(new RowListModel<ProperStockRow>(properStockColumns(), this)) {
    setObjectName(QStringLiteral("TekiseiZaiko_frm"));
    setWindowTitle(QStringLiteral("適正在庫"));
    DoAction = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    DoExcel = new QPushButton(QStringLiteral("エクセル"), this);
    List = new ListView(this);
    List->setModel(rows_);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->verticalHeader()->hide();
    connect(DoAction, &QPushButton::clicked, this, [this] { DoAction_Click(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { DoExcel_Click(); });
    // Only the two buttons are watched, so keys pressed in the list itself do not pass through
    // eventFilter.
    for (QWidget *w : {DoAction, DoExcel}) w->installEventFilter(this);
    ListRoad::lay(DoAction, List);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DoAction);
    layout->addWidget(List, 1);
    layout->addWidget(DoExcel);
}

void TekiseiZaiko_frm::DoAction_Click() {
    // The rows are set before the count is looked at, so an empty result also clears the list
    // shown before, and the message matches what is on the screen.
    rows_->setRows(StockQueries::outsideProperStock(session_.db(), session_.gEigCode));
    if (rows_->rowCount() == 0) Utility::Alert(QStringLiteral("対象がありません。"));
}

void TekiseiZaiko_frm::DoExcel_Click() {
    Excel::ExportGrid(*List, QStringLiteral("適正在庫"));
    DoExcel->setFocus();
}

// Esc closes the screen from either button. Keys not handled here return false and go on to the
// button, so Space still presses it.
bool TekiseiZaiko_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Up from the button under the list goes back over it.
    if (watched != DoExcel || key != Qt::Key_Up) return false;
    DoAction->setFocus();
    return true;
}

namespace {
// Filled in at program load, so the screen can be opened by name.
const bool tekiseiZaikoRegistered =
    ScreenRegistry::add(QStringLiteral("TekiseiZaiko_frm"), [](const ScreenOpening &o) { return new TekiseiZaiko_frm(o.session); });
}

}  // namespace zv::stock
