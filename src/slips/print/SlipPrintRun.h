#pragma once
// Printing saved sales slips as delivery notes, the way the slip screen
// does after saving with F9 (and, with several numbers, for a range):
// the style chooser when it is offered, the printer choice, then the note
// of each slip. The layout chosen holds for this run only, and so does
// the chooser's invoice entry: a later print never comes out as an
// invoice because of a choice made for an earlier one.
//
//   slipprint::PrintSavedSlip(dno, this, chkPrt->isChecked());

#include <QWidget>

namespace zv::slipprint {

// Whether the delivery-note chooser comes before the print: its settings
// row (385) exists, unless the common spreadsheet note is set up (rows
// 400 and 401), the printer is a page printer and the layout is not 8.
bool StyleChooserOffered();

class SlipPrintRun {
public:
    SlipPrintRun(QWidget *parent, bool dotPrinterBox);
    // Puts the configured layout back.
    ~SlipPrintRun();
    SlipPrintRun(const SlipPrintRun &) = delete;
    SlipPrintRun &operator=(const SlipPrintRun &) = delete;

    // The style chooser (when offered) and the printer choice; false when
    // either was cancelled, and nothing is to be printed.
    bool Prepare();
    // Prints one slip of the current office in the chosen style. Errors
    // are thrown (db::DbError, print::PrintError).
    void Print(long dno);

private:
    QWidget *parent_;
    bool dotPrinterBox_;
    int savedLayout_;
    bool asInvoice_ = false;
};

// The print after saving slip `dno`: prepares a run and prints the slip.
// A failure is told to the user with the slip's number, and the program
// goes on. True when the slip went to print.
bool PrintSavedSlip(long dno, QWidget *parent, bool dotPrinterBox);

}  // namespace zv::slipprint
