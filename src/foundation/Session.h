#pragma once
// What the program works with, as one value: the year's database, the
// year and its folders, the office, the company values, the settings and
// the services the work calls on (Services.h). Start-up and the year
// switch make it; a screen copies it when it opens
// and keeps that copy, so it goes on working for the office and year it
// was opened for; runs, stores and queries take it (or the part they
// need) as an argument.

#include "foundation/Services.h"
#include "foundation/SettingsTable.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zv {

// The company values (from Com and the tax-rate rows of UserOP).
struct CompanyValues {
    Currency gTaxRateBefore;
    Currency gTaxRateAfter;
    QDate gTaxChangeDate;
    QString gFiscalStartDate;  // "yyyy/mm/dd"
    QString gFiscalEndDate;
    int gFiscalStartMonth = 0;
    int gFiscalEndMonth = 0;
    int gCalendarMode = 0;  // 1 era years, 2 Western years
    int gCompanySime = 0;
    int gHsuType = 0;
    int gHsu = 0;
    QString gCompanyName;
};

// Every setting, with its default (see SettingsTable.h).
struct Settings {
#define ZORVEK_DECLARE_SETTING(code, reading, type, member, init) type member = init;
    ZORVEK_SETTINGS(ZORVEK_DECLARE_SETTING)
#undef ZORVEK_DECLARE_SETTING

    // Invoices print on the shared spreadsheet sheet: rows 402 to 404 all exist.
    bool commonExcelInvoices() const { return gCommonExcelInvoice1 && gCommonExcelInvoice2 && gCommonExcelInvoice3; }
};

// Which ledgers and balance lists print on their spreadsheet template
// ("A4元帳で印刷", "A4残高一覧表で印刷"). The menu's session carries them:
// ticked in one window, an option holds for every window of its kind
// opened from the menu until the program closes, whatever office or year
// it works for. No setting row stores them; every program starts with
// them off.
struct ListSheetOptions {
    bool customerLedger = false;  // "Tdc"
    bool supplierLedger = false;  // "Sdc"
    bool receivableList = false;  // "Uza"
    bool payableList = false;     // "Kza"
};

struct Session : CompanyValues, Settings {
    // MasterDB is the year's master file with the year's slip file
    // attached: every query of the program runs on it.
    db::DatabasePtr MasterDB;
    db::DatabasePtr SlipDB;      // open only while its tables are listed or linked
    db::DatabasePtr SettingsDB;  // open when the master file has no settings rows

    int gYearFolders = 0;      // -1: year-folder layout ("NENDO" present), 0: single folder
    long gNendo = 0;           // working fiscal year
    long gLatestNendo = 0;     // the year opened at start; stays when the year is switched
    long gCounterNendo = 0;    // 0, or the start year whose counters mirror an earlier year's

    QDateTime gSlipDate;
    QDateTime gCashSlipDate;
    int gSettingsFromSettingsDB = 0;  // -1: settings come from SettingsDB

    int gEigCode = 1;  // the office
    QString gEigName;

    ListSheetOptions gListSheets;

    // The program's own unless a test hands in its test version; the year
    // switch keeps them.
    Services services;

    db::Database &db() const { return *MasterDB; }
    Settings &settings() { return *this; }
    const Settings &settings() const { return *this; }
    CompanyValues &company() { return *this; }
    const CompanyValues &company() const { return *this; }
};

}  // namespace zv
