#pragma once
// The price rows' rate (`Tka.Kake`, `Ska.Kake`) is a percent: 100.00 is
// the list price. Earlier the ledger run's learning wrote a fraction
// (0.40) into the rows it keeps (IFlag 0) while the price screen wrote a
// percent (IFlag 1). A year's master is converted once when the year is
// opened: the learned rows' rates are multiplied by 100 and the master is
// marked as converted (UserOP row PercentRatesMark), in one transaction,
// so a second open, another workstation or a copy of the file made by the
// annual update never converts again.

namespace zv::db {
class Database;
}

namespace zv::RateUnit {

constexpr int PercentRatesMark = 9200;

// Converts the master's learned rates to percent unless it is marked as
// converted; true when it converted now.
bool ConvertLearnedRatesToPercent(db::Database &master);

}  // namespace zv::RateUnit
