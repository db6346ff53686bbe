#pragma once
// The test version of the services a session carries (foundation/Services.h):
// while a TestServices lives the test's work is done with the services it
// names (the work at hand, foundation/WorkAtHand.h), as the program's is
// with its own, and value() hands the same services in with a session.
// The dialogs have a fake of their own (FakeDialogs.h); the record of
// print runs is PrintRecord:
//
//   const auto prints = std::make_shared<PrintRecord>();
//   TestServices services({.printers = printers, .printed = prints, .settingsFolder = dir.path()});
//   ... print ...
//   prints->last().texts(0);

#include "foundation/Services.h"
#include "foundation/WorkAtHand.h"
#include "platform/print/RecordedDocument.h"
#include "platform/print/RecordingSurface.h"
#include "print/ExcelHost.h"

#include <QDateTime>
#include <memory>
#include <stdexcept>

namespace zv::test {

class TestServices {
public:
    explicit TestServices(Services services) : value_(std::move(services)), work_(value_) {}
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    const Services &value() const { return value_; }

private:
    const Services value_;
    const Utility::AtWork work_;
};

// The pages of the print engine's runs, the last one read back: what the
// printer was last given to build, by whichever job.
class PrintRecord : public print::PrintLog {
public:
    void runStarted(const std::shared_ptr<const print::RecordingSurface> &pages) override { last_ = pages; }
    // The pages of the last run (empty before the first one).
    const print::RecordedDocument &last() const {
        static const print::RecordedDocument none;
        return last_ ? last_->document() : none;
    }
    // The record the services name.
    static const PrintRecord &of(const Services &services) {
        const auto *record = dynamic_cast<const PrintRecord *>(services.printed.get());
        if (!record) throw std::logic_error("the services name no print record");
        return *record;
    }

private:
    std::shared_ptr<const print::RecordingSurface> last_;
};

// The spreadsheet bridge's desktop as the program's, with the clock
// stopped at `now` (the time stamp of the books it saves).
inline std::shared_ptr<const Excel::Host> clockStoppedAt(const QDateTime &now) {
    Excel::Host h = Excel::ProgramHost();
    h.now = [now] { return now; };
    return std::make_shared<const Excel::Host>(h);
}

// The spreadsheet bridge's desktop as the program's, without the office
// suite: the filled books are saved for the user instead of printed.
inline std::shared_ptr<const Excel::Host> withoutOfficeSuite() {
    Excel::Host h = Excel::ProgramHost();
    h.officeProgram = [] { return QString(); };
    return std::make_shared<const Excel::Host>(h);
}

}  // namespace zv::test
