/*
 * Copies a year's master and slip databases into a backup folder and words the messages about it.
 * Run checks the folder, gets both target names from Copies and hands the two pairs over in one
 * call, so that they are replaced together. Settle builds the same names to repair what a cut
 * backup left behind.
 */
#include "shell/YearBackup.h"

#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "platform/db/Database.h"
#include "platform/db/FileBackup.h"
#include "platform/SafeFiles.h"
#include "shell/UserOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace zv::YearBackup {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Does not return, so the checks that call it can follow one another without an else.
[[noreturn]] void refuse(const QString &why) {
    throw db::DbError(db::err::General, why, QStringLiteral("Zorvek.Backup"));
}

}  // namespace

QString Folder(db::Database &master) {
    // Trimming makes a missing row, an empty one and one of spaces alike: all three fall back to
    // the program folder.
    const QString stored = UserOptions::Read(master, UserOptions::BackupFolderRow).trimmed();
    return stored.isEmpty() ? dbAccess::ProgramFolder() : stored;
}

db::YearFiles Copies(const QString &folder, long year) {
    const QDir target(folder);
    return {target.filePath(QStringLiteral("MAST%1.MDB").arg(year)), target.filePath(QStringLiteral("SLIP%1.MDB").arg(year))};
}

// The order picks the message: a missing path would fail the later tests too and get the wrong
// advice.
void CheckFolder(const QString &folder) {
    const QFileInfo dir(folder);
    const QString setting = QStringLiteral("メニューの「オプション」のバックアップパスを確かめてください。");
    if (!dir.exists())
        refuse(QStringLiteral("バックアップ先のフォルダ '%1' がありません。\nバックアップ機器の電源が入っているか、%2")
                   .arg(shown(folder), setting));
    if (!dir.isDir()) refuse(QStringLiteral("バックアップ先 '%1' はフォルダではありません。\n%2").arg(shown(folder), setting));
    if (!dir.isWritable())
        refuse(QStringLiteral("バックアップ先のフォルダ '%1' に書き込めません。(書き込みが許されていません)").arg(shown(folder)));
}

void Settle(const QString &folder) {
    // A copy's name with what a backup writes beside it: ".MAST2026.MDB."
    // followed by "previous", "none" or a temporary ending.
    static const QRegularExpression leftOver(QStringLiteral("^\\.(?:MAST|SLIP)(\\d{1,9})\\.MDB\\."));
    // One cut backup can leave several files of a year, such as ".MAST2026.MDB.previous" and
    // ".SLIP2026.MDB.previous"; the set settles 2026 once.
    QSet<long> years;
    // Names that begin with a dot are hidden on Unix and are listed only when Hidden is asked for.
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const QRegularExpressionMatch m = leftOver.match(entry); m.hasMatch()) years.insert(m.captured(1).toLong());
    for (const long year : std::as_const(years)) {
        const db::YearFiles copies = Copies(folder, year);
        SafeFiles::settleSet({copies.master, copies.slip});
    }
}

void Run(const QString &folder, const Session &session) {
    CheckFolder(folder);
    const long year = session.gNendo;
    const db::YearFiles copies = Copies(folder, year);
    db::backupDatabaseFiles({{dbAccess::MasterDbPath(session, year), copies.master},
                             {dbAccess::SlipDbPath(year), copies.slip}});
}

QString DoneMessage(const db::YearFiles &copies) {
    return QStringLiteral("バックアップを作成しました。\n%1\n%2\nシステムを一旦終了します。")
        .arg(shown(copies.master), shown(copies.slip));
}

QString FailureMessage(const QString &reason) {
    return QStringLiteral("バックアップを作成できませんでした。\n%1\nシステムを一旦終了します。").arg(reason);
}

}  // namespace zv::YearBackup
