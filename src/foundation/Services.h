#pragma once
// The services the program's work calls on and a test replaces, as one
// value that travels with the session (Session::services): the messages,
// questions, prompts and file choosers, the printers of the workstation,
// what the spreadsheet bridge asks of the desktop, the record of the
// pages the print engine builds, and the settings folder.
//
// A member left empty is the program's own: its dialog forms, the
// system's printers, the desktop and the office suite, no record, the
// user's configuration folder. The program makes the session with its own
// services; a test hands in its test version (tests/support/TestServices.h).
//
// The work reaches them through the work at hand (foundation/WorkAtHand.h):
// the program works with its session's services, a screen opened from
// the menu with those of its opening, and each service is the innermost
// work's that names one.

#include <QString>
#include <memory>

namespace zv {

class DialogService;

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
};

}  // namespace zv
