/*
 * Runs nm and objdump on static archives and parses their text line by line into lists. In both
 * listings a heading line sets the archive or member that the rows after it belong to, so lines
 * have to be read in output order. A failed run yields no text and so an empty list, which a
 * caller can tell from an archive without symbols only by `error`. functionNameOf starts no tool:
 * it takes apart a demangled name such as the lists carry.
 */
#include "support/ArchiveSymbols.h"

#include "support/BuildPaths.h"

#include <QProcess>
#include <QRegularExpression>

namespace zv::test {

namespace {

// The standard output of a tool run on archives; empty with `error`
// said when it fails.
QByteArray toolOutput(const QString &tool, const QStringList &arguments, QString *error) {
    QProcess run;
    run.start(tool, arguments);
    // A tool that cannot start, runs past 60 seconds, crashes or exits with a nonzero code has
    // failed, and what it printed until then is dropped. On success `error` is left as it was.
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        if (error) *error = QStringLiteral("%1 %2: %3").arg(tool, arguments.join(u' '), QString::fromLocal8Bit(run.readAllStandardError()));
        return {};
    }
    return run.readAllStandardOutput();
}

}  // namespace

QString libraryArchive(const QString &library) {
    const QString file = QStringLiteral("/libzv_%1.a").arg(library);
    // The file name is compared from its slash on, so a library is found by its whole name and not
    // by the end of a longer one.
    for (const QString &archive : libraryArchives())
        if (archive.endsWith(file)) return archive;
    return {};
}

QList<ArchiveSymbol> definedSymbols(const QString &archive, bool externalOnly, QString *error) {
    QStringList arguments{QStringLiteral("-C"), QStringLiteral("--defined-only")};
    if (externalOnly) arguments << QStringLiteral("-g");
    // "member.o:" opens a member's symbols; each is "value type name".
    QList<ArchiveSymbol> symbols;
    QString object;
    for (const QByteArray &raw : toolOutput(QStringLiteral("nm"), arguments << archive, error).split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty()) continue;
        // Symbol rows have spaces between their fields, so a line that ends in a colon and has
        // none is a heading.
        if (line.endsWith(u':') && !line.contains(u' ')) {
            object = line.chopped(1);
            continue;
        }
        // Only the first space is looked for, which keeps names with spaces whole: in "0010 T
        // zv::f(int, int)" it is at 4, the type at 5, and the name runs from 7.
        const qsizetype type = line.indexOf(u' ');
        if (type < 0 || type + 3 > line.size()) continue;
        symbols << ArchiveSymbol{object, line[type + 1], line.mid(type + 3)};
    }
    return symbols;
}

QList<ArchiveObject> definedObjects(const QStringList &archives, QString *error) {
    // One run reads them all: "In archive path:" opens an archive,
    // "member.o:     file format ..." a member's table; each row is
    // "value flags section<TAB>size name", the flags seven letters wide
    // ('O' an object; a thread-local one is marked by its section).
    static const QRegularExpression archive(QStringLiteral("^In archive (.+):$"));
    static const QRegularExpression member(QStringLiteral("^(\\S+\\.o):\\s+file format"));
    static const QRegularExpression row(QStringLiteral("^[0-9a-f]+ (.{7}) (\\S+)\\t[0-9a-f]+ (.*)$"));
    QList<ArchiveObject> objects;
    QString inArchive, object;
    for (const QByteArray &raw : toolOutput(QStringLiteral("objdump"), QStringList{QStringLiteral("-t"), QStringLiteral("-C")} + archives, error)
                                     .split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (const QRegularExpressionMatch m = archive.match(line); m.hasMatch()) {
            inArchive = m.captured(1);
            continue;
        }
        if (const QRegularExpressionMatch m = member.match(line); m.hasMatch()) {
            object = m.captured(1);
            continue;
        }
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch()) continue;
        const QString section = m.captured(2);
        // A row flagged "l     O" in ".bss" is kept for its O; one in ".tdata.x" is kept for the
        // start of its section's name.
        if (m.captured(1).contains(u'O') || section.startsWith(QStringLiteral(".tbss")) || section.startsWith(QStringLiteral(".tdata")))
            objects << ArchiveObject{inArchive, object, section, m.captured(3)};
    }
    return objects;
}

namespace {

// The text between the open bracket at `open` and its match, or -1.
qsizetype matchingClose(const QString &text, qsizetype open) {
    // Round and angle brackets share one count. The bracket at `open` raises it to 1, and the
    // closing one that brings it back to 0 is the match.
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(' || text[i] == u'<') ++depth;
        else if ((text[i] == u')' || text[i] == u'>') && --depth == 0) return i;
    }
    return -1;
}

}  // namespace

std::optional<FunctionName> functionNameOf(const QString &demangled) {
    QString text = demangled.trimmed();
    for (const QString &qualifier : {QStringLiteral(" const"), QStringLiteral(" &&"), QStringLiteral(" &")})
        if (text.endsWith(qualifier)) text.chop(qualifier.size());
    if (!text.endsWith(u')')) return std::nullopt;
    // The parameters are the last bracketed list, found from its end.
    int depth = 0;
    qsizetype open = -1;
    for (qsizetype i = text.size() - 1; i >= 0 && open < 0; --i) {
        if (text[i] == u')' || text[i] == u'>') ++depth;
        else if ((text[i] == u'(' || text[i] == u'<') && --depth == 0) open = i;
    }
    // Without an opening bracket, with nothing before it, or with an angle bracket in its place,
    // there is no function name to give.
    if (open <= 0 || text[open] != u'(') return std::nullopt;
    FunctionName f{text.left(open), {}};
    const QString list = text.mid(open + 1, text.size() - open - 2);
    qsizetype from = 0;
    // Nested brackets are jumped over, so their commas do not split: "QMap<int, int>, void
    // (*)(int)" gives two parameters. The extra round at list.size() adds the last one, which no
    // comma follows.
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i < list.size() && (list[i] == u'(' || list[i] == u'<')) {
            const qsizetype close = matchingClose(list, i);
            if (close > 0) i = close;
            continue;
        }
        if (i == list.size() || list[i] == u',') {
            const QString parameter = list.mid(from, i - from).trimmed();
            if (!parameter.isEmpty()) f.parameters << parameter;
            from = i + 1;
        }
    }
    return f;
}

}  // namespace zv::test
