#pragma once
// The work table Mei: the lines of one slip or one invoice being printed,
// in the columns of a slip line. It is a table of this connection alone
// (a temporary table), so a run on one workstation never empties or fills
// the rows of a run on another; it goes when the connection closes.

namespace zv::MeiTable {

// Makes the connection's Mei when it does not exist yet, and empties it.
void Prepare();

}  // namespace zv::MeiTable
