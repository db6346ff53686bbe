#pragma once
// The slip tables of another fiscal year, read beside the working year's
// on the same connection: on files from the year's slip file (which
// `slipFile` gives; asked for on files only), on a server from the year's
// slip schema.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <functional>

namespace zv::db {

// Whether the year has slips to read: its slip file, or its schema.
bool yearSlipsExist(Database &db, long year, const std::function<QString()> &slipFile);

// The years that have slips to read, ascending: on files those
// `fileYears` gives (asked for on files only), on a server the years whose
// schemas stand there.
QList<long> yearsWithSlips(Database &db, const std::function<QList<long>()> &fileYears);

// Runs `read` over the year's slip tables, which it names with `prefix`:
// on files the year's slip file opened read-only on a connection of its
// own (no prefix), on a server `db` itself with the year's schema. Throws
// DbError when the year's slips cannot be read.
void readYearSlips(Database &db, long year, const std::function<QString()> &slipFile,
                   const std::function<void(Database &slips, const QString &prefix)> &read);

// Makes `linkName` a view of the year's table `sourceTable` for this
// connection only (a link).
void linkYearSlipTable(Database &db, const QString &linkName, long year, const QString &sourceTable,
                       const std::function<QString()> &slipFile);

// The tables reached while this lives: on files the slip file is attached
// under an alias, on a server the schema is named as it stands. SQL names
// the tables with prefix() ("nextyear.Dud").
class OtherYearSlips {
public:
    // A DbError from `slipFile`, as from attaching, means the year has no slips.
    OtherYearSlips(Database &db, long year, const QString &alias, const std::function<QString()> &slipFile);
    ~OtherYearSlips();
    OtherYearSlips(const OtherYearSlips &) = delete;
    OtherYearSlips &operator=(const OtherYearSlips &) = delete;

    // Whether the year's slips are there to read.
    bool reached() const { return !prefix_.isEmpty(); }
    // "<alias>." or "<schema>."; empty when not reached.
    const QString &prefix() const { return prefix_; }

private:
    Database &db_;
    QString alias_;
    QString prefix_;
};

}  // namespace zv::db
