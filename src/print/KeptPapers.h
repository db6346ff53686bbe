#pragma once
// The paper and orientation the operator chose for a print in place of
// the paper its layout is drawn for, kept per print (by the name the
// print is known by, "得意先元帳") in the workstation's settings folder,
// so that a later run opens the printer choice on it again.

#include "print/PrintJob.h"

#include <QString>
#include <optional>

namespace zv::print {

// What was chosen for the print; nothing when its own paper stands.
std::optional<LayoutPaper> KeptPaper(const QString &print);
// Keeps the choice; nothing forgets it (the print's own paper again).
void KeepPaper(const QString &print, std::optional<LayoutPaper> paper);

}  // namespace zv::print
