/*
 * Converts text one UTF-16 unit at a time. Hiragana is first shifted onto katakana, so both go
 * through the same table; full-width ASCII is shifted by a fixed distance, a few marks go through
 * halfOfSymbol, and whatever matches none of these is copied unchanged.
 */
#include "foundation/KanaWidth.h"

namespace zv {

namespace {
// Half-width forms of the full-width katakana U+30A1 to U+30F6, in order.
const char16_t *const katakanaHalf[] = {
    u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ",
    u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ", u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ",
    u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ",
    u"ﾀ", u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ",
    u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ",
    u"ﾊ", u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ",
    u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ",
    u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ",
    u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ",
    u"ﾜ", u"ﾜ", u"ｲ", u"ｴ", u"ｦ", u"ﾝ", u"ｳﾞ", u"ｶ", u"ｹ",
};
// The table is indexed by code point minus 0x30A1, so an entry left out would shift all later
// ones; this stops the build unless there are exactly 86.
static_assert(sizeof katakanaHalf / sizeof katakanaHalf[0] == 0x30F6 - 0x30A1 + 1);

// An empty result means that the character has no entry here, and the caller then keeps it as it
// is.
QString halfOfSymbol(char16_t c) {
    switch (c) {
    case u'ー': return QStringLiteral("ｰ");
    case u'・': return QStringLiteral("･");
    case u'「': return QStringLiteral("｢");
    case u'」': return QStringLiteral("｣");
    case u'、': return QStringLiteral("､");
    case u'。': return QStringLiteral("｡");
    case u'゛': return QStringLiteral("ﾞ");
    case u'゜': return QStringLiteral("ﾟ");
    case u'　': return QStringLiteral(" ");
    default: return {};
    }
}
}  // namespace

QString toHalfWidthKana(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar qc : text) {
        char16_t c = qc.unicode();
        // Runs before the katakana test so that its result falls into it: U+304C becomes U+30AC,
        // entry 11 of the table, which is two characters long.
        if (c >= 0x3041 && c <= 0x3096) c = char16_t(c + 0x60);  // hiragana -> katakana
        if (c >= 0x30A1 && c <= 0x30F6) {
            out += QString::fromUtf16(katakanaHalf[c - 0x30A1]);
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            // Full-width ASCII lies 0xFEE0 above plain ASCII: U+FF21 becomes U+0041, "A".
            out += QChar(char16_t(c - 0xFEE0));
        } else if (const QString s = halfOfSymbol(c); !s.isEmpty()) {
            out += s;
        } else {
            out += QChar(c);
        }
    }
    return out;
}

}  // namespace zv
