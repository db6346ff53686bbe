#pragma once
// The printer choice "印刷", shown before every print:
//
//   Prt_frm choice(this, QStringLiteral("得意先元帳"), LedgerPrint::Paper());
//   choice.exec();
//   if (!choice.Flag) return;     // cancelled: print nothing
//
// It lists the printers of the work at hand (dialog::Printers) and the
// PDF entry, shows the chosen printer's name, place, paper and
// orientation, and opens the page setup for paper and orientation. It opens on the paper the operator chose for
// this print before (print::KeptPaper), else on the paper its layout is
// drawn for, wherever the printer offers it; a paper chosen in the page
// setup is kept for the print on "OK". The choice takes effect on "OK"
// only and only inside this program (dialog::SetDefaultPrinter); "ｷｬﾝｾﾙ"
// and the close box leave the printer as it was.

#include "platform/print/PrinterCatalog.h"
#include "print/PrintJob.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zv {

class Prt_frm : public QDialog {
    Q_OBJECT
public:
    // `print`: the name the print is known by; `drawnFor`: the paper its
    // layout is drawn for (none where a spreadsheet template decides);
    // `slipScreenLayout`: the slip screen opens the choice for a delivery
    // note of this layout (0 for any other print). For layout 7 the choice
    // offers to keep a copy of the note.
    Prt_frm(QWidget *parent, const QString &print, std::optional<LayoutPaper> drawnFor, int slipScreenLayout = 0);

    // True after "OK"; false after "ｷｬﾝｾﾙ" or the close box.
    bool Flag = false;
    // After "OK": the operator asked for a copy of the delivery note.
    bool SaveSlipCopy = false;

private:
    // The controls, each named as here ("cbox", "sPaperSize", "cmsOK"...).
    QComboBox *cbox;           // the printer names; a name may be typed
    QPushButton *cmdPropaty;   // "ﾌﾟﾛﾊﾟﾃｨ"
    QLabel *sPrtName;          // the device name
    QLabel *sPort;             // where it stands
    QLabel *sPaperSize;        // the paper's name
    QLabel *sOrientation;      // "縦" or "横"
    QCheckBox *excelsave;      // "納品書をExcelに保存"
    QPushButton *cmsOK;
    QPushButton *cmdCancel;

    // A printer picked from the list becomes the one "OK" will choose.
    void cbox_Click();
    // The page setup of the printer named in the list's text.
    void cmdPropaty_Click();
    // The paper and orientation chosen in the page setup for the printer
    // "OK" will choose.
    void PaperChosen(int paper, int orientation);
    void cmsOK_Click();
    void cmdCancel_Click();
    // Shows name, place, paper and orientation of the printer "OK" will choose.
    void PaperName();

    // The paper and orientation proposed for a printer: the one kept for
    // the print, else the layout's, whichever the printer offers first;
    // else `paper` and `orientation`.
    void propose(int paper, int orientation);

    QString print_;
    std::optional<LayoutPaper> drawnFor_;
    bool pageSetUp_ = false;  // the paper was chosen in the page setup
    print::PrinterInfo printer_;
    int paper_ = 9;
    int orientation_ = 1;
};

}  // namespace zv
