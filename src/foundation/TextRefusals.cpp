/*
 * Judges a value in two ways: refusedText gives the first reason against storing it, and shownText
 * makes a displayable text of it. Both use isControl, so the characters one refuses are those the
 * other blanks out.
 */
#include "foundation/TextRefusals.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace zv::TextRefusals {

namespace {
bool isControl(QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; }
const QString BinaryData = QStringLiteral("バイナリデータ");
}  // namespace

bool hasControlCharacter(QStringView text) { return std::any_of(text.begin(), text.end(), isControl); }

QString refusedText(const QVariant &value, const QString &caption) {
    // Null comes first, so a missing byte array is not reported as binary data.
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QByteArray) return QStringLiteral("%1「%2」は文字ではありません").arg(caption, BinaryData);
    // Numbers, dates and other types carry no text to check.
    if (value.typeId() != QMetaType::QString) return {};
    const QString text = value.toString();
    if (text.contains(QChar::ReplacementCharacter)) return QStringLiteral("%1に文字として読めないバイトがあります").arg(caption);
    if (hasControlCharacter(text)) return QStringLiteral("%1に制御文字があります").arg(caption);
    return {};
}

QString shownText(const QVariant &value, int bytes) {
    if (value.typeId() == QMetaType::QByteArray) return BinaryData;
    QString text = value.toString();
    std::replace_if(text.begin(), text.end(), isControl, QChar(u' '));
    return cp932::leftBytes(text, bytes);
}

}  // namespace zv::TextRefusals
