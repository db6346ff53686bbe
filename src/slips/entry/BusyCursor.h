#pragma once
// The hourglass for as long as the object lives: over a save, a deletion
// or a print the operator waits for on a slip screen.

#include <QApplication>

namespace zv::slips {

struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

}  // namespace zv::slips
