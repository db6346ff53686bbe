#include "stock/TekiseiZaiko_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberMask.h"
#include "shell/DispatchRegistry.h"
#include "print/ExcelGrid.h"
#include "stock/StockQueries.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::stock {

TekiseiZaiko_frm::TekiseiZaiko_frm(const Session &session, QWidget *parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("TekiseiZaiko_frm"));
    setWindowTitle(QStringLiteral("適正在庫"));
    DoAction = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    DoExcel = new QPushButton(QStringLiteral("エクセル"), this);
    List = new QTableWidget(0, 5, this);
    List->setHorizontalHeaderLabels({"商品名", "サイズ名", "現在庫", "適正在庫最小", "適正在庫最大"});
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->verticalHeader()->hide();
    connect(DoAction, &QPushButton::clicked, this, [this] { DoAction_Click(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { DoExcel_Click(); });
    for (QWidget *w : {static_cast<QWidget *>(DoAction), static_cast<QWidget *>(DoExcel), static_cast<QWidget *>(List)})
        w->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DoAction);
    layout->addWidget(List, 1);
    layout->addWidget(DoExcel);
}

void TekiseiZaiko_frm::DoAction_Click() {
    const QVector<StockQueries::ProperStockRow> rows = StockQueries::outsideProperStock(session_.db(), session_.gEigCode);
    List->setRowCount(int(rows.size()));
    const QString mask = QStringLiteral("###,##0.00");
    for (int r = 0; r < rows.size(); ++r) {
        const StockQueries::ProperStockRow &row = rows[r];
        List->setItem(r, 0, new QTableWidgetItem(row.hinName));
        List->setItem(r, 1, new QTableWidgetItem(row.sizName));
        const Currency figures[3] = {row.zan, row.zaikoMin, row.zaikoMax};
        for (int c = 0; c < 3; ++c)
            List->setItem(r, c + 2,
                          Excel::figureItem(Utility::RightFormat(figures[c], mask), QVariant::fromValue(figures[c]), mask));
    }
    if (List->rowCount() == 0) Utility::Alert(QStringLiteral("対象がありません。"));
}

void TekiseiZaiko_frm::DoExcel_Click() {
    Excel::ExportGrid(*List, QStringLiteral("適正在庫"));
    DoExcel->setFocus();
}

bool TekiseiZaiko_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == DoAction && key == Qt::Key_Down) DoExcel->setFocus();
    else if (watched == DoExcel && key == Qt::Key_Up) DoAction->setFocus();
    else return false;
    return true;
}

namespace {
const bool tekiseiZaikoRegistered =
    ScreenRegistry::add(QStringLiteral("TekiseiZaiko_frm"), [](const ScreenOpening &o) { return new TekiseiZaiko_frm(o.session); });
}

}  // namespace zv::stock
