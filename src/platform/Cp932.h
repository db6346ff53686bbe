#pragma once
// The Japanese code page the system counts text widths in and writes its
// text files with. ASCII and half-width katakana take one byte, every
// other character two.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace zv::cp932 {

// Characters without a CP932 form become "?" (one byte).
QByteArray encode(const QString &text);
// Appends the text's CP932 bytes, the same as encode makes of it, for
// files written a piece at a time: each character is asked of the
// converter once per process, not once per piece. False when a character
// does not read back as itself (changes() tells which and as what).
bool append(QByteArray &bytes, QStringView text);
// The characters of the text without a CP932 form, each once, in order.
QString uncarried(QStringView text);
// A character the file does not give back as it was written: its CP932
// bytes read back as another ("¥" as "\", "〜" as "～"), or it has no
// CP932 form and is written as "?".
struct Change {
    QString written;
    QString readBack;
};
// The characters of the text that read back as others, each once, in order.
QList<Change> changes(QStringView text);
// Bytes that are no CP932 become U+FFFD.
QString decode(const QByteArray &bytes);
// Width of the text in CP932 bytes.
int byteLength(const QString &text);
// The longest head of the text that fits in n bytes; a double-byte
// character that would be cut in half is left out whole.
QString leftBytes(const QString &text, int n);

}  // namespace zv::cp932
