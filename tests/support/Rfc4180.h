#pragma once
// A reader of comma-separated text as RFC 4180 reads it, strict as the
// spreadsheet programs and libraries that read such files: a field is
// quoted only when its first character is a double quote (a quote
// anywhere else is text), a doubled quote inside a quoted field is one
// quote, and a line ends at CR LF outside quotes. What the program's own
// lenient reader forgives (blanks before a quote) counts here as text.

#include <QString>
#include <QStringList>
#include <QVector>

namespace zv::test {

inline QVector<QStringList> readRfc4180(const QString &text) {
    QVector<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false, atFieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == u',') {
            fields << field;
            field.clear();
            atFieldStart = true;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            atFieldStart = true;
            ++i;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty()) records << (fields << field);
    return records;
}

}  // namespace zv::test
