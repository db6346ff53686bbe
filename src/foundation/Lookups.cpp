#include "foundation/Lookups.h"

#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

namespace zv {

namespace {

// Shared by nameOrNoMatch and NameByCode, so a missing row reads the same from both.
const QString NoMatch = QStringLiteral("NoMatch");

// Codes travel as bound values, in the order of the "?" marks, and are never pasted into the SQL
// text.
db::Recordset query(db::Database &db, const QString &sql, const QVariantList &params) {
    return db.openRecordset(sql, params);
}

// Namae of the first row ("" for Null), or "NoMatch" when there is no row.
QString nameOrNoMatch(db::Database &db, const QString &sql, const QVariantList &params) {
    const auto rs = query(db, sql, params);
    // eof() straight after opening means no row matched. It has to be tested before text(), as
    // there is then no current row to read.
    return rs.eof() ? NoMatch : rs.text(QStringLiteral("Namae"));
}

// QVariant has no constructor for long, so a bare long would be ambiguous. qlonglong holds every
// long, whether the platform makes it 32 or 64 bits wide.
QVariant n(long v) { return QVariant(qlonglong(v)); }

}  // namespace

namespace Utility {

QString HinName(db::Database &db, const QString &hinCode) {
    return nameOrNoMatch(db, QStringLiteral("SELECT Code,Namae FROM Hin WHERE Code=?"), {hinCode});
}

QString SizName(db::Database &db, const QString &hinCode, const QString &sizCode) {
    return nameOrNoMatch(db, QStringLiteral("SELECT HinCode,Code,Namae FROM Siz WHERE HinCode=? AND Code=?"),
                         {hinCode, sizCode});
}

// A table name cannot be bound to a "?", so it is put into the SQL through quoteIdent, while the
// code is still bound.
QVariant NameByCode(db::Database &db, const QString &table, long code) {
    const auto rs = query(db, QStringLiteral("SELECT Code,Namae FROM %1 WHERE Code=?").arg(db::quoteIdent(table)),
                          {n(code)});
    if (rs.eof()) return NoMatch;
    // There are three results: "NoMatch" for no row, an empty string for a Null Namae, and
    // otherwise the stored value untouched. The Null is replaced so that callers get a string and
    // not a null variant.
    return rs.isNull(QStringLiteral("Namae")) ? QVariant(QString("")) : rs.value(QStringLiteral("Namae"));
}

// The group is part of the key: the same bumCode under another bgrCode is not matched.
QString BumName(db::Database &db, int bgrCode, int bumCode) {
    return nameOrNoMatch(db, QStringLiteral("SELECT Code,Namae FROM Bum WHERE BgrCode=? AND Code=?"),
                         {bgrCode, bumCode});
}

QString MakerRyakuOfHin(db::Database &db, const QString &hinCode) {
    // The inner join gives no row when the product is missing and also when its MakCode has no row
    // in Mak, so both cases end as "".
    const auto rs = query(db, QStringLiteral("SELECT Mak.Ryaku FROM Hin INNER JOIN Mak ON Hin.MakCode = Mak.Code "
                                         "WHERE Hin.Code=?"),
                          {hinCode});
    return rs.eof() ? QString("") : rs.text(QStringLiteral("Ryaku"));
}

long TorTbnCode(db::Database &db, long torCode) {
    const auto rs = query(db, QStringLiteral("SELECT Code,TbnCode FROM Tor WHERE Code=?"), {n(torCode)});
    return rs.eof() ? 0 : long(rs.integer(QStringLiteral("TbnCode")));
}

long SirSbnCode(db::Database &db, long sirCode) {
    const auto rs = query(db, QStringLiteral("SELECT Code,SbnCode FROM Sir WHERE Code=?"), {n(sirCode)});
    return rs.eof() ? 0 : long(rs.integer(QStringLiteral("SbnCode")));
}

TorInfo GetTorInfo(db::Database &db, long torCode) {
    TorInfo info;
    // The left join keeps a customer whose class has no row in Tbn: Namae and Sime are still
    // filled and TbnNamae becomes "". Both tables have a Namae, so the aliases are needed to read
    // each one by name.
    const auto rs = query(db, QStringLiteral("SELECT Tor.Code, Tor.TbnCode, Tor.Namae AS TorNamae, "
                                         "Tbn.Namae AS TbnNamae, Tor.Sime "
                                         "FROM Tor LEFT JOIN Tbn ON Tor.TbnCode = Tbn.Code WHERE Tor.Code=?"),
                          {n(torCode)});
    // The untouched struct carries the values for a missing customer, so its default initialisers
    // are part of this function's result.
    if (rs.eof()) return info;
    info.Namae = rs.text(QStringLiteral("TorNamae"));
    info.TbnCode = int(rs.integer(QStringLiteral("TbnCode")));
    info.TbnNamae = rs.text(QStringLiteral("TbnNamae"));
    info.Sime = int(rs.integer(QStringLiteral("Sime")));
    return info;
}

SirInfo GetSirInfo(const Session &session, long sirCode) {
    SirInfo info;
    // Joined like GetTorInfo, so a supplier without a matching class row still gives its name and
    // closing day.
    const auto rs = query(session.db(), QStringLiteral("SELECT Sir.Code, Sir.SbnCode, Sir.Namae AS SirNamae, "
                                         "Sbn.Namae AS SbnNamae, Sir.Sime, Sir.SimeFlag "
                                         "FROM Sir LEFT JOIN Sbn ON Sir.SbnCode = Sbn.Code WHERE Sir.Code=?"),
                          {n(sirCode)});
    if (rs.eof()) return info;
    info.Namae = rs.text(QStringLiteral("SirNamae"));
    info.SbnCode = int(rs.integer(QStringLiteral("SbnCode")));
    info.SbnNamae = rs.text(QStringLiteral("SbnNamae"));
    // With Sime 20 and a company closing day of 31, SimeFlag 2 gives "20" and any other flag gives
    // "31".
    info.Sime = rs.integer(QStringLiteral("SimeFlag")) == 2
                    ? QString::number(rs.integer(QStringLiteral("Sime")))
                    : QString::number(session.gCompanySime);
    return info;
}

}  // namespace Utility

namespace options {

QString DaiName(db::Database &db, int daiCode) {
    return nameOrNoMatch(db, QStringLiteral("SELECT DaiCode,Namae FROM Dai WHERE DaiCode=?"), {daiCode});
}

QString ChuName(db::Database &db, int daiCode, int chuCode) {
    return nameOrNoMatch(db, QStringLiteral("SELECT DaiCode,ChuCode,Namae FROM Chu WHERE DaiCode=? AND ChuCode=?"),
                         {daiCode, chuCode});
}

// All three codes are needed to find the row, and their order in the list must follow the "?"
// marks.
QString ShoName(db::Database &db, int daiCode, int chuCode, int shoCode) {
    return nameOrNoMatch(db, QStringLiteral("SELECT DaiCode,ChuCode,Namae FROM Sho "
                                        "WHERE DaiCode=? AND ChuCode=? AND ShoCode=?"),
                         {daiCode, chuCode, shoCode});
}

namespace {

// Begins with a blank because it is appended directly to a field list. Whoever uses it must bind
// the customer code first and the place code second.
const QString NouWhere = QStringLiteral(" FROM Nou WHERE TorCode=? AND Code=?");

// A text of the place; " " for an empty text, a Null or a missing place.
QString nouText(db::Database &db, const QString &field, long torCode, long nouCode) {
    // The field name goes into the SQL as it is, so it must be a column name fixed in the code, as
    // "Namae" and "Tenmei" are below, and never typed text.
    const auto rs = query(db, QStringLiteral("SELECT ") + field + NouWhere, {n(torCode), n(nouCode)});
    if (rs.eof()) return QStringLiteral(" ");
    const QString t = rs.text(field);
    // Only a text of length zero is replaced. A name made of several blanks comes back unchanged.
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

}  // namespace

QString NouName(db::Database &db, long torCode, long nouCode) { return nouText(db, QStringLiteral("Namae"), torCode, nouCode); }

QString NouTenmei(db::Database &db, long torCode, long nouCode) { return nouText(db, QStringLiteral("Tenmei"), torCode, nouCode); }

QString NouFullName(db::Database &db, long torCode, long nouCode) {
    const auto rs = query(db, QStringLiteral("SELECT Namae,Tenmei") + NouWhere, {n(torCode), n(nouCode)});
    if (rs.eof()) return QStringLiteral(" ");
    // Tenmei is trimmed before joining, but blanks at the end of Namae stay between the two: "A "
    // and " B " give "A B". The outer trim then clears the ends of the whole.
    QString full = (rs.text(QStringLiteral("Namae")) + rs.text(QStringLiteral("Tenmei")).trimmed()).trimmed();
    if (full.isEmpty()) full = QStringLiteral(" ");
    // The cut comes last, after trimming, so leading blanks do not use up the 10 places. left()
    // counts UTF-16 units.
    return full.left(10);
}

bool NouSeiFlag(db::Database &db, long torCode, long nouCode) {
    const auto rs = query(db, QStringLiteral("SELECT SeiFlag") + NouWhere, {n(torCode), n(nouCode)});
    // The eof() test comes first so that SeiFlag is read only from a row that exists.
    return !rs.eof() && rs.integer(QStringLiteral("SeiFlag")) == 2;
}

Currency SizTeika(db::Database &db, QString &hinCode, QString &sizCode) {
    // The row is matched on the forms PadCode13 returns. The parameters are non-const references
    // because that call can rewrite an empty variable, so callers cannot pass a temporary.
    const QString hin = Utility::PadCode13(hinCode);
    const QString siz = Utility::PadCode13(sizCode);
    const auto rs = query(db, QStringLiteral("SELECT Teika FROM Siz WHERE HinCode=? AND Code=?"), {hin, siz});
    return rs.eof() ? Currency() : rs.currency(QStringLiteral("Teika"));
}

QString HinNamae(db::Database &db, QString &hinCode) {
    const auto rs = query(db, QStringLiteral("SELECT Namae FROM Hin WHERE Code=?"), {Utility::PadCode13(hinCode)});
    return rs.eof() ? QString("") : rs.text(QStringLiteral("Namae"));
}

QString AiteCodeOf(db::Database &db, QString &hinCode) {
    // A product may have several rows here. The sort makes the choice repeatable: of "B2" and
    // "A7", "A7" is returned.
    const auto rs = query(db, QStringLiteral("SELECT AiteCode FROM AiteCode WHERE HinCode=? ORDER BY AiteCode LIMIT 1"),
                          {Utility::PadCode13(hinCode)});
    return rs.eof() ? QString("") : rs.text(QStringLiteral("AiteCode"));
}

QString ChiName(db::Database &db, int chiCode) {
    const auto rs = query(db, QStringLiteral("SELECT Namae FROM Chi WHERE Code=?"), {chiCode});
    // After trimming, a name of blanks looks the same to the caller as a missing row.
    return rs.eof() ? QString("") : rs.text(QStringLiteral("Namae")).trimmed();
}

QString HonorificText(int keishoCode) {
    switch (keishoCode) {
    case 1: return QStringLiteral("様");
    case 2: return QStringLiteral("御中");
    default: return QString("");
    }
}

}  // namespace options

namespace Daichou {

QVariant DeliverySeiFlag(db::Database &db, long torCode, long nouCode) {
    const auto rs = query(db, QStringLiteral("SELECT SeiFlag FROM Nou WHERE TorCode=? AND Code=?"), {n(torCode), n(nouCode)});
    // value() is used instead of integer() so that a stored Null reaches the caller as Null and
    // not as a number.
    return rs.eof() ? QVariant(1) : rs.value(QStringLiteral("SeiFlag"));
}

}  // namespace Daichou

}  // namespace zv
