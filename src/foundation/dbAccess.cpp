#include "foundation/dbAccess.h"

#include "foundation/Dialogs.h"
#include "foundation/LastOpenedYear.h"
#include "foundation/Session.h"
#include "foundation/PathFiles.h"
#include "foundation/RepairCompact.h"
#include "foundation/WorkAtHand.h"
#include "platform/db/Repair.h"
#include "platform/db/ServerYear.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zv::dbAccess {

namespace {
QString yearText(long year) { return QString::number(year); }

bool inWriteAheadLog(db::Database &db) {
    return db.scalar(QStringLiteral("PRAGMA main.journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}
}  // namespace

QString ProgramFolder() { return QDir::currentPath(); }

QString SettingsFolder() {
    if (const QString named = Utility::ServicesAtWork().settingsFolder; !named.isEmpty()) return named;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SettingsDbPath() { return PathFiles::resolveNoCase(SettingsFolder(), QStringLiteral("MOKREL.MDB")); }

namespace {
QString masterPathUnder(const QString &base, const Session &session, long year) {
    const QString relative = session.gYearFolders ? yearText(year) + QStringLiteral("/MASTER.MDB")
                                          : QStringLiteral("MASTER/MASTER.MDB");
    return PathFiles::resolveNoCase(base, relative);
}
}  // namespace

QString MasterDbPath(const Session &session, long year) {
    return masterPathUnder(PathFiles::readBaseFolder(ProgramFolder(), QStringLiteral("PATHMASTER")), session, year);
}

QString SlipDbPath(long year) {
    const QString base = PathFiles::readBaseFolder(ProgramFolder(), QStringLiteral("PATHSLIP"));
    return PathFiles::resolveNoCase(base, yearText(year) + QStringLiteral("/SLIP.MDB"));
}

QString ErrorBoxText(int number, const QString &source, const QString &description, ErrorTextStyle style) {
    const QString num = style == ErrorTextStyle::StartUp ? QString::number(number)
                                                         : QLatin1Char(' ') + QString::number(number);
    const QString tail = style == ErrorTextStyle::OpenSettings ? QStringLiteral(" でエラーが発生しました。")
                                                               : QStringLiteral(" でエラーが発生しました。 ");
    return QStringLiteral("エラー番号 ") + num + QLatin1Char(' ') + source + tail + QLatin1Char('\n') + description;
}

db::DatabasePtr OpenWithRepair(const std::function<QString()> &pathOf, ErrorTextStyle style) {
    QString file;
    for (int repairs = 0;; ++repairs) {
        try {
            file = pathOf();
            auto opened = db::Database::open(file);
            // Changing the journal mode writes into the file: a file not yet
            // in write-ahead-log mode (new, copied back, compacted) is checked
            // whole first, and a damaged one is left to the repair below.
            if (!inWriteAheadLog(*opened)) {
                db::checkIntegrity(*opened);
                opened->useWriteAheadLog();
            }
            return opened;
        } catch (const db::DbError &e) {
            if (e.number() == db::err::UnrecognizedFormat && repairs < MaxRepairs) {
                // Errors of the repair itself go to the caller.
                if (RepairWithConsent(file)) continue;
                Utility::Alert(RepairDeclinedText(file));
                throw ProgramEnd{1};
            }
            // A file that is no database (empty, another program's, its
            // header gone) cannot be repaired: what to do instead.
            const QString description = e.number() == db::err::NotADatabase
                                            ? e.description() + QLatin1Char('\n') + BeyondRepairAdvice(file)
                                            : e.description();
            SystemErrorBox(ErrorBoxText(e.number(), e.source(), description, style));
            throw ProgramEnd{1};
        }
    }
}

std::optional<QString> ServerConnection() {
    const QString settings = SettingsDbPath();
    const bool there = QFileInfo::exists(settings);
    if (there) {
        try {
            auto db = db::Database::open(settings, db::OpenMode::ReadOnly);
            // Damage can hide the row without an error (a cell pointer
            // moved): only a sound file says that it holds no row 384.
            db::checkIntegrity(*db);
            const QVariant row = db->scalar(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code = 384"));
            if (row.isValid()) return row.toString().trimmed();
        } catch (const db::DbError &e) {
            // Whether this workstation works on a server cannot be told: no
            // year is opened in its place. A damaged file is offered its
            // repair where the start catches 3343; a file the repair finds
            // sound, or one it cannot repair, ends the start with this.
            throw db::DbError(e.number(),
                              QStringLiteral("この端末の設定データベース '%1' を読めないため、起動できません。")
                                      .arg(QDir::toNativeSeparators(settings)) +
                                  BeyondRepairAdvice(settings) + QLatin1Char('\n') + e.description(),
                              e.source());
        }
    }
    // A workstation whose last start was on a server does not turn into
    // one that works with files unannounced, whatever took the row away,
    // nor when the year it kept can no longer be read.
    if (LastOpenedYear::Present()) {
        const long last = LastOpenedYear::Kept();
        const QString started =
            last != 0 ? QStringLiteral("この端末は前回サーバーの年度 %1 で起動していますが、").arg(last)
                      : QStringLiteral("この端末は前回サーバーで起動していますが（'%1' に年度が読めません）、")
                            .arg(QDir::toNativeSeparators(LastOpenedYear::KeptAt()));
        const QString missing = there ? QStringLiteral("設定データベース '%1' にサーバーの設定（行 384）がありません。")
                                      : QStringLiteral("設定データベース '%1' がありません。");
        throw db::DbError(
            db::err::General,
            started + missing.arg(QDir::toNativeSeparators(settings)) +
                QStringLiteral("ファイルの年度は開かずに終了します。\nサーバーの端末に戻すには、%1 でサーバーの設定を"
                               "書き直してください（設定データベースがなければ作ります）。この端末をファイルで使うときは、"
                               "'%2' を削除してから起動してください。")
                    .arg(WorkstationCommand(), QDir::toNativeSeparators(LastOpenedYear::KeptAt())),
            QStringLiteral("Zorvek"));
    }
    return std::nullopt;
}

bool OnServer(const Session &session) {
    return session.MasterDB && session.MasterDB->engineKind() == db::EngineKind::Server;
}

db::DatabasePtr ConnectServerYear(const QString &connection, long year) {
    auto db = db::Database::connect(connection);
    db::useServerYear(*db, db::serverSchemas(year));
    return db;
}

db::DatabasePtr OpenServerYear(const QString &connection, long year) {
    try {
        return ConnectServerYear(connection, year);
    } catch (const db::DbError &e) {
        SystemErrorBox(ErrorBoxText(e.number(), e.source(), e.description(), ErrorTextStyle::Open));
        throw ProgramEnd{1};
    }
}

namespace {
// Whether the folder holds nothing of a year of files, only the NENDO
// that names a year, as `--workstation` leaves it: no path file, no
// folder of that year. A workstation of files has them.
bool holdsOnlyAYearsName(const QString &folder) {
    if (PathFiles::findNoCase(folder, QStringLiteral("NENDO")).isEmpty() ||
        !PathFiles::findNoCase(folder, QStringLiteral("PATHMASTER")).isEmpty() ||
        !PathFiles::findNoCase(folder, QStringLiteral("PATHSLIP")).isEmpty())
        return false;
    try {
        const long year = PathFiles::readNumber(folder, QStringLiteral("NENDO"));
        return PathFiles::findNoCase(folder, QString::number(year)).isEmpty();
    } catch (const db::DbError &) {
        return true;
    }
}

// A workstation without the server setting whose folder holds no path file
// of a year of files may be a server's whose setting went: its settings
// database repaired before its first start on the server (no year it
// opened is kept), or gone with the year it kept, its folder holding
// only the NENDO that `--workstation` wrote. It is told what is missing
// and both ways to go on, not only that a path file is not found.
void refuseNeitherServerNorFiles() {
    const QString folder = ProgramFolder();
    if (!PathFiles::findNoCase(folder, QStringLiteral("PATHMASTER")).isEmpty()) return;
    const bool settingsThere = QFileInfo::exists(SettingsDbPath());
    if (!settingsThere && !holdsOnlyAYearsName(folder)) return;
    const QString settings = QDir::toNativeSeparators(SettingsDbPath());
    const QString missing =
        settingsThere ? QStringLiteral("設定データベース '%1' にサーバーの設定（行 384）がなく、").arg(settings)
                      : QStringLiteral("設定データベース '%1' がなく、この端末が前回サーバーで開いた年度を記録する '%2' もなく、")
                            .arg(settings, QDir::toNativeSeparators(LastOpenedYear::KeptAt()));
    const QString mend = settingsThere ? QStringLiteral("サーバーの設定を書き直して") : QStringLiteral("設定データベースを作り直して");
    throw db::DbError(db::err::General,
                      missing + QStringLiteral("フォルダー '%1' にファイルの年度の場所（PATHMASTER）もないため、起動できません。\n"
                                               "サーバーの端末では、%2 で%3ください。ファイルで使う端末では、年度のファイルのある"
                                               "基準フォルダーを書いた PATHMASTER と PATHSLIP をフォルダー '%1' に置いてください。")
                                    .arg(QDir::toNativeSeparators(folder), WorkstationCommand(), mend),
                      QStringLiteral("Zorvek"));
}
}  // namespace

void OpenMasterDB(Session &session) {
    session.gYearFolders = PathFiles::findNoCase(ProgramFolder(), QStringLiteral("NENDO")).isEmpty() ? 0 : -1;
    if (const auto server = ServerConnection()) {
        if (session.gYearFolders) session.gNendo = PathFiles::readNumber(ProgramFolder(), QStringLiteral("NENDO"));
        session.MasterDB = OpenServerYear(*server, session.gNendo);
        return;
    }
    refuseNeitherServerNorFiles();
    session.MasterDB = OpenWithRepair(
        [&session] {
            const QString base = PathFiles::readBaseFolder(ProgramFolder(), QStringLiteral("PATHMASTER"));
            if (session.gYearFolders)
                session.gNendo = PathFiles::readNumber(ProgramFolder(), QStringLiteral("NENDO"));
            return masterPathUnder(base, session, session.gNendo);
        },
        ErrorTextStyle::Open);
}

void ReopenMasterDB(Session &session) {
    if (const auto server = ServerConnection()) {
        session.MasterDB = OpenServerYear(*server, session.gNendo);
        return;
    }
    session.MasterDB =
        OpenWithRepair([&session] { return MasterDbPath(session, session.gNendo); }, ErrorTextStyle::Open);
}

void OpenSlipDB(Session &session) {
    session.SlipDB = OpenWithRepair([&session] { return SlipDbPath(session.gNendo); }, ErrorTextStyle::Open);
}

void OpenSettingsDB(Session &session) {
    session.SettingsDB = OpenWithRepair([] { return SettingsDbPath(); }, ErrorTextStyle::OpenSettings);
}

db::Database &SettingsSource(const Session &session) {
    const db::DatabasePtr &source = session.gSettingsFromSettingsDB == -1 ? session.SettingsDB : session.MasterDB;
    if (!source) throw db::DbError(db::err::General, QStringLiteral("設定のデータベースが開かれていません。"));
    return *source;
}

void DropTable(db::Database &db, const QString &name) { db.dropTable(name); }

}  // namespace zv::dbAccess
