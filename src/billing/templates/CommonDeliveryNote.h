#pragma once
// The common delivery note "共通納品書": one sales slip of the session's
// office on Sheet1, two copies of the note one above the other (the
// second 45 rows lower), eight lines a sheet with page and running sums.
// Installed as the slip printer's common spreadsheet form.

#include "foundation/Session.h"

namespace zv::Excel {
class TemplateRun;
}

namespace zv::templates {

// Prints sales slip `dno` (its pages going out with those of `run` when
// one is given); a slip without lines prints nothing. A missing template
// throws.
void PrintCommonDeliveryNote(const Session &session, long dno, Excel::TemplateRun *run = nullptr);

}  // namespace zv::templates
