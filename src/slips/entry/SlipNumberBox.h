#pragma once
// The slip-number box, where every slip starts: a number stored in the
// current office brings that slip up, any other number starts a new slip
// under it; an empty box (or 0) takes the office's next number. Also the
// screen scale a closing slip screen leaves for the forms opened after it.

#include "platform/Currency.h"

#include <QSize>
#include <QString>

namespace zv::db {
class Database;
}

namespace zv::slips {

struct SlipNumberEntry {
    enum Outcome { Refused, Stored, New };
    Outcome outcome = Refused;
    long number = 0;
    // A new slip under another number than the office's next one.
    bool outOfSequence = false;
};

// Reads the box: only digits and "-" count, so "12a3" is 123 and "-15"
// the negated copy of 15. A number with a decimal point is refused, as is
// one too large for a slip number. `nextNumber` is the office's next
// number of the kind.
SlipNumberEntry EnterSlipNumber(db::Database &db, const QString &boxText, const QString &slipTable, int office, long nextNumber);

QString OutOfSequenceMessage();
QString BadSlipNumberMessage();

// The scale forms are loaded with after the slip screen closes: the
// larger of the current one and the screen's growth against its size at
// load; it never shrinks.
Currency RaisedScreenScale(const Currency &current, const QSize &loaded, const QSize &closed);

}  // namespace zv::slips
