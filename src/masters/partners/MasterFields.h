#pragma once
// The fields of a master row and how the entries of a screen become the
// values a save writes: texts cut to their byte limit and never empty
// (one blank instead), whole numbers checked against their type's range,
// money read exactly, choices as their item data.

#include "platform/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>
#include <stdexcept>

namespace zv {

enum class FieldType {
    Text,     // limited in code-page-932 bytes
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number
    Money,    // currency value
    Choice,   // item data of a combo entry (0 when nothing is chosen)
};

struct MasterField {
    QString name;
    FieldType type = FieldType::Text;
    int bytes = 0;    // Text: the byte limit
    QString caption;  // how the screen names the field (used in messages)
};

// What a screen holds for a row, by field name: box texts as QString,
// combo choices as their item data. A field without an entry counts as
// an empty box or no choice.
using Entries = QHash<QString, QVariant>;

// An entry that cannot be written as its field's type. The save writes
// nothing; the screen tells the message and keeps its entries.
class EntryError : public std::runtime_error {
public:
    EntryError(QString field, QString message)
        : std::runtime_error(message.toStdString()), field_(std::move(field)), message_(std::move(message)) {}
    const QString &field() const { return field_; }
    const QString &message() const { return message_; }

private:
    QString field_;
    QString message_;
};

// The stored value of one field from its entry; throws EntryError.
QVariant storedValue(const MasterField &field, const QVariant &entry);

// The figure an entry holds, read as every figure box reads its text
// (FigureBox.h): blank is 0; none for text that is no number.
std::optional<Currency> typedEntry(const QVariant &entry);
// The refusal of an entry that is no number, naming its box by `caption`.
QString notANumberEntry(const QString &caption);

// Field names and stored values in write order, the listed fields left out.
struct FieldValues {
    QStringList names;
    QVariantList values;
    void set(const QString &name, const QVariant &value);
};
FieldValues storedValues(const QVector<MasterField> &fields, const Entries &entries,
                         const QStringList &leaveOut = {});

// The field of that name; throws std::out_of_range for a name not listed.
const MasterField &fieldNamed(const QVector<MasterField> &fields, const QString &name);

}  // namespace zv
