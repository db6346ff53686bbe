#pragma once
// A master as a text file for other programs: the master's fixed header
// line, then one line per record (for products one per size), the values
// in the order of the header items, written as foundation/CsvLines.h
// writes a file: every line splits into as many items as its header; a
// text is a text field (in double quotes when it holds a comma or a double
// quote, a line break or a tab in it as a blank); other values are written
// as stored (codes keep their leading zeros, numbers in plain decimals).
// A character CP932 lacks is written as "?", one whose bytes read back as
// another as those bytes; each, and each line break or tab, is reported with its
// record and field (foundation/LostCharacters.h). The file is written under a temporary name and renamed when
// complete, so a failure leaves no partial file and an existing file as
// it was.

#include <QString>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::exchange {

struct MasterEntry;

// The query of the file's records, its columns in the header's order.
QString textExportQuery(const MasterEntry &entry);
// Whether the master has a record to write.
bool masterHasRecords(db::Database &db, const MasterEntry &entry);

struct TextExportResult {
    bool written = false;
    int records = 0;
    // "エラー：" and a number, then what went wrong (the file's name
    // and the reason) when nothing was written.
    QString error;
    // Written: the records and fields the file does not give back as
    // typed (foundation/LostCharacters.h); empty when none.
    QString notice;
};

// Records written so far, after every thousandth record.
using TextExportProgress = std::function<void(int records)>;

TextExportResult writeMasterText(db::Database &db, const MasterEntry &entry, const QString &path,
                                 const TextExportProgress &progress = {});

}  // namespace zv::exchange
