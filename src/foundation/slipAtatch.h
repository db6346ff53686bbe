#pragma once
// Linking the year's slip tables into MasterDB. The slip file is attached
// to MasterDB's connection under the alias "slip", so every query reaches
// masters and slips through the one handle by their plain names. The link
// belongs to this connection only: nothing is written into either file,
// and another workstation's year switch never re-points this one's tables.

namespace zv {
struct Session;
}

namespace zv::slipAtatch {

// Attaches the session's open SlipDB's file to its MasterDB as "slip", replacing an
// earlier one. Connection-local views that bear a slip table's name (the
// next-year switch's) are dropped, so those names reach the slip tables
// again. A local table of MASTER.MDB bearing a slip table's name would
// hide that slip table: it is never dropped, the linking is refused with
// an error instead.
void AttachSlipTables(const Session &session);

}  // namespace zv::slipAtatch
