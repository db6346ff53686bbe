/*
 * Turns freshly installed databases into the first fiscal year. Complete makes its checks first,
 * then writes the rows while both files still lie in the program's folder, then the year folder
 * and path files, and moves the databases last. CurrentRate and HasPassword read the same master
 * file before that move; once it has left the folder they find nothing and give their defaults.
 */
#include "shell/InstallSetup.h"

#include "foundation/FirstOffice.h"
#include "foundation/PathFiles.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/DbFiles.h"
#include "shell/FiscalPeriod.h"
#include "shell/StartUpSettings.h"
#include "shell/UserOptions.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace zv::InstallSetup {

namespace {

const QString kMaster = QStringLiteral("MASTER.MDB");
const QString kSlip = QStringLiteral("SLIP.MDB");

// Requires exactly eight characters as well as a real date, so 20260231 fails.
bool isPeriodDate(const QString &text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

// The installation's master file opened to read; nullptr when there is none.
db::DatabasePtr installedMaster(const QString &folder) {
    const QString masterFile = PathFiles::findNoCase(folder, kMaster);
    return masterFile.isEmpty() ? nullptr : db::Database::open(masterFile, db::OpenMode::ReadOnly);
}

db::DbError setUpError(const QString &text) { return db::DbError(db::err::General, text, QStringLiteral("Zorvek")); }

// The connection lives only in this function, so it is released before Complete renames the files.
// All rows go into one transaction: a failure on the way commits none of them.
void writeRows(const QString &masterFile, const QString &slipFile, const Entry &entry) {
    auto db = db::Database::open(masterFile);
    db->attach(slipFile, QStringLiteral("slip"));
    db::Transaction tx(*db);
    // Columns and values grow in step, because the placeholders are filled by position. The same
    // two lists serve the UPDATE and the INSERT.
    QStringList columns = {QStringLiteral("Kaisya"), QStringLiteral("SKai"), QStringLiteral("EKai")};
    QVariantList company = {dbAccess::EmptyToSpace(entry.company), entry.start, entry.end};
    for (const auto &[column, value] : entry.more) {
        columns << db::quoteIdent(column);
        company << value;
    }
    QStringList sets, marks;
    for (const QString &c : columns) {
        sets << c + QStringLiteral("=?");
        marks << QStringLiteral("?");
    }
    // The UPDATE has no condition, as Com holds the one company row. Zero rows changed means there
    // is none yet, and it is inserted.
    if (db->execute(QStringLiteral("UPDATE Com SET %1").arg(sets.join(',')), company) == 0)
        db->execute(QStringLiteral("INSERT INTO Com (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')), company);
    for (const auto &[code, contents] : entry.options) UserOptions::Write(*db, code, contents);
    // Office 1 takes the shop name typed (the company's when none was).
    QString shop;
    for (const auto &[column, value] : entry.more)
        if (column == QLatin1String("Tenmei")) shop = value.toString().trimmed();
    FirstOffice::Write(*db, shop.isEmpty() ? entry.company : shop);
    tx.commit();
}

}  // namespace

QString Check(const Entry &entry) {
    if (!Utility::HasValue(entry.company)) return QStringLiteral("会社名を入力してください。");
    if (!isPeriodDate(entry.start) || !isPeriodDate(entry.end))
        return QStringLiteral("期首と期末は8桁の日付(例 20260401)で入力してください。");
    // Comparing as text is enough: with eight digits and the year first, text order is date order.
    // This needs the check above to have passed.
    if (entry.end <= entry.start) return QStringLiteral("期末は期首より後の日付にしてください。");
    return {};
}

// The change date itself still has the old rate: with 20260401 stored, that day reads Zeiritu and
// 20260402 reads option 726. A date that cannot be read counts as already changed.
Rate CurrentRate(const QString &folder, const QDate &today) {
    try {
        const db::DatabasePtr db = installedMaster(folder);
        if (!db) return {};
        const QDate change = FiscalPeriod::read(UserOptions::Read(*db, 725).trimmed());
        const bool after = !change.isValid() || today > change;
        const QString rate = after ? UserOptions::Read(*db, 726)
                                   : db->scalar(QStringLiteral("SELECT Zeiritu FROM Com")).toString();
        const Currency value = Utility::TextToCur(rate);
        // A rate of zero is replaced by the default 10, but the flag keeps telling which place was
        // read, so the caller can store the rate there.
        return {value.isZero() ? Rate().rate : value, after};
    } catch (const db::DbError &) {
        return {};
    }
}

bool HasPassword(const QString &folder) {
    try {
        const db::DatabasePtr db = installedMaster(folder);
        return db && !StartUpSettings::ReadSettings(*db).gPassword.isEmpty();
    } catch (const db::DbError &) {
        return false;
    }
}

// Can be repeated after a failed move: the rows are then updated again and the path files written
// again.
void Complete(const QString &folder, const Entry &entry) {
    const QString problem = Check(entry);
    if (!problem.isEmpty()) throw setUpError(problem);
    // Found in any letter case; the moved files take the capital names of the constants.
    const QString masterFile = PathFiles::findNoCase(folder, kMaster);
    const QString slipFile = PathFiles::findNoCase(folder, kSlip);
    if (masterFile.isEmpty() || slipFile.isEmpty())
        throw setUpError(QStringLiteral("'%1' に MASTER.MDB と SLIP.MDB がありません。").arg(folder));

    // The year is that of the first day: 20260401 to 20270331 lies in folder 2026.
    const QString year = entry.start.left(4);
    const QString yearFolder = QDir(folder).filePath(year);
    // Checked before the first write, so a year already set up is left alone with nothing changed.
    for (const QString &name : {kMaster, kSlip})
        if (!PathFiles::findNoCase(yearFolder, name).isEmpty())
            throw setUpError(QStringLiteral("年度のフォルダ '%1' にはすでに %2 があります。").arg(yearFolder, name));

    const QStringList pathFiles = {QStringLiteral("pathMaster"), QStringLiteral("pathSlip"), QStringLiteral("NENDO")};
    // All three names are checked before any row or path file is written.
    for (const QString &name : pathFiles) PathFiles::refuseLinkAt(folder, name);

    writeRows(masterFile, slipFile, entry);
    // mkpath also succeeds when the folder is already there, so an empty year folder is no
    // obstacle.
    if (!QDir().mkpath(yearFolder)) throw setUpError(QStringLiteral("フォルダ '%1' を作れません。").arg(yearFolder));
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    // In the order of pathFiles: both paths name the program's folder with a closing slash, and
    // NENDO holds the year.
    const QStringList items = {base, base, year};
    for (int i = 0; i < pathFiles.size(); ++i) PathFiles::writeItem(folder, pathFiles[i], items[i]);

    const QString masterTarget = QDir(yearFolder).filePath(kMaster);
    const QString slipTarget = QDir(yearFolder).filePath(kSlip);
    if (!db::renameDatabaseFile(masterFile, masterTarget))
        throw setUpError(QStringLiteral("'%1' を '%2' へ移せません。").arg(masterFile, yearFolder));
    if (!db::renameDatabaseFile(slipFile, slipTarget)) {
        // Puts the master file back beside the slip file. Left in the year folder, it would make
        // the next attempt fail at the check for existing files.
        db::renameDatabaseFile(masterTarget, masterFile);
        throw setUpError(QStringLiteral("'%1' を '%2' へ移せません。").arg(slipFile, yearFolder));
    }
}

}  // namespace zv::InstallSetup
