#pragma once
// The partner's results panel of the cash slip screen ("実績表"): per month
// of the year what was billed (or bought) and received (or paid), the
// partner's closing day, the balance and the carry-over box. The figures
// come from CashPanel; the panel shows them, empties them, and knows
// whether the carry-over was typed over since it was last shown.

#include "platform/Currency.h"

#include <QString>

class QLabel;

namespace zv {
class TextBox;
struct Session;
}  // namespace zv

namespace zv::cash {

struct CashKind;

inline constexpr int PanelMonthCount = 12;

// The panel's boxes, as the screen lays them out.
struct CashPanelBoxes {
    TextBox *carryOver = nullptr;
    QLabel *billed[PanelMonthCount] = {};
    QLabel *closingDay[PanelMonthCount] = {};
    QLabel *received[PanelMonthCount] = {};
    QLabel *balance = nullptr;
};

class CashResultsPanel {
public:
    CashResultsPanel(const Session &session, const CashKind &kind, const CashPanelBoxes &boxes);

    // The figures of `partner` (and of its delivery place `nou`, 0 for its
    // own rows) in the screen's office; none of those shown before stay.
    void show(long partner, long nou);
    // Every figure and the carry-over emptied.
    void clear();
    // The carry-over as the screen shows it (read or registered).
    void showCarryOver(Currency amount);
    // What is typed in the carry-over box.
    QString carryOverTyped() const;
    // True when the carry-over box differs from what was shown last.
    bool carryOverChanged() const;
    TextBox *carryOverBox() const { return b_.carryOver; }

private:
    void showCarryOverText(const QString &text);

    const Session &session_;
    const CashKind &kind_;
    CashPanelBoxes b_;
    QString carryOverShown_;
};

}  // namespace zv::cash
