#pragma once
// The program's sources read as a compiler's first pass would: code
// without comments, each string literal (adjacent ones joined) set apart
// with the line it starts on. The source tests decide on what they find
// there, never on comments.

#include <QChar>
#include <QMap>
#include <QString>
#include <QVector>

namespace zv::test {

// A string literal of the code, adjacent ones joined, with the line it
// starts on.
struct Literal {
    QString text;
    int line = 0;
};

// A source as code without comments, each literal (or run of adjacent
// literals) replaced by one marker character, and its literals in order.
struct Lexed {
    QString code;
    QVector<Literal> literals;
};

// The marker that stands for a literal in Lexed::code.
extern const QChar LiteralMark;

Lexed Lex(const QString &text);

bool isIdentifierChar(QChar c);

// The line of `code` an offset stands on, from 1.
int lineAt(const QString &code, qsizetype offset);

// Every source and header of src/ by its path under src/.
QMap<QString, QString> programSources();

}  // namespace zv::test
