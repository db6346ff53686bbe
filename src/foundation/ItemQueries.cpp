#include "foundation/ItemQueries.h"

#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <algorithm>

namespace zv {

namespace {

// The sum of Suu of the product size's lines in `table` dated from day
// `firstDay` up to (not including) day `endDay` of the calendar month
// `month`, in every year of the fiscal period and inside it.
Currency sumSuu(const Session &session, const QString &table, const QString &hinCode, const QString &sizCode, int month, int firstDay,
                int endDay) {
    const QDate periodFirst = db::toDate(session.gFiscalStartDate);
    const QDate periodEnd = db::toDate(session.gFiscalEndDate).addDays(1);
    if (!periodFirst.isValid() || !periodEnd.isValid() || month < 1 || month > 12) return {};
    Currency total;
    for (int y = periodFirst.year(); y <= periodEnd.year(); ++y) {
        const QDate monthFirst(y, month, 1);
        const QDate monthEnd = monthFirst.addMonths(1);
        const QDate from = std::clamp(monthFirst.addDays(firstDay - 1), monthFirst, monthEnd);
        const QDate to = std::clamp(monthFirst.addDays(endDay - 1), monthFirst, monthEnd);
        const QDate lo = std::max(from, periodFirst);
        const QDate hi = std::min(to, periodEnd);
        if (lo >= hi) continue;
        const auto rs = session.db().openRecordset(QStringLiteral("SELECT SUM(Suu) AS tSuu FROM %1 "
                                             "WHERE HinCode=? AND SizCode=? AND Hizuke>=? AND Hizuke<?")
                                  .arg(table),
                              {hinCode, sizCode, db::dateParam(lo), db::dateParam(hi)});
        total += rs.currency(QStringLiteral("tSuu"));
    }
    return total;
}

const QString Purchases = QStringLiteral("Dsd");
const QString Sales = QStringLiteral("Dud");

}  // namespace

namespace Utility {

Currency NetSuuBeforeDay(const Session &session, const QString &hinCode, const QString &sizCode, int month, int day) {
    return sumSuu(session, Purchases, hinCode, sizCode, month, 1, day) - sumSuu(session, Sales, hinCode, sizCode, month, 1, day);
}

Currency DsdSuuOnDay(const Session &session, const QString &hinCode, const QString &sizCode, int month, int day) {
    return day < 1 ? Currency() : sumSuu(session, Purchases, hinCode, sizCode, month, day, day + 1);
}

Currency DudSuuOnDay(const Session &session, const QString &hinCode, const QString &sizCode, int month, int day) {
    return day < 1 ? Currency() : sumSuu(session, Sales, hinCode, sizCode, month, day, day + 1);
}

Currency DnyGakuOfGetudo(db::Database &db, long torCode, const QString &getudo) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT SUM(NGaku) AS tGaku FROM Dny WHERE Getudo=? AND TorCode=?"),
                          {NumVal(getudo), qlonglong(torCode)});
    return rs.currency(QStringLiteral("tGaku"));
}

}  // namespace Utility

namespace Daichou {

bool IsSetProduct(db::Database &db, const QString &hinCode, const QString &sizCode) {
    QString hin = hinCode;
    QString siz = sizCode;
    return !db.openRecordset(QStringLiteral("SELECT HinCode FROM Mas WHERE HinCode=? AND SizCode=? LIMIT 1"),
                  {Utility::PadCode13(hin), Utility::PadCode13(siz)})
                .eof();
}

}  // namespace Daichou

namespace Utility3 {

QString TekiyoText(db::Database &db) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT Tekiyo FROM Tek LIMIT 1"), {});
    return rs.eof() ? QString("") : rs.text(QStringLiteral("Tekiyo"));
}

bool TorHasNou(db::Database &db, long torCode) {
    return !db.openRecordset(QStringLiteral("SELECT TorCode FROM Nou WHERE TorCode=? LIMIT 1"), {qlonglong(torCode)}).eof();
}

namespace {

// One field of the product (code in any form), trimmed; "" when none.
QString hinField(db::Database &db, const QString &field, const QString &hinCode) {
    QString code = hinCode;
    const auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM Hin WHERE Code=?").arg(field), {Utility::PadCode13(code)});
    return rs.eof() ? QString("") : rs.text(field).trimmed();
}

}  // namespace

QString HinFullName(db::Database &db, const QString &hinCode, const QString &lineName) {
    if (lineName.startsWith('*')) return lineName.mid(1);
    QString code = hinCode;
    const auto rs = db.openRecordset(QStringLiteral("SELECT Namae,PNamae,Kata FROM Hin WHERE Code=?"), {Utility::PadCode13(code)});
    if (rs.eof()) return QString("");
    return HinFullNameOf(rs.text(QStringLiteral("Namae")), rs.text(QStringLiteral("PNamae")), rs.text(QStringLiteral("Kata")));
}

QString HinFullNameOf(const QString &namae, const QString &pNamae, const QString &kata) {
    return namae.trimmed() + (pNamae + ' ' + kata).trimmed();
}

QString HinNamaeText(db::Database &db, const QString &hinCode) { return hinField(db, QStringLiteral("Namae"), hinCode); }

QString HinPNamae(db::Database &db, const QString &hinCode) { return hinField(db, QStringLiteral("PNamae"), hinCode); }

long TniCodeOf(db::Database &db, const QString &unitName) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT Code FROM Tni WHERE Namae=? ORDER BY Code LIMIT 1"),
                          {unitName.trimmed()});
    return rs.eof() ? 0 : long(rs.integer(QStringLiteral("Code")));
}

}  // namespace Utility3

namespace options {

QString ZipText(const QVariant &code) {
    if (code.isNull()) return QString("");
    const QString s = code.toString();
    if (s.trimmed().size() > 3 && s.mid(3, 1) != QLatin1String("-")) return s.left(3) + '-' + s.mid(3);
    return s;
}

QString LogoPath(db::Database &db) {
    auto rs = db.openRecordset(QStringLiteral("SELECT Code, contents FROM UserOP WHERE Code=9 OR Code=10"), {});
    QString folder;
    QString file;
    for (; !rs.eof(); rs.moveNext())
        (rs.integer(QStringLiteral("Code")) == 9 ? folder : file) = rs.text(QStringLiteral("contents")).trimmed();
    if (folder.isEmpty() || file.isEmpty()) return QString("");
    return QDir::cleanPath(folder + '/' + file);
}

}  // namespace options

}  // namespace zv
