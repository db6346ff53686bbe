#pragma once
// What the spreadsheet delivery notes read of one sales slip of an
// office: its head, its lines in line order (a line whose product
// row is gone keeps the name stored on it and counts in every sum) and
// its addressee.

#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "print/TextFit.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zv::templates {

struct SlipHead {
    long dno = 0, torCode = 0, nouCode = 0;
    QDate hizuke;
    QString tekiyo;
    long tanCode = 0, takCode = 0, koguchi = 0;
};

struct SlipLine {
    int eda = 0, kubun = 0;
    QString hinCode, hinNamae, sizCode, sizNamae, makerRyaku;
    Currency suu, uTanka, uGaku, zeigaku;
    long tniCode = 0;
    int zeiFlag = 0;
};

// The lines of slip `dno` of office `office`; none (and the head
// untouched) without the slip.
std::vector<SlipLine> ReadSlip(db::Database &db, int office, long dno, SlipHead &head);

// The customer's tax notice unit (Tor.Zeituuchi); 0 without its row.
int TaxNoticeOf(db::Database &db, long torCode);

// Only a name is ever cut on the lines of an addressee: its shop name and
// honorific print whole.
struct Addressee {
    bool found = false;
    QString yubin, addr1, addr2, namae, tenmei;
    QString honorific;  // "様", "御中" or ""
    int keishoCode = 0;
    QString contact;    // "部長 田中"; "" without a contact
    // "山田商店 本店"
    print::LineText fullName() const;
    // The full name and, without a contact, two blanks and the honorific.
    print::LineText nameLine() const;
    // "部長 田中 様"
    print::LineText contactLine() const;
};

// The customer (nouCode 0) or delivery place; not found: all empty.
Addressee AddresseeOf(db::Database &db, long torCode, long nouCode);
// The slip's addressee: a one-time customer's name and address as the
// slip of office `office` keeps them, else the place's or the
// customer's row.
Addressee SlipAddressee(db::Database &db, int office, const SlipHead &slip);

}  // namespace zv::templates
