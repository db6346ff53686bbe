/*
 * Reads and writes small text files of comma-separated items, finding files and folders whatever
 * the case of their names. The readers all go through readItems, which throws DbError when the
 * file cannot be opened; readItem, readBaseFolder and readNumber each take its first item.
 * writeItem refuses links, replaces the file and then clears away a differently spelled one.
 */
#include "foundation/PathFiles.h"

#include "platform/Cp932.h"
#include "platform/SafeFiles.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zv::PathFiles {

namespace {
const QString kSource = QStringLiteral("Zorvek");

// Path files written on Windows are in the Japanese code page; ours are UTF-8.
QString decodeLine(const QByteArray &bytes) {
    // Text that is not valid UTF-8 is taken as code page 932. The choice is made per line, so one
    // file may mix both.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? cp932::decode(bytes) : text;
}
}  // namespace

QString findNoCase(const QString &folder, const QString &name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // An exact match wins over other spellings. Otherwise the first match in name order is taken,
    // so the result does not depend on the order the folder lists its entries.
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

QString resolveNoCase(const QString &base, const QString &relative) {
    QString path = base;
    const QStringList parts = QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString found = findNoCase(path, part);
        // A part that does not exist is kept as written, so the result can name a file still to be
        // created.
        path = found.isEmpty() ? QDir(path).filePath(part) : found;
    }
    return path;
}

QStringList readItems(const QString &folder, const QString &name) {
    const QString path = findNoCase(folder, name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw db::DbError(FileNotFound,
                          QStringLiteral("ファイルが見つかりません。(%1)").arg(QDir(folder).filePath(name)),
                          kSource);
    QStringList items;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const QString text = decodeLine(line);
        int i = 0;
        // One item per pass: the line "a,b", c gives a,b and then c. An empty line or a trailing
        // comma adds an empty item.
        for (;;) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            int comma;
            if (i < text.size() && text[i] == '"') {
                const int close = text.indexOf('"', i + 1);
                items << (close < 0 ? text.mid(i + 1) : text.mid(i + 1, close - i - 1));
                // Anything between the closing quote and the next comma is dropped; without a
                // closing quote the rest of the line is the item.
                comma = close < 0 ? -1 : text.indexOf(',', close);
            } else {
                comma = text.indexOf(',', i);
                items << (comma < 0 ? text.mid(i) : text.mid(i, comma - i));
            }
            if (comma < 0) break;
            i = comma + 1;
        }
    }
    return items;
}

// A file without any line gives an empty text here, not an error.
QString readItem(const QString &folder, const QString &name) { return readItems(folder, name).value(0); }

QString baseFolder(const QString &item) {
    QString base = item;
    base.replace('\\', '/');
    // An empty item stays empty; adding the slash would turn it into the root folder.
    if (!base.isEmpty() && !base.endsWith('/')) base += '/';
    return base;
}

QString readBaseFolder(const QString &folder, const QString &name) {
    return baseFolder(readItem(folder, name));
}

long readNumber(const QString &folder, const QString &name) {
    const QString item = readItem(folder, name);
    bool ok = false;
    const long value = item.trimmed().toLong(&ok);
    if (!ok)
        throw db::DbError(TypeMismatch,
                          QStringLiteral("型が一致しません。(%1: '%2')").arg(name, item), kSource);
    return value;
}

namespace {
[[noreturn]] void refuseWrite(const QString &path, const QString &reason) {
    throw db::DbError(FileNotFound, QStringLiteral("ファイル '%1' を書き込めません。\n%2").arg(path, reason), kSource);
}
}  // namespace

void refuseLinkAt(const QString &folder, const QString &name) {
    const QString existing = findNoCase(folder, name);
    QString reason;
    if (!existing.isEmpty() && SafeFiles::isLink(existing, &reason)) refuseWrite(existing, reason);
}

void writeItem(const QString &folder, const QString &name, const QString &item) {
    refuseLinkAt(folder, name);
    // Looked up before the write, because afterwards the exact name would be found and the old
    // spelling missed. If the write fails, the old file is still there.
    const QString existing = findNoCase(folder, name);
    const QString path = QDir(folder).filePath(name);
    QString reason;
    if (!SafeFiles::replace(path, item.toUtf8() + "\n", &reason)) refuseWrite(path, reason);
    // The same file under another spelling goes.
    if (!existing.isEmpty() && QFileInfo(existing).fileName() != name) QFile::remove(existing);
}

}  // namespace zv::PathFiles
