/*
 * Collects records field by field in one byte buffer, with lineOpen_ telling whether a comma is
 * due.
 */
#include "foundation/CsvLines.h"

#include "foundation/CsvField.h"
#include "foundation/LostCharacters.h"
#include "platform/Cp932.h"

namespace zv {

void CsvLines::separate() {
    if (lineOpen_) bytes_ += ',';
    lineOpen_ = true;
}

bool CsvLines::text(QStringView value) {
    separate();
    if (CsvField::asItIs(value)) return cp932::append(bytes_, value);
    const bool carried = cp932::append(bytes_, CsvField::written(value));
    // Quoting alone loses nothing, so a,b can still answer true, while a line break turned into a
    // blank answers false.
    return carried && LostCharacters::staysOnOneLine(value);
}

void CsvLines::plain(QStringView value) {
    separate();
    cp932::append(bytes_, value);
}

void CsvLines::plain(QLatin1StringView ascii) {
    separate();
    bytes_.append(ascii.data(), ascii.size());
}

void CsvLines::endLine() {
    bytes_ += "\r\n";
    lineOpen_ = false;
}

}  // namespace zv
