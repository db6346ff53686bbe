#pragma once
// What every delivery-note layout prints in its header, read from the
// stored slip: the slip's lines with their header, the addressee (the
// delivery place, the customer, or the one-time customer typed for the
// slip), the customer's tax notice unit, names by code, the slip date
// and the issuer. All reads run on the session's database in its office.

#include "foundation/Session.h"
#include "platform/db/Recordset.h"
#include "print/TextFit.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::slipprint {

// Customer code of a slip's one-time customer.
constexpr long OneTimeCustomer = -1;

// Tax notice units (Tor.Zeituuchi).
constexpr int TaxPerInvoice = 1;
constexpr int TaxPerLine = 3;

// The lines of sales slip `dno` of the current office in line order, one
// row each, with the header's fields beside them (TorCode, NouCode,
// Hizuke, TanCode, TakCode, Koguchi, Tekiyo, SNo are the header's) and the
// maker's short name of the product (Ryaku), the size's list price
// (Teika), the unit's name (TniNamae) and the product row's code, name,
// print name and model (HinMaster, HinMasterName, PNamae, Kata) and the
// line's remark (Bikou), Null where those rows are gone or missing.
// A line whose product is no longer in the master is there too, with
// the name stored on it; so is a product without a maker (empty Ryaku).
db::Recordset OpenSlipLines(const Session &session, long dno);

// The header values of the slip, from any row of OpenSlipLines.
struct SlipHead {
    long dno = 0;
    long torCode = 0;
    long nouCode = 0;
    QDate hizuke;
    long tanCode = 0;
    long takCode = 0;
    int koguchi = 0;
    QString tekiyo;
    int sNo = 0;  // 1: the slip is billed by itself (its note shows the date)
    int firstLineKind = 0;  // Kubun of the row it was read from
    int settlement = 0;     // 0 on account, 1 cash
};
SlipHead ReadSlipHead(const db::Recordset &row);

// The customer's tax notice unit; a one-time customer's is that of the
// standard one-time customer (code -1). Throws DbError 3021 when the
// customer's row is missing.
int TaxNoticeOf(const Session &session, long torCode);

// The addressee of a customer's slip: the delivery place when nouCode is
// not 0, else the customer. Throws DbError 3021 when that row is missing.
struct Addressee {
    QString yubin;
    QString addr1;
    QString addr2;
    QString tel;
    QString fax;
    QString namae;
    QString tenmei;
    QString contact;  // contact person (Ntantou or Ttantou), trimmed
    int keishoCode = 0;
    int chiCode = 0;
    QString chiName;  // the contact person's position (Chi), read with the row
    // Name, blank, shop name; the honorific after two blanks when there
    // is no contact person. Only the name is ever cut.
    print::LineText nameLine() const;
    // Position, blank, contact person, " 様"; "" without a contact person.
    // The honorific is never cut.
    print::LineText contactLine() const;
};
// The customer's (nouCode 0) or delivery place's row; nullopt when it has
// none.
std::optional<Addressee> FindAddressee(db::Database &db, long torCode, long nouCode);
// The same, a missing row refused naming it and where to register it.
Addressee AddresseeOf(const Session &session, long torCode, long nouCode);

// The one-time customer typed for the slip; nullopt when none was stored.
struct OneTimeAddressee {
    QString namae;
    QString keisho;
    QString addr1;
    QString addr2;
    print::LineText nameLine() const;  // name, blank, honorific as typed (never cut)
};
std::optional<OneTimeAddressee> OneTimeAddresseeOf(const Session &session, long dno);

// Namae of the row of a code table (Tan staff, Tak courier, Tni unit);
// nullopt when the code has no row.
std::optional<QString> NameOf(db::Database &db, const QString &table, long code);

// "令和 6 年 4 月 1 日 発行 " in era mode (the era the date falls in),
// "2024 年 04 月 01 日 発行" otherwise; "" for a date that is not one.
QString SlipDateText(const Session &session, const QDate &date);

// The issuer block's values: the company (SlipIssuer 1) or the current
// office (any other value above 0); nullopt when the slips carry no
// issuer. Throws DbError 3021 when the row is missing.
struct Issuer {
    bool company = false;  // the company's row: the logo may go with it
    QString name;
    QString yubin;
    QString addr1;
    QString addr2;
    QString tel;
    QString fax;
};
std::optional<Issuer> IssuerOf(const Session &session);
// The same under another issuer setting (the invoices' InvoiceIssuer).
std::optional<Issuer> IssuerOf(const Session &session, int setting);

}  // namespace zv::slipprint
