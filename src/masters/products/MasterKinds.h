#pragma once
// The small masters around the product that share one shape: a numeric
// code under zero to two parent codes, a reading, a name and a short
// name, further fields, and products that point to a row by its codes.
// One description per kind: makers (Mak), department groups (Bgr) and
// departments (Bum), large, middle and small classes (Dai, Chu, Sho).

#include <QString>
#include <QStringList>
#include <QVector>

namespace zv::products {

enum class FieldKind {
    Text,    // code-page-932 text of at most `bytes` bytes, never stored empty
    Money,   // currency value (rates)
    Number,  // 32-bit whole number (a chosen entry's code, 0 when none)
};

struct MasterField {
    QString name;
    FieldKind kind = FieldKind::Text;
    int bytes = 0;
};

struct MasterKind {
    QString kindCode;        // "Bum"
    QString table;           // the table kept
    QStringList keyFields;   // parent code fields first, the own code last
    QStringList usageFields; // the Hin fields that hold those codes, same order
    long maxCode = 999;      // the widest code the code box takes
    QVector<MasterField> fields;  // written besides the key, in write order
    // How a save under a replacement code is told: prefix, code, suffix.
    QString renumberedPrefix;
    QString renumberedSuffix;
    QString inUseMessage;     // the refusal to delete a row products use
    QString deleteQuestion;   // asked with "はい" and "いいえ"

    int parentCount() const { return int(keyFields.size()) - 1; }
    const QString &codeField() const { return keyFields.last(); }
    QString renumberedMessage(long code) const;
};

// The kind of that code ("Mak", "Bgr", "Bum", "Dai", "Chu", "Sho");
// throws std::invalid_argument for any other.
const MasterKind &masterKind(const QString &kindCode);

}  // namespace zv::products
