#pragma once
// The login password as it is kept in settings row 123: never the password
// itself but a salted, stretched hash (PBKDF2 with HMAC-SHA-256), marked so
// that it is told apart from a row of the plain text older installations
// wrote. A plain row still verifies; it is replaced by a hash at the next
// good log-in. A hash naming an iteration count out of bounds opens
// nothing. The empty text stands for "no password".

#include <QString>

namespace zv::Passwords {

// The text to store for a new password: "" for the empty password, else
// the marked hash with a fresh random salt.
QString Store(const QString &password);

// Whether the stored text is a marked hash (not an old plain row).
bool IsHashed(const QString &stored);

// Whether a row that verified is to be stored again as a fresh hash: a
// plain row, or a hash of another iteration count than this program's.
bool NeedsRehash(const QString &stored);

// Whether `typed` is the password the stored text stands for.
bool Verify(const QString &stored, const QString &typed);

}  // namespace zv::Passwords
