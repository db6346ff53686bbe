#pragma once
// The eight slip counters of one office (the next number of each slip
// kind and of invoices, in Eig) as the slip-number editor reads, checks
// and writes them. A counter is a whole number of at least 1; one set to
// a number already used by a stored slip of its kind is flagged so the
// screen asks first; one changed by another workstation since it was
// read is never overwritten.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv {

class SlipNumbers {
public:
    static constexpr int Count = 8;
    struct Counter {
        const char *field;    // column of Eig
        const char *caption;  // "見積伝票No"...
        const char *slips;    // table of its slips; nullptr: none kept here
    };
    static const Counter Counters[Count];

    SlipNumbers(db::Database &db, int office);

    // Reads the office's counters; false when the office has no row.
    bool load();
    const QString &officeName() const { return officeName_; }
    // The counters as read.
    const QVector<qint64> &stored() const { return stored_; }

    // Reads the eight typed texts; the message of the first that is no
    // whole number of at least 1 (and its index), or nothing.
    struct Problem {
        int index;
        QString message;
    };
    static std::optional<Problem> read(const QStringList &texts, QVector<qint64> &values);

    // The questions to ask before saving: one per counter set to a number
    // a stored slip of its kind already has.
    QStringList reuseWarnings(const QVector<qint64> &values) const;

    enum class Save { Saved, ChangedElsewhere, NoOffice };
    // Writes the values in one transaction, unless a counter in the file
    // is no longer what load() read (then nothing is written and the
    // counters are read again).
    Save save(const QVector<qint64> &values);

private:
    qint64 highestStored(const Counter &c) const;

    db::Database &db_;
    int office_;
    QString officeName_;
    QVector<qint64> stored_;
};

}  // namespace zv
