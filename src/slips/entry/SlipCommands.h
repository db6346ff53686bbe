#pragma once
// The slip screen's function keys and the buttons that stand for them,
// from any box of the screen: F1 clears the screen, F2 deletes the stored
// slip on show, F3 and F4 delete and insert a line at the row edited last,
// F5, F7 and F12 open the product history, the open lines to take over
// and the line import for that row, F9 saves and prints the slip, F10
// saves it (also the binder's own save, and Enter after the last line);
// Ctrl with a click on 伝票発行 prints a range of stored slips. A refused
// save is told and leads to the box it names.

#include <QObject>

class QCheckBox;
class QPushButton;

namespace zv::slips {

class EditedSlip;
class SlipEntryHost;
class SlipHeaderEntry;
class SlipLineEntry;
class SlipPrns_frm;
struct SlipSaveResult;

class SlipCommands : public QObject {
    Q_OBJECT
public:
    // `printOut` is the print button (its Ctrl+click prints a range),
    // `dotPrinter` the choice of the dot printer.
    // `slip` is the screen's slip being edited, read as the boxes left it.
    SlipCommands(SlipEntryHost &host, EditedSlip &slip, SlipHeaderEntry &header, SlipLineEntry &lines,
                 QPushButton *printOut, QCheckBox *dotPrinter);

    // The function keys F1 to F15 (codes Qt::Key_F1...); the key becomes
    // 0 once a clear or a save has acted on it.
    void FunctionKey(int &key);
    // The save of F10 and F9 (printing after it); true when the slip was stored.
    bool Save(bool print);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What was typed taken into the slip, then the slip saved; true when stored.
    bool StoreShownSlip();
    // A refused save told, the focus on the box of its last refusal.
    void tellRefusals(const SlipSaveResult &result);
    void ClearForNextSlip();
    void DeleteStoredSlipOnScreen();
    void PrintSlipAfterSave();
    void ShowQuotation(long dno);
    void PrintSlipRange();

    SlipEntryHost &h_;
    EditedSlip &slip_;
    SlipHeaderEntry &header_;
    SlipLineEntry &lines_;
    QPushButton *printOut_;
    QCheckBox *dotPrinter_;
    // The range dialog, kept with its numbers after a cancelled layout
    // or printer choice.
    SlipPrns_frm *range_ = nullptr;
};

}  // namespace zv::slips
