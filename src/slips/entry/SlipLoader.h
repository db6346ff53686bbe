#pragma once
// Reading a stored slip back for the screen: its header and one-time
// partner into a draft of the slip, its lines into the line buffer, as
// the save stored them. A slip saved again after loading writes the same
// rows.

#include "foundation/Session.h"

#include <QString>

namespace zv::slips {

struct SlipKind;
struct SlipDraft;
class SlipLines;

struct LoadOptions {
    bool lineRemarks = false;          // read each line's remark
    bool extendedProductList = false;  // the product tool tips
    static LoadOptions fromSettings(const Settings &settings);
};

struct LoadResult {
    enum Outcome { Loaded, Missing, TooManyLines };
    Outcome outcome = Missing;
    bool oneTimeFound = false;  // the one-time partner's own name and address were read
    int storedLines = 0;
    QString message;            // why the slip is not shown
};

// Loads slip `dno` of the kind in `office`. `draft` receives the header
// (kind, number, mode EDIT) and points at `lines`, which are cleared and
// filled from slot 0 in line order. A slip with more lines than the
// buffer's slots is not loaded: saving part of it would drop the rest.
LoadResult LoadSlip(db::Database &db, const SlipKind &kind, long dno, int office, SlipDraft &draft, SlipLines &lines,
                    const LoadOptions &options);

QString TooManyLinesMessage(int storedLines, int slotCount);

}  // namespace zv::slips
