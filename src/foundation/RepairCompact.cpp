#include "foundation/RepairCompact.h"

#include "foundation/Dialogs.h"
#include "foundation/LastOpenedYear.h"
#include "foundation/PathFiles.h"
#include "foundation/dbAccess.h"
#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace zv::dbAccess {

namespace {

[[noreturn]] void fail(const QString &text) { throw db::DbError(db::err::General, text); }

constexpr int ServerSettingCode = 384;

bool isSettingsDatabase(const QString &path) {
    return QFileInfo(path).fileName().compare(QLatin1String("MOKREL.MDB"), Qt::CaseInsensitive) == 0;
}

void removeIfPresent(const QString &path) {
    if (SafeFiles::taken(path) && !db::removeDatabaseFile(path))
        fail(QStringLiteral("ファイル '%1' を削除できません。").arg(path));
}

// Takes the file out of write-ahead-log mode, which writes the log into
// the file. The engine allows it only while no other connection has the
// file open, idle ones included; the next open puts the log back.
// A file whose catalogue cannot be read is left to the repair, which only
// reads it.
void takeOutOfUse(const QString &path) {
    db::DatabasePtr db;
    try {
        db = db::Database::open(path);
    } catch (const db::DbError &e) {
        if (e.number() == db::err::UnrecognizedFormat) return;
        throw;
    }
    db->setBusyTimeout(0);
    QString mode;
    try {
        mode = db->scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString();
    } catch (const db::DbError &) {
    }
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw db::DbError(db::err::Locked,
                          QStringLiteral("データベース '%1' はほかで使用されているため、修復できません。").arg(path));
}

}  // namespace

CompactFiles compactFilesOf(const QString &databasePath, const QString &stem) {
    const QDir folder = QFileInfo(databasePath).dir();
    return {databasePath, folder.filePath(stem + QStringLiteral("N.MDB")), folder.filePath(stem + QStringLiteral(".BAK"))};
}

bool databaseIsFree(const QString &path, QString *why) {
    try {
        auto db = db::Database::open(path);
        db->setBusyTimeout(0);
        db->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        db->execute(QStringLiteral("ROLLBACK"));
        return true;
    } catch (const db::DbError &e) {
        if (why) *why = e.description();
        return false;
    }
}

QString RepairQuestion(const db::RepairPlan &plan, const QString &afterRepair) {
    QString text = QStringLiteral("データベース '%1' は壊れています。\n読み取れた行から修復したファイルを作りました。\n")
                       .arg(QDir::toNativeSeparators(plan.database));
    if (plan.unread.isEmpty()) {
        text += QStringLiteral("読み取れなかった行はありません。\n");
    } else {
        text += QStringLiteral("読み取れなかった行:\n");
        for (const db::UnreadRows &u : plan.unread)
            text += u.count < 0 ? QStringLiteral("  %1  件数不明\n").arg(u.table)
                                : QStringLiteral("  %1  %2 件\n").arg(u.table).arg(u.count);
    }
    if (!afterRepair.isEmpty()) text += afterRepair + QLatin1Char('\n');
    text += QStringLiteral("壊れたファイルは '%1' として残します。\n修復したファイルに置き換えますか？")
                .arg(QDir::toNativeSeparators(plan.backup));
    return text;
}

namespace {

// Puts the damaged settings database's server setting into the repaired
// copy when the copy lacks it and the engine still reaches the row by its
// code in a sound cell (the copy's reading of the table stopped at a
// damaged page before it). Returns what is to be done after the
// repair: empty when the copy holds the setting, else how to write it
// again where it was lost or the workstation works on a server.
QString keepServerSetting(db::RepairPlan &plan) {
    auto copy = db::Database::open(plan.repairedCopy);
    const QString lookup = QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code = ?");
    if (copy->scalar(lookup, {ServerSettingCode}).isValid()) return {};
    QVariant setting;
    try {
        // Found by its code only where a sound cell holds it: a broken
        // pointer may lead the lookup to a row made up.
        if (db::heldInSoundCell(plan.database, QStringLiteral("zSysFunc"), ServerSettingCode))
            setting = db::Database::open(plan.database, db::OpenMode::ReadOnly)->scalar(lookup, {ServerSettingCode});
    } catch (const db::DbError &) {
        // Its page is damaged too.
    }
    const auto lost = std::find_if(plan.unread.begin(), plan.unread.end(),
                                   [](const db::UnreadRows &u) { return u.table == QLatin1String("zSysFunc"); });
    if (setting.isValid()) {
        copy->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?)"), {ServerSettingCode, setting});
        if (lost != plan.unread.end() && lost->count > 0 && --lost->count == 0) plan.unread.erase(lost);
        return {};
    }
    if (lost == plan.unread.end() && !LastOpenedYear::Present()) return {};
    return QStringLiteral("修復したファイルにはサーバーの設定（行 %1）がありません。サーバーの端末では、修復のあとで "
                          "%2 で書き直してください。")
        .arg(ServerSettingCode)
        .arg(WorkstationCommand());
}

}  // namespace

