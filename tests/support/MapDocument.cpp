/*
 * Reads and rewrites marked tables in a Markdown document and checks the code names in their cells
 * against the checkout. A cell is split into quoted words, the words into names and files, and
 * each name is looked for in the file that follows it. The search for users works on program text
 * stripped of comments and literals, and tells a use from a declaration by what stands before the
 * name on its line. The file list and the stripped texts are kept for the whole run, so files
 * changed after the first reading are not seen again.
 */
#include "support/MapDocument.h"

#include "support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>

namespace zv::test {

namespace {

// The begin marker takes its line break with it, so a table starts on the next line; the end
// marker has none, so the table keeps its own last line break.
QString beginMarker(const QString &name) { return QStringLiteral("<!-- %1:begin -->\n").arg(name); }
QString endMarker(const QString &name) { return QStringLiteral("<!-- %1:end -->").arg(name); }

}  // namespace

QString architectureDocumentPath() { return sourceFolder() + QStringLiteral("/docs/architecture.md"); }

QString architectureDocument() { return fileText(architectureDocumentPath()); }

QString mapTable(const QString &document, const QString &name) {
    const qsizetype begin = document.indexOf(beginMarker(name));
    const qsizetype end = document.indexOf(endMarker(name));
    // A missing end marker gives -1, which is below any begin that was found, so this one test
    // covers missing and reversed markers.
    if (begin < 0 || end < begin) return {};
    const qsizetype from = begin + beginMarker(name).size();
    return document.mid(from, end - from);
}

// Both markers stay in place, so the result can be replaced again. The table should end with a
// line break, or the end marker lands on its last row. Without markers the document comes back
// unchanged.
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
    // Skips the header and the rule below it; blank lines are already gone from the split.
    for (const QString &line : lines.mid(2)) {
        QStringList cells = line.trimmed().split(u'|');
        if (cells.size() < 3) continue;
        // "| a | b |" splits into four parts, the outer two empty; dropping them leaves "a" and
        // "b". A line with fewer than three parts has no cell between bars and is passed over.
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
    // A file needs a folder and one of these endings. "Dispatcher.cpp" alone does not match and so
    // is taken for a name.
    static const QRegularExpression file(QStringLiteral("^[\\w./-]+/[\\w.-]+\\.(cpp|h|sql|sh|md)$"));
    return quotedWords(cell).filter(file);
}

QString checkoutFile(const QString &named) {
    // src/ is tried first, so "shell/Dispatcher.cpp" is found there, and "tools/x.cpp" under the
    // checkout itself unless src/ has such a path too.
    for (const QString &root : {sourceFolder() + QStringLiteral("/src/"), sourceFolder() + u'/'}) {
        const QString path = root + named;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QString fileText(const QString &path) {
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool fileDeclares(const QString &path, const QString &name) {
    const QString text = fileText(path);
    const QStringList parts = name.split(QStringLiteral("::"));
    const QString last = QRegularExpression::escape(parts.last());
    // A member defined outside its class names the class before it.
    const QString owner = parts.size() > 1 ? QRegularExpression::escape(parts[parts.size() - 2]) + QStringLiteral("::") : QString();
    // Matches either a class or struct, or the name before an opening bracket. For
    // "CarryOver::BuildCarryOverRows" the part "CarryOver::" is optional, since inside the class
    // the member stands without it. What comes before must be a line start, a space, * or &, so
    // "x.Build(" does not match.
    const QRegularExpression declared(QStringLiteral("\\b(class|struct)\\s+%1\\b|(^|[\\s*&])(%2)?%1\\s*\\(")
                                          .arg(last, owner),
                                      QRegularExpression::MultilineOption);
    return declared.match(text).hasMatch();
}

QList<NamedInFile> namesWithFiles(const QString &cell) {
    QList<NamedInFile> named;
    QStringList names;
    const QStringList files = quotedFiles(cell);
    for (const QString &word : quotedWords(cell)) {
        if (!files.contains(word)) {
            names << word;
            continue;
        }
        // Every name gathered since the last file belongs to this one: `A` `B` `x/F.cpp` `C` gives
        // A and B with x/F.cpp, and C is left out.
        for (const QString &name : std::as_const(names)) named << NamedInFile{name, word};
        names.clear();
    }
    return named;
}

QStringList unfoundNames(const QString &cell) {
    QStringList faults;
    const QStringList files = quotedFiles(cell);
    for (const QString &file : files)
        if (checkoutFile(file).isEmpty()) faults << QStringLiteral("no file %1").arg(file);
    for (const NamedInFile &named : namesWithFiles(cell)) {
        const QString path = checkoutFile(named.file);
        // A missing file was reported by the loop above; its names are not reported a second time.
        if (!path.isEmpty() && !fileDeclares(path, named.name))
            faults << QStringLiteral("%1 does not declare %2").arg(named.file, named.name);
    }
    const QStringList words = quotedWords(cell);
    // Walks back from the end to the last file, so trailing names are reported last first. In a
    // cell without files every word is reported.
    for (qsizetype i = words.size() - 1; i >= 0 && !files.contains(words[i]); --i)
        faults << QStringLiteral("%1 has no file after it").arg(words[i]);
    return faults;
}

QStringList programFiles() {
    static const QStringList files = [] {
        QStringList all;
        for (const QString &folder : {QStringLiteral("src"), QStringLiteral("tools")}) {
            QDirIterator it(sourceFolder() + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) all << it.next();
        }
        // Directory order is not fixed, so sorting keeps the lists built from this one the same
        // from run to run.
        all.sort();
        return all;
    }();
    return files;
}

namespace {

// A quote that stands between two digits separates them (1'000).
bool separatesDigits(const QString &text, qsizetype i) {
    // The character after may be a letter, as in the hexadecimal 0x1'F.
    return i > 0 && i + 1 < text.size() && text[i - 1].isDigit() && text[i + 1].isLetterOrNumber();
}

// Goes through the text once and takes each comment or literal whole, so "//" inside a string
// starts no comment and a quote inside a comment opens no string. The line break after a line
// comment stays, which uses() needs to find where a line begins.
QString withoutComments(const QString &text, bool keepLiterals) {
    QString code;
    code.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(u"//")) {
            while (i < text.size() && text[i] != u'\n') ++i;
        } else if (rest.startsWith(u"/*")) {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? text.size() : end + 2;
            code += u' ';
        } else if ((text[i] == u'"' || text[i] == u'\'') && !separatesDigits(text, i)) {
            const QChar quote = text[i];
            code += text[i++];
            while (i < text.size() && text[i] != quote) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal.
                const qsizetype length = text[i] == u'\\' && i + 1 < text.size() ? 2 : 1;
                if (keepLiterals) code += text.mid(i, length);
                i += length;
            }
            if (i < text.size()) code += text[i++];
        } else {
            code += text[i++];
        }
    }
    return code;
}

}  // namespace

QString codeOf(const QString &path, bool keepLiterals) {
    // One store for each setting of keepLiterals, as the same path gives two different texts.
    static QHash<QString, QString> codes[2];
    QHash<QString, QString> &known = codes[keepLiterals ? 1 : 0];
    const auto found = known.constFind(path);
    if (found != known.constEnd()) return *found;
    return known[path] = withoutComments(fileText(path), keepLiterals);
}

namespace {

QRegularExpression wordOf(const QString &word) {
    return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)));
}

