#include "slips/cash/CasherList_frm.h"

#include "foundation/SysFunc.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace zv::cash {

CasherList_frm::CasherList_frm(const QVector<CashSlipListRow> &slips, const Session &session, QWidget *parent)
    : QDialog(parent) {
    const double scale = session.gScreenScale.toDouble();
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

    List = new QTableWidget(int(slips.size()), 2, this);
    List->setGeometry(TwipsRect(135, 750, 4725, 5115));
    List->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("日付")});
    List->verticalHeader()->hide();
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font = List->font();
    font.setPointSizeF(9 * scale);
    List->setFont(font);
    List->setColumnWidth(0, Twips(int(800 * scale)));
    List->setColumnWidth(1, Twips(int(2500 * scale)));
    for (int r = 0; r < slips.size(); ++r) {
        List->setRowHeight(r, Twips(int(240 * scale)));
        List->setItem(r, 0, new QTableWidgetItem(QString::number(slips[r].number)));
        List->setItem(r, 1, new QTableWidgetItem(SlipListDate(session.gCalendarMode, slips[r].date)));
    }
    if (!slips.isEmpty()) List->setCurrentCell(0, 0);
    List->installEventFilter(this);

    auto *hint = new QLabel(QStringLiteral("1行選択してリターンキーを押します。"), this);
    hint->setGeometry(TwipsRect(420, 6060, 4335, 255));
    hint->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0); border: 1px solid black;"));
    List->setFocus();
}

bool CasherList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched != List || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QTableWidgetItem *cell = List->item(List->currentRow(), 0);
        slipStr = cell ? cell->text() : QString();
        accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        slipStr.clear();
        reject();
        return true;
    }
    return false;
}

}  // namespace zv::cash
