#pragma once
// Runs one write of the slip tables as a single transaction on MasterDB:
// all of it is stored or none of it. A lock held by another workstation
// is waited out (the connection's busy timeout) and the whole write tried
// again a bounded number of times; any other failure rolls back at once.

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
