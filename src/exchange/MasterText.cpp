#include "exchange/MasterText.h"

#include "exchange/MasterCatalogue.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/SafeFileWrite.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zv::exchange {

namespace {

// The error number told for a file that cannot be written.
constexpr int FileAccessError = 75;

QString errorText(int number, const QString &detail) {
    return QStringLiteral("エラー：%1\n%2").arg(number).arg(detail);
}

}  // namespace

QString textExportQuery(const MasterEntry &entry) {
    const QStringList columns = entry.columns.split(u',');
    QStringList selected;
    for (const QString &c : columns) selected << (c.isEmpty() ? QStringLiteral("NULL") : c);
    if (entry.table == QStringLiteral("Hin"))
        return QStringLiteral("SELECT %1 FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode ORDER BY Hin.Code, Siz.Code")
            .arg(selected.join(u','));
    return QStringLiteral("SELECT %1 FROM %2").arg(selected.join(u','), entry.table);
}

bool masterHasRecords(db::Database &db, const MasterEntry &entry) {
    const QString from = entry.table == QStringLiteral("Hin")
                             ? QStringLiteral("Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode")
                             : entry.table;
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(from)).isValid();
}

QString textValue(const QVariant &value) {
    if (value.isNull()) return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double: text = Currency::fromDouble(value.toDouble()).toString(); break;
    case QMetaType::QDate: text = value.toDate().toString(QStringLiteral("yyyy/MM/dd")); break;
    case QMetaType::QDateTime: text = value.toDateTime().date().toString(QStringLiteral("yyyy/MM/dd")); break;
    default: text = value.toString(); break;
    }
    bool plain = true;
    for (QChar c : std::as_const(text))
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            plain = false;
            break;
        }
    if (plain) return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

TextExportResult writeMasterText(db::Database &db, const MasterEntry &entry, const QString &path,
                                 const TextExportProgress &progress) {
    TextExportResult result;
    int dbError = 0;
    QString dbDescription;
    const auto write = [&](const QString &temp, QString *error) {
        QFile file(temp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = file.errorString();
            return false;
        }
        QByteArray out = cp932::encode(entry.header) + "\r\n";
        try {
            QString line;
            db.forEachRow(textExportQuery(entry), {}, [&](const db::Recordset &row) {
                line.clear();
                const int n = int(row.fieldNames().size());
                for (int i = 0; i < n; ++i) {
                    if (i > 0) line += u',';
                    line += textValue(row.valueAt(i));
                }
                out += cp932::encode(line);
                out += "\r\n";
                ++result.records;
                if (out.size() > (1 << 20)) {
                    file.write(out);
                    out.clear();
                }
                if (progress && result.records % 1000 == 0) progress(result.records);
            });
        } catch (const db::DbError &e) {
            dbError = e.number();
            dbDescription = e.description();
            *error = dbDescription;
            return false;
        }
        if (file.write(out) != out.size() || !file.flush()) {
            *error = file.errorString();
            return false;
        }
        return true;
    };
    QString reason;
    if (xlsx::writeFileSafely(path, write, &reason)) {
        result.written = true;
        return result;
    }
    result.records = 0;
    result.error = dbError ? errorText(dbError, dbDescription)
                           : errorText(FileAccessError, QFileInfo(path).absoluteFilePath() + u'\n' + reason);
    return result;
}

}  // namespace zv::exchange
