#include "exchange/MasterText.h"

#include "exchange/MasterCatalogue.h"
#include "foundation/CsvField.h"
#include "foundation/LostCharacters.h"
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
#include <charconv>

namespace zv::exchange {

namespace {

// The error number told for a file that cannot be written.
constexpr int FileAccessError = 75;

QString errorText(int number, const QString &detail) {
    return QStringLiteral("エラー：%1\n%2").arg(number).arg(detail);
}

// Where the values go: text (textValue) or the file's CP932 bytes.
struct TextOut {
    QString &text;
    void append(QStringView piece) { text.append(piece); }
    void append(QLatin1StringView ascii) { text.append(ascii); }
};
struct FileOut {
    QByteArray &bytes;
    bool carried = true;  // every character since it was last set reads back as itself
    void append(QStringView piece) { carried = cp932::append(bytes, piece) && carried; }
    void append(QLatin1StringView ascii) { bytes.append(ascii.data(), ascii.size()); }
};

// Appends one item as a field of the line (foundation/CsvField.h).
template <class Out>
void appendItem(Out &out, QStringView text) {
    if (CsvField::asItIs(text))
        out.append(text);
    else
        out.append(CsvField::written(text));
}

// Appends one value as the file writes it. Integers and texts, nearly
// every value of a master, are taken first.
template <class Out>
void appendTextValue(Out &out, const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::LongLong: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.toLongLong()).ptr;
        out.append(QLatin1StringView(digits, end - digits));
        return;
    }
    case QMetaType::QString: appendItem(out, *static_cast<const QString *>(value.constData())); return;
    default: break;
    }
    if (value.isNull()) return;
    switch (value.typeId()) {
    case QMetaType::Double: appendItem(out, Currency::fromDouble(value.toDouble()).toString()); return;
    case QMetaType::QDate: appendItem(out, value.toDate().toString(QStringLiteral("yyyy/MM/dd"))); return;
    case QMetaType::QDateTime: appendItem(out, value.toDateTime().date().toString(QStringLiteral("yyyy/MM/dd"))); return;
    default: appendItem(out, value.toString()); return;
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

QString textValue(const QVariant &value) {
    QString text;
    TextOut out{text};
    appendTextValue(out, value);
    return text;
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
        QByteArray bytes;
        bytes.reserve(PieceBytes + 8192);
        FileOut out{bytes};
        out.append(entry.header);
        out.append(QLatin1StringView("\r\n"));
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
                    if (i > 0) bytes.append(',');
                    const QVariant &value = row.valueAt(i);
                    appendTextValue(out, value);
                    const bool text = value.typeId() == QMetaType::QString;
                    if (out.carried &&
                        !(text && !LostCharacters::staysOnOneLine(*static_cast<const QString *>(value.constData()))))
                        continue;
                    // Line 1 is the header; the record is named by its first item.
                    const QString record = QStringLiteral("%1 行目（%2 %3）")
                                               .arg(result.records + 2)
                                               .arg(items.value(0), textValue(row.valueAt(0)));
                    lost.note(record, items.value(i), text ? value.toString() : textValue(value));
                    out.carried = true;
                }
                bytes.append("\r\n");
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
    QString reason;
    if (xlsx::writeFileSafely(path, write, &reason)) {
        result.written = true;
        result.notice = lost.report();
        return result;
    }
    result.records = 0;
    result.error = dbError ? errorText(dbError, dbDescription)
                           : errorText(FileAccessError, QFileInfo(path).absoluteFilePath() + u'\n' + reason);
    return result;
}

}  // namespace zv::exchange
