#pragma once
// The sales offices of the year's master (the rows of Eig) as the office
// screen reads and writes them, and what that screen asks of the year's
// files about an office.

#include <QString>
#include <QtGlobal>
#include <array>

namespace zv::db {
class Database;
class Recordset;
}  // namespace zv::db

namespace zv::OfficeRecords {

// One office: its code, its texts and its eight slip counters.
struct Office {
    qlonglong code = 0;
    // Reading, name, short name, telephone, fax, postal code and the two
    // address lines (kana, Namae, Ryaku, Tel, Fax, Yubin, Addr1, Addr2).
    std::array<QString, 8> texts;
    // The last number of the quotations, orders, purchase orders,
    // purchases, sales, payments, receipts and invoices (MitNo, DcrNo,
    // DhrNo, DsrNo, DurNo, DshNo, DnyNo, SeikyuNo).
    std::array<qlonglong, 8> counters{};
};

// The office of a row of Eig.
Office Read(const db::Recordset &row);
// Adds the office (isNew) or rewrites the row of its code. An empty text
// is kept as one blank, as every master keeps it; a counter below 1
// stores 1, the first number, as the first office set up at installation
// does: a counter of 0 would refuse every slip. This is the one place
// where a counter may be set lower than it stands.
void Write(db::Database &db, const Office &office, bool isNew);
// Deletes the office's row.
void Delete(db::Database &db, qlonglong code);

// Whether any slip of the year (sales, purchase, quotation, order,
// purchase order, receipt or payment) belongs to the office.
bool HasSlips(db::Database &db, qlonglong office);
// Whether the office has rows in the customer, supplier or product
// ledgers (a new year carries its balances and stock without its slips).
bool HasLedgerRows(db::Database &db, qlonglong office);

}  // namespace zv::OfficeRecords
