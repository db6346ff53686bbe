/*
 * Works on the styles part as text, not as a parsed tree. The constructor finds the font section
 * and the cell format section once and keeps their offsets into xml_, so xml_ must stay as it is
 * afterwards. withFonts then builds a new string from slices of xml_, putting the added elements
 * before each closing tag and writing both counts anew. When either section cannot be used, both
 * stay empty, formatCount() is 0 and withFonts gives the part back without additions.
 */
#include "platform/xlsx/XlsxStyles.h"

#include <QRegularExpression>

namespace zv::xlsx {

namespace {

// The prefix caught on the opening tag is demanded of the closing tag and of the elements too. A
// section that is missing, self-closed or never closed comes back with close at -1, which the
// constructor tests.
Styles::Section sectionOf(const QString &xml, const QString &name, const QString &element) {
    const QRegularExpressionMatch open = QRegularExpression(QStringLiteral("<(\\w+:)?%1\\b[^>]*>").arg(name)).match(xml);
    if (!open.hasMatch() || open.captured().endsWith(QStringLiteral("/>"))) return {};
    const QString prefix = open.captured(1);
    const qsizetype close = xml.indexOf(QStringLiteral("</%1%2>").arg(prefix, name), open.capturedEnd());
    if (close < 0) return {};
    Styles::Section s{open.capturedStart(), open.capturedEnd(), close, {}};
    // The lazy match ends a self-closed element at its own "/>" and runs an element with children
    // on to its closing tag, across line breaks. The \b keeps "font" from matching "fonts".
    const QRegularExpression each(QStringLiteral("<%1%2\\b[^>]*?(/>|>.*?</%1%2>)").arg(prefix, element),
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto it = each.globalMatch(QStringView(xml).mid(s.openEnd, s.close - s.openEnd)); it.hasNext();)
        s.elements << it.next().captured();
    return s;
}

// The element with the attribute of its first tag set to the value
// (added where the tag has none).
QString withAttribute(const QString &element, const QString &name, const QString &value) {
    // The cut falls before the first '>', so a self-closed tag keeps its '/' in `tag`: "<sz/>"
    // splits into "<sz/" and ">", and the new attribute has to go in before that slash.
    const qsizetype tagEnd = element.indexOf(u'>');
    QString tag = element.left(tagEnd);
    const QString rest = element.mid(tagEnd);
    // The leading \s stops the name from matching the end of a longer attribute name.
    const QRegularExpression attribute(QStringLiteral("\\s%1=\"[^\"]*\"").arg(name));
    const QString set = QStringLiteral(" %1=\"%2\"").arg(name, value);
    if (tag.contains(attribute)) return tag.replace(attribute, set) + rest;
    const bool empty = tag.endsWith(u'/');
    return (empty ? tag.chopped(1) : tag) + set + (empty ? QStringLiteral("/") : QString()) + rest;
}

// The font element with the value of its child `name` ("sz", "name") set,
// the child added where it has none.
QString withFontValue(const QString &font, const QString &name, const QString &value) {
    const QRegularExpressionMatch child = QRegularExpression(QStringLiteral("<(\\w+:)?%1\\b[^>]*/>").arg(name)).match(font);
    if (child.hasMatch())
        return QString(font).replace(child.capturedStart(), child.capturedLength(),
                                     withAttribute(child.captured(), QStringLiteral("val"), value));
    // The second group tells whether the font is self-closed. "<font/>" given sz 7.5 has to be
    // opened up and becomes "<font><sz val="7.5"/></font>"; any other font gets the child right
    // after its opening tag.
    const QRegularExpressionMatch tag = QRegularExpression(QStringLiteral("^<(\\w+:)?font\\b[^>]*?(/?)>")).match(font);
    const QString added = QStringLiteral("<%1%2 val=\"%3\"/>").arg(tag.captured(1), name, value);
    if (tag.captured(2).isEmpty()) return QString(font).insert(tag.capturedEnd(), added);
    return font.left(tag.capturedEnd() - 2) + u'>' + added + QStringLiteral("</%1font>").arg(tag.captured(1));
}

// The section's opening tag counting `count` elements.
QString openingWithCount(const QString &xml, const Styles::Section &s, qsizetype count) {
    return withAttribute(xml.mid(s.open, s.openEnd - s.open), QStringLiteral("count"), QString::number(count));
}

}  // namespace

Styles::Styles(const QByteArray &xml) : xml_(QString::fromUtf8(xml)) {
    const Section fonts = sectionOf(xml_, QStringLiteral("fonts"), QStringLiteral("font"));
    const Section formats = sectionOf(xml_, QStringLiteral("cellXfs"), QStringLiteral("xf"));
    // The part's order puts the fonts first.
    if (fonts.close < 0 || formats.close < 0 || formats.open < fonts.close) return;
    // Both sections are set or neither is, so withFonts need only look at the formats to know that
    // the font offsets hold as well.
    fonts_ = fonts;
    formats_ = formats;
}

QByteArray Styles::withFonts(const std::vector<FontFormat> &added) const {
    if (added.empty() || formats_.elements.isEmpty()) return xml_.toUtf8();
    static const QRegularExpression fontId(QStringLiteral("\\sfontId=\"(\\d+)\""));
    QString fonts, formats;
    for (size_t i = 0; i < added.size(); ++i) {
        const auto &[base, font] = added[i];
        // An index out of range counts as -1 does: with 3 formats, a base of 12 copies format 0.
        const QString &format = formats_.elements[base >= 0 && base < formatCount() ? base : 0];
        // Only the opening tag is searched. Without a fontId the capture is empty and toInt()
        // gives 0, the first font; an index beyond the fonts falls back to a bare "<font/>" below.
        const int baseFont = fontId.match(format.left(format.indexOf(u'>'))).captured(1).toInt();
        const QString sized = withFontValue(fonts_.elements.value(baseFont, QStringLiteral("<font/>")), QStringLiteral("sz"),
                                            QString::number(font.points));
        fonts += withFontValue(sized, QStringLiteral("name"), font.name.toHtmlEscaped());
        // Every added format gets a font of its own, even when two ask for the same one. With 5
        // fonts in the part, the added ones are 5, 6 and so on, matching the order in which they
        // are appended.
        const QString id = QString::number(fonts_.elements.size() + qsizetype(i));
        formats += withAttribute(withAttribute(format, QStringLiteral("fontId"), id), QStringLiteral("applyFont"),
                                 QStringLiteral("1"));
    }
    const qsizetype count = qsizetype(added.size());
    // The pieces are joined in the part's order, each cut from the untouched xml_, so no offset
    // shifts as text is added. This relies on the fonts lying before the formats, as the
    // constructor made sure.
    const QString out = xml_.left(fonts_.open) + openingWithCount(xml_, fonts_, fonts_.elements.size() + count) +
                        xml_.mid(fonts_.openEnd, fonts_.close - fonts_.openEnd) + fonts +
                        xml_.mid(fonts_.close, formats_.open - fonts_.close) +
                        openingWithCount(xml_, formats_, formats_.elements.size() + count) +
                        xml_.mid(formats_.openEnd, formats_.close - formats_.openEnd) + formats + xml_.mid(formats_.close);
    return out.toUtf8();
}

}  // namespace zv::xlsx
