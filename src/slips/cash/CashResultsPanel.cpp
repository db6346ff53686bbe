#include "slips/cash/CashResultsPanel.h"

#include "foundation/NumberMask.h"
#include "foundation/TextBox.h"
#include "slips/cash/CashPanel.h"

#include <QLabel>

namespace zv::cash {

namespace {
const QString PanelMask = QStringLiteral("###,###,##0");
}

CashResultsPanel::CashResultsPanel(const Session &session, const CashKind &kind, const CashPanelBoxes &boxes)
    : session_(session), kind_(kind), b_(boxes) {}

void CashResultsPanel::show(long partner, long nou) {
    const PartnerResults r = LoadPartnerResults(session_, kind_, partner, nou, session_.gEigCode);
    // Nothing of the partner shown before stays, whatever this one has.
    clear();
    if (!r.found) {
        b_.balance->setText(QStringLiteral("          -"));
        return;
    }
    showCarryOver(r.carryOver);
    for (int i = 0; i < PanelMonthCount; ++i) {
        if (r.billed[i]) b_.billed[i]->setText(Utility::RightFormat(*r.billed[i], PanelMask));
        if (r.received[i]) b_.received[i]->setText(Utility::RightFormat(*r.received[i], PanelMask));
    }
    b_.balance->setText(Utility::RightFormat(r.balance, PanelMask));
    const QString day = QString::number(PartnerClosingDay(session_, kind_, partner));
    for (QLabel *d : b_.closingDay) d->setText(day);
}

void CashResultsPanel::clear() {
    for (int i = 0; i < PanelMonthCount; ++i) {
        b_.billed[i]->clear();
        b_.received[i]->clear();
        b_.closingDay[i]->clear();
    }
    b_.balance->clear();
    showCarryOverText(QString());
}

void CashResultsPanel::showCarryOver(Currency amount) { showCarryOverText(Utility::RightFormat(amount, PanelMask)); }

void CashResultsPanel::showCarryOverText(const QString &text) {
    b_.carryOver->setText(text);
    carryOverShown_ = b_.carryOver->text();
}

QString CashResultsPanel::carryOverTyped() const { return b_.carryOver->text(); }

bool CashResultsPanel::carryOverChanged() const { return b_.carryOver->text() != carryOverShown_; }

}  // namespace zv::cash
