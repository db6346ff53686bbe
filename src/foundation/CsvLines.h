#pragma once
// The one writer of the comma-separated text files the program makes for
// other programs (the master text files, the journal file, the receiving
// run's error file): CP932 bytes, each line a record ended by CR LF, its
// fields parted by a comma and nothing else, so that a reader of such
// files (RFC 4180) finds every field where it was written:
//  - a text goes in as foundation/CsvField.h writes it: in double quotes
//    that open right after the comma when it holds a comma or a double
//    quote (its quotes doubled), a line break or a tab as a blank;
//  - a figure, code, date or fixed word goes as it is.
// What a text field gives back otherwise than it was typed (a character
// the code page lacks or reads back as another, a line break, a tab) is
// said by text()'s answer, for the caller to note with its record and
// field (foundation/LostCharacters.h).

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>

namespace zv {

class CsvLines {
public:
    // A text field; false when the field does not give the text back as
    // it was typed.
    bool text(QStringView value);
    // A field that needs no quoting, as it is: a figure, a code, a date, a
    // fixed word, or a field that CsvField::written already made.
    void plain(QStringView value);
    void plain(QLatin1StringView ascii);
    // Ends the line.
    void endLine();

    // The bytes written so far; a caller writing the file in pieces takes
    // them and clears them.
    QByteArray &bytes() { return bytes_; }

private:
    void separate();
    QByteArray bytes_;
    bool lineOpen_ = false;
};

}  // namespace zv
