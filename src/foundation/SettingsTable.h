#pragma once
// Every setting of the program, one row each: the zSysFunc row it is read
// from, how that row's Contents is read, the member it fills and the
// member's default. The settings value, its reset and start-up's reading
// are all made from this one table.
//
// How a row is read (a missing row leaves the default):
//   NumberOneFlag  -1 when the number read from Contents is exactly 1, else 0
//   NumberOneAsOne 1 when that number is exactly 1, else 0
//   Switch         -1 when Contents holds a number other than 0 ("1", "-1")
//   Presence       -1 when the row exists, whatever it holds
//   Whole          Contents as a 16-bit number (Null counts as 0); text that
//                  is no number, or a number out of range, stops the start
//                  with the error box naming the row
//   WholeNotNull   the same, and a Null stops the start too
//   Text           Contents as text (Null as empty)
//   Scale          Contents as an amount; 0 reads as 1
//   LineCount      Contents as a whole number; 0 reads as 15
//   CostCustomer   Contents as a 32-bit number (Null counts as 0)
//   CostRate       Contents as a percentage, read only when row 104 exists
//   Workstation    -1 when this workstation works on a server (row 384 of
//                  its own settings database), whatever the year holds
//   Unstored       no row: the default at every start

// ZORVEK_SETTINGS(ROW) calls ROW(code, reading, type, member, default).
#define ZORVEK_SETTINGS(ROW)                                     \
    ROW(1, Scale, Currency, gScreenScale, Currency(1))           \
    ROW(2, NumberOneFlag, int, gPrintPreview, 0)                 \
    ROW(5, WholeNotNull, int, gSlipIssuer, 0)                    \
    ROW(6, WholeNotNull, int, gInvoiceIssuer, 0)                 \
    ROW(19, Switch, int, gLogoOnForms, 0)                        \
    ROW(24, Switch, int, gInvoiceLinePerSlip, 0)                 \
    ROW(50, Switch, int, gInvoiceByCollectionDay, 0)             \
    ROW(86, Switch, int, gListPriceOnSlips, 0)                   \
    ROW(99, Switch, int, gMonthEndClosing, 0)                    \
    ROW(102, NumberOneAsOne, int, gShelfCodesAsNumbers, 0)       \
    ROW(104, CostCustomer, long, gCostPriceCustomer, 0)          \
    ROW(105, CostRate, Currency, gCostPriceRate, Currency())     \
    ROW(109, NumberOneFlag, int, gZipToAddress, 0)               \
    ROW(114, Switch, int, gDaylyItemsAlt, 0)                     \
    ROW(123, Text, QString, gPassword, QString())                \
    ROW(191, Switch, int, gInvoicePerCustomer, 0)                \
    ROW(195, Switch, int, gLogNewSlips, 0)                       \
    ROW(201, Whole, int, gPriceMemoryMode, 0)                    \
    ROW(214, Switch, int, gSTankaByGroup, 0)                     \
    ROW(228, Switch, int, gLineImport, 0)                        \
    ROW(298, Switch, int, gZandakaOfficeScope, 0)                \
    ROW(301, Whole, int, gSlipLayout, 0)                         \
    ROW(301, Whole, int, gSlipLayoutSetting, 0)                  \
    ROW(302, Whole, int, gInvoiceLayout, 0)                      \
    ROW(303, Whole, int, gTransferLayout, 0)                     \
    ROW(319, Switch, int, gLeaderOnlyLedger, 0)                  \
    ROW(384, Workstation, int, gSqlServerMode, 0)                \
    ROW(400, Presence, int, gDotPrinterOption, 0)                \
    ROW(401, Presence, int, gCommonExcelSlip, 0)                 \
    ROW(402, Presence, int, gCommonExcelInvoice1, 0)             \
    ROW(403, Presence, int, gCommonExcelInvoice2, 0)             \
    ROW(404, Presence, int, gCommonExcelInvoice3, 0)             \
    ROW(701, Switch, int, gIchigenCustomers, 0)                  \
    ROW(724, Switch, int, gExtendedProductList, 0)               \
    ROW(725, Switch, int, gCustomerNameLabels, 0)                \
    ROW(819, Switch, int, gProductLookupRyaku, 0)                \
    ROW(823, Switch, int, gReducedPrint, 0)                      \
    ROW(828, Switch, int, gHideSlipTransfer, 0)                  \
    ROW(888, Presence, int, gHistoryMenus, 0)                    \
    ROW(909, Text, QString, gSlipHeaderText, QString())          \
    ROW(920, Switch, int, gLedgerByClosingDay, 0)                \
    ROW(3051, Switch, int, gLineRemarks, 0)                      \
    ROW(3061, LineCount, int, gSlipLineCount, 15)                \
    ROW(3071, Switch, int, gLongProductNames, 0)                 \
    ROW(4021, Switch, int, gPriceListPrint, 0)                   \
    ROW(4041, Switch, int, gReducedAreaCut, 0)                   \
    ROW(4824, Switch, int, gDecimalQuantities, 0)                \
    ROW(6587, Switch, int, gTwoDecimalAmounts, 0)                \
    ROW(7741, NumberOneFlag, int, gReceiptIssue, 0)              \
    ROW(0, Unstored, int, gAccountingListExcel, 0)
