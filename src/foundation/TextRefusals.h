#pragma once
// Texts that other programs hand over (import files, received rows) are
// checked before anything is stored, as numbers are (NumberRefusals.h):
// the reasons, in the words the lists of refused lines and rows use,
// naming the field by its caption.

#include <QString>
#include <QStringView>
#include <QVariant>

namespace zv::TextRefusals {

// Whether the text holds a control character (a tab is text).
bool hasControlCharacter(QStringView text);

// Why a value read from the database is no text to store: bytes, bytes
// that are no UTF-8 (read as U+FFFD), control characters; empty when it
// is text or missing. "商品名に制御文字があります"
QString refusedText(const QVariant &value, const QString &caption);

// The value as a list of refused rows may show it: bytes named as such,
// control characters as blanks, cut to `bytes` CP932 bytes.
QString shownText(const QVariant &value, int bytes);

}  // namespace zv::TextRefusals
