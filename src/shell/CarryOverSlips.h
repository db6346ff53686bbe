#pragma once
// The slips the new year takes over: those of the carry-over month 13
// (dated after the closing year's last closing day), which become slips
// of the new year's first month. Every step is one set-based statement;
// rows a table's key refuses are skipped (INSERT OR IGNORE), nothing
// else is. The caller runs them inside its transaction.

namespace zv::db {
class Database;
}

namespace zv::CarryOver {

// On a copy of the closing year's slip file: every slip without a line
// in month 13 goes, then every line, receipt and payment outside month
// 13. A slip with lines in month 13 keeps its header and those lines;
// headers without lines stay. The counted months of the product ledger
// go.
void PruneNonCarrySlips(db::Database &db);
// The ledger heads (Thi, Tto, Tsi) of the year before `newYear` become
// heads of `newYear`.
void AdvanceHeadYears(db::Database &db, long newYear);
// Lines, receipts and payments of month 13 move to month `startMonth`.
void MoveCarrySlipsToStart(db::Database &db, int startMonth);
// What the new year lacks of the closing year, read through the links
// <table>Old: ledger heads (their Nendo then `newYear` where it was the
// year before), customer and supplier month rows (opening balance only),
// and the month-13 slips whose office and number (lines: and line
// number) are free. The carried lines keep month 13.
void CarryLateFromOldYear(db::Database &db, long newYear);

// Slip headers and their lines, in the order the steps take them.
struct SlipPair {
    const char *header;
    const char *lines;
};
inline constexpr SlipPair SlipPairs[] = {{"Mit", "Mtd"}, {"Dcr", "Dcd"}, {"Dhr", "Dhd"}, {"Dsr", "Dsd"}, {"Dur", "Dud"}};

}  // namespace zv::CarryOver
