#pragma once
// The first-run set-up without its window: checks the company name and
// the fiscal period, writes them and the first office into the fresh
// databases lying in the program's folder, makes the year folder, writes
// the path files and moves both databases into the year folder.

#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace zv::InstallSetup {

struct Entry {
    QString company;
    QString start;  // first day of the fiscal period, "yyyymmdd"
    QString end;    // last day, "yyyymmdd"
    // Further columns of the company row (column, value), written with the
    // three above; the columns not named keep the installation's values.
    QList<QPair<QString, QVariant>> more = {};
    // Rows of UserOP (code, contents) written with them.
    QList<QPair<int, QString>> options = {};
};

// The message of the first check the entry fails, or an empty text.
QString Check(const Entry &entry);

// The tax rate in force on `today` by the rows of the master file in
// `folder`: the company row's rate up to the change date (UserOP 725), the
// changed rate (UserOP 726) after it or without a date; `afterChange`
// tells which of the two it is. 10 % after the change when the file is
// missing or unreadable or holds no rate.
struct Rate {
    Currency rate = Currency(10);
    bool afterChange = true;
};
Rate CurrentRate(const QString &folder, const QDate &today);

// Whether the settings rows of the master file in `folder`, read as the
// settings table says, hold a log-in password; false when it is missing
// or unreadable.
bool HasPassword(const QString &folder);

// Carries out the set-up in `folder`. Throws DbError when it cannot;
// a database already standing in the year folder is never overwritten.
void Complete(const QString &folder, const Entry &entry);

}  // namespace zv::InstallSetup
