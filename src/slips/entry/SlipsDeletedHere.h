#pragma once
// The slips this workstation deleted while the year's database it deleted
// them in stays open, by year, kind (slip table), office and number, until
// this workstation stores a slip under the number again. A number typed
// again after its slip was deleted here is told as deleted here, not as a
// number out of sequence or another workstation's doing.

#include "foundation/Session.h"

#include <QString>

namespace zv::slips::SlipsDeletedHere {

// The session gives the year's database and the year.
void note(const Session &session, const QString &slipTable, int office, long number);
void forget(const Session &session, const QString &slipTable, int office, long number);
bool holds(const Session &session, const QString &slipTable, int office, long number);

}  // namespace zv::slips::SlipsDeletedHere
