/*
 * Shows the counterpart codes in use as a one-column list and hands one of them back to the
 * caller. init fills the list and resets the two result members, so it has to run before each
 * showing. A click on a row and Return or Enter both end in take, which sets the results and then
 * accepts the dialog; Esc rejects it. receiveValue means something only while receiveFlg is true.
 */
#include "masters/products/AiteList_frm.h"

#include "foundation/Fonts.h"
#include "foundation/ListGrid.h"
#include "foundation/Session.h"
#include "foundation/SysFunc.h"
#include "masters/products/AiteCodeSheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace zv {

AiteList_frm::AiteList_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      codes_(new RowListModel<QString>({{.heading = QStringLiteral("相手先ｺｰﾄﾞ"), .width = 1500,
                                         .text = [](const QString &code) { return code; }}},
                                       this)) {
    setWindowTitle(QStringLiteral("相手登録リスト"));
    resize(Twips(2700), Twips(5400));
    auto *title = new QLabel(QStringLiteral("相手登録コード"), this);
    title->setObjectName(QStringLiteral("Title"));
    title->setFont(Fonts::PGothic(11.25));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    title->setGeometry(TwipsRect(120, 120, 2460, 360));
    List = new ListView(this);
    List->setObjectName(QStringLiteral("List"));
    List->setModel(codes_);
    List->setGeometry(TwipsRect(120, 600, 2460, 4080));
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->verticalHeader()->hide();
    connect(List, &QTableView::clicked, this, [this](const QModelIndex &cell) { take(cell.row()); });
    auto *hint = new QLabel(QStringLiteral("1行選択してリターンキーを押します。"), this);
    hint->setObjectName(QStringLiteral("message"));
    hint->setFont(Fonts::PGothic(9));
    hint->setGeometry(TwipsRect(120, 4800, 2460, 360));
}

// Clears what an earlier showing may have left, so a cancelled dialog cannot hand back the old
// code. The first row is made current when there is one, which lets Enter take it at once.
void AiteList_frm::init(const Session &session) {
    receiveFlg = false;
    receiveValue.clear();
    codes_->setRows(products::aiteCodesInUse(session.db()));
    List->setColumnWidth(0, int(Twips(1500) * session.gScreenScale.toDouble()));
    if (codes_->rowCount() > 0) List->setCurrentIndex(codes_->index(0, 0));
    List->setFocus();
}

void AiteList_frm::take(int row) {
    // With no code in use there is nothing to take.
    if (row < 0 || row >= codes_->rowCount()) return;
    receiveFlg = true;
    receiveValue = codes_->row(row);
    // Comes last, because accept ends the modal run and the caller then reads both members.
    accept();
}

bool AiteList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current row the index is invalid and its row is -1, which take turns away.
            // The key counts as handled either way.
            take(List->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AiteList_frm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        receiveFlg = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zv
