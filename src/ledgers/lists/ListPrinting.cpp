#include "ledgers/lists/ListPrinting.h"

#include "platform/db/DbError.h"
#include "print/FM.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"
#include "print/PrintError.h"
#include "print/Prt_frm.h"

#include <QApplication>

namespace zv::lists {

void PageBatch::take(const print::RecordedDocument &doc) {
    for (int i = 0; i < doc.pageCount(); ++i) doc.replayPage(i, pages_);
}

void PageBatch::send(bool preview) {
    if (pageCount() == 0) return;
    if (preview) {
        FM preview(pages_.document(), QApplication::activeWindow());
        preview.exec();
    } else {
        print::sendToPrinter(pages_.document());
    }
}

namespace ListPrinting {

bool ChoosePrinter(QWidget *parent, const QString &print, std::optional<LayoutPaper> paper) {
    Prt_frm choice(parent, print, paper);
    choice.exec();
    return choice.Flag;
}

void SendPages(const print::RecordedDocument &doc, bool preview) {
    PageBatch pages;
    pages.take(doc);
    pages.send(preview);
}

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
