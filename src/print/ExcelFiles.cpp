/*
 * Works out the paths the spreadsheet bridge reads and writes. exportPrefix passes the first line
 * of the path file through decodePathFile and firstItemOfLine, and exportPath joins name, time
 * stamp and extension straight onto it, so a prefix meant as a folder must end in its own slash.
 * The current folder is looked up at each call, so the results follow it when it changes.
 */
#include "print/ExcelFiles.h"

#include "platform/Cp932.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zv::Excel {

namespace {

// Path files come from older installations in the Japanese code page and
// from newer ones in UTF-8; text that is valid UTF-8 is read as such.
QString decodePathFile(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // hasError covers only what has been decoded so far, so it is asked after the conversion.
    return utf8.hasError() ? cp932::decode(bytes) : text;
}

}  // namespace

QString firstItemOfLine(const QString &line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (i < line.size() && line[i] == u'"') {
        const qsizetype close = line.indexOf(u'"', i + 1);
        // Between quotes a comma is part of the item; without a closing quote the rest of the line
        // is taken.
        return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
    }
    const qsizetype comma = line.indexOf(u',', i);
    return line.mid(i, comma < 0 ? -1 : comma - i).trimmed();
}

QString exportPrefix() {
    const QString path = findInFolder(QDir::currentPath(), QStringLiteral("PathExcel"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString line = decodePathFile(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    return firstItemOfLine(line).replace(u'\\', u'/');
}

QString exportPath(const QString &name, const QDateTime &when, const QString &extension) {
    return exportPrefix() + name + timeStamp(when) + extension;
}

QString timeStamp(const QDateTime &when) {
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString deliveryNoteCopyPath(const QDateTime &when) {
    const QString folder = findInFolder(QDir::currentPath(), QStringLiteral("Excel"));
    return folder + QStringLiteral("/納品書") + when.toString(QStringLiteral("yyyyMMddHH-mm-ss")) +
           QStringLiteral(".xlsx");
}

QString freePath(const QString &path) {
    const QFileInfo info(path);
    // Splits at the last dot, so "a.b.xlsx" is numbered as "a.b_2.xlsx".
    const QString stem = info.path() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return SafeFiles::firstFree(path, [&](int n) { return stem + QStringLiteral("_%1").arg(n) + suffix; });
}

QString findInFolder(const QString &folder, const QString &name) {
    const QDir dir(folder);
    // An exact match is taken first, so it wins over an entry that differs only in case, and the
    // folder need not be listed.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

QString templatePath(const QString &name) {
    const QString folder = findInFolder(QDir::currentPath(), QStringLiteral("Prt"));
    return findInFolder(folder, name + QStringLiteral(".xlsx"));
}

}  // namespace zv::Excel
