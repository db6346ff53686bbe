#pragma once
// The lists of a screen read from the master tables (list boxes whose
// entries carry the rows' codes) keep how they were read, so that a row
// registered meanwhile joins them: a screen shown again reads its lists
// again, and a code typed or picked that a list lacks reads that list
// again before it is refused. options::FillCombo and the other fillers of
// options.h read their lists here. A list filled by hand (a fixed list,
// a list cleared by options::ClearCombo and filled anew) is not read again.

#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QWidget;

namespace zv::ChoiceLists {

using Reader = std::function<void(QComboBox *list)>;

// Fills `list` with `reader` now and keeps it for reading again; `master`
// is the table whose rows the list offers ("Tbn", "Tor"...), `key` names
// the reading (the query with its values), empty for one without a name.
void read(QComboBox *list, const QString &master, Reader reader, const QString &key = {});
// Whether the list holds the entries of the reading named `key` (read
// last by it, and not empty).
bool holds(const QComboBox *list, const QString &key);
// The list is filled by hand from now on: it is no longer read again.
void forget(QComboBox *list);
// The table whose rows the list offers; empty for a list not read from one.
QString masterOf(const QComboBox *list);

// Reads the list again as it was read last. The entries the screen added
// after the reading ("一見") stay, and the entry chosen stays chosen,
// without a signal, so nothing the screen derived from the choice changes
// (a chosen entry whose row went stays in the list). False for a list not
// read from a table.
bool readAgain(QComboBox *list);
// Reads every list of the window that was read from a table again.
void readAgainIn(QWidget *window);

// Chooses the entry that carries `code`, reading the list again first
// when it has none. False when it still has none; the choice then stays.
bool choose(QComboBox *list, const QVariant &code);

}  // namespace zv::ChoiceLists
