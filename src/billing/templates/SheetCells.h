#pragma once
// Cells the spreadsheet forms share: a cell by column and row, the
// addressee block of a customer or delivery place, and the fixed texts
// kept in small text files of the current folder.

#include <QString>
#include <QStringList>

namespace zv::Excel {
class TemplateBook;
}

namespace zv::print {
struct LineText;
}

namespace zv::templates {

// Column ("B") and row (6) := text, on the book.
void PutCell(Excel::TemplateBook &book, const char *column, int row, const QString &text);
// The same for a partner's name line: its tail is never cut.
void PutCell(Excel::TemplateBook &book, const char *column, int row, const print::LineText &text);

// Where a form writes the addressee: one column, a row for each part.
struct AddresseeCells {
    const char *column;
    int yubin, addr1, addr2, name, contact;
};

struct Addressee;

// The postcode, address, name ("山田商店 本店" and, without a contact,
// two blanks and the honorific) and contact line ("部長 田中 様", only
// with a contact). Nothing is written for an addressee not found.
void PutAddressee(Excel::TemplateBook &book, const Addressee &to, const AddresseeCells &cells);

// The first `count` lines of a text file as the settings editor writes
// them (CP932, lines ended by CR LF); missing or unreadable: none.
QStringList TextFileLines(const QString &path, int count);

}  // namespace zv::templates
