#pragma once
// Masters as spreadsheet books, through the spreadsheet bridge: one book
// per master, its first sheet holding a title and today's date in row 2,
// the captions in row 5 and one row per record from row 6, saved under
// the master's fixed name (no time stamp; an existing book is replaced
// only when the user agrees). D2 is set in 14 points on every book. A
// master without records makes no book.

#include <QString>
#include <QStringList>

namespace zv::db {
class Database;
}

namespace zv::exchange {

struct BookLayout {
    QString query;
    QString titleCell;   // "E2"; empty for a bare list
    QString title;
    QString dateCell;
    QStringList captions;  // from A5 on
    QString fileName;      // without prefix and extension
    // The first and last caption set to the right (6 and 13 for F5:M5);
    // 0 for none.
    int rightFrom = 0, rightTo = 0;
};

// The book of master `number` ("マスター２エクセル").
BookLayout masterBook(int number);
// The list the master screen sends to a book (F8): the columns of its
// printed list, titled and captioned for products only, saved under the
// same name as masterBook(number).
BookLayout masterListBook(int number);

enum class BookResult { Saved, NoRecords, NotSaved };

// Writes and saves the book; NotSaved after the user has been told why
// (or declined to replace the file).
BookResult writeMasterBook(db::Database &db, const BookLayout &layout);

}  // namespace zv::exchange
