/*
 * Answers small lookups on the connection the caller passes in, or by text work alone. Caller
 * values are bound as parameters, and a query that finds no row gives an empty text, false or 0.
 * HinFullName reads the product row and leaves the joining to HinFullNameOf, which a caller
 * already holding the three fields can use without a query.
 */
#include "foundation/ItemQueries.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <utility>

namespace zv {

namespace Utility3 {

QString TekiyoText(db::Database &db) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT Tekiyo FROM Tek LIMIT 1"), {});
    return rs.eof() ? QString("") : rs.text(QStringLiteral("Tekiyo"));
}

bool TorHasNou(db::Database &db, long torCode) {
    return !db.openRecordset(QStringLiteral("SELECT TorCode FROM Nou WHERE TorCode=? LIMIT 1"), {qlonglong(torCode)}).eof();
}

QString HinFullName(db::Database &db, const QString &hinCode, const QString &lineName) {
    // A starred name is answered before the database is touched, so hinCode plays no part in it;
    // any other line name is ignored and the master row decides.
    if (lineName.startsWith('*')) return lineName.mid(1);
    QString code = hinCode;
    const auto rs = db.openRecordset(QStringLiteral("SELECT Namae,PNamae,Kata FROM Hin WHERE Code=?"), {Utility::PadCode13(code)});
    if (rs.eof()) return QString("");
    return HinFullNameOf(rs.text(QStringLiteral("Namae")), rs.text(QStringLiteral("PNamae")), rs.text(QStringLiteral("Kata")));
}

QString HinFullNameOf(const QString &namae, const QString &pNamae, const QString &kata) {
    // Nothing separates namae from the rest: "A", "B", "C" give "AB C". The second trim drops the
    // joining blank when pNamae or kata is empty.
    return namae.trimmed() + (pNamae + ' ' + kata).trimmed();
}

long TniCodeOf(db::Database &db, const QString &unitName) {
    // If several rows share the name, the ordering makes the lowest code win.
    const auto rs = db.openRecordset(QStringLiteral("SELECT Code FROM Tni WHERE Namae=? ORDER BY Code LIMIT 1"),
                          {unitName.trimmed()});
    return rs.eof() ? 0 : long(rs.integer(QStringLiteral("Code")));
}

}  // namespace Utility3

namespace options {

QString ZipText(const QVariant &code) {
    if (code.isNull()) return QString("");
    const QString s = code.toString();
    // Length is judged without outer blanks, so "123 " counts as three characters and gets no
    // hyphen.
    if (s.trimmed().size() > 3 && s.mid(3, 1) != QLatin1String("-")) return s.left(3) + '-' + s.mid(3);
    return s;
}

QString LogoPath(db::Database &db) {
    auto rs = db.openRecordset(QStringLiteral("SELECT Code, contents FROM UserOP WHERE Code=9 OR Code=10"), {});
    QString folder;
    QString file;
    // The rows may come in either order, as Code picks the variable each one fills.
    for (; !rs.eof(); rs.moveNext())
        (rs.integer(QStringLiteral("Code")) == 9 ? folder : file) = rs.text(QStringLiteral("contents")).trimmed();
    if (folder.isEmpty() || file.isEmpty()) return QString("");
    return QDir::cleanPath(folder + '/' + file);
}

}  // namespace options

}  // namespace zv
