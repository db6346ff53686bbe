#pragma once
// The address of a postal code, with which the master screens and the
// address printing fill an empty first address line.

#include <QString>

class QWidget;

namespace zv {
struct Session;
}

namespace zv::Utility3 {

// The address of a postal code (digits; up to five read Zip, more Zip7)
// in the session's year, trimmed. A code several addresses share opens
// the lookup window on them over `opener` (or asks the choice the services
// at work name: Services::zipAddress) and gives the address taken. ""
// when there is none, when the choice is cancelled, or on any error.
QString AddrOfZip(const Session &session, const QString &postalCode, QWidget *opener);

}  // namespace zv::Utility3
