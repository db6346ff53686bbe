#pragma once
// The components of a set product (or of a composed item): rows of Mas
// naming, for one product size, the product sizes it is made of and how
// many units of each one unit of the set holds. The screen keeps them in
// a grid of ten rows; saving replaces the set's rows in one transaction.

#include "platform/Currency.h"

#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::products {

constexpr int SetGridRows = 10;

// A stored component; codes in stored form.
struct SetComponent {
    QString hinCode;
    QString sizCode;
    Currency irisu;
};

// A grid row as typed: codes as shown, the quantity as its text.
struct ComponentEntry {
    QString hinCode;
    QString sizCode;
    QString irisu;
};

// The stored components of a set (codes as typed or stored), in the
// order they were stored.
QVector<SetComponent> componentsOf(db::Database &db, const QString &setHinCode, const QString &setSizCode);

struct ComponentSave {
    bool saved = false;
    int stored = 0;       // rows written
    int refusedRow = -1;  // index of the grid row refused, -1 for none
    bool refusedQuantity = false;  // the row's quantity is what is refused
    QString message;      // why the save was refused
};

// The widest quantity a row takes: seven figures and the four decimals the
// stored quantity keeps.
inline constexpr const char *IrisuMask = "#,###,##0.0000";

// Why the quantity typed in a row cannot be stored as the figure typed
// ("1/2", "abc", five decimals, wider than IrisuMask), naming the box;
// empty when it can, *value then holding it (0 for an empty box).
// Full-width digits and thousands separators are read as digits.
QString irisuRefusal(const QString &typed, Currency *value);

// Replaces the components of the set by the grid rows that have a
// component product code and a quantity above 0; other rows are dropped.
// Refused, nothing written, when the set's product or size code is blank,
// when a row with a component code has a quantity that is no figure it can
// keep (irisuRefusal),
// when a kept row names the set itself, a component of an earlier row or
// a code too long to store, or
// when more rows than the grid holds are given. The delete and every insert run in one transaction.
ComponentSave saveComponents(db::Database &db, const QString &setHinCode, const QString &setSizCode,
                             const QVector<ComponentEntry> &rows);

// The quantity as the grid shows it: right-aligned in "###0", with its
// decimals when it has any, so that saving the grid again keeps it.
QString irisuText(const Currency &irisu);

}  // namespace zv::products
