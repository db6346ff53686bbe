#pragma once
// Passwords inside server connection strings, in both forms the client
// library reads: keyword/value ("host=db password=secret") and URI
// ("postgresql://user:secret@db/zorvek?password=secret"). A password
// belongs in the client's password file (~/.pgpass) or in PGPASSWORD,
// never in a stored setting, nor in a text the server is sent; and no
// message may show one.

#include <QString>

namespace zv::ConnectionSecrets {

// Why a connection string may be neither stored nor used; empty when it
// may. The text is judged as the callers use it, blanks around it left
// out. The client library's own parse decides what it reads, so every
// spelling it accepts counts (a percent-encoded keyword of a URI,
// "p%61ssword="); the string is then read again keyword by keyword, the
// library's way, because the library keeps only the last of a repeated
// keyword while the text keeps every one ("password=s password=" holds
// the password all the same). A string is refused when
//  - a password keyword ("password", "sslpassword") stands in it at all,
//    or a URI carries one in its user information;
//  - the library cannot read it (an unknown keyword such as
//    "PGPASSWORD=" among them), or it begins like a URI in a letter case
//    or with a scheme the library does not read ("POSTGRESQL://"): the
//    library would send the whole text to the server as a database name;
//  - a database name is itself a connection string (the server would be
//    sent that text, password and all, as the name);
//  - a value the server is sent (user, dbname, options, application_name)
//    mentions a password as the server reads it: the others as they
//    stand, options split into its switches with its backslashes undone
//    ("options='-c password=…'", "options='-c pass\\word=…'").
// A single word is a database name, as the library takes it. The refusal
// names no value of the string.
QString Refusal(const QString &connection);

// The text with every password of the two forms above replaced by "****";
// other text stays. A text the library cannot parse is masked when it
// reads as one of the two forms.
QString Masked(const QString &text);

}  // namespace zv::ConnectionSecrets
