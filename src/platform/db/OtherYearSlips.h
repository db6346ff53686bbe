#pragma once
// The slip tables of another fiscal year, read beside the working year's
// on the same connection while this lives: on files the year's slip file
// is attached under an alias; on a server the year's slip schema is named
// as it stands. SQL names the tables with prefix() ("nextyear.Dud").

#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace zv::db {

class OtherYearSlips {
public:
    // `slipFile` gives the year's slip file (asked for on files only; a
    // DbError from it, as from attaching, means the year has no slips).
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
