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
#include <algorithm>
#include <charconv>

namespace zv::exchange {

namespace {

// The error number told for a file that cannot be written.
constexpr int FileAccessError = 75;

QString errorText(int number, const QString &detail) {
    return QStringLiteral("エラー：%1\n%2").arg(number).arg(detail);
}

// Appends one item: in double quotes, its quotes doubled, when it holds
// a comma, a quote or a line break; as it is otherwise.
void appendItem(QString &line, QStringView text) {
    const bool plain =
        std::none_of(text.begin(), text.end(), [](QChar c) { return c == u',' || c == u'"' || c == u'\n' || c == u'\r'; });
    if (plain) {
        line += text;
        return;
    }
    line += u'"';
    for (QChar c : text) {
        if (c == u'"') line += u'"';
        line += c;
    }
    line += u'"';
}

// The text in CP932. An ASCII character is its own byte there, so only
// the runs of other characters go through the converter, all of them in
// one call, each run ended by a line feed (a byte no double-byte
// character contains).
QByteArray encodeText(const QString &text) {
    const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
    const QChar *const begin = text.cbegin(), *const end = text.cend();
    QString others;
    for (const QChar *c = begin; c != end;) {
        const QChar *run = std::find_if(c, end, [&](QChar x) { return !ascii(x); });
        c = std::find_if(run, end, ascii);
        if (run != c) {
            others.append(run, c - run);
            others.append(u'\n');
        }
    }
    const QByteArray converted = cp932::encode(others);
    QByteArray bytes;
    bytes.reserve(text.size() + converted.size());
    qsizetype at = 0;
    for (const QChar *c = begin; c != end;) {
        const QChar *run = std::find_if(c, end, [&](QChar x) { return !ascii(x); });
        for (; c != run; ++c) bytes.append(char(c->unicode()));
        if (run == end) break;
        c = std::find_if(run, end, ascii);
        qsizetype stop = converted.indexOf('\n', at);
        if (stop < 0) stop = converted.size();
        bytes.append(converted.constData() + at, stop - at);
        at = std::min(stop + 1, converted.size());
    }
    return bytes;
}

// Appends one value as the file writes it.
void appendTextValue(QString &line, const QVariant &value) {
    if (value.isNull()) return;
    switch (value.typeId()) {
    case QMetaType::LongLong: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.toLongLong()).ptr;
        line += QLatin1StringView(digits, end - digits);
        return;
    }
    case QMetaType::QString: appendItem(line, *static_cast<const QString *>(value.constData())); return;
    case QMetaType::Double: appendItem(line, Currency::fromDouble(value.toDouble()).toString()); return;
    case QMetaType::QDate: appendItem(line, value.toDate().toString(QStringLiteral("yyyy/MM/dd"))); return;
    case QMetaType::QDateTime: appendItem(line, value.toDateTime().date().toString(QStringLiteral("yyyy/MM/dd"))); return;
    default: appendItem(line, value.toString()); return;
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
    return QStringLiteral("SELECT %1 FROM %2").arg(selected.join(u','), entry.table);
}

bool masterHasRecords(db::Database &db, const MasterEntry &entry) {
    const QString from = entry.table == QStringLiteral("Hin")
                             ? QStringLiteral("Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode")
                             : entry.table;
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(from)).isValid();
}

QString textValue(const QVariant &value) {
    QString text;
    appendTextValue(text, value);
    return text;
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
        // Lines gather as text and go to the file converted in pieces of
        // a few thousand characters: one conversion per piece, and pieces
        // small enough to reuse the same memory.
        constexpr qsizetype PieceChars = 1 << 13;
        QString text = entry.header + QStringLiteral("\r\n");
        text.reserve(PieceChars + 4096);
        const auto writePiece = [&] {
            const QByteArray bytes = encodeText(text);
            text.resize(0);
            return file.write(bytes) == bytes.size();
        };
        bool writing = true;
        try {
            db.forEachRow(textExportQuery(entry), {}, [&](const db::Recordset &row) {
                const int n = int(row.fieldNames().size());
                for (int i = 0; i < n; ++i) {
                    if (i > 0) text += u',';
                    appendTextValue(text, row.valueAt(i));
                }
                text += QStringLiteral("\r\n");
                ++result.records;
                if (writing && text.size() > PieceChars) writing = writePiece();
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
        return result;
    }
    result.records = 0;
    result.error = dbError ? errorText(dbError, dbDescription)
                           : errorText(FileAccessError, QFileInfo(path).absoluteFilePath() + u'\n' + reason);
    return result;
}

}  // namespace zv::exchange
