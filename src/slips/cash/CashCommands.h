#pragma once
// The cash slip screen's function keys and the buttons that stand for
// them, from any box of the screen: F1 clears the screen, F2 deletes the
// stored slip on show (after asking), F3 deletes and F4 inserts a line at
// the line of the keys, F6 lists the partner's slips, F10 saves the slip
// (also the binder's own save, and Enter after the last line); F10 in the
// carry-over box registers the carry-over. A refused save is told and
// leads to the box it names; a saved slip gives way to the next number.

#include "slips/cash/CashScreenContext.h"

#include <QObject>

class QPushButton;

namespace zv::cash {

class CashHeaderEntry;
class CashLineEntry;
class CashResultsPanel;
struct CashSlipSaveResult;

// The buttons under the slip the commands answer.
struct CashCommandButtons {
    QPushButton *clear = nullptr;       // F1
    QPushButton *save = nullptr;        // F10
    QPushButton *deleteSlip = nullptr;  // F2
    QPushButton *list = nullptr;        // F6 of the slip-number box
    QPushButton *deleteLine = nullptr;  // F3
    QPushButton *insertLine = nullptr;  // F4
};

class CashCommands : public QObject {
    Q_OBJECT
public:
    CashCommands(const CashScreenContext &screen, CashHeaderEntry &header, CashLineEntry &lines, CashResultsPanel &panel,
                 const CashCommandButtons &buttons);

    // The screen's function key acted on; any function key becomes 0.
    void HandleCommandKey(int &key);
    // The slip as typed stored, or the refusal told.
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void deleteSlipOnScreen();
    void registerCarryOver();
    void clearForNextSlip();
    // A refused save told, leading back to its box.
    void tellRefusal(const CashSlipSaveResult &result);

    CashScreenContext s_;
    CashHeaderEntry &header_;
    CashLineEntry &lines_;
    CashResultsPanel &panel_;
};

}  // namespace zv::cash
