#pragma once
// One invoice as a value: whom it is made out to, its month's figures and
// its lines, each line with the names it prints (unit, maker, list
// price). The run gathers it from the year (InvoiceRun::Gather) before a
// form prints it; the form pours it into its layout, drawn or on a
// spreadsheet, and reads nothing more while it fills. A drawn form's job
// is begun with the invoice's head (InvoiceRun::NewJob), whose summary
// mark, tax notice and account decide what its detail rows show.

#include "billing/invoices/InvoiceAmounts.h"
#include "platform/Currency.h"
#include "slips/print/SlipBlocks.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zv::invoices {

// A line of the invoice (a row of the run's Mei, in its order).
struct InvoiceLine {
    enum class Kind { Sale, Receipt, Place };  // a sales line or slip, a receipt, a place's line of the summary
    Kind kind = Kind::Sale;
    long dno = 0;  // the slip; a place's position among the customer's places
    int eda = 0;
    int kubun = 0;  // 1 sale, 2 return, 3 discount, 4 expense; a receipt's payment kind
    QDate date;     // none for a place's line
    QString hinCode, hinNamae, sizCode, sizNamae;
    long tniCode = 0;
    Currency suu, unitPrice, amount, tax;
    int taxKind = 0;  // ZeiFlag
    // What the run's look-ups give the line.
    QString unit;   // the unit's name, "" without one
    QString maker;  // the product's maker, short
    Currency listPrice;

    bool receipt() const { return kind == Kind::Receipt; }
};

// A line of the account's sales slips of the month as the slip tables
// hold it, in the order of the lines' dates, slips and line numbers: the
// forms that list the slips themselves (layouts 11, 12 and 16) print
// these rather than the invoice's lines.
struct SlipLine {
    long dno = 0;
    int eda = 0;
    QDate date;  // the slip's date
    QString hinNamae;
    Currency suu, unitPrice, amount;
    QString remark;  // the line's remark, "" without one
};

struct Invoice {
    long torCode = 0;
    long nouCode = 0;        // the delivery place; 0 the customer's own account
    bool summary = false;    // the summary invoice of a customer with places
    // A delivery place billed through its customer: its sheet is a
    // breakdown ("[内  訳]") of the customer's invoice. A place billed on
    // its own is an invoice of its own.
    bool breakdown = false;
    int month = 0;           // the invoice month, 1 to 12
    int closingDay = 0;
    QDate issueDate;
    int taxNotice = 0;       // the customer's tax notice unit (Zeituuchi)
    slipprint::Addressee to;        // the account's row: the customer's or the place's
    slipprint::Addressee customer;  // the customer's own row (the same as `to` on its own account)
    // The head's amounts; none when the account has no month row.
    std::optional<InvoiceAmounts> amounts;
    std::vector<InvoiceLine> lines;
    // Gathered for the forms that list the slips (InvoiceRun::GatherSlips):
    // the account's slip lines, and how many sales slips the customer has
    // in the month in the office, whatever their delivery place.
    std::vector<SlipLine> slipLines;
    int customerSlips = 0;

    // Whether a line shows its tax under its amount: tax included, or the
    // customer taxed per line.
    bool showsTax(const InvoiceLine &line) const { return line.taxKind == 2 || taxNotice == 3; }
    // The account as a message names it: "得意先 12-3 山田商店 梅田店".
    QString accountName() const;
};

}  // namespace zv::invoices
