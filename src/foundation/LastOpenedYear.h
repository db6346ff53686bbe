#pragma once
// The year a server's workstation opened at its last start, kept beside
// its settings database ("LASTNENDO"), so that a start that opens another
// year (NENDO written anew, as when the workstation was made again with
// the server's newest year) says so. A remade settings database leaves it
// as it was. While it is there, emptied or garbled as it may be, the
// workstation is a server's: a start that finds no server setting in its
// settings database stops rather than open a year of files
// (dbAccess::ServerConnection); the workstation goes back to files when
// row 384 and this file go on purpose.

#include <QString>

namespace zv::LastOpenedYear {

// The notice of a start that opens `year` where the last start opened
// another; empty when it is the same year or no start was kept. `year`
// is kept as the last one opened.
QString Open(long year);

// The year kept; 0 when none is (no file, a link in its place, no year
// in it).
long Kept();
// Where it is kept.
QString KeptAt();
// Whether anything stands at that name, whether or not a year can be read
// from it: only a start on a server writes it.
bool Present();
// The workstation works with files from now on: the year kept goes (a
// link standing at its name goes, never what it points to).
void Forget();

}  // namespace zv::LastOpenedYear
