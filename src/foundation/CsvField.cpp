#include "foundation/CsvField.h"

#include <algorithm>

namespace zv::CsvField {

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

}  // namespace

bool asItIs(QStringView text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c == u',' || c == u'"' || isLineBreak(c); });
}

QString written(QStringView text) {
    QString field;
    field.reserve(text.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreak(c)) {
            // CR LF is one line break, one blank.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            field += u' ';
            continue;
        }
        if (c == u',' || c == u'"') quoted = true;
        if (c == u'"') field += u'"';
        field += c;
    }
    return quoted ? u'"' + field + u'"' : field;
}

}  // namespace zv::CsvField
