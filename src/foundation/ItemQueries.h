#pragma once
// Read-only queries several screens share: a customer's receipts in a
// month code, product texts for printing, units by name, the invoice remark
// and the logo path. All run on the database given; a sum over no rows is 0.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

namespace zv::db {
class Database;
}

namespace zv::Utility {

// The customer's receipts (all offices) in a month code.
Currency DnyGakuOfGetudo(db::Database &db, long torCode, const QString &getudo);

}  // namespace zv::Utility

namespace zv::Utility3 {

// The invoice remark: Tekiyo of the first row of Tek.
QString TekiyoText(db::Database &db);
bool TorHasNou(db::Database &db, long torCode);
// The product name to print for a slip line: a line name typed with a
// leading "*" as typed (without the "*"); otherwise the product's Namae
// followed by PNamae and the model.
QString HinFullName(db::Database &db, const QString &hinCode, const QString &lineName);
// The product's full name from its master row's Namae, PNamae and Kata
// (a list that reads them with its rows).
QString HinFullNameOf(const QString &namae, const QString &pNamae, const QString &kata);
QString HinNamaeText(db::Database &db, const QString &hinCode);
QString HinPNamae(db::Database &db, const QString &hinCode);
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