// Whether the text of a line before a name makes it the name's
// declaration or definition ("static bool ", "void CarryOver::"): a type
// and nothing else (no call, assignment or statement word).
bool declares(QString before) {
    static const QRegularExpression qualifiers(QStringLiteral("(\\w+::)+$"));
    static const QRegularExpression type(QStringLiteral("^[\\w<>:*&\\s]+$"));
    static const QRegularExpression statement(
        QStringLiteral("\\b(return|else|throw|case|new|delete|co_return|goto|if|while|for|switch)\\s*$"));
    // "void CarryOver::" becomes "void", a bare type, and so a declaration. With nothing left
    // before the name, as in a call that starts its line, the name counts as used.
    before.remove(qualifiers);
    before = before.trimmed();
    // A label ("case Output::CommonSheet:") ends a statement.
    if (QString(before).remove(QStringLiteral("::")).contains(u':')) return false;
    return !before.isEmpty() && type.match(before).hasMatch() && !statement.match(before).hasMatch();
}

// Whether the code uses the name other than by declaring or defining it.
// A namespace of the system's own is written in lower case ("ledgers::"),
// a class or a namespace standing for one in upper case ("CarryOver::"):
// a member counts only in code that names its owner too.
bool uses(const QString &code, const QString &name) {
    const QStringList parts = name.split(QStringLiteral("::"));
    const QString owner = parts.size() > 1 ? parts[parts.size() - 2] : QString();
    if (!owner.isEmpty() && owner.front().isUpper() && !code.contains(wordOf(owner))) return false;
    for (const QRegularExpressionMatch &m : wordOf(parts.last()).globalMatch(code)) {
        // On the first line lastIndexOf gives -1, and adding 1 makes that the start of the text.
        const qsizetype line = code.lastIndexOf(u'\n', m.capturedStart()) + 1;
        if (!declares(code.mid(line, m.capturedStart() - line))) return true;
    }
    return false;
}

}  // namespace

QStringList usersElsewhere(const QString &name, const QString &file) {
    const QString own = checkoutFile(file);
    // Comparing paths without their endings leaves out a header and its source together. If the
    // file does not exist the stem is empty and no program file is left out.
    const QString ownStem = own.left(own.lastIndexOf(u'.'));
    QStringList users;
    for (const QString &path : programFiles())
        if (path.left(path.lastIndexOf(u'.')) != ownStem && uses(codeOf(path), name)) users << path;
    return users;
}

bool isUsed(const QString &name) {
    const QStringList files = programFiles();
    return std::any_of(files.begin(), files.end(), [&name](const QString &path) { return uses(codeOf(path), name); });
}

}  // namespace zv::test
