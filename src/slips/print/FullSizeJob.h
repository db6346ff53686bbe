#pragma once
// While it lives, the print job is printed full size whatever the reduced
// printing setting says; afterwards the next job decides again.

#include "print/PrintJob.h"

namespace zv::slipprint {

class FullSizeJob {
public:
    FullSizeJob() { PrintJob.FullSize = true; }
    ~FullSizeJob() { PrintJob.FullSize = false; }
    FullSizeJob(const FullSizeJob &) = delete;
    FullSizeJob &operator=(const FullSizeJob &) = delete;
};

}  // namespace zv::slipprint
