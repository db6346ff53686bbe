// zorvek-makedb: makes the empty databases of an installation.
//
//   zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER [POSTAL_DATA_FOLDER]]
//   zorvek-makedb --server CONNECTION YEAR [SCHEMA_FOLDER]
//   zorvek-makedb --copy CONNECTION YEAR MASTER.MDB SLIP.MDB [SCHEMA_FOLDER]
//   zorvek-makedb --drop CONNECTION YEAR
//   zorvek-makedb --workstation CONNECTION FOLDER [YEAR]
//   zorvek-makedb --help
//
// (MakedbCommandLine reads the command line.)
// --server makes an empty fiscal year on a database server (its master
// and slip schemas), ready to take slips: the year's own period and the
// first office; --copy puts a year's files onto the server, all in one
// transaction, making the year when it is not there and refused when the
// server's year holds rows already or when YEAR is not the fiscal year
// the files hold; --drop removes a year from the server. --workstation
// makes a workstation of the server: the settings database with the
// connection string as row 384 (made when missing) and FOLDER/NENDO naming
// YEAR, by default the server's latest year. A connection string holding a
// password is refused (the password belongs in ~/.pgpass or PGPASSWORD).
// A refused command writes nothing: every check runs before the first
// write. Everything the tool says is Japanese; the words of the database
// engine or the client library come after it, on lines of their own.
//
// Writes MASTER.MDB and SLIP.MDB into DATA_FOLDER (the first-run set-up
// finds them there and moves them into the year folder) and MOKREL.MDB,
// the settings database, into the user's configuration folder, where the
// program looks for it. A new MASTER.MDB gets its postal-code tables from
// the postal data (scripts/postal-data.sh fetches it). Existing files are
// never touched.

#include "MakedbCommandLine.h"
#include "WorkstationSetup.h"

#include "foundation/FirstOffice.h"
#include "foundation/PostalData.h"
#include "foundation/dbAccess.h"
#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerCopy.h"
#include "platform/db/ServerYear.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

using namespace zv::db;
using zv::makedb::Command;
using zv::makedb::CommandLine;

namespace {

// What was done, on standard output.
void tell(const QString &text) { std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout); }

