#pragma once
// Settings row 123, the log-in password, as only the menu's "パスワード"
// title and the log-in itself write it: always the marked hash (or the
// empty text for no password), never the password.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::PasswordRow {

constexpr long Code = 123;

// Stores `password` (hashed) as the row, making it when missing; returns
// the stored text.
QString Store(db::Database &settings, const QString &password);

// After a good log-in with `typed` against `stored`: a plain row, or a
// hash of another strength, is stored again as this program's hash.
// Returns what the row now holds. A row that cannot be written stays as
// it was, to be replaced at a later log-in: the log-in goes on.
QString RenewAfterLogin(db::Database &settings, const QString &stored, const QString &typed);

}  // namespace zv::PasswordRow
