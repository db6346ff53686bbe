#pragma once
// One name, flag or value of a master row by its code. Each lookup gives a
// fixed value when no row exists, and callers test for it:
//   "NoMatch"  HinName, SizName, NameByCode, BumName, DaiName, ChuName, ShoName
//   " "        NouName, NouTenmei, NouFullName
//   ""         MakerRyakuOfHin, ChiName, HinNamae, AiteCodeOf
//   0          TorTbnCode, SirSbnCode, SizTeika
//   false      NouSeiFlag
//   1          DeliverySeiFlag
// All run on the database they are given and write nothing.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

namespace zv {

struct Session;
namespace db {
class Database;
}

// A customer's name, class and closing day; " ", 0, " ", 0 when the
// customer does not exist.
struct TorInfo {
    QString Namae = QStringLiteral(" ");
    int TbnCode = 0;
    QString TbnNamae = QStringLiteral(" ");
    int Sime = 0;
};

// A supplier's name, class and the closing day that applies to it (its
// own when SimeFlag is 2, else the company's), as text; " ", 0, " ", "0"
// when the supplier does not exist.
struct SirInfo {
    QString Namae = QStringLiteral(" ");
    int SbnCode = 0;
    QString SbnNamae = QStringLiteral(" ");
    QString Sime = QStringLiteral("0");
};

namespace Utility {

// Product and size names by the codes as given (stored form).
QString HinName(db::Database &db, const QString &hinCode);
QString SizName(db::Database &db, const QString &hinCode, const QString &sizCode);
// Namae of the row `code` of any table with Code and Namae, in the
// field's own type.
QVariant NameByCode(db::Database &db, const QString &table, long code);
QString BumName(db::Database &db, int bgrCode, int bumCode);
// The maker's short name of a product (code as given).
QString MakerRyakuOfHin(db::Database &db, const QString &hinCode);
long TorTbnCode(db::Database &db, long torCode);
long SirSbnCode(db::Database &db, long sirCode);
TorInfo GetTorInfo(db::Database &db, long torCode);
// The closing day of a supplier without its own is the session's company's.
SirInfo GetSirInfo(const Session &session, long sirCode);

}  // namespace Utility

namespace options {

QString DaiName(db::Database &db, int daiCode);
QString ChuName(db::Database &db, int daiCode, int chuCode);
QString ShoName(db::Database &db, int daiCode, int chuCode, int shoCode);

// Delivery places of a customer.
QString NouName(db::Database &db, long torCode, long nouCode);
QString NouTenmei(db::Database &db, long torCode, long nouCode);
// Name and store name joined, trimmed, cut to 10 characters.
QString NouFullName(db::Database &db, long torCode, long nouCode);
// True when the place is billed separately (SeiFlag 2).
bool NouSeiFlag(db::Database &db, long torCode, long nouCode);

// These take the codes in any form and pass them through PadCode13 first,
// so an empty caller variable is left as "0".
Currency SizTeika(db::Database &db, QString &hinCode, QString &sizCode);
QString HinNamae(db::Database &db, QString &hinCode);
QString AiteCodeOf(db::Database &db, QString &hinCode);

QString ChiName(db::Database &db, int chiCode);
// "様" for 1, "御中" for 2, else "".
QString HonorificText(int keishoCode);

}  // namespace options

namespace Daichou {

// The stored SeiFlag of a delivery place (1 billed with the customer, 2
// billed separately, Null passed through); 1 when the place does not exist.
QVariant DeliverySeiFlag(db::Database &db, long torCode, long nouCode);

}  // namespace Daichou

}  // namespace zv
