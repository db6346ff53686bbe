#pragma once
// The detail lines of one invoice in the connection's work table Mei:
// the month's receipts (UriFlag "*", amount in UGaku, the payment kind's
// label before the remark in HinNamae) and the month's sales, line by
// line (Kubun raised by one: 1 sale, 2 return, 3 discount, 4 expense) or
// one line per slip. Readers take the lines in the order MeiOrder: a
// day's sales (UriFlag Null) before its receipts on either engine.
//
// The month's receipts and sales lines of the customers in a code range
// are read once (LoadMonthLines) into a table of this connection; each
// invoice's lines are then copied from it, so a run reads the slip
// tables once, not once per invoice.

#include "billing/invoices/Invoice.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <functional>
#include <vector>

namespace zv::invoices {

// The order readers take the lines of Mei in.
inline const QString MeiOrder = QStringLiteral("Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda");

// Where the names a line prints come from: its unit's, and its maker's
// or, with `listPrices`, its list price.
struct LineLookups {
    std::function<QString(long tniCode)> unit;
    std::function<QString(const QString &hinCode)> maker;
    std::function<Currency(const QString &hinCode, const QString &sizCode)> listPrice;
    bool listPrices = false;
};
// The lines standing in Mei in `order` (an ORDER BY list), each with its names.
std::vector<InvoiceLine> ReadMeiLines(db::Database &db, const QString &order, const LineLookups &names);

struct LineOptions {
    bool receipts = true;      // false under layout 5: sales lines only
    bool linePerSlip = false;  // one line per sales slip
};

// The receipts and sales lines of month `getudo` in office `office` of
// the customers firstCode to lastCode (negated slips left out). Every
// function below reads the lines loaded last on the same connection.
void LoadMonthLines(db::Database &db, int office, int getudo, long firstCode, long lastCode);

// The loaded month's sales slips of one account (customer and place 0 or
// a delivery place), one row each in Dno order: Dno, the slip's date
// aHizuke, its summed amount tUGaku and tax tZeiGaku.
db::Recordset MonthSlips(db::Database &db, long torCode, long nouCode);

// The lines of the invoice of the customer's own account (place 0) or
// of one delivery place; returns how many. With `allPlaces` (one invoice
// per customer) the sales and receipts of the customer and of every place
// billed through it are listed.
int BuildInvoiceLines(db::Database &db, long torCode, long nouCode, const LineOptions &options, bool allPlaces = false);

// The condition on the loaded month's receipt rows that selects those of
// the customer's own account: entered for no place or for a place billed
// through the customer.
QString OwnAccountReceipts();

// Empties Mei (made by LoadMonthLines).
void EmptyMei(db::Database &db);

// Appends the month's receipts and sales of the customer's own account
// (place 0: those that name no delivery place) to the invoice's lines,
// each receipt a receipt whatever its sign.
void AddOwnLines(db::Database &db, long torCode, const LineOptions &options);

// Appends the summary's line of each delivery place billed through the
// customer (UriFlag "/", no date, Dno its position among those places,
// UGaku its KTotal, ZeiGaku its tax; a place with a KTotal of 0 has no
// line and its position is not reused).
void AddPlaceLines(db::Database &db, long torCode);

// The summary invoice of a customer with delivery places: its own
// receipts (remark kept as stored), its own sales that name no place,
// and its place lines (AddPlaceLines).
void BuildSummaryLines(db::Database &db, long torCode, const LineOptions &options);

}  // namespace zv::invoices
