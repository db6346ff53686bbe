#pragma once
// Text appended to a byte buffer in CP932, for files written a line at a
// time: the same bytes cp932::encode makes of the text, without a
// converter call for each piece.

#include <QByteArray>
#include <QStringView>

namespace zv::exchange {

// Appends the text in CP932 (a character without a CP932 form becomes
// "?").
void appendCp932(QByteArray &bytes, QStringView text);

}  // namespace zv::exchange
