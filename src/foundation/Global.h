#pragma once
// The program's one session while the code moves to taking it as an
// argument: each name below is the member of that session of the same
// name. New code takes a Session (or the part it needs) from its caller
// instead; programSession() marks the places not moved yet.

#include "foundation/Session.h"

namespace zv {

extern Session theProgramSession;
inline Session &programSession() { return theProgramSession; }

inline db::DatabasePtr &MasterDB = theProgramSession.MasterDB;
inline db::DatabasePtr &SlipDB = theProgramSession.SlipDB;
inline db::DatabasePtr &SettingsDB = theProgramSession.SettingsDB;
inline int &gYearFolders = theProgramSession.gYearFolders;
inline long &gNendo = theProgramSession.gNendo;
inline long &gLatestNendo = theProgramSession.gLatestNendo;
inline long &gCounterNendo = theProgramSession.gCounterNendo;
inline QDateTime &gSlipDate = theProgramSession.gSlipDate;
inline QDateTime &gCashSlipDate = theProgramSession.gCashSlipDate;
inline QString &gWinFamily = theProgramSession.gWinFamily;
inline int &gSettingsFromSettingsDB = theProgramSession.gSettingsFromSettingsDB;
inline int &gEigCode = theProgramSession.gEigCode;
inline QString &gEigName = theProgramSession.gEigName;

inline Currency &gTaxRateBefore = theProgramSession.gTaxRateBefore;
inline Currency &gTaxRateAfter = theProgramSession.gTaxRateAfter;
inline QDate &gTaxChangeDate = theProgramSession.gTaxChangeDate;
inline QString &gFiscalStartDate = theProgramSession.gFiscalStartDate;
inline QString &gFiscalEndDate = theProgramSession.gFiscalEndDate;
inline int &gFiscalStartMonth = theProgramSession.gFiscalStartMonth;
inline int &gFiscalEndMonth = theProgramSession.gFiscalEndMonth;
inline int &gCalendarMode = theProgramSession.gCalendarMode;
inline int &gCompanySime = theProgramSession.gCompanySime;
inline int &gHsuType = theProgramSession.gHsuType;
inline int &gHsu = theProgramSession.gHsu;
inline QString &gCompanyName = theProgramSession.gCompanyName;

#define ZORVEK_SETTING_ALIAS(code, reading, type, member, init) inline type &member = theProgramSession.member;
ZORVEK_SETTINGS(ZORVEK_SETTING_ALIAS)
#undef ZORVEK_SETTING_ALIAS

// What the form about to be loaded is to serve (a kind code, mostly a
// table name), and where the slip screen returns when it closes
// ("Menu" or "LstDaichou"). Forms not yet given a ScreenOpening copy
// them when they load.
extern QString CurrentKind;
extern QString OpenedFrom;

// Set by the printer choice's OK (and by slip entry): the next spreadsheet
// delivery note printed from the slip screen is also saved as a copy.
extern bool gSaveSlipCopy;

// Every setting of the program's session back to its default.
void resetSettingsToDefaults();

}  // namespace zv
