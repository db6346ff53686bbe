#pragma once
// The year a server's workstation opened at its last start, kept beside
// its settings database ("LASTNENDO"), so that a start that opens another
// year (NENDO written anew, as when the workstation was made again with
// the server's newest year) says so. A remade settings database leaves it
// as it was.

#include <QString>

namespace zv::LastOpenedYear {

// The notice of a start that opens `year` where the last start opened
// another; empty when it is the same year or no start was kept. `year`
// is kept as the last one opened.
QString Open(long year);

}  // namespace zv::LastOpenedYear
