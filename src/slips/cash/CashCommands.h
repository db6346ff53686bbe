#pragma once
// The cash slip screen's commands and the buttons that stand for them: F1
// clears the screen, F2 deletes the stored slip on show (after asking),
// F10 saves the slip (also the binder's own save, and Enter after the last
// line), F10 in the carry-over box registers the carry-over, and the
// buttons for the list of slips and for deleting and inserting a line. A
// refused save is told and leads to the box it names; a saved slip gives
// way to the next number.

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

    // F1, F2 and F10 acted on; any function key becomes 0.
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
