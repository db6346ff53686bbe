#include "platform/Cp932.h"

#include <QList>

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

}  // namespace zv::cp932
