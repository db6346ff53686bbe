#include "platform/xlsx/XlsxText.h"

#include <QRegularExpression>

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

}  // namespace

void appendEscapedXml(ByteWriter &out, QStringView text, bool attribute) {
    // Room for the worst: every character an entity of six bytes.
    char *at = out.room(6 * text.size());
    const auto put = [&at](char32_t byte) { *at++ = char(byte); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if (const char *entity = entityOf(c, attribute))
                while (*entity)
                    *at++ = *entity++;
            else
                put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6);
            put(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, text[++i].unicode());
            put(0xF0 | u >> 18);
            put(0x80 | (u >> 12 & 0x3F));
            put(0x80 | (u >> 6 & 0x3F));
            put(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            put('?');  // half a pair, as Qt's own UTF-8 writes it
        } else {
            put(0xE0 | c >> 12);
            put(0x80 | (c >> 6 & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    out.wroteUpTo(at);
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
