#include "analysis/DealRltListDeal_frm.h"

#include "analysis/Histories.h"
#include "analysis/PartnerBoxes.h"
#include "foundation/ListGrid.h"
#include "foundation/SysFunc.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace zv {

using namespace analysis;

DealRltListDeal_frm::DealRltListDeal_frm(const ScreenOpening &opening)
    : HistoryWindow(QStringLiteral("DealRltListDeal_frm"), opening) {
    boxes = addPartnerBoxes();
    init();
}

void DealRltListDeal_frm::init() {
    setWindowTitle(pState == 2 ? QStringLiteral("仕入別仕入歴") : QStringLiteral("得意先別販売歴"));
    extended_ = session_.gExtendedProductList != 0;
    if (extended_)
        setListGridColumns(List,
                           {QStringLiteral("No."), QStringLiteral("日付"), QStringLiteral("商品名"), QStringLiteral("単価"),
                            QStringLiteral("個数"), QStringLiteral("金額")},
                           {600, 600, 3600, 1500, 800, 900});
    else
        setListGridColumns(List,
                           {QStringLiteral("No."), QStringLiteral("日付"), QStringLiteral("商品名"),
                            QStringLiteral("サイズ名"), QStringLiteral("単価"), QStringLiteral("個数"),
                            QStringLiteral("金額")},
                           {600, 600, 1800, 1800, 1500, 800, 900});
    boxes->setCustomers(pState != 2);
}

void DealRltListDeal_frm::Action_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PartnerQuery query{boxes->customers(), boxes->partner(), boxes->place(), session_.gEigCode};
    QVector<QStringList> rows;
    for (const HistoryLine &l : partnerHistory(session_.db(), query, PartnerOrder::ByPrice))
        rows << partnerHistoryRowTexts(l, extended_ ? &session_.db() : nullptr);
    showRows(rows, extended_ ? QVector<int>{0, 3, 4, 5} : QVector<int>{0, 4, 5, 6});
    QApplication::restoreOverrideCursor();
}

}  // namespace zv
