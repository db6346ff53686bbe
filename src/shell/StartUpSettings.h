#pragma once
// The configuration start-up reads into the session it makes: where the
// settings come from, the settings rows of zSysFunc, the company row Com
// and the tax-rate change rows of UserOP.
//
// How each settings row is read is in foundation/SettingsTable.h.

#include <QString>

namespace zv {
struct Session;
struct Settings;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::StartUpSettings {

// The settings source: the session's MasterDB's zSysFunc, or, when that
// holds no row, the settings database (opened here into the session);
// sets gSettingsFromSettingsDB.
void ChooseSettingsSource(Session &session);
// The picture file of the opening window (row 653, trimmed); empty when
// there is none.
QString OpeningPicture(const Session &session);
// The company values of Com's single row; gNendo and gLatestNendo from
// the start of the fiscal period.
void ReadCompany(Session &session);
// Every settings row into the session's settings; the defaults first.
void ReadSettings(Session &session);
// The settings rows of `source` over the defaults; server mode stays the
// default (it is the workstation's, not the rows').
Settings ReadSettings(db::Database &source);
// The tax-rate change date and the rate after it (UserOP rows 725 and
// 726). A database without row 725 gets the rows of the first change
// ("19970331", 5%) and the company rate 3%.
void ReadTaxRateRows(Session &session);

}  // namespace zv::StartUpSettings
