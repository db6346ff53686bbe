#pragma once
// The configuration start-up reads into the run's globals: where the
// settings come from, the settings rows of zSysFunc, the company row Com
// and the tax-rate change rows of UserOP.
//
// Kinds of settings rows (a missing row leaves the default):
//   number-1 flag  on when the number read from Contents is exactly 1
//   switch         on when Contents holds a number other than 0 ("1", "-1")
//   presence       on when the row exists, whatever it holds
//   whole number   Contents as a 16-bit number (a fraction rounds half to
//                  even); text that is no number, or a number out of
//                  range, stops the start with the error box naming the row
// A variable that is on holds -1 (row 102: 1), off 0.

#include <QString>

namespace zv::StartUpSettings {

// The settings source: MasterDB's zSysFunc, or, when that holds no row,
// the settings database (opened here); sets gSettingsFromSettingsDB.
void ChooseSettingsSource();
// The picture file of the opening window (row 653, trimmed); empty when
// there is none.
QString OpeningPicture();
// The company values of Com's single row; gNendo and gLatestNendo from
// the start of the fiscal period.
void ReadCompany();
// Every settings row into its global; the defaults first.
void ReadSettings();
// The tax-rate change date and the rate after it (UserOP rows 725 and
// 726). A database without row 725 gets the rows of the first change
// ("19970331", 5%) and the company rate 3%.
void ReadTaxRateRows();

}  // namespace zv::StartUpSettings
