/*
 * Splits C++ source in one pass into code without comments and a list of its string literals, and
 * loads the sources under src/. At each position the pass tries a comment, then a string literal,
 * then a character literal, and copies what remains. Line breaks inside comments and raw literals
 * stay in the code, so lineAt can turn an offset there into a source line.
 */
#include "support/SourceText.h"

#include "support/BuildPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstring>
#include <optional>

namespace zv::test {

const QChar LiteralMark(0x1);

namespace {


class Lexer {
public:
    explicit Lexer(const QString &text) : s_(text) {}

    Lexed run() {
        Lexed out;
        bool joining = false;  // the last token was a literal: another one joins it
        while (i_ < s_.size()) {
            if (skipComment(out.code)) continue;
            const int lineBefore = line_;
            if (const std::optional<QString> literal = stringLiteral()) {
                if (joining) {
                    out.literals.last().text += *literal;
                } else {
                    // Only the first piece of a run adds a mark and sets the line: "ab" "cd" gives
                    // one mark and one literal abcd, so the nth mark belongs to the nth entry.
                    out.literals.push_back({*literal, literalLine_});
                    out.code += LiteralMark;
                }
                // The code keeps the lines a raw literal spans.
                out.code += QString(line_ - lineBefore, u'\n');
                joining = true;
                continue;
            }
            const QChar c = s_[i_];
            // White space and comments keep the run open; the comma in "a", "b" ends it, which
            // gives two literals.
            if (!c.isSpace()) joining = false;
            if (c == u'\'' && (i_ == 0 || !isIdentifierChar(s_[i_ - 1]))) {
                skipCharLiteral(out.code);
                continue;
            }
            if (c == u'\n') ++line_;
            out.code += c;
            ++i_;
        }
        return out;
    }

private:
    bool at(const char *text) const { return s_.mid(i_, qsizetype(std::strlen(text))) == QLatin1String(text); }

    bool skipComment(QString &code) {
        if (at("//")) {
            while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
            return true;
        }
        if (!at("/*")) return false;
        const qsizetype end = s_.indexOf(QLatin1String("*/"), i_ + 2);
        const qsizetype stop = end < 0 ? s_.size() : end + 2;
        for (; i_ < stop; ++i_)
            if (s_[i_] == u'\n') {
                ++line_;
                code += u'\n';
            }
        code += u' ';
        return true;
    }

    // A literal starting here (its prefix u8, u, U, L and R included), its
    // text; the position moves past it.
    std::optional<QString> stringLiteral() {
        qsizetype p = i_;
        while (p < s_.size() && p - i_ < 3 && QStringLiteral("u8ULR").contains(s_[p])) ++p;
        if (p >= s_.size() || s_[p] != u'"') return std::nullopt;
        const QString prefix = s_.mid(i_, p - i_);
        static const QStringList prefixes{"", "u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
        if (!prefixes.contains(prefix) || (i_ > 0 && isIdentifierChar(s_[i_ - 1]))) return std::nullopt;
        literalLine_ = line_;
        if (prefix.endsWith(u'R')) {
            const qsizetype open = s_.indexOf(u'(', p);
            // For R"x(a)x" the closing sequence is )x", so a plain )" inside the text does not end
            // it.
            const QString close = u')' + s_.mid(p + 1, open - p - 1) + u'"';
            const qsizetype end = s_.indexOf(close, open);
            const QString text = s_.mid(open + 1, end - open - 1);
            line_ += int(text.count(u'\n'));
            i_ = end + close.size();
            return text;
        }
        QString text;
        for (p = p + 1; p < s_.size() && s_[p] != u'"'; ++p) {
            // The backslash is copied with the character after it, so \" does not end the literal
            // and the text holds its escapes as written.
            if (s_[p] == u'\\' && p + 1 < s_.size()) text += s_[p++];
            text += s_[p];
        }
        i_ = p + 1;
        return text;
    }

    // Leaves a blank character in the code, so that a quote or brace inside the literal is not
    // taken for one of the code's own.
    void skipCharLiteral(QString &code) {
        qsizetype p = i_ + 1;
        while (p < s_.size() && s_[p] != u'\'' && s_[p] != u'\n') p += s_[p] == u'\\' ? 2 : 1;
        i_ = p + 1;
        code += QLatin1String("' '");
    }

    // A reference, so the text must outlive the lexer.
    const QString &s_;
    qsizetype i_ = 0;
    int line_ = 1;
    int literalLine_ = 1;
};

}  // namespace

bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

Lexed Lex(const QString &text) { return Lexer(text).run(); }

int lineAt(const QString &code, qsizetype offset) { return int(code.left(offset).count(u'\n')) + 1; }

QMap<QString, QString> programSources() {
    QMap<QString, QString> texts;
    const QString root = sourceFolder() + QStringLiteral("/src/");
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) texts.insert(path.mid(root.size()), QString::fromUtf8(f.readAll()));
    }
    return texts;
}

}  // namespace zv::test
