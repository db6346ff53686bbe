/*
 * Carries out the shared print steps: a batch gathers the pages of several documents on one
 * recording surface and sends them as a single document, while the helpers ask for the printer and
 * report failures.
 */
#include "ledgers/lists/ListPrinting.h"

#include "platform/db/DbError.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"
#include "print/PrintError.h"
#include "print/Prt_frm.h"

namespace zv::lists {

void PageBatch::take(const print::RecordedDocument &doc) {
    for (int i = 0; i < doc.pageCount(); ++i) doc.replayPage(i, pages_);
}

void PageBatch::send(bool preview, QWidget *parent) { print::SendOut(pages_.document(), preview, parent); }

namespace ListPrinting {

bool ChoosePrinter(QWidget *parent, const QString &print, std::optional<LayoutPaper> paper) {
    Prt_frm choice(parent, print, paper);
    choice.exec();
    return choice.Flag;
}

// Only these two error types are caught; any other exception passes on to the caller.
void ReportingErrors(const std::function<void()> &print) {
    try {
        print();
    } catch (const print::PrintError &e) {
        PB::ReportError(e);
    } catch (const db::DbError &e) {
        PB::ReportError(e);
    }
}

}  // namespace ListPrinting

}  // namespace zv::lists
