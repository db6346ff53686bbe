#pragma once
// The services the program's work calls on and a test replaces, as one
// value that travels with the session (Session::services): the messages,
// questions, prompts and file choosers, the printers of the workstation,
// what the spreadsheet bridge asks of the desktop, the record of the
// pages the print engine builds, the settings folder, the folder of the
// PDF prints, what ending the program does, the ledger run and
// a month's rebuild, what the administration screens ask of a database
// server, the choice among the addresses of a postal code, the interim
// invoices' recount that the monthly update runs, what the slip
// screens hand slips to printing with, the screens, invoice forms and
// slip spreadsheet forms a test puts in place of those the program
// registered, and what prints the address printing screen's sheets in
// place of the print engine.
//
// A member left empty is the program's own: its dialog forms, the
// system's printers, the desktop and the office suite, no record, the
// user's configuration folder, "PDF" under the current folder, leaving
// the application's event loops, the ledger subsystem's run and rebuild,
// the server layer, the lookup window, the registered screens and forms,
// the print engine. The recount and the slip printing belong to
// subsystems that come after the ones calling them, so the program fills
// them in when it makes its session (app/main.cpp); left empty, the
// monthly update rolls the rows as they stand and the slip screens print
// nothing. The program makes the session with its own services; a test
// hands in its test version (tests/support/TestServices.h).
//
// The work reaches them through the work at hand (foundation/WorkAtHand.h):
// the program works with its session's services, a screen opened from
// the menu with those of its opening, and each service is the innermost
// work's that names one.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zv {

class DialogService;
struct ScreenOpening;
struct Session;

namespace LedgerRebuilds {
struct Month;
}

namespace slips {
struct SlipPrintServices;
}

namespace invoices {
class InvoiceRun;
enum class InvoiceForm;
}

namespace SlipSpreadsheets {
enum class Form;
struct SheetPrint;
}

namespace print {
class PrinterCatalog;
class RecordingSurface;

// Told of every run of the print engine, with the surface the run draws
// its pages on (complete once the run has ended): what the printer was
// given to build, whoever built it.
class PrintLog {
public:
    virtual ~PrintLog() = default;
    virtual void runStarted(const std::shared_ptr<const RecordingSurface> &pages) = 0;
};
}  // namespace print

namespace Excel {
struct Host;
}

struct Services {
    std::shared_ptr<DialogService> dialogs = nullptr;                 // messages, questions, prompts, file choosers
    std::shared_ptr<const print::PrinterCatalog> printers = nullptr;  // the printers the printer choice offers
    std::shared_ptr<const Excel::Host> spreadsheets = nullptr;        // the spreadsheet bridge's desktop
    std::shared_ptr<print::PrintLog> printed = nullptr;               // told of every print run
    QString settingsFolder = {};                                      // of the settings database and the kept papers
    QString pdfFolder = {};                                           // the PDF prints are written to (print/dialog.h)
    // What ending the program does once its databases are closed
    // (shell/ExitActions.h).
    std::function<void()> programEnd = nullptr;

    // The ledger run over the session's year (shell/LedgerRun.h).
    std::function<void(const Session &session, int thiFlag)> ledgerRun = nullptr;
    // One month's customer or supplier totals rebuilt (shell/LedgerRebuilds.h).
    std::function<bool(const LedgerRebuilds::Month &request)> monthRebuild = nullptr;
    // The server's log maintenance and the table-by-table backup of server
    // mode (shell/ServerCalls.h).
    std::function<QString(const QString &connection, int timeoutSeconds)> logDump = nullptr;
    std::function<void(const QString &folder, const Session &session)> tableBackup = nullptr;
    // The address chosen among those a postal code shares, from the table
    // ("Zip" or "Zip7") and the code; nothing when the choice is cancelled
    // (foundation/ItemQueries.h).
    std::function<std::optional<QString>(const QString &table, const QString &code)> zipAddress = nullptr;
    // The interim invoices' recount of the customers' running period from
    // its listed slips (billing/interim/PeriodTotals.h), which the monthly
    // update runs before it rolls a customer's rows.
    std::function<void(const Session &session, const QList<long> &torCodes)> periodRecount = nullptr;
    // The delivery-note and quotation printing the slip screens hand their
    // slips to (slips/entry/SlipPrinting.h).
    std::shared_ptr<const slips::SlipPrintServices> slipPrinting = nullptr;
    // The next three stand in place of what the program registered, by
    // name or form: nothing leaves the program's own, an empty function
    // takes it away (a screen or form not built).
    // The screen the dispatcher opens for a form name (shell/DispatchRegistry.h).
    std::function<std::optional<std::function<QWidget *(const ScreenOpening &opening)>>(const QString &formName)>
        screens = nullptr;
    // The routine that prints an invoice form (billing/invoices/InvoiceForms.h).
    std::function<std::optional<std::function<bool(invoices::InvoiceRun &run, long torCode, long nouCode, int getudo)>>(
        invoices::InvoiceForm form)>
        invoiceForms = nullptr;
    // The routine that prints a slip on a spreadsheet form
    // (slips/print/SlipSpreadsheets.h).
    std::function<std::optional<std::function<void(const Session &session, const SlipSpreadsheets::SheetPrint &print)>>(
        SlipSpreadsheets::Form form)>
        slipSheets = nullptr;
    // Prints a sheet of the address printing screen (an envelope or a
    // sheet of labels, masters/partners/AtenaPrt_frm.h) from its markup in
    // place of the print engine; false leaves it to the engine. Throws on
    // a printer error.
    std::function<bool(const QStringList &sheetMarkup)> addressSheets = nullptr;
};

}  // namespace zv
