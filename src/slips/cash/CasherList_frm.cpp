/*
 * Lets the operator pick one of a partner's slips by keyboard and leaves the chosen number in
 * slipStr. The rows handed to the constructor go into the model slips_, which List displays;
 * eventFilter sees the keys meant for List before the table does and turns Enter and Esc into the
 * dialog's result.
 */
#include "slips/cash/CasherList_frm.h"

#include "foundation/ListGrid.h"
#include "foundation/SysFunc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace zv::cash {

namespace {

// The calendar mode is captured by value because the column functions are called long after this
// function has returned.
QVector<ListColumn<CashSlipListRow>> slipColumns(int calendarMode) {
    return {{.heading = QStringLiteral("番号"),
             .width = 800,
             .text = [](const CashSlipListRow &s) { return QString::number(s.number); }},
            {.heading = QStringLiteral("日付"),
             .width = 2500,
             .text = [calendarMode](const CashSlipListRow &s) { return SlipListDate(calendarMode, s.date); }}};
}

}  // namespace

CasherList_frm::CasherList_frm(QVector<CashSlipListRow> slips, const Session &session, QWidget *parent)
    : QDialog(parent), slips_(new RowListModel<CashSlipListRow>(slipColumns(session.gCalendarMode), this)) {
    setWindowTitle(QStringLiteral("伝票リスト"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Twips(5055), Twips(6510));
    auto *heading = new QLabel(QStringLiteral("伝票リスト"), this);
    heading->setGeometry(TwipsRect(600, 120, 3615, 375));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,128); border: 1px solid black;"));
    QFont big = heading->font();
    big.setPointSizeF(14.25);
    heading->setFont(big);

    slips_->setRows(std::move(slips));
    List = makeListView(this, session.gScreenScale, slips_);
    List->setGeometry(TwipsRect(135, 750, 4725, 5115));
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *hint = new QLabel(QStringLiteral("1行選択してリターンキーを押します。"), this);
    hint->setGeometry(TwipsRect(420, 6060, 4335, 255));
    hint->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0); border: 1px solid black;"));
    List->setFocus();
}

bool CasherList_frm::eventFilter(QObject *watched, QEvent *event) {
    // Everything but a key press in List takes the dialog's usual path.
    if (watched != List || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QModelIndex current = List->currentIndex();
        // The current row counts, not the selection. In an empty list no row is current, and Enter
        // still accepts with an empty slipStr, so an accepted dialog alone does not prove that a
        // slip was chosen.
        slipStr = current.isValid() ? QString::number(slips_->row(current.row()).number) : QString();
        accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        slipStr.clear();
        reject();
        return true;
    }
    // Other keys, such as the arrows, go on to the table, which moves the current row.
    return false;
}

}  // namespace zv::cash
