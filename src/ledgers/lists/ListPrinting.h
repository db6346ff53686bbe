#pragma once
// The steps every print of the ledgers and balance lists shares: the
// printer choice, sending the pages of several prints as one, and telling
// a failed print (one print's pages go out by print::SendOut).

#include "platform/print/RecordingSurface.h"
#include "print/Excel.h"
#include "print/PrintJob.h"

#include <functional>

class QWidget;

namespace zv::lists {

// Pages of several prints sent as one job (the closing-day run): to the
// preview over `parent` (`preview`, the setting PrintPreview), else to the
// printer chosen for the run. The spreadsheet pages of the batch's prints
// (sheets()) go out together when the batch ends.
class PageBatch {
public:
    void take(const print::RecordedDocument &doc);
    int pageCount() const { return pages_.document().pageCount(); }
    void send(bool preview, QWidget *parent);
    Excel::TemplateRun &sheets() { return sheets_; }

private:
    print::RecordingSurface pages_;
    Excel::TemplateRun sheets_;
};

namespace ListPrinting {

// The printer choice "印刷" for a print (its name and the paper it is
// drawn for; none when a spreadsheet template prints it); false when it
// was cancelled.
bool ChoosePrinter(QWidget *parent, const QString &print, std::optional<LayoutPaper> paper);
// Runs a print; an error of the print engine or the database is told
// ("エラー：" with its number and text) and ends it.
void ReportingErrors(const std::function<void()> &print);

}  // namespace ListPrinting

}  // namespace zv::lists
