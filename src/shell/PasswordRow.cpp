/*
 * Writes the log-in password row of the settings as a hash, and renews it at log-in, when the
 * typed password is at hand to be hashed again.
 */
#include "shell/PasswordRow.h"

#include "foundation/Passwords.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace zv::PasswordRow {

QString Store(db::Database &settings, const QString &password) {
    const QString stored = Passwords::Store(password);
    settings.execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?) "
                                    "ON CONFLICT (Code) DO UPDATE SET Contents = excluded.Contents"),
                     {qlonglong(Code), stored});
    return stored;
}

// The caller must already have checked `typed`: it replaces the row without another comparison.
QString RenewAfterLogin(db::Database &settings, const QString &stored, const QString &typed) {
    if (!Passwords::NeedsRehash(stored)) return stored;
    try {
        return Store(settings, typed);
    } catch (const db::DbError &) {
        return stored;
    }
}

}  // namespace zv::PasswordRow
