/*
 * Reads and writes single option rows of a master database, with the values bound as parameters.
 */
#include "shell/UserOptions.h"

#include "platform/db/Database.h"

namespace zv::UserOptions {

QString Read(db::Database &master, int code) {
    return master.scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = ?"), {code}).toString();
}

// The conflict clause needs a unique key on Code; without one the database refuses the statement.
void Write(db::Database &master, int code, const QString &contents) {
    master.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (?, ?) "
                                  "ON CONFLICT (Code) DO UPDATE SET contents = excluded.contents"),
                   {code, contents});
}

}  // namespace zv::UserOptions
