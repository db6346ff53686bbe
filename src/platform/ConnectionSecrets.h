#pragma once
// Passwords inside server connection strings, in both forms the client
// library reads: keyword/value ("host=db password=secret") and URI
// ("postgresql://user:secret@db/zorvek?password=secret"). A password
// belongs in the client's password file (~/.pgpass) or in PGPASSWORD,
// never in a stored setting; and no message may show one.

#include <QString>

namespace zv::ConnectionSecrets {

// Whether the connection string holds a password (or a key's pass
// phrase), as the client library reads it: its own parse decides, so a
// percent-encoded keyword in a URI ("p%61ssword=") counts as well. A text
// the library cannot parse counts when it reads as one of the two forms
// above.
bool HoldsPassword(const QString &connection);

// The refusal of a connection string that holds a password, telling
// where the password belongs.
QString PasswordRefusal();

// The text with every such password replaced by "****"; other text stays.
QString Masked(const QString &text);

}  // namespace zv::ConnectionSecrets
