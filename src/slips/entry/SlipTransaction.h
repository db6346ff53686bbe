#pragma once
// Runs one write of the slip tables as a single transaction on MasterDB:
// all of it is stored or none of it. A lock held by another workstation
// is waited out a bounded number of times before the write begins; any
// failure rolls back and says why.

#include <QString>
#include <functional>

namespace zv::slips {

struct WriteOutcome {
    bool committed = false;
    QString error;  // why nothing was stored, for the operator
};

// `work` does the writes; it returns false to give up without an error
// (it has said why itself), and throws DbError on failure.
WriteOutcome RunSlipWrite(const std::function<bool()> &work);

}  // namespace zv::slips
