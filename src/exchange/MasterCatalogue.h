#pragma once
// The sixteen masters the master screens offer, numbered 1 to 16 in one
// order: the title the list shows (offered only when the main menu holds
// it), the table, the header line of the text file and the columns that
// stand under its items. A column left empty is an item this database
// does not keep; the file writes it empty so every item stays over its
// value.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zv::exchange {

struct MasterEntry {
    int number = 0;
    QString title;   // as the list and the main menu write it
    QString table;   // "Hin" for products, joined with Siz
    QString header;  // line 1 of the text file
    QString columns; // comma-separated, one per header item; "" for an empty item
};

// Every entry, in number order.
const QVector<MasterEntry> &masterCatalogue();
// The entry of that number; nullptr outside 1 to 16.
const MasterEntry *masterEntry(int number);
// The fields that order the entry's records as its codes run (its key):
// the lists and files give them so on every engine.
QString keyOrder(const MasterEntry &entry);
// The numbers whose title the menu holds, in catalogue order.
QVector<int> offeredMasters(const std::function<bool(const QString &title)> &menuHolds);

}  // namespace zv::exchange
