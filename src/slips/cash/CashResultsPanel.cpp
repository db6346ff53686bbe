#include "slips/cash/CashResultsPanel.h"

#include "foundation/NumberMask.h"
#include "foundation/TextBox.h"
#include "slips/cash/CashPanel.h"

#include <QLabel>

namespace zv::cash {

namespace {
const QString PanelMask = QStringLiteral("###,###,##0");

// A figure of the ledger, which may be wider than the mask: shown whole,
// in a smaller font as far as needed, never cut to its rightmost digits.
void showFigure(QLabel *label, const QString &text) {
    label->setText(text);
    showWholeText(label);
}
}

CashResultsPanel::CashResultsPanel(const Session &session, const CashKind &kind, const CashPanelBoxes &boxes)
    : session_(session), kind_(kind), b_(boxes) {}

void CashResultsPanel::show(long partner, long nou) {
    const PartnerResults r = LoadPartnerResults(session_, kind_, partner, nou, session_.gEigCode);
    // Nothing of the partner shown before stays, whatever this one has.
    clear();
    if (!r.found) {
        showFigure(b_.balance, QStringLiteral("          -"));
        return;
    }
    showCarryOver(r.carryOver);
    for (int i = 0; i < PanelMonthCount; ++i) {
        if (r.billed[i]) showFigure(b_.billed[i], Utility::RightFormat(*r.billed[i], PanelMask));
        if (r.received[i]) showFigure(b_.received[i], Utility::RightFormat(*r.received[i], PanelMask));
    }
    showFigure(b_.balance, Utility::RightFormat(r.balance, PanelMask));
    const QString day = QString::number(PartnerClosingDay(session_, kind_, partner));
    for (QLabel *d : b_.closingDay) d->setText(day);
}

void CashResultsPanel::clear() {
    for (int i = 0; i < PanelMonthCount; ++i) {
        showFigure(b_.billed[i], QString());
        showFigure(b_.received[i], QString());
        b_.closingDay[i]->clear();
    }
    showFigure(b_.balance, QString());
    showCarryOverText(QString());
}

void CashResultsPanel::showCarryOver(Currency amount) { showCarryOverText(Utility::RightFormat(amount, PanelMask)); }

void CashResultsPanel::showCarryOverText(const QString &text) {
    b_.carryOver->setText(text);
    showWholeText(b_.carryOver);
    carryOverShown_ = b_.carryOver->text();
}

QString CashResultsPanel::carryOverTyped() const { return b_.carryOver->text(); }

bool CashResultsPanel::carryOverChanged() const { return b_.carryOver->text() != carryOverShown_; }

}  // namespace zv::cash
