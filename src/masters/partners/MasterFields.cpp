/*
 * Turns what a screen holds into the values of a save, field by field and according to each
 * field's type. storedValues walks the field list and calls storedValue, which reads whole numbers
 * and money through typedEntry. An entry that cannot be converted leaves as an EntryError with the
 * field's name, so the screen can point to the box. The first such entry ends the walk, and no
 * partial list is returned.
 */
#include "masters/partners/MasterFields.h"

#include "foundation/FigureBox.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "platform/Cp932.h"

namespace zv {

namespace {

QString rangeMessage(const MasterField &field) {
    const QString range = field.type == FieldType::Integer ? QStringLiteral("-32768 から 32767")
                                                           : QStringLiteral("-2147483648 から 2147483647");
    return QStringLiteral("%1には %2 までの整数を入力してください。").arg(field.caption, range);
}

}  // namespace

std::optional<Currency> typedEntry(const QVariant &entry) {
    const QString text = entry.toString();
    // A blank is settled as 0 here, so an empty result always means text that is no number.
    if (NumberRefusals::plainTypedText(text).isEmpty()) return Currency();
    return NumberRefusals::typedFigure(text);
}

QString notANumberEntry(const QString &caption) { return FigureBox::notANumber(FigureBox::named(caption)); }

QVariant storedValue(const MasterField &field, const QVariant &entry) {
    switch (field.type) {
    case FieldType::Text: {
        const QString text = entry.isNull() ? QString("") : entry.toString();
        // The cut comes first, so that a text it leaves empty still gets its blank. A full-width
        // character takes two bytes in code page 932: a limit of 20 holds ten of them.
        return dbAccess::EmptyToSpace(QVariant(cp932::leftBytes(text, field.bytes)));
    }
    case FieldType::Integer:
    case FieldType::Long: {
        const std::optional<Currency> figure = typedEntry(entry);
        if (!figure) throw EntryError(field.name, notANumberEntry(field.caption));
        // A fraction goes to the even whole number, as the engine converts one.
        const Currency whole = figure->rounded(0, RoundMode::HalfEven);
        // The range is tested on the rounded figure: for Integer, 32767.4 becomes 32767 and
        // passes, while 32767.5 goes to 32768 and is refused.
        const Currency highest = field.type == FieldType::Integer ? Currency(32767) : Currency(2147483647LL);
        const Currency lowest = field.type == FieldType::Integer ? Currency(-32768) : Currency(-2147483648LL);
        if (whole < lowest || highest < whole) throw EntryError(field.name, rangeMessage(field));
        return QVariant(qlonglong(whole.truncated()));
    }
    case FieldType::Money: {
        const std::optional<Currency> figure = typedEntry(entry);
        if (!figure) throw EntryError(field.name, notANumberEntry(field.caption));
        return figure->toVariant();
    }
    case FieldType::Choice: return QVariant(qlonglong(entry.toLongLong()));
    }
    return {};
}

void FieldValues::set(const QString &name, const QVariant &value) {
    // Replacing in place keeps names and values parallel, with no name listed twice.
    const int at = names.indexOf(name);
    if (at >= 0) {
        values[at] = value;
    } else {
        names << name;
        values << value;
    }
}

FieldValues storedValues(const QVector<MasterField> &fields, const Entries &entries,
                         const QStringList &leaveOut) {
    FieldValues out;
    for (const MasterField &f : fields) {
        if (leaveOut.contains(f.name)) continue;
        out.names << f.name;
        out.values << storedValue(f, entries.value(f.name));
    }
    return out;
}

const MasterField &fieldNamed(const QVector<MasterField> &fields, const QString &name) {
    for (const MasterField &f : fields)
        if (f.name == name) return f;
    // The reference returned above points into the caller's list, which must outlive it.
    throw std::out_of_range(name.toStdString());
}

}  // namespace zv
