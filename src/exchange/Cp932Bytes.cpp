#include "exchange/Cp932Bytes.h"

#include "platform/Cp932.h"

#include <QString>
#include <array>
#include <atomic>

namespace zv::exchange {

namespace {

// The CP932 bytes of each character of the basic plane from U+0080 met so
// far, asked of the converter the first time the character comes: one
// byte below 0x100, otherwise lead byte and trail byte; 0 not asked yet.
// CP932 keeps no state from one character to the next, so a text is its
// characters' bytes one after another. A master holds a few thousand
// distinct characters at most, so each costs one converter call.
std::array<std::atomic<quint16>, 0x10000> knownBytes{};

quint16 cp932Of(char16_t u) {
    quint16 b = knownBytes[u].load(std::memory_order_relaxed);
    if (b) return b;
    const QByteArray one = cp932::encode(QString(QChar(u)));
    b = one.size() == 2 ? quint16(uchar(one[0]) << 8 | uchar(one[1])) : one.size() == 1 ? uchar(one[0]) : quint16('?');
    knownBytes[u].store(b, std::memory_order_relaxed);
    return b;
}

}  // namespace

void appendCp932(QByteArray &bytes, QStringView text) {
    const qsizetype start = bytes.size();
    bytes.resize(start + 2 * text.size());
    char *out = bytes.data() + start;
    for (const QChar *c = text.begin(), *end = text.end(); c != end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else if (QChar::isSurrogate(u)) {
            // No character beyond the basic plane has a CP932 form; a pair
            // stands for one character.
            if (QChar::isHighSurrogate(u) && c + 1 != end && (c + 1)->isLowSurrogate()) ++c;
            *out++ = '?';
        } else if (const quint16 b = cp932Of(u); b < 0x100) {
            *out++ = char(b);
        } else {
            *out++ = char(b >> 8);
            *out++ = char(b & 0xFF);
        }
    }
    bytes.resize(out - bytes.constData());
}

}  // namespace zv::exchange
