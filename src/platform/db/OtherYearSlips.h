#pragma once
// The slip tables of another fiscal year, read beside the working year's
// on the same connection: on files from the year's slip file (which
// `slipFile` gives; asked for on files only), on a server from the year's
// slip schema.

#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace zv::db {

// Whether the year has slips to read: its slip file, or its schema.
bool yearSlipsExist(Database &db, long year, const std::function<QString()> &slipFile);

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
