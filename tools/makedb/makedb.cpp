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
//
// Writes MASTER.MDB and SLIP.MDB into DATA_FOLDER (the first-run set-up
// finds them there and moves them into the year folder) and MOKREL.MDB,
// the settings database, into the user's configuration folder, where the
// program looks for it. A new MASTER.MDB gets its postal-code tables from
// the postal data (scripts/postal-data.sh fetches it). Existing files are
// never touched.

#include "MakedbCommandLine.h"

#include "foundation/FirstOffice.h"
#include "foundation/PathFiles.h"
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
#include <cstdio>

using namespace zv::db;
using zv::makedb::Command;
using zv::makedb::CommandLine;

namespace {
// Makes one database file unless it exists; false on failure.
bool make(const QString &path, DbKind kind, const QString &schema) {
    if (zv::SafeFiles::taken(path)) {
        std::printf("%s exists, left as it is\n", qPrintable(path));
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(QFileInfo(path).path()));
        return false;
    }
    try {
        createDatabase(path, kind, schema);
        std::printf("made %s\n", qPrintable(path));
        return true;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.description()));
        return false;
    }
}

bool readYear(const QString &text, long *year) {
    bool isYear = false;
    *year = text.toLong(&isYear);
    if (!isYear) std::fprintf(stderr, "zorvek-makedb: 年度ではありません: %s\n", text.toUtf8().constData());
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
    if (!installed.isValid()) throw DbError(err::General, QStringLiteral("the installation's company row has no period"));
    const QDate start(int(year), installed.month(), installed.day());
    const QDate end = start.addYears(1).addDays(-1);
    server.execute(QStringLiteral("UPDATE Com SET SKai = ?, EKai = ?"),
                   {start.toString(QStringLiteral("yyyyMMdd")), end.toString(QStringLiteral("yyyyMMdd"))});
    zv::FirstOffice::Write(server);
    tx.commit();
}

int dropYear(Database &server, long year) {
    const ServerSchemas schemas = serverSchemas(year);
    if (!serverYearExists(server, schemas)) {
        std::fprintf(stderr, "the year %ld is not on the server\n", year);
        return 1;
    }
    server.execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                       .arg(quoteIdent(schemas.master.toLower()), quoteIdent(schemas.slip.toLower())));
    std::printf("removed the year %ld from the server\n", year);
    return 0;
}

// The workstation's settings database with row 384, and FOLDER/NENDO.
int makeWorkstation(const CommandLine &line) {
    const QString connection = line.connection.trimmed();
    const QDir folder(line.arguments[0]);
    long year = 0;
    if (line.arguments.size() > 1 && !readYear(line.arguments[1], &year)) return 2;
    try {
        auto server = Database::connect(connection);
        if (year == 0) {
            const QList<long> years = serverYears(*server);
            if (years.isEmpty()) {
                std::fprintf(stderr, "no year on the server: make one with --server or --copy first\n");
                return 1;
            }
            year = years.last();
        } else if (!serverYearExists(*server, serverSchemas(year))) {
            std::fprintf(stderr, "the year %ld is not on the server\n", year);
            return 1;
        }
        const QString settings = zv::dbAccess::SettingsDbPath();
        if (!make(settings, DbKind::Settings, QStringLiteral(ZORVEK_SCHEMA_DIR))) return 1;
        Database::open(settings)->execute(
            QStringLiteral("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (384, ?)"), {connection});
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    try {
        if (!QDir().mkpath(folder.path())) throw DbError(err::General, QStringLiteral("cannot make ") + folder.path());
        zv::PathFiles::writeItem(folder.path(), QStringLiteral("NENDO"), QString::number(year));
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("%s: server mode, year %ld\n", qPrintable(folder.absolutePath()), year);
    return 0;
}

// The server commands but --workstation; the exit code.
int onServer(const CommandLine &line) {
    const QStringList &args = line.arguments;
    long year = 0;
    if (!readYear(args[0], &year)) return 2;
    const qsizetype schemaArg = line.command == Command::Copy ? 3 : 1;
    const QString schema = args.size() > schemaArg ? args[schemaArg] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    try {
        auto server = Database::connect(line.connection);
        if (line.command == Command::Drop) return dropYear(*server, year);
        if (line.command == Command::Copy) {
            if (const long held = fiscalYearOf(args[1]); held != year) {
                std::fprintf(stderr, "%s holds the fiscal year %ld, not %ld: give %ld as YEAR\n", qPrintable(args[1]),
                             held, year, held);
                return 1;
            }
            const qint64 rows = copyYearToServer({args[1], args[2]}, *server, serverSchemas(year), schema);
            std::printf("copied %lld rows into the year %ld\n", static_cast<long long>(rows), year);
        } else {
            makeEmptyYear(*server, year, schema);
            std::printf("made the year %ld on the server\n", year);
        }
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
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
            std::printf("%d postal codes\n", rows);
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.description()));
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
        std::fprintf(stderr, "zorvek-makedb: %s\n%s使い方の説明: zorvek-makedb --help\n", line.error.toUtf8().constData(),
                     zv::makedb::usageText().toUtf8().constData());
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
