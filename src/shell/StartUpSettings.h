#pragma once
// The configuration start-up reads into the run's globals: where the
// settings come from, the settings rows of zSysFunc, the company row Com
// and the tax-rate change rows of UserOP.
//
// How each settings row is read is in foundation/SettingsTable.h.

#include <QString>

namespace zv {
struct Session;
}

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
// Every settings row into the session's settings; the defaults first.
void ReadSettings(Session &session);
void ReadSettings();  // the program's session
// The tax-rate change date and the rate after it (UserOP rows 725 and
// 726). A database without row 725 gets the rows of the first change
// ("19970331", 5%) and the company rate 3%.
void ReadTaxRateRows();

}  // namespace zv::StartUpSettings
