#pragma once
// Every spreadsheet template the system fills, by the name the program
// opens it with ("Prt/<name>.xlsx"). A new form adds its maker here.

#include <xlsxwriter.h>

#include <span>

namespace zv::templates {

struct TemplateMaker {
    const char *name;
    // Fills the new, empty book; false when the book cannot be made.
    bool (*make)(lxw_workbook *book);
};

std::span<const TemplateMaker> catalog();

// The makers, one file each.
bool makeCommonReceipt(lxw_workbook *book);
bool makeLedgerForm(lxw_workbook *book);
bool makeBalanceForm(lxw_workbook *book);
bool makePartnerPrices(lxw_workbook *book);
bool makeAccountingBalanceList(lxw_workbook *book);
bool makeLiquorTaxForm(lxw_workbook *book);
bool makeCommonInvoice(lxw_workbook *book);
bool makeCommonDeliveryNote(lxw_workbook *book);
bool makeType5Invoice(lxw_workbook *book);
bool makeType5Detail(lxw_workbook *book);
bool makeType7DeliveryNote(lxw_workbook *book);
bool makeType11Invoice(lxw_workbook *book);
bool makeType12Invoice(lxw_workbook *book);
bool makeType16Invoice(lxw_workbook *book);
bool makeType16Cover(lxw_workbook *book);
bool makeType14DeliveryNote(lxw_workbook *book);
bool makeType16DeliveryNote(lxw_workbook *book);

}  // namespace zv::templates
