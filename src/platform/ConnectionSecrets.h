#pragma once
// Passwords inside server connection strings, in both forms the client
// library reads: keyword/value ("host=db password=secret") and URI
// ("postgresql://user:secret@db/zorvek?password=secret"). A password
// belongs in the client's password file (~/.pgpass) or in PGPASSWORD,
// never in a stored setting; and no message may show one.

#include <QString>

namespace zv::ConnectionSecrets {

// Whether the text holds a password of a connection string.
bool HoldsPassword(const QString &text);

// The text with every such password replaced by "****"; other text stays.
QString Masked(const QString &text);

}  // namespace zv::ConnectionSecrets
