/*
 * Keeps with each combo box, as a named child object, the reader that filled it, so that a reload
 * needs only the list. read() replaces that record and fills the list; readAgain() sets the later
 * entries and the selection aside, runs the reader and puts them back; choose() falls back on it
 * for a missing code. Entries are matched by their code, not their text.
 */
#include "foundation/ChoiceLists.h"

#include "foundation/comboSetting.h"

#include <QComboBox>
#include <QObject>
#include <QSignalBlocker>
#include <QVector>
#include <QWidget>
#include <optional>
#include <utility>

namespace zv::ChoiceLists {

namespace {

const char *const SourceName = "zvChoiceSource";

// How a list was read last, and how many entries the reading gave it (the
// entries after them were added by hand: "一見"...); a child of the list,
// gone with it.
class Source : public QObject {
public:
    Source(QComboBox *list, QString master, Reader reader, QString key)
        : QObject(list), master(std::move(master)), reader(std::move(reader)), key(std::move(key)) {
        setObjectName(QLatin1String(SourceName));
    }
    static Source *of(const QComboBox *list) {
        return static_cast<Source *>(list->findChild<QObject *>(QLatin1String(SourceName), Qt::FindDirectChildrenOnly));
    }
    void readInto(QComboBox *list) {
        reader(list);
        // The reader has to empty the list itself: whatever stands in it afterwards counts as
        // read.
        readCount = list->count();
    }
    QString master;
    Reader reader;
    QString key;
    int readCount = 0;
};

struct Entry {
    QString text;
    QVariant code;
};

// Adds the entry unless one carries its code already; its index.
int keep(QComboBox *list, const Entry &entry) {
    const int index = Utility::IndexOfItemData(list, entry.code);
    if (index >= 0) return index;
    list->addItem(entry.text, entry.code);
    return list->count() - 1;
}

}  // namespace

void read(QComboBox *list, const QString &master, Reader reader, const QString &key) {
    // A second child of the same name would leave of() finding the old record.
    forget(list);
    auto *source = new Source(list, master, std::move(reader), key);
    source->readInto(list);
}

bool holds(const QComboBox *list, const QString &key) {
    const Source *source = Source::of(list);
    return source && !key.isEmpty() && source->key == key && list->count() > 0;
}

void forget(QComboBox *list) { delete Source::of(list); }

QString masterOf(const QComboBox *list) {
    const Source *source = Source::of(list);
    return source ? source->master : QString();
}

bool readAgain(QComboBox *list) {
    Source *source = Source::of(list);
    if (!source) return false;
    QVector<Entry> added;
    // With readCount 3 and five entries, those at 3 and 4 are set aside.
    for (int i = source->readCount; i < list->count(); ++i) added.append({list->itemText(i), list->itemData(i)});
    const int index = list->currentIndex();
    const std::optional<Entry> chosen =
        index < 0 ? std::nullopt : std::optional(Entry{list->itemText(index), list->itemData(index)});
    const QSignalBlocker quiet(list);
    source->readInto(list);
    for (const Entry &entry : std::as_const(added)) keep(list, entry);
    // A choice whose row is gone is appended past readCount, so the next reading carries it along
    // as an added entry.
    list->setCurrentIndex(chosen ? keep(list, *chosen) : -1);
    return true;
}

void readAgainIn(QWidget *window) {
    for (QComboBox *list : window->findChildren<QComboBox *>()) readAgain(list);
}

bool choose(QComboBox *list, const QVariant &code) {
    if (Utility::IndexOfItemData(list, code) < 0 && !readAgain(list)) return false;
    const int index = Utility::IndexOfItemData(list, code);
    if (index < 0) return false;
    // readAgain()'s signal blocker has ended by now, so listeners hear of this change.
    list->setCurrentIndex(index);
    return true;
}

}  // namespace zv::ChoiceLists
