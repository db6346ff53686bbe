#pragma once
// Cells the spreadsheet forms share: the addressee block of a customer or
// delivery place, and the fixed texts kept in small text files of the
// current folder.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>

namespace zv::templates {

class SheetPages;

// Where a form writes the addressee: one column, a row for each part.
struct AddresseeCells {
    const char *column;
    int yubin, addr1, addr2, name, contact;
};

struct Addressee;

// The postcode, address, name ("山田商店 本店" and, without a contact,
// two blanks and the honorific) and contact line ("部長 田中 様", only
// with a contact). Nothing is written for an addressee not found.
void PutAddressee(SheetPages &pages, const Addressee &to, const AddresseeCells &cells);

// A line's quantity with the mask of its whole figures ("###,###"), or
// with its one decimal in the same width where the session takes decimal
// quantities ("#,##0.0"): 9,999.9 never prints as 10,000.
QString QuantityText(const Session &session, Currency suu, const QString &wholeMask);

// The first `count` lines of a text file as the settings editor writes
// them (CP932, lines ended by CR LF); missing or unreadable: none.
QStringList TextFileLines(const QString &path, int count);

}  // namespace zv::templates
