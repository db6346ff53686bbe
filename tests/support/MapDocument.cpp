#include "support/MapDocument.h"

#include "support/BuildPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zv::test {

namespace {

QString beginMarker(const QString &name) { return QStringLiteral("<!-- %1:begin -->\n").arg(name); }
QString endMarker(const QString &name) { return QStringLiteral("<!-- %1:end -->").arg(name); }

}  // namespace

QString architectureDocumentPath() { return sourceFolder() + QStringLiteral("/docs/architecture.md"); }

QString architectureDocument() { return fileText(architectureDocumentPath()); }

QString mapTable(const QString &document, const QString &name) {
    const qsizetype begin = document.indexOf(beginMarker(name));
    const qsizetype end = document.indexOf(endMarker(name));
    if (begin < 0 || end < begin) return {};
    const qsizetype from = begin + beginMarker(name).size();
    return document.mid(from, end - from);
}

QString withMapTable(const QString &document, const QString &name, const QString &table) {
    const qsizetype begin = document.indexOf(beginMarker(name));
    const qsizetype end = document.indexOf(endMarker(name));
    if (begin < 0 || end < begin) return document;
    const qsizetype from = begin + beginMarker(name).size();
    return document.left(from) + table + document.mid(end);
}

QList<QStringList> tableRows(const QString &table) {
    QList<QStringList> rows;
    const QStringList lines = table.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) {
        QStringList cells = line.trimmed().split(u'|');
        if (cells.size() < 3) continue;
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells) cell = cell.trimmed();
        rows << cells;
    }
    return rows;
}

QStringList quotedWords(const QString &cell) {
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QStringList words;
    for (const QRegularExpressionMatch &m : quoted.globalMatch(cell)) words << m.captured(1);
    return words;
}

QStringList quotedFiles(const QString &cell) {
    static const QRegularExpression file(QStringLiteral("^[\\w./-]+/[\\w.-]+\\.(cpp|h|sql|sh|md)$"));
    return quotedWords(cell).filter(file);
}

QString checkoutFile(const QString &named) {
    for (const QString &root : {sourceFolder() + QStringLiteral("/src/"), sourceFolder() + u'/'}) {
        const QString path = root + named;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QString fileText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool fileDeclares(const QString &path, const QString &name) {
    const QString text = fileText(path);
    const QStringList parts = name.split(QStringLiteral("::"));
    const QString last = QRegularExpression::escape(parts.last());
    // A member defined outside its class names the class before it.
    const QString owner = parts.size() > 1 ? QRegularExpression::escape(parts[parts.size() - 2]) + QStringLiteral("::") : QString();
    const QRegularExpression declared(QStringLiteral("\\b(class|struct)\\s+%1\\b|(^|[\\s*&])(%2)?%1\\s*\\(")
                                          .arg(last, owner),
                                      QRegularExpression::MultilineOption);
    return declared.match(text).hasMatch();
}

QStringList unfoundNames(const QString &cell) {
    QStringList faults, names;
    const QStringList files = quotedFiles(cell);
    for (const QString &word : quotedWords(cell)) {
        if (!files.contains(word)) {
            names << word;
            continue;
        }
        const QString path = checkoutFile(word);
        if (path.isEmpty()) faults << QStringLiteral("no file %1").arg(word);
        for (const QString &name : std::as_const(names))
            if (!path.isEmpty() && !fileDeclares(path, name)) faults << QStringLiteral("%1 does not declare %2").arg(word, name);
        names.clear();
    }
    for (const QString &name : std::as_const(names)) faults << QStringLiteral("%1 has no file after it").arg(name);
    return faults;
}

}  // namespace zv::test
