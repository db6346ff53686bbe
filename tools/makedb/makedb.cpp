// zorvek-makedb: makes the empty databases of an installation.
//
//   zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER [POSTAL_DATA_FOLDER]]
//   zorvek-makedb --server CONNECTION YEAR [SCHEMA_FOLDER]
//   zorvek-makedb --copy CONNECTION YEAR MASTER.MDB SLIP.MDB [SCHEMA_FOLDER]
//
// --server makes an empty fiscal year on a database server (its master
// and slip schemas); --copy puts a year's files onto the server, all in
// one transaction, refused when the server's year holds rows already.
//
// Writes MASTER.MDB and SLIP.MDB into DATA_FOLDER (the first-run set-up
// finds them there and moves them into the year folder) and MOKREL.MDB,
// the settings database, into the user's configuration folder, where the
// program looks for it. A new MASTER.MDB gets its postal-code tables from
// the postal data (scripts/postal-data.sh fetches it). Existing files are
// never touched.

#include "foundation/PostalData.h"
#include "foundation/dbAccess.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace zv::db;

namespace {
// Makes one database file unless it exists; false on failure.
bool make(const QString &path, DbKind kind, const QString &schema) {
    if (QFileInfo::exists(path)) {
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
}  // namespace

// The server commands; the exit code.
int onServer(const QStringList &args) {
    const bool copy = args[1] == QLatin1String("--copy");
    const int schemaArg = copy ? 6 : 4;
    if (args.size() < schemaArg) {
        std::fprintf(stderr, "usage: zorvek-makedb --server CONNECTION YEAR [SCHEMA_FOLDER]\n"
                             "       zorvek-makedb --copy CONNECTION YEAR MASTER.MDB SLIP.MDB [SCHEMA_FOLDER]\n");
        return 2;
    }
    bool isYear = false;
    const long year = args[3].toLong(&isYear);
    if (!isYear) {
        std::fprintf(stderr, "not a year: %s\n", qPrintable(args[3]));
        return 2;
    }
    const QString schema = args.size() > schemaArg ? args[schemaArg] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    try {
        auto server = Database::connect(args[2]);
        if (copy) {
            const qint64 rows = copyYearToServer({args[4], args[5]}, *server, serverSchemas(year), schema);
            std::printf("copied %lld rows into the year %ld\n", static_cast<long long>(rows), year);
        } else {
            createServerYear(*server, serverSchemas(year), schema);
            std::printf("made the year %ld on the server\n", year);
        }
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorvek"));
    const QStringList args = app.arguments();
    if (args.size() > 1 && (args[1] == QLatin1String("--server") || args[1] == QLatin1String("--copy")))
        return onServer(args);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER [POSTAL_DATA_FOLDER]]\n");
        return 2;
    }
    const QDir target(args[1]);
    const QString schema = args.size() > 2 ? args[2] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    const QString master = target.filePath(QStringLiteral("MASTER.MDB"));
    const bool newMaster = !QFileInfo::exists(master);
    bool ok = make(master, DbKind::Master, schema) &&
              make(target.filePath(QStringLiteral("SLIP.MDB")), DbKind::Slip, schema) &&
              make(zv::dbAccess::SettingsDbPath(), DbKind::Settings, schema);
    if (ok && newMaster && args.size() > 3) {
        try {
            auto db = Database::open(master);
            const int rows = zv::PostalData::FillPostalTables(*db, args[3]);
            std::printf("%d postal codes\n", rows);
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.description()));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
