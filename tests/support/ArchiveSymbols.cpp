#include "support/ArchiveSymbols.h"

#include <QProcess>

namespace zv::test {

QList<ArchiveSymbol> definedSymbols(const QString &archive, bool externalOnly, QString *error) {
    QProcess nm;
    QStringList arguments{QStringLiteral("-C"), QStringLiteral("--defined-only")};
    if (externalOnly) arguments << QStringLiteral("-g");
    nm.start(QStringLiteral("nm"), arguments << archive);
    if (!nm.waitForFinished(60000) || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0) {
        if (error) *error = QStringLiteral("nm %1: %2").arg(archive, QString::fromLocal8Bit(nm.readAllStandardError()));
        return {};
    }
    // "member.o:" opens a member's symbols; each is "value type name".
    QList<ArchiveSymbol> symbols;
    QString object;
    for (const QByteArray &raw : nm.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty()) continue;
        if (line.endsWith(u':') && !line.contains(u' ')) {
            object = line.chopped(1);
            continue;
        }
        const qsizetype type = line.indexOf(u' ');
        if (type < 0 || type + 3 > line.size()) continue;
        symbols << ArchiveSymbol{object, line[type + 1], line.mid(type + 3)};
    }
    return symbols;
}

namespace {

// The text between the open bracket at `open` and its match, or -1.
qsizetype matchingClose(const QString &text, qsizetype open) {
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
    if (open <= 0 || text[open] != u'(') return std::nullopt;
    FunctionName f{text.left(open), {}};
    const QString list = text.mid(open + 1, text.size() - open - 2);
    qsizetype from = 0;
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
