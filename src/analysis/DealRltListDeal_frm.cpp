/*
 * Lists the purchase or sales lines of one partner, chosen in the partner boxes. init turns pState
 * into title, columns and kind of partner, and must run again whenever pState changes;
 * Action_Click then runs the query.
 */
#include "analysis/DealRltListDeal_frm.h"

#include "analysis/Histories.h"
#include "analysis/PartnerBoxes.h"
#include "foundation/SysFunc.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zv {

using namespace analysis;

DealRltListDeal_frm::DealRltListDeal_frm(const ScreenOpening &opening)
    : HistoryWindow(QStringLiteral("DealRltListDeal_frm"), opening) {
    // Has to come before init, which already uses the boxes.
    boxes = addPartnerBoxes();
    init();
}

void DealRltListDeal_frm::init() {
    setWindowTitle(pState == 2 ? QStringLiteral("仕入別仕入歴") : QStringLiteral("得意先別販売歴"));
    extended_ = session_.gExtendedProductList != 0;
    setColumns(partnerHistoryColumns(extended_, session_.gDecimalQuantities != 0));
    boxes->setCustomers(pState != 2);
}

void DealRltListDeal_frm::Action_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes extended_ as init stored it, so the query matches the columns on show.
    const PartnerQuery query{boxes->customers(), boxes->partner(), boxes->place(), session_.gEigCode, extended_};
    showLines(partnerHistory(session_.db(), query, PartnerOrder::ByPrice));
    QApplication::restoreOverrideCursor();
}

}  // namespace zv
