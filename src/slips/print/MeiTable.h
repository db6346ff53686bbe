#pragma once
// The work table Mei: the lines of one slip, invoice or ledger being
// printed, in the columns of a slip line plus a receipt's amount (Ngaku)
// and remark (Nnaiyo) and the row mark UriFlag ("*" receipt or payment,
// "/" delivery-place line, Null a sales line). It is a table of this connection alone
// (a temporary table), so a run on one workstation never empties or fills
// the rows of a run on another; it goes when the connection closes.

namespace zv::db {
class Database;
}

namespace zv::MeiTable {

// Makes the connection's Mei when it does not exist yet, and empties it.
void Prepare(db::Database &db);

}  // namespace zv::MeiTable
