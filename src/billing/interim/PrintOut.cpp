#include "billing/interim/PrintOut.h"

#include "platform/print/RecordedDocument.h"
#include "print/FM.h"
#include "print/PrintDelivery.h"

#include <QApplication>

namespace zv::interim {

void SendOut(const print::RecordedDocument &doc, bool preview) {
    if (doc.pageCount() == 0) return;
    if (preview) {
        FM preview(doc, QApplication::activeWindow());
        preview.exec();
    } else {
        print::sendToPrinter(doc);
    }
}

}  // namespace zv::interim
