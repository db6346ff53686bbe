/*
 * Tests whether a text can stand bare in a record and otherwise builds its one-line, quoted form.
 */
#include "foundation/CsvField.h"

#include "foundation/LostCharacters.h"

#include <algorithm>

namespace zv::CsvField {

bool asItIs(QStringView text) {
    return LostCharacters::staysOnOneLine(text) &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c == u',' || c == u'"'; });
}

QString written(QStringView text) {
    QString field = LostCharacters::onOneLine(text);
    if (!field.contains(u',') && !field.contains(u'"')) return field;
    // Doubled before the outer pair is added: a"b becomes "a""b".
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

}  // namespace zv::CsvField
