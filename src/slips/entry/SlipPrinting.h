#pragma once
// How the slip screen hands slips to printing. The slip screen prints
// nothing itself: the slip printing's services (the delivery-note layout
// chooser, the delivery note, the quotation) come with the services at
// work (Services::slipPrinting, which the program fills in with those of
// slips/print/SlipPrintHandOff.h) and the screen calls them in the order
// below, with the printer choice between.

#include "foundation/Session.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zv::Excel {
class TemplateRun;
}

namespace zv::slips {

struct SlipKind;

// A delivery-note layout picked in the chooser; asInvoice: the entry
// prints the slip as a one-slip invoice in the configured layout.
struct DeliveryLayout {
    int layout = 0;
    bool asInvoice = false;
};

// What the printer choice answered besides the printer.
// It travels with the print it was answered for, and with no other.
struct PrinterChoice {
    bool saveCopy = false;  // a spreadsheet note is also saved as a copy
};

// One delivery note to print: the slip, the layout and how; a range of
// slips hands its spreadsheet run, whose pages go out together.
struct DeliveryNotePrint {
    long dno = 0;
    int layout = 0;
    bool asInvoice = false;
    PrinterChoice printer;
    bool dotPrinterBox = false;  // the slip screen's box "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ" as it stood
    Excel::TemplateRun *sheets = nullptr;
};

struct SlipPrintServices {
    // The layout chooser, opened on the configured layout; nothing when it
    // was left with Esc.
    // The chooser reads the session's settings rows.
    std::function<std::optional<DeliveryLayout>(const Session &session, QWidget *parent, int configuredLayout)> chooseLayout;
    // The printer choice for what was chosen, the layout's note or the
    // invoice; nothing when it was cancelled (or no choice is installed).
    std::function<std::optional<PrinterChoice>(QWidget *parent, const DeliveryLayout &chosen)> choosePrinter;
    // Prints a sales slip of the session's office.
    std::function<void(const Session &session, const DeliveryNotePrint &print)> printSlip;
    // Opens the quotation of estimate `dno` of the session's office.
    std::function<void(const Session &session, long dno, QWidget *parent)> showQuotation;
};

// The slip printing of the services at work; when they name none, one
// that prints nothing, takes the configured layout and chooses the
// printer in the printer choice window.
std::shared_ptr<const SlipPrintServices> SlipPrintingAtWork();

// Whether delivery-note layouts are offered for choice (settings row 385).
bool SlipStylesOffered(const Session &session);

// After a save with F9: a sales slip with a number above 0 goes to the
// delivery-note printing, after the layout choice (unless a shared
// spreadsheet layout makes it needless) and the printer choice, in the
// layout chosen (the session's when none was), with the screen's box
// "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ" as it stands. Empty, or the error to report ("エラー：" and
// its number).
QString PrintSlipAfterSave(const Session &session, const SlipKind &kind, long dno, bool dotPrinterBox, QWidget *parent);

// How a range print ended and what to tell the operator ("" nothing).
struct RangePrintResult {
    enum class End {
        Printed,    // every number of the range went to print
        Refused,    // the first number above the last, or the last below 1: nothing printed
        Cancelled,  // the layout or printer choice was cancelled
        Failed,     // a slip failed: the range stopped there
    };
    End end = End::Printed;
    QString message;
};

// The sales slips from `first` to `last` of the session's office (from 1
// on: no negated copy), one after the other, after the layout and printer
// choice, with the screen's box "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ" as it stands. A failing slip
// ends the range; the message names it and the slips printed before it.
RangePrintResult PrintSlipRange(const Session &session, long first, long last, bool dotPrinterBox, QWidget *parent);

}  // namespace zv::slips
