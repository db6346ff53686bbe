#include "platform/Cp932.h"

#include <QList>

#include <array>
#include <atomic>

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace zv::cp932 {

namespace {

// Converts with iconv; unconvertible input is replaced by `replacement`
// and skipped by `skip` bytes of input.
QByteArray convert(const char *to, const char *from, const QByteArray &in, const QByteArray &replacement,
                   int skip) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return {};
    QByteArray out;
    out.reserve(in.size() * 2 + 8);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char buf[1024];
    while (srcLeft > 0) {
        char *dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, int(dst - buf));
        if (r == size_t(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace the offending unit and go on.
            out.append(replacement);
            const size_t n = std::min(srcLeft, size_t(skip));
            src += n;
            srcLeft -= n;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray encode(const QString &text) {
    // Convert character by character so an unmappable one costs one "?".
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray utf32(reinterpret_cast<const char *>(ucs4.constData()), int(ucs4.size() * 4));
    return convert("CP932", "UTF-32LE", utf32, QByteArray("?"), 4);
}

QString decode(const QByteArray &bytes) {
    const QByteArray utf8 = convert("UTF-8", "CP932", bytes, QByteArray("\xEF\xBF\xBD"), 1);
    return QString::fromUtf8(utf8);
}

namespace {
int charWidth(char32_t c) {
    if (c < 0x80) return 1;
    if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
    return 2;
}
}  // namespace

int byteLength(const QString &text) {
    int n = 0;
    for (char32_t c : text.toUcs4()) n += charWidth(c);
    return n;
}

QString leftBytes(const QString &text, int n) {
    if (n <= 0) return QString("");
    if (text.size() * 2 <= n) return text;  // no character is wider than two bytes
    QString out;
    int used = 0;
    for (char32_t c : text.toUcs4()) {
        const int w = charWidth(c);
        if (used + w > n) break;
        used += w;
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

namespace {

// The CP932 bytes of each character of the basic plane from U+0080 met so
// far, asked of the converter the first time the character comes: one
// byte below 0x100, otherwise lead byte and trail byte; 0 not asked yet.
// CP932 keeps no state from one character to the next, so a text is its
// characters' bytes one after another. A file holds a few thousand
// distinct characters at most, so each costs one converter call.
std::array<std::atomic<quint16>, 0x10000> knownBytes{};

quint16 cp932Of(char16_t u) {
    quint16 b = knownBytes[u].load(std::memory_order_relaxed);
    if (b) return b;
    const QByteArray one = encode(QString(QChar(u)));
    b = one.size() == 2 ? quint16(uchar(one[0]) << 8 | uchar(one[1])) : one.size() == 1 ? uchar(one[0]) : quint16('?');
    knownBytes[u].store(b, std::memory_order_relaxed);
    return b;
}

// What each character of the basic plane from U+0080 reads back as once
// written, asked the first time it comes; 0 not asked yet.
std::array<std::atomic<char16_t>, 0x10000> knownBack{};

char16_t backOf(char16_t u) {
    char16_t back = knownBack[u].load(std::memory_order_relaxed);
    if (back) return back;
    const quint16 b = cp932Of(u);
    if (b == '?') {
        back = u'?';
    } else {
        const char bytes[] = {char(b >> 8), char(b & 0xFF)};
        const QString read = decode(b < 0x100 ? QByteArray(1, char(b)) : QByteArray(bytes, 2));
        back = read.size() == 1 ? read[0].unicode() : char16_t(QChar::ReplacementCharacter);
    }
    knownBack[u].store(back, std::memory_order_relaxed);
    return back;
}

}  // namespace

bool append(QByteArray &bytes, QStringView text) {
    const qsizetype start = bytes.size();
    bytes.resize(start + 2 * text.size());
    char *out = bytes.data() + start;
    bool same = true;
    for (const QChar *c = text.begin(), *end = text.end(); c != end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else if (QChar::isSurrogate(u)) {
            // No character beyond the basic plane has a CP932 form; a pair
            // stands for one character.
            if (QChar::isHighSurrogate(u) && c + 1 != end && (c + 1)->isLowSurrogate()) ++c;
            *out++ = '?';
            same = false;
        } else {
            const quint16 b = cp932Of(u);
            if (b < 0x100) {
                *out++ = char(b);
            } else {
                *out++ = char(b >> 8);
                *out++ = char(b & 0xFF);
            }
            same = same && backOf(u) == u;
        }
    }
    bytes.resize(out - bytes.constData());
    return same;
}

QString uncarried(QStringView text) {
    QString lost;
    for (char32_t c : text.toUcs4()) {
        const bool has = c < 0x80 || (c < 0x10000 && !QChar::isSurrogate(c) && cp932Of(char16_t(c)) != '?');
        const QString one = QString::fromUcs4(&c, 1);
        if (!has && !lost.contains(one)) lost += one;
    }
    return lost;
}

QList<Change> changes(QStringView text) {
    QList<Change> found;
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80) continue;
        const QString written = QString::fromUcs4(&c, 1);
        const bool basic = c < 0x10000 && !QChar::isSurrogate(c);
        const QString back = basic ? QString(QChar(backOf(char16_t(c)))) : QStringLiteral("?");
        if (back == written) continue;
        if (std::none_of(found.cbegin(), found.cend(), [&](const Change &k) { return k.written == written; }))
            found.push_back({written, back});
    }
    return found;
}

}  // namespace zv::cp932
