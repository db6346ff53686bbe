#pragma once
// Passwords inside server connection strings, in both forms the client
// library reads: keyword/value ("host=db password=secret") and URI
// ("postgresql://user:secret@db/zorvek?password=secret"). A password
// belongs in the client's password file (~/.pgpass) or in PGPASSWORD,
// never in a stored setting; and no message may show one.

#include <QString>

namespace zv::ConnectionSecrets {

// Why a connection string may be neither stored nor used; empty when it
// may. The client library's own parse decides, so every spelling it
// accepts counts (a percent-encoded keyword of a URI, "p%61ssword="). A
// string is refused when its parse holds a password (or a key's pass
// phrase), when the library cannot read it (an unknown keyword such as
// "PGPASSWORD=" among them), or when its database name is itself a
// connection string (the server would be sent that text, password and
// all, as the name). A single word is a database name, as the library
// takes it. The refusal names no value of the string.
QString Refusal(const QString &connection);

// The text with every password of the two forms above replaced by "****";
// other text stays. A text the library cannot parse is masked when it
// reads as one of the two forms.
QString Masked(const QString &text);

}  // namespace zv::ConnectionSecrets
