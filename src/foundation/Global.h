#pragma once
// The run's shared state: the database handles, the working year and
// office, the company values and every settings row read at start.
// Start-up fills these once; the screens read them.

#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zv {

// Database handles. MasterDB is the year's master file with the year's
// slip file attached: every query of the program runs on it.
extern db::DatabasePtr MasterDB;
extern db::DatabasePtr SlipDB;      // open only while its tables are listed or linked
extern db::DatabasePtr SettingsDB;  // open when the master file has no settings rows

// Folders and year
extern int gYearFolders;   // -1: year-folder layout ("NENDO" present), 0: single folder
extern long gNendo;        // working fiscal year
extern long gLatestNendo;  // the year opened at start; stays when the year is switched
extern long gCounterNendo; // 0, or the start year whose counters mirror an earlier year's

// Start-up values
extern QDateTime gSlipDate;
extern QDateTime gCashSlipDate;
extern QString gWinFamily;
extern int gSettingsFromSettingsDB;  // -1: settings come from SettingsDB

// Current office
extern int gEigCode;
extern QString gEigName;

// What the form about to be loaded is to serve (a kind code, mostly a
// table name), and where the slip screen returns when it closes
// ("Menu" or "LstDaichou"). Forms copy them when they load.
extern QString CurrentKind;
extern QString OpenedFrom;

// Company values (from Com)
extern Currency gTaxRateBefore;
extern Currency gTaxRateAfter;
extern QDate gTaxChangeDate;
extern QString gFiscalStartDate;  // "yyyy/mm/dd"
extern QString gFiscalEndDate;
extern int gFiscalStartMonth;
extern int gFiscalEndMonth;
extern int gCalendarMode;  // 1 era years, 2 Western years
extern int gCompanySime;
extern int gHsuType;
extern int gHsu;
extern QString gCompanyName;

// Settings rows (zSysFunc), with their defaults
extern Currency gScreenScale;        // 1
extern int gPrintPreview;            // 2
extern int gSlipIssuer;              // 5
extern int gInvoiceIssuer;           // 6
extern int gLogoOnForms;             // 19
extern int gInvoiceLinePerSlip;      // 24
extern int gInvoiceByCollectionDay;  // 50
extern int gListPriceOnSlips;        // 86
extern int gMonthEndClosing;         // 99
extern int gShelfCodesAsNumbers;     // 102 (1 when on)
extern long gCostPriceCustomer;      // 104
extern Currency gCostPriceRate;      // 105
extern int gZipToAddress;            // 109
extern int gDaylyItemsAlt;           // 114
extern QString gPassword;            // 123
extern int gInvoicePerCustomer;      // 191
extern int gLogNewSlips;             // 195
extern int gPriceMemoryMode;         // 201
extern int gSTankaByGroup;           // 214
extern int gLineImport;              // 228
extern int gZandakaOfficeScope;      // 298
extern int gSlipLayout;              // 301
extern int gSlipLayoutSetting;       // 301, as configured
extern int gInvoiceLayout;           // 302
extern int gTransferLayout;          // 303
extern int gLeaderOnlyLedger;        // 319
extern int gSqlServerMode;           // 384
extern int gDotPrinterOption;        // 400
extern int gCommonExcelSlip;         // 401
extern int gCommonExcelInvoice[3];   // 402, 403, 404
extern int gIchigenCustomers;        // 701
extern int gExtendedProductList;     // 724
extern int gCustomerNameLabels;      // 725
extern int gProductLookupRyaku;      // 819
extern int gReducedPrint;            // 823
extern int gExcelDirectCells;        // 825
extern int gHideSlipTransfer;        // 828
extern int gHistoryMenus;            // 888
extern QString gSlipHeaderText;      // 909
extern int gLedgerByClosingDay;      // 920
extern int gLineRemarks;             // 3051
extern int gSlipLineCount;           // 3061
extern int gLongProductNames;        // 3071
extern int gPriceListPrint;          // 4021
extern int gReducedAreaCut;          // 4041
extern int gDecimalQuantities;       // 4824
extern int gTwoDecimalAmounts;       // 6587
extern int gReceiptIssue;            // 7741

// Options without a settings row: off at every start.
extern int gCustLedgerExcel;
extern int gSuppLedgerExcel;
extern int gReceivableListExcel;
extern int gPayableListExcel;
extern int gAccountingListExcel;

// Set by the printer choice's OK (and by slip entry): the next spreadsheet
// delivery note printed from the slip screen is also saved as a copy.
extern bool gSaveSlipCopy;

// Every setting back to its default (start-up, and tests).
void resetSettingsToDefaults();

}  // namespace zv
