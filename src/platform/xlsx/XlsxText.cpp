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

}  // namespace

QString escapeXml(QStringView text, bool attribute) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"':
            if (attribute) {
                out += u"&quot;";
                break;
            }
            out += c;
            break;
        case u'\n':
            if (attribute) {
                out += u"&#10;";
                break;
            }
            out += c;
            break;
        case u'\t':
            if (attribute) {
                out += u"&#9;";
                break;
            }
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

QString encodeCellText(const QString &text) {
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