// What went wrong, on standard error; exit code 1.
int complain(const QString &text) {
    std::fputs((QStringLiteral("zorvek-makedb: ") + text + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

// What could not be done, then why: the error's first line on the same
// line when it is ours (Japanese), and the engine's or client library's
// words in one line under it.
int failed(const QString &what, const DbError &e) {
    const QString description = e.description();
    const qsizetype lineEnd = description.indexOf(QLatin1Char('\n'));
    const QString first = description.left(lineEnd);
    const bool ours = std::any_of(first.cbegin(), first.cend(), [](QChar c) { return c.unicode() >= 0x3000; });
    const QString words = (ours ? (lineEnd < 0 ? QString() : description.mid(lineEnd + 1)) : description).simplified();
    return complain((ours ? what + first : what) + (words.isEmpty() ? QString() : QLatin1Char('\n') + words));
}

// Makes one database file unless it exists; false on failure.
bool make(const QString &path, DbKind kind, const QString &schema) {
    if (zv::SafeFiles::taken(path)) {
        tell(QStringLiteral("%1 はすでにあるため、そのままにしました。").arg(path));
        return true;
    }
    if (const QString refusal = zv::makedb::folderRefusal(QFileInfo(path).path()); !refusal.isEmpty()) {
        complain(QStringLiteral("%1 を作れませんでした。\n%2").arg(path, refusal));
        return false;
    }
    try {
        QDir().mkpath(QFileInfo(path).path());
        createDatabase(path, kind, schema);
        tell(QStringLiteral("%1 を作りました。").arg(path));
        return true;
    } catch (const DbError &e) {
        failed(QStringLiteral("%1 を作れませんでした。").arg(path), e);
        return false;
    }
}

bool readYear(const QString &text, long *year) {
    bool isYear = false;
    *year = text.toLong(&isYear);
    if (!isYear) complain(QStringLiteral("年度ではありません: %1").arg(text));
    return isYear;
}

// The fiscal year a master file holds: the year its period starts in.
long fiscalYearOf(const QString &masterFile) {
    auto master = Database::open(masterFile, OpenMode::ReadOnly);
    return master->scalar(QStringLiteral("SELECT SKai FROM Com")).toString().trimmed().left(4).toLong();
}

// An empty year on the server, ready to take slips: the installation's
// rows with the year's own period (the installation's first day of the
// period, in YEAR) and the first office.
void makeEmptyYear(Database &server, long year, const QString &schema) {
    Transaction tx(server);
    createServerYear(server, serverSchemas(year), schema);
    const QDate installed = QDate::fromString(server.scalar(QStringLiteral("SELECT SKai FROM Com")).toString().trimmed(),
                                              QStringLiteral("yyyyMMdd"));
    if (!installed.isValid())
        throw DbError(err::General, QStringLiteral("スキーマの会社の行（Com）に期首の日付がありません。"));
    const QDate start(int(year), installed.month(), installed.day());
    const QDate end = start.addYears(1).addDays(-1);
    server.execute(QStringLiteral("UPDATE Com SET SKai = ?, EKai = ?"),
                   {start.toString(QStringLiteral("yyyyMMdd")), end.toString(QStringLiteral("yyyyMMdd"))});
    zv::FirstOffice::Write(server);
    tx.commit();
}

QString notOnTheServer(long year) { return QStringLiteral("年度 %1 はサーバーにありません。").arg(year); }

int dropYear(Database &server, long year) {
    const ServerSchemas schemas = serverSchemas(year);
    if (!serverYearExists(server, schemas)) return complain(notOnTheServer(year));
    server.execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                       .arg(quoteIdent(schemas.master.toLower()), quoteIdent(schemas.slip.toLower())));
    tell(QStringLiteral("サーバーから年度 %1 を消しました。").arg(year));
    return 0;
}

// The workstation's settings database with row 384, and FOLDER/NENDO.
// Every check, on the workstation and on the server, runs before the
// first write.
int makeWorkstation(const CommandLine &line) {
    const QString connection = line.connection.trimmed();
    const QString folder = line.arguments[0];
    long year = 0;
    if (line.arguments.size() > 1 && !readYear(line.arguments[1], &year)) return 2;
    const QString settings = zv::dbAccess::SettingsDbPath();
    const QString nothingWritten = QStringLiteral("\n何も書き込んでいません。");
    if (const QString refusal = zv::makedb::workstationRefusal(connection, folder, settings); !refusal.isEmpty())
        return complain(refusal + nothingWritten);
    const QString notMade = QStringLiteral("%1 をサーバーの端末にできませんでした。").arg(folder);
    try {
        auto server = Database::connect(connection);
        if (year == 0) {
            const QList<long> years = serverYears(*server);
            if (years.isEmpty())
                return complain(QStringLiteral("サーバーに年度がありません。先に --server か --copy で年度を作ってください。") +
                                nothingWritten);
            year = years.last();
        } else if (!serverYearExists(*server, serverSchemas(year))) {
            return complain(notOnTheServer(year) + nothingWritten);
        }
    } catch (const DbError &e) {
        return failed(notMade + nothingWritten.mid(1), e);
    }
    try {
        zv::makedb::writeWorkstation(connection, folder, year, settings, QStringLiteral(ZORVEK_SCHEMA_DIR));
    } catch (const DbError &e) {
        return failed(notMade + QStringLiteral("設定データベースは元のままです。"), e);
    }
    tell(QStringLiteral("%1 をサーバーの端末にしました（年度 %2）。").arg(QDir(folder).absolutePath()).arg(year));
    return 0;
}

// The server commands but --workstation; the exit code.
int onServer(const CommandLine &line) {
    const QStringList &args = line.arguments;
    long year = 0;
    if (!readYear(args[0], &year)) return 2;
    const qsizetype schemaArg = line.command == Command::Copy ? 3 : 1;
    const QString schema = args.size() > schemaArg ? args[schemaArg] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    QString notDone;
    switch (line.command) {
    case Command::Drop: notDone = QStringLiteral("サーバーから年度 %1 を消せませんでした。"); break;
    case Command::Copy: notDone = QStringLiteral("年度 %1 をサーバーに載せられませんでした。"); break;
    default: notDone = QStringLiteral("サーバーに年度 %1 を作れませんでした。"); break;
    }
    try {
        auto server = Database::connect(line.connection);
        if (line.command == Command::Drop) return dropYear(*server, year);
        if (line.command == Command::Copy) {
            if (const long held = fiscalYearOf(args[1]); held != year)
                return complain(QStringLiteral("%1 は %2 年度のファイルです。<年度> には %2 を指定してください（指定は %3）。")
                                    .arg(args[1])
                                    .arg(held)
                                    .arg(year));
            const qint64 rows = copyYearToServer({args[1], args[2]}, *server, serverSchemas(year), schema);
            tell(QStringLiteral("年度 %1 をサーバーに載せました（%2 行）。").arg(year).arg(rows));
        } else {
            makeEmptyYear(*server, year, schema);
            tell(QStringLiteral("サーバーに年度 %1 を作りました。").arg(year));
        }
        return 0;
    } catch (const DbError &e) {
        return failed(notDone.arg(year), e);
    }
}

// The empty databases of an installation: DATA_FOLDER [SCHEMA_FOLDER [POSTAL_DATA_FOLDER]].
int makeFiles(const QStringList &args) {
    const QDir target(args[0]);
    const QString schema = args.size() > 1 ? args[1] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    const QString master = target.filePath(QStringLiteral("MASTER.MDB"));
    const bool newMaster = !zv::SafeFiles::taken(master);
    bool ok = make(master, DbKind::Master, schema) &&
              make(target.filePath(QStringLiteral("SLIP.MDB")), DbKind::Slip, schema) &&
              make(zv::dbAccess::SettingsDbPath(), DbKind::Settings, schema);
    if (ok && newMaster && args.size() > 2) {
        try {
            auto db = Database::open(master);
            const int rows = zv::PostalData::FillPostalTables(*db, args[2]);
            tell(QStringLiteral("郵便番号を %1 件入れました。").arg(rows));
        } catch (const DbError &e) {
            failed(QStringLiteral("%1 に郵便番号を入れられませんでした。").arg(master), e);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorvek"));
    const CommandLine line = zv::makedb::readCommandLine(app.arguments());
    if (line.help) {
        std::fputs(zv::makedb::helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (!line.error.isEmpty()) {
        complain(line.error + QLatin1Char('\n') + zv::makedb::usageText() + QStringLiteral("使い方の説明: zorvek-makedb --help"));
        return 2;
    }
    switch (line.command) {
    case Command::Files: return makeFiles(line.arguments);
    case Command::Workstation: return makeWorkstation(line);
    case Command::Server:
    case Command::Copy:
    case Command::Drop: return onServer(line);
    }
    return 2;
}