RepairAnswer RepairIfDamaged(const QString &path) {
    db::RepairPlan plan;
    try {
        plan = db::prepareRepair(path);
    } catch (const db::DbError &e) {
        if (e.number() != db::err::UnrecognizedFormat) throw;
        throw db::DbError(e.number(), e.description() + QLatin1Char('\n') + BeyondRepairAdvice(path), e.source());
    }
    if (!plan.needed()) return RepairAnswer::Sound;
    QString afterRepair;
    try {
        if (isSettingsDatabase(path)) afterRepair = keepServerSetting(plan);
    } catch (...) {
        db::discardRepair(plan);
        throw;
    }
    if (!Utility::ConfirmRisky(RepairQuestion(plan, afterRepair), QStringLiteral("はい"), QStringLiteral("いいえ"))) {
        db::discardRepair(plan);
        return RepairAnswer::Declined;
    }
    try {
        db::acceptRepair(plan);
    } catch (...) {
        db::discardRepair(plan);
        throw;
    }
    return RepairAnswer::Repaired;
}

bool RepairWithConsent(const QString &path) { return RepairIfDamaged(path) != RepairAnswer::Declined; }

QString RepairDeclinedText(const QString &path) {
    return QStringLiteral("データベース '%1' を修復せずに終了します。\nファイルはそのままです。\n"
                          "修復するときは、もう一度起動して「はい」を選んでください。修復しないときは、")
               .arg(QDir::toNativeSeparators(path)) +
           BeyondRepairAdvice(path);
}

QString WorkstationCommand() {
    QString folder = QDir::toNativeSeparators(QDir(dbAccess::ProgramFolder()).absolutePath());
    if (folder.contains(u' ')) folder = u'"' + folder + u'"';
    const QString command = QStringLiteral("zorvek-makedb --workstation <接続文字列> %1 ").arg(folder);
    if (const long last = LastOpenedYear::Kept(); last != 0) return command + QString::number(last);
    try {
        return command + QString::number(PathFiles::readNumber(dbAccess::ProgramFolder(), QStringLiteral("NENDO")));
    } catch (const db::DbError &) {
        return command + QStringLiteral("<年度>（<年度> にはこの端末で使っていた年度を書いてください。"
                                        "書かないとサーバーの最新の年度になります）");
    }
}

QString BeyondRepairAdvice(const QString &path) {
    const QFileInfo file(path);
    const QString name = file.fileName().toUpper();
    const QString keep = QStringLiteral("このファイルは別の名前に変えて残してください。");
    if (isSettingsDatabase(path))
        return keep + QStringLiteral("そのうえで設定データベースを作り直してください。サーバーの端末では %1、"
                                     "ファイルで使う端末では zorvek-makedb <MASTER.MDB のあるフォルダー> "
                                     "で作れます（すでにあるファイルはそのままです）。")
                          .arg(WorkstationCommand());
    // A year's file lies in the folder named by its year (the single
    // folder layout keeps the master in "MASTER").
    const QString folder = file.dir().dirName();
    bool isYear = false;
    folder.toLong(&isYear);
    const QString year = isYear ? folder : QStringLiteral("<年度>");
    QString copy = QStringLiteral("バックアップの写し");
    if (name == QLatin1String("MASTER.MDB")) copy = QStringLiteral("写し MAST%1.MDB").arg(year);
    if (name == QLatin1String("SLIP.MDB")) copy = QStringLiteral("写し SLIP%1.MDB").arg(year);
    return keep + QStringLiteral("メニューの「バックアップ」で作った%1（メニューの「オプション」のバックアップパスの"
                                 "フォルダーにあります）を '%2' として置いてから、もう一度起動してください。")
                      .arg(copy, QDir::toNativeSeparators(path));
}

void LeaveFilesAsTheyAre(db::Database &db) {
    if (sqlite3 *handle = db.handle()) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool RepairAndCompactFile(const CompactFiles &files) {
    // The previous file is kept only in place of a file, never of a link.
    QString link;
    if (SafeFiles::isLink(files.backup, &link)) fail(link);
    // A copy left by an interrupted earlier run goes first.
    removeIfPresent(files.compacted);
    takeOutOfUse(files.database);
    if (!RepairWithConsent(files.database)) return false;
    try {
        db::compactDatabase(files.database, files.compacted);
        auto copy = db::Database::open(files.compacted);
        db::checkIntegrity(*copy);
    } catch (...) {
        db::removeDatabaseFile(files.compacted);
        throw;
    }
    try {
        removeIfPresent(files.backup);
        if (!db::renameDatabaseFile(files.database, files.backup))
            fail(QStringLiteral("ファイル '%1' の名前を変更できません。").arg(files.database));
    } catch (...) {
        db::removeDatabaseFile(files.compacted);
        throw;
    }
    if (!db::renameDatabaseFile(files.compacted, files.database)) {
        // Put the previous file back under the database's name.
        db::renameDatabaseFile(files.backup, files.database);
        db::removeDatabaseFile(files.compacted);
        fail(QStringLiteral("ファイル '%1' の名前を変更できません。").arg(files.compacted));
    }
    return true;
}

}  // namespace zv::dbAccess
