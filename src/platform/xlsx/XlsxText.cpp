#include "platform/xlsx/XlsxText.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace zv::xlsx {

namespace {

const QRegularExpression &escapePattern() {
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    return re;
}

bool allowedInXml(char32_t c) {
    if (c < 0x20)
        return c == u'\t' || c == u'\n';
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// The entity a character is written as in XML; null where it goes as
// it is.
const char *entityOf(char16_t c, bool attribute) {
    switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return attribute ? "&quot;" : nullptr;
    case u'\n': return attribute ? "&#10;" : nullptr;
    case u'\t': return attribute ? "&#9;" : nullptr;
    default: return nullptr;
    }
}

// The text encoded straight into the end of the bytes.
void appendUtf8(QByteArray &out, QStringView text) {
    if (text.isEmpty())
        return;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype size = out.size();
    out.resize(size + encoder.requiredSpace(text.size()));
    char *const end = encoder.appendToBuffer(out.data() + size, text);
    out.truncate(end - out.constData());
}

}  // namespace

void appendEscapedXml(QByteArray &out, QStringView text, bool attribute) {
    qsizetype plain = 0;  // where the text not yet written starts
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char *entity = entityOf(text[i].unicode(), attribute);
        if (!entity)
            continue;
        appendUtf8(out, text.mid(plain, i - plain));
        out.append(entity);
        plain = i + 1;
    }
    appendUtf8(out, text.mid(plain));
}

QString encodeCellText(const QString &text) {
    // Most texts hold nothing to change and go as they are.
    bool plain = true;
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        plain = allowedInXml(c) && !(c == u'_' && i + 1 < text.size() && text[i + 1] == u'x');
    }
    if (plain)
        return text;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QString clean;
    clean.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QChar c = lines[i];
        if (c.isHighSurrogate() && i + 1 < lines.size() && lines[i + 1].isLowSurrogate()) {
            clean += c;
            clean += lines[++i];
            continue;
        }
        if (allowedInXml(c.unicode()))
            clean += c;
    }
    // "_x0041_" typed by a user must not read back as "A": its underscore
    // is written as _x005F_.
    if (clean.contains(QStringLiteral("_x")))
        clean.replace(escapePattern(), QStringLiteral("_x005F_x\\1_"));
    return clean;
}

QString decodeCellText(const QString &text) {
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    qsizetype last = 0;
    auto it = escapePattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

}  // namespace zv::xlsx
