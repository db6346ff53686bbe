/*
 * Ties a run's finished pages to the window at work before the print engine delivers them.
 */
#include "billing/interim/PrintOut.h"

#include "foundation/WorkAtHand.h"
#include "print/PrintDelivery.h"

namespace zv::interim {

void SendOut(const print::RecordedDocument &doc, bool preview) {
    print::SendOut(doc, preview, Utility::WindowAtWork());
}

}  // namespace zv::interim
