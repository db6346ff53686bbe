#pragma once
// The next-year switch: for a period that runs into the next fiscal year
// the sales lines, sales slips and receipts (Dud, Dur, Dny) reached
// through MasterDB are re-pointed to the next year's slip file, while
// every other table stays on the working year. The way back is the year
// switch's sequence (ReopenMasterDB, OpenSlipDB, AttachSlipTables).

namespace zv {
struct Session;
}

namespace zv::Utility3 {

// True while the fiscal year after `nendo` has no SLIP.MDB yet.
bool NextYearSlipMissing(long nendo);
// In the year-folder layout opens the next year's SLIP.MDB as the
// session's SlipDB; in the single-folder layout does nothing.
void OpenOtherYearSlipDB(Session &session);
// Re-points Dud, Dur and Dny of the session's MasterDB to its open SlipDB
// of the next year: connection-local views under those names, which the
// plain names reach before the working year's slip tables. A table the
// next year lacks keeps the working year's. A MasterDB just reopened gets
// the working year's slip tables first, so every other table stays on it.
void LinkOtherYearSlips(const Session &session);

}  // namespace zv::Utility3
