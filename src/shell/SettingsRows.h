#pragma once
// The rows of the settings table (zSysFunc) as the settings editor keeps
// them: a code and a contents of 50 bytes; rows 401 and 403 with a line of
// text and row 404 with several lines, kept in the files "401", "403" and
// "404" of the data folder (Japanese code page, lines ended by CR LF). A row and its text are
// saved together: when the file cannot be written, the row is not either.
// Row 123 (the log-in password) is not one of the editor's: only the
// menu's "パスワード" title writes it. Row 384 (the server connection) is
// the workstation's own: it is kept whole, in the workstation's settings
// database whichever database holds the other rows (on a server, the
// year's), and never with a password or anything the connection check
// refuses.

#include "platform/db/Database.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv {

struct Settings;

class SettingsRows {
public:
    // `running`: the settings of the program at work, which a saved row 2
    // changes at once.
    SettingsRows(db::Database &db, QString folder, Settings &running);

    static constexpr long ServerConnectionCode = 384;
    static constexpr int ContentsBytes = 50;
    // The bytes a row's contents may take; 0 for no limit (row 384, the
    // connection, and the rows naming a folder or file: 26, 27, 653).
    static int contentsBytes(long code);

    enum class Extra { None, OneLine, Lines };
    // The extra text a row carries.
    static Extra extraOf(long code);
    // The label word rows 400 to 404 hold ("NouA" ... "SeiE"); empty for others.
    static QString fixedWord(long code);

    // Why the editor does not keep row `code`; "" for the rows it keeps.
    static QString outOfReach(long code);

    // The codes the editor keeps, in ascending order.
    QVector<long> codes() const;
    // The contents of a stored row ("" when Null); nothing when there is none.
    std::optional<QString> contents(long code) const;
    // The row's extra text as its file holds it ("" when there is none):
    // the first line for 401 and 403, every line for 404.
    QString extraText(long code) const;

    // Stores the row (contents " " when empty) and its extra text; the
    // message of what failed or was refused, or an empty text. Saving row 2 switches the
    // print preview at once (on for the contents 1).
    QString save(long code, const QString &contents, const QString &extra);
    // Deletes a row the editor keeps; true when there was one. Row 384
    // going takes the workstation's last server year with it
    // (LastOpenedYear::Forget): it works with files from its next start.
    bool remove(long code);

private:
    QString fileOf(long code) const;
    // The database that keeps the row: row 384 the workstation's own
    // settings database (none when it has none), every other row `db`.
    db::Database *databaseOf(long code) const;

    db::Database &db_;
    db::DatabasePtr workstation_;
    QString folder_;
    Settings &running_;
};

}  // namespace zv
