/*
 * Takes layout lines apart and turns the pieces into values. A line is first split into tag and
 * argument, the argument then into parts, and each part is read as a number or truth value.
 * Whatever does not fit the expected form is thrown as a PrintError.
 */
#include "print/LayoutLine.h"

#include "foundation/Values.h"
#include "print/PrintError.h"

#include <limits>

namespace zv::print {

namespace {

long wholeNumber(const QString &part, long lowest, long highest) {
    // A blank part is refused before it is read, so that it cannot pass for a number.
    if (part.trimmed().isEmpty())
        throw PrintError(printerr::BadArgument, QStringLiteral("引数が足りません。"));
    const int64_t n = Utility::NumCur(part).toLong();
    if (n < lowest || n > highest)
        throw PrintError(printerr::Overflow, QStringLiteral("数値「%1」が大きすぎます。").arg(part.trimmed()));
    return long(n);
}

}  // namespace

LayoutLine splitLayoutLine(const QString &line) {
    const qsizetype gt = line.indexOf('>');
    if (gt < 0) return LayoutLine{false, QString(), line};
    if (gt == 0) throw PrintError(printerr::BadArgument, QStringLiteral("タグの名前がありません。"));
    // For "<AREA>21600,16080" the ">" is at 5, so the four characters from 1 are the tag.
    return LayoutLine{true, line.mid(1, gt - 1), line.mid(gt + 1)};
}

QStringList splitArguments(const QString &argument, int count) {
    QStringList parts;
    qsizetype from = 0;
    // Cuts only count - 1 times: with count 3, "10,20,a,b" gives "10", "20" and "a,b", so a
    // printed text may hold commas.
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype comma = argument.indexOf(',', from);
        if (comma < 0)
            throw PrintError(printerr::BadArgument,
                             QStringLiteral("引数が足りません（%1 個の引数をカンマで区切ります）。").arg(count));
        parts << argument.mid(from, comma - from);
        from = comma + 1;
    }
    parts << argument.mid(from);
    return parts;
}

int argumentInt16(const QString &part) {
    return int(wholeNumber(part, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

long argumentInt32(const QString &part) {
    return wholeNumber(part, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

bool argumentBool(const QString &part) {
    const QString t = part.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
    // The words are tried first; any other text must parse as a number, and -1 is as true as 1.
    Currency n;
    if (Currency::parse(t, &n)) return !n.isZero();
    throw PrintError(printerr::TypeMismatch, QStringLiteral("「%1」は True か False ではありません。").arg(t));
}

}  // namespace zv::print
