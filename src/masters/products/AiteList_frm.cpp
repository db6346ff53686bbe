#include "masters/products/AiteList_frm.h"

#include "foundation/Fonts.h"
#include "foundation/Session.h"
#include "foundation/SysFunc.h"
#include "masters/products/AiteCodeSheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace zv {

AiteList_frm::AiteList_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("相手登録リスト"));
    resize(Twips(2700), Twips(5400));
    auto *title = new QLabel(QStringLiteral("相手登録コード"), this);
    title->setObjectName(QStringLiteral("Title"));
    title->setFont(Fonts::PGothic(11.25));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    title->setGeometry(TwipsRect(120, 120, 2460, 360));
    List = new QTableWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->setGeometry(TwipsRect(120, 600, 2460, 4080));
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->verticalHeader()->hide();
    List->installEventFilter(this);
    connect(List, &QTableWidget::cellClicked, this, [this](int row, int) { take(row); });
    auto *hint = new QLabel(QStringLiteral("1行選択してリターンキーを押します。"), this);
    hint->setObjectName(QStringLiteral("message"));
    hint->setFont(Fonts::PGothic(9));
    hint->setGeometry(TwipsRect(120, 4800, 2460, 360));
}

void AiteList_frm::init(const Session &session) {
    receiveFlg = false;
    receiveValue.clear();
    List->clear();
    List->setColumnCount(1);
    List->setHorizontalHeaderLabels({QStringLiteral("相手先ｺｰﾄﾞ")});
    List->setColumnWidth(0, int(Twips(1500) * session.gScreenScale.toDouble()));
    const QStringList codes = products::aiteCodesInUse(session.db());
    List->setRowCount(int(codes.size()));
    for (int i = 0; i < codes.size(); ++i) {
        auto *item = new QTableWidgetItem(codes[i]);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        List->setItem(i, 0, item);
    }
    if (!codes.isEmpty()) List->setCurrentCell(0, 0);
    List->setFocus();
}

void AiteList_frm::take(int row) {
    // With no code in use there is nothing to take.
    if (row < 0 || row >= List->rowCount()) return;
    receiveFlg = true;
    receiveValue = List->item(row, 0)->text();
    accept();
}

bool AiteList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            take(List->currentRow());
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
