#include "exchange/MasterText.h"

#include "exchange/MasterCatalogue.h"
#include "foundation/CsvLines.h"
#include "foundation/LostCharacters.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/SafeFileWrite.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <charconv>

namespace zv::exchange {

namespace {

// The error number told for a file that cannot be written.
constexpr int FileAccessError = 75;

QString errorText(int number, const QString &detail) {
    return QStringLiteral("エラー：%1\n%2").arg(number).arg(detail);
}

// A value other than an integer or a text as the file writes it, before
// any quoting: amounts in plain decimals, dates as yyyy/MM/dd.
QString valueText(const QVariant &value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double: return Currency::fromDouble(value.toDouble()).toString();
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return value.toDateTime().date().toString(QStringLiteral("yyyy/MM/dd"));
    default: return value.toString();
    }
}

// Appends one value as a field of the line (foundation/CsvLines.h): a
// text, or any other value's text, as a text field. Integers and texts,
// nearly every value of a master, are taken first. False when the field
// does not give the value back as typed.
bool appendValue(CsvLines &out, const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::LongLong: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.toLongLong()).ptr;
        out.plain(QLatin1StringView(digits, end - digits));
        return true;
    }
    case QMetaType::QString: return out.text(*static_cast<const QString *>(value.constData()));
    default: return out.text(valueText(value));
    }
}

// The value as typed, to name it to the operator.
QString typedText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::QString: return value.toString();
    default: return valueText(value);
    }
}

}  // namespace

QString textExportQuery(const MasterEntry &entry) {
    const QStringList columns = entry.columns.split(u',');
    QStringList selected;
    for (const QString &c : columns) selected << (c.isEmpty() ? QStringLiteral("NULL") : c);
    if (entry.table == QStringLiteral("Hin"))
        return QStringLiteral("SELECT %1 FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode ORDER BY Hin.Code, Siz.Code")
            .arg(selected.join(u','));
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(selected.join(u','), entry.table, keyOrder(entry));
}

bool masterHasRecords(db::Database &db, const MasterEntry &entry) {
    const QString from = entry.table == QStringLiteral("Hin")
                             ? QStringLiteral("Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode")
                             : entry.table;
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(from)).isValid();
}

TextExportResult writeMasterText(db::Database &db, const MasterEntry &entry, const QString &path,
                                 const TextExportProgress &progress) {
    TextExportResult result;
    int dbError = 0;
    QString dbDescription;
    const QStringList items = entry.header.split(u',');
    LostCharacters lost;
    const auto write = [&](const QString &temp, QString *error) {
        QFile file(temp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = file.errorString();
            return false;
        }
        // Lines gather as CP932 bytes and go to the file in pieces of a
        // few tens of kilobytes, each piece reusing the same memory.
        constexpr qsizetype PieceBytes = 1 << 16;
        CsvLines out;
        QByteArray &bytes = out.bytes();
        bytes.reserve(PieceBytes + 8192);
        for (const QString &item : items) out.plain(item);
        out.endLine();
        const auto writePiece = [&] {
            const bool whole = file.write(bytes) == bytes.size();
            bytes.resize(0);
            return whole;
        };
        bool writing = true;
        try {
            db.forEachRow(textExportQuery(entry), {}, [&](const db::Recordset &row) {
                const int n = int(row.fieldNames().size());
                for (int i = 0; i < n; ++i) {
                    const QVariant &value = row.valueAt(i);
                    if (appendValue(out, value)) continue;
                    // Line 1 is the header; the record is named by its first item.
                    const QString record = QStringLiteral("%1 行目（%2 %3）")
                                               .arg(result.records + 2)
                                               .arg(items.value(0), typedText(row.valueAt(0)));
                    lost.note(record, items.value(i), typedText(value));
                }
                out.endLine();
                ++result.records;
                if (writing && bytes.size() > PieceBytes) writing = writePiece();
                if (progress && result.records % 1000 == 0) progress(result.records);
            });
        } catch (const db::DbError &e) {
            dbError = e.number();
            dbDescription = e.description();
            *error = dbDescription;
            return false;
        }
        if (!writing || !writePiece() || !file.flush()) {
            *error = file.errorString();
            return false;
        }
        return true;
    };
    QString reason = LostCharacters::listRefusal(path);
    if (reason.isEmpty() && xlsx::writeFileSafely(path, write, &reason)) {
        result.written = true;
        result.notice = lost.report(path);
        return result;
    }
    result.records = 0;
    result.error = dbError ? errorText(dbError, dbDescription)
                           : errorText(FileAccessError, QFileInfo(path).absoluteFilePath() + u'\n' + reason);
    return result;
}

}  // namespace zv::exchange
