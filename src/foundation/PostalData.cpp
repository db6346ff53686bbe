/*
 * Reads every postal-code file of a folder and spreads its rows over two tables by the length of
 * the code. The fill takes the files in name order, has each cut down to its JSON array and
 * parsed, and inserts the rows as it goes. All inserts share one transaction, so an unreadable
 * file found late also undoes the rows of the files before it.
 */
#include "foundation/PostalData.h"

#include "platform/Cp932.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace zv::PostalData {

namespace {

[[noreturn]] void unreadable(const QString &file, const QString &why) {
    throw db::DbError(db::err::General, QStringLiteral("郵便番号のデータ '%1' を読めません。(%2)").arg(file, why));
}

// The rows of one file: the array inside "jQuery_jpostal_callback(...)".
QJsonArray rowsOf(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) unreadable(file, f.errorString());
    const QByteArray text = f.readAll();
    // The outermost brackets are taken, first "(" and last ")", so brackets inside an address do
    // not cut the array short.
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close <= open) unreadable(file, QStringLiteral("形式が違います"));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.mid(open + 1, close - open - 1), &error);
    if (!json.isArray()) unreadable(file, error.errorString());
    return json.array();
}

QString codePageSafe(const QString &text) { return cp932::decode(cp932::encode(text)); }

}  // namespace

int FillPostalTables(db::Database &db, const QString &folder) {
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) unreadable(folder, QStringLiteral("ファイルがありません"));
    int written = 0;
    db::Transaction tx(db);
    for (const QString &name : files) {
        for (const QJsonValue &value : rowsOf(QDir(folder).filePath(name))) {
            const QJsonArray row = value.toArray();
            // "_1000001" becomes "1000001"; with the underscore left in, the conversion below
            // would fail and the row be skipped.
            const QString code = row.at(0).toString().remove(QLatin1Char('_'));
            bool numeric = false;
            const qlonglong number = code.toLongLong(&numeric);
            // An entry that is no array, or an empty one, gives an empty code and is passed over
            // here too.
            if (!numeric) continue;
            // The length is taken from the text because the number loses leading zeros: "0600000"
            // is stored as 600000 but still counts seven digits and goes to Zip7.
            const QString table = code.size() == 7 ? QStringLiteral("Zip7")
                                  : code.size() == 3 || code.size() == 5 ? QStringLiteral("Zip")
                                                                         : QString();
            if (table.isEmpty()) continue;
            const QString address = codePageSafe(row.at(1).toString() + row.at(2).toString() + row.at(3).toString());
            db.execute(QStringLiteral("INSERT INTO %1 (Code, Addr) VALUES (?, ?)").arg(table), {number, address});
            ++written;
        }
    }
    tx.commit();
    return written;
}

}  // namespace zv::PostalData
