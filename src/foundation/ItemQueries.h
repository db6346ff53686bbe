#pragma once
// Read-only queries several screens share: product texts for printing,
// units by name, whether a customer has delivery places, the invoice
// remark and the logo path. All run on the database given.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

namespace zv::db {
class Database;
}

namespace zv::Utility3 {

// The invoice remark: Tekiyo of the first row of Tek.
QString TekiyoText(db::Database &db);
// Whether the customer has a delivery place.
bool TorHasNou(db::Database &db, long torCode);
// The product name to print for a slip line: a line name typed with a
// leading "*" as typed (without the "*"); otherwise the product's Namae
// followed by PNamae and the model.
QString HinFullName(db::Database &db, const QString &hinCode, const QString &lineName);
// The product's full name from its master row's Namae, PNamae and Kata
// (a list that reads them with its rows).
QString HinFullNameOf(const QString &namae, const QString &pNamae, const QString &kata);
// The unit's code by its name; 0 when none.
long TniCodeOf(db::Database &db, const QString &unitName);

}  // namespace zv::Utility3

namespace zv::options {

// A postal code in display form: "1234567" -> "123-4567", "12345" ->
// "123-45"; Null gives "", short codes and codes with "-" in the fourth
// place stay as they are.
QString ZipText(const QVariant &code);
// Folder (UserOP 9) and file (UserOP 10) of the company logo joined; ""
// unless both are set.
QString LogoPath(db::Database &db);

}  // namespace zv::options
