#include "billing/interim/PrintOut.h"

#include "foundation/Global.h"
#include "platform/print/RecordedDocument.h"
#include "print/FM.h"
#include "print/PrintDelivery.h"

#include <QApplication>

namespace zv::interim {

void SendOut(const print::RecordedDocument &doc) {
    if (doc.pageCount() == 0) return;
    if (gPrintPreview) {
        FM preview(doc, QApplication::activeWindow());
        preview.exec();
    } else {
        print::sendToPrinter(doc);
    }
}

}  // namespace zv::interim
