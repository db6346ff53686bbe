// The real program started in a workstation's folder, with the operator of
// tests/support/operator loaded into it, which answers the password prompt
// and says whether the menu came up to work or a dialog came first: on a
// year of files, and on a workstation of a database server.
#include "platform/db/Recordset.h"
#include "platform/db/Repair.h"
#include "platform/db/ServerYear.h"
#include "support/BuildPaths.h"
#include "support/DamagedFile.h"
#include "support/EngineYear.h"
#include "support/PrivateServer.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zv;

namespace {

struct Ended {
    int exitCode = -1;
    QString output;       // what the operator said (standard output)
    QString diagnostics;  // standard error
    std::string told() const { return (output + QLatin1Char('\n') + diagnostics).toStdString(); }
};

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(data.root()).mkpath("run"));
        QFile::setPermissions(data.file("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The workstation's environment: its settings under config/zorvek.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", data.root());
        env.insert("XDG_CONFIG_HOME", data.file("config"));
        env.insert("XDG_RUNTIME_DIR", data.file("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LANG", "C.UTF-8");
        // The client library's settings are the workstation's own: no
        // password or server of the test's environment.
        for (const QString &name : env.keys())
            if (name.startsWith(QLatin1String("PG"))) env.remove(name);
        return env;
    }
    Ended run(const QString &program, const QStringList &arguments, const QString &folder,
              const QProcessEnvironment &env) const {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(program, arguments);
        Ended result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            result.diagnostics = QStringLiteral("(did not end) ");
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        result.diagnostics += QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    Ended startProgram(const QString &folder, const QProcessEnvironment &extra = {}) const {
        QProcessEnvironment env = environment();
        env.insert(extra);
        env.insert("LD_PRELOAD", test::operatorLibrary());
        return run(test::programPath(), {}, folder, env);
    }
    // The start to the menu, the dynamic loader telling on standard error
    // every library it loads.
    Ended startTellingLibraries(const QString &folder) const {
        QProcessEnvironment loader;
        loader.insert("LD_DEBUG", "files");
        return startProgram(folder, loader);
    }
    static bool loaded(const Ended &started, const QString &library) {
        return started.diagnostics.contains(QStringLiteral("file=") + library);
    }
    // Garbles the page of `table` in the database file, as a failed disk
    // write leaves it.
    static void garbleTable(const QString &file, const QString &table) {
        const int page = db::Database::open(file)
                             ->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
                             .toInt();
        ASSERT_GT(page, 1);
        test::damagePage(file, page);
    }
    // The start in `folder` (the test's own by default) meets the damaged
    // `file`: it offers the repair there, tells of no menu the operator
    // cannot reach, and has written nothing into it.
    void expectRepairOfferedAndNothingWritten(const QString &file, const QString &folder = {}) const {
        const QByteArray before = test::fileBytes(file);
        const Ended started = startProgram(folder.isEmpty() ? data.root() : folder);
        EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: データベース '%1' は壊れています。").arg(file)))
            << started.told();
        EXPECT_TRUE(started.output.contains(QStringLiteral("修復したファイルに置き換えますか？"))) << started.told();
        EXPECT_FALSE(started.output.contains(QStringLiteral("データ最適化"))) << started.told();
        EXPECT_EQ(started.exitCode, 3) << started.told();
        EXPECT_TRUE(test::fileBytes(file) == before) << "the damaged file was written to";
    }
    // Every row of every table of the database file, each row as one text.
    static QMap<QString, QStringList> rowsOf(const QString &file) {
        QMap<QString, QStringList> rows;
        auto db = db::Database::open(file, db::OpenMode::ReadOnly);
        QStringList tables;
        db->forEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {},
                       [&](const db::Recordset &r) { tables << r.valueAt(0).toString(); });
        for (const QString &table : tables) {
            QStringList &held = rows[table];
            db->forEachRow(QStringLiteral("SELECT * FROM %1").arg(db::quoteIdent(table)), {}, [&](const db::Recordset &r) {
                QStringList values;
                for (int i = 0; i < r.fieldNames().size(); ++i)
                    values << (r.valueAt(i).isNull() ? QStringLiteral("NULL") : r.valueAt(i).toString());
                held << values.join(QLatin1Char('|'));
            });
        }
        return rows;
    }
    // The start in `folder`, the operator taking the repair of the damaged
    // `file`, which held `before`: asked first, the question names every
    // table that lost rows, with how many where they can be counted; a
    // table named with a count lost as many; the repaired file holds no
    // row that was not there before.
    void expectRepairedAsTold(const QString &folder, const QString &file, const QMap<QString, QStringList> &before) const {
        QProcessEnvironment repairing;
        repairing.insert("ZORVEK_OPERATOR_CHOOSE", QStringLiteral("はい"));
        const Ended started = startProgram(folder, repairing);
        const QString asked = started.output.section(QLatin1Char('\n'), 0, 0);
        ASSERT_TRUE(asked.startsWith(QStringLiteral("asked: データベース '%1' は壊れています。").arg(file))) << started.told();
        const QMap<QString, QStringList> after = rowsOf(file);
        bool anyLost = false;
        for (auto table = before.cbegin(); table != before.cend(); ++table) {
            SCOPED_TRACE(table.key().toStdString());
            QStringList left = table.value();
            for (const QString &row : after.value(table.key()))
                EXPECT_TRUE(left.removeOne(row)) << "a row that was not there: " << row.toStdString() << started.told();
            const qsizetype lost = table.value().size() - after.value(table.key()).size();
            const QString named = QStringLiteral("  %1  ").arg(table.key());
            const bool uncounted = asked.contains(named + QStringLiteral("件数不明"));
            if (lost > 0) {
                anyLost = true;
                EXPECT_TRUE(asked.contains(named + QStringLiteral("%1 件").arg(lost)) || uncounted)
                    << lost << " rows lost: " << started.told();
            } else {
                EXPECT_TRUE(!asked.contains(named) || uncounted) << "counted, none lost: " << started.told();
            }
        }
        if (anyLost) {
            EXPECT_FALSE(asked.contains(QStringLiteral("読み取れなかった行はありません。"))) << started.told();
        }
    }
    // The start in `folder` meets `file`, which is no database any more:
    // no repair is offered, the start names the file with what to do
    // instead, and leaves it as it was.
    void expectToldBeyondRepair(const QString &folder, const QString &file) const {
        const QByteArray before = test::fileBytes(file);
        const Ended started = startProgram(folder);
        EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: エラー番号"))) << started.told();
        EXPECT_TRUE(started.output.contains(file + QStringLiteral("' はデータベースのファイルではありません。"))) << started.told();
        EXPECT_TRUE(started.output.contains(QStringLiteral("このファイルは別の名前に変えて残してください。"))) << started.told();
        EXPECT_TRUE(test::fileBytes(file) == before) << "the file was written to";
    }
    // The folder "ws" of a workstation whose settings hold `connection` as
    // row 384, naming the year 2026.
    QString workstationOf(const QString &connection) const {
        const QString settings = data.file("config/zorvek/MOKREL.MDB");
        if (!QFileInfo::exists(settings)) data.makeDatabase("config/zorvek/MOKREL.MDB", db::DbKind::Settings);
        db::Database::open(settings)->execute(QStringLiteral("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (384, ?)"),
                                              {connection});
        data.writeFile("ws/NENDO", "2026\r\n");
        return data.file("ws");
    }

    test::TestData data;
};

class ServerWorkstation : public ProgramStart {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        ProgramStart::SetUp();
        // A year of its own for this process, so tests beside it never meet it.
        year = 1000 + int(QCoreApplication::applicationPid() % 4000);
        server = db::Database::connect(test::testServer());
        dropYear();
        db::createServerYear(*server, db::serverSchemas(year), test::schemaDir());
    }
    void TearDown() override {
        if (server) dropYear();
    }
    // The damages of the settings database where its rows lie: its table
    // page, row 384's cell pointer, row 384's record.
    struct Damage {
        const char *what;
        std::function<void()> damage;
    };
    static std::vector<Damage> settingsDamages(const QString &settings) {
        const QString table = QStringLiteral("zSysFunc");
        return {
            {"its table page", [=] { garbleTable(settings, table); }},
            {"row 384's cell pointer", [=] { test::pointCellElsewhere(settings, table, 1, 0); }},
            {"row 384's record", [=] { test::garbleRecord(settings, table, 1); }},
        };
    }
    void dropYear() {
        const db::ServerSchemas schemas = db::serverSchemas(year);
        server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                            .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
    }
    void makeWorkstation(const QString &folder) const {
        const Ended made = run(test::makedbPath(), {"--workstation", test::testServer(), folder, QString::number(year)},
                               data.root(), environment());
        ASSERT_EQ(made.exitCode, 0) << made.told();
    }
    // The line that makes the workstation in `folder` the server's again.
    QString workstationLine(const QString &folder) const {
        return QStringLiteral("zorvek-makedb --workstation <接続文字列> %1 %2").arg(folder).arg(year);
    }
    // The workstation in `folder` started with its settings database
    // `settings` damaged and the repair accepted (`repaired`): asked first,
    // saying that the repaired file lacks the server setting and giving
    // the line that writes it again, and told one line more; the program
    // ends with 3 and leaves the settings database sound.
    void startRepairing(const QString &folder, const QString &settings, Ended &repaired) {
        QProcessEnvironment repairing;
        repairing.insert("ZORVEK_OPERATOR_CHOOSE", QStringLiteral("はい"));
        repaired = startProgram(folder, repairing);
        const QStringList said = repaired.output.split(QLatin1Char('\n'));
        ASSERT_EQ(said.size(), 2) << repaired.told();
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("asked: データベース '%1' は壊れています。").arg(settings)))
            << repaired.told();
        EXPECT_TRUE(said[0].contains(QStringLiteral("修復したファイルにはサーバーの設定（行 384）がありません。"
                                                    "サーバーの端末では、修復のあとで %1 で書き直してください。")
                                         .arg(workstationLine(folder))))
            << repaired.told();
        EXPECT_EQ(repaired.exitCode, 3) << repaired.told();
        EXPECT_EQ(db::integrityProblem(*db::Database::open(settings, db::OpenMode::ReadOnly)), QString());
    }
    // The next start says `refused` again; the workstation made again by
    // its line starts on the menu. The settings and the folder are gone
    // after, for the next case.
    void expectRefusedUntilMadeAgain(const QString &folder, const QString &refused) {
        const Ended again = startProgram(folder);
        EXPECT_EQ(again.output, refused) << "every start says it: " << again.told();
        makeWorkstation(folder);
        EXPECT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー"));
        QDir(data.file("config")).removeRecursively();
        QDir(folder).removeRecursively();
    }

    db::DatabasePtr server;
    int year = 0;
};

// A TCP port of this machine: bound only, it refuses connections; also
// listening, it takes them and never answers, as a server host gone
// silent.
class LocalPort {
public:
    explicit LocalPort(bool listening) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr *>(&address), &size) != 0 ||
            (listening && ::listen(socket_, 8) != 0))
            return;
        port_ = ntohs(address.sin_port);
    }
    ~LocalPort() { ::close(socket_); }
    LocalPort(const LocalPort &) = delete;
    LocalPort &operator=(const LocalPort &) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// The start's error box when the server cannot be reached: the number and
// its source apart, then the cause in Japanese with what to do, then the
// client library's own words.
const QString ServerErrorBox = QStringLiteral(
    "box: エラー番号  3043 Zorvek.Database でエラーが発生しました。  データベース サーバーに接続できません。");

}  // namespace

TEST_F(ProgramStart, AYearOfFilesReachesTheMenuOnceItsMasterFileIsChecked) {
    data.makeYear(2026);
    const Ended started = startProgram(data.root());
    EXPECT_EQ(started.output, QStringLiteral("menu:  メニュー")) << started.told();
    EXPECT_EQ(started.exitCode, 0) << started.told();
}

TEST_F(ProgramStart, AYearOfFilesStartsWithoutTheServerPdfOrSpreadsheetLibraries) {
    data.makeYear(2026);
    const Ended started = startTellingLibraries(data.root());
    ASSERT_EQ(started.output, QStringLiteral("menu:  メニュー")) << started.told();
    ASSERT_TRUE(loaded(started, QStringLiteral("libQt6Widgets.so"))) << "the loader told its libraries";
    for (const char *library : {"libpq.so", "libpoppler", "libzorvek_pdf.so", "libzip.so", "libxlsxwriter.so"})
        EXPECT_FALSE(loaded(started, QString::fromLatin1(library))) << library;
}

TEST_F(ProgramStart, ADamagedMasterFileIsToldBeforeTheMenuTakesWork) {
    data.makeYear(2026);
    const QString master = data.file("2026/MASTER.MDB");
    int page = 0;
    {
        auto db = db::Database::open(master);
        db->useWriteAheadLog();  // a year in use: its files are opened without a whole check
        page = test::addFillerTable(*db, 2000);
    }
    test::damagePage(master, page);
    const Ended started = startProgram(data.root());
    EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: データベース '%1' が壊れています。").arg(master)))
        << started.told();
    EXPECT_EQ(started.exitCode, 3) << started.told();
}

// A master file garbled where the start reads it, whether or not it was
// in write-ahead-log mode before, and a garbled settings file: the start
// offers the repair before it writes anything into the file.
TEST_F(ProgramStart, AGarbledMasterFileIsOfferedItsRepairAtTheStartAndNotWrittenTo) {
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse ? "a year in use" : "a year not opened before");
        data.makeYear(2026);
        const QString master = data.file("2026/MASTER.MDB");
        if (inUse) db::Database::open(master)->useWriteAheadLog();
        garbleTable(master, QStringLiteral("Com"));
        expectRepairOfferedAndNothingWritten(master);
        QDir(data.file("2026")).removeRecursively();
    }
}

TEST_F(ProgramStart, AGarbledSettingsFileIsOfferedItsRepairAtTheStartAndNotWrittenTo) {
    data.makeYear(2026);
    db::Database::open(data.file("2026/MASTER.MDB"))->execute(QStringLiteral("DELETE FROM zSysFunc"));
    const QString settings = data.makeDatabase("config/zorvek/MOKREL.MDB", db::DbKind::Settings);
    garbleTable(settings, QStringLiteral("zSysFunc"));
    expectRepairOfferedAndNothingWritten(settings);
}

// Every damage the repair meets, in each file a workstation of files
// reads at its start: the settings database, the year's master and slip
// files of a year started once before (so that what a start writes is
// there before the damage), each file taken out of use so that the next
// start checks it whole. A file that is still a database is offered its
// repair, which names every table that lost rows and keeps no row the
// damage made up; one that is no database any more is told so and left
// as it was.
TEST_F(ProgramStart, ARepairAtTheStartNamesEveryRowItLostAndKeepsNoRowTheDamageMadeUp) {
    const struct {
        QString file, table;
    } files[] = {
        {QStringLiteral("config/zorvek/MOKREL.MDB"), QStringLiteral("zSysFunc")},
        {QStringLiteral("2026/MASTER.MDB"), QStringLiteral("Tni")},
        {QStringLiteral("2026/SLIP.MDB"), QStringLiteral("Eig")},
    };
    data.makeYear(2026);
    data.makeDatabase("config/zorvek/MOKREL.MDB", db::DbKind::Settings);
    db::Database::open(data.file("2026/MASTER.MDB"))
        ->execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, '箱')"));
    db::Database::open(data.file("2026/SLIP.MDB"))
        ->execute(QStringLiteral("INSERT INTO Eig (Code, kana, Namae) VALUES (1, 'ﾎﾝｼｬ', '本社'), (2, 'ｼﾃﾝ', '支店')"));
    ASSERT_EQ(startProgram(data.root()).output, QStringLiteral("menu:  メニュー"));
    QMap<QString, QByteArray> started;
    for (const auto &f : files) {
        db::Database::open(data.file(f.file))->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        started.insert(f.file, test::fileBytes(data.file(f.file)));
    }
    for (const test::Damage &kind : test::tableDamages())
        for (const auto &f : files) {
            SCOPED_TRACE(f.file.toStdString() + ", " + kind.what);
            for (auto each = started.cbegin(); each != started.cend(); ++each) {
                // The repaired file's log goes with it.
                for (const char *log : {"-wal", "-shm"}) QFile::remove(data.file(each.key() + QLatin1String(log)));
                data.writeFile(each.key(), each.value());
            }
            const QString file = data.file(f.file);
            const QMap<QString, QStringList> before = rowsOf(file);
            ASSERT_NO_FATAL_FAILURE(kind.damage(file, f.table));
            if (kind.leavesNoDatabase)
                expectToldBeyondRepair(data.root(), file);
            else
                expectRepairedAsTold(data.root(), file, before);
        }
}

// What a file the engine cannot read as a database at all holds: nothing,
// a text, or the pages of a database whose header is gone; and how the
// start says so.
struct NoDatabase {
    const char *what;
    QByteArray bytes;
    QString said;
};

const NoDatabase noDatabases[] = {
    {"empty", QByteArray(), QStringLiteral("' は空です (0 バイト)。")},
    {"a text", QByteArray("MASTER\r\n"), QStringLiteral("' はデータベースのファイルではありません。")},
    {"its header gone", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, char(0xff)),
     QStringLiteral("' はデータベースのファイルではありません。")},
};

// A year's master or slip file that is no database: the start names it,
// says what is wrong and how to put back the copy the menu's backup made,
// and leaves the file as it was.
TEST_F(ProgramStart, AYearsFileThatIsNoDatabaseIsToldWithHowToPutItsBackupBack) {
    for (const NoDatabase &kind : noDatabases)
        for (const char *name : {"MASTER.MDB", "SLIP.MDB"}) {
            SCOPED_TRACE(std::string(name) + " " + kind.what);
            data.makeYear(2026);
            const QString file = data.file(QStringLiteral("2026/") + QString::fromLatin1(name));
            data.writeFile(QStringLiteral("2026/") + QString::fromLatin1(name), kind.bytes);
            const QString copy = QString::fromLatin1(name).startsWith(QLatin1String("MASTER")) ? QStringLiteral("MAST2026.MDB")
                                                                                                : QStringLiteral("SLIP2026.MDB");
            const Ended started = startProgram(data.root());
            EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: エラー番号"))) << started.told();
            EXPECT_TRUE(started.output.contains(file + kind.said)) << started.told();
            EXPECT_TRUE(started.output.contains(
                QStringLiteral("このファイルは別の名前に変えて残してください。メニューの「バックアップ」で作った写し %1"
                               "（メニューの「オプション」のバックアップパスのフォルダーにあります）を '%2' として置いてから、"
                               "もう一度起動してください。")
                    .arg(copy, file)))
                << started.told();
            EXPECT_EQ(started.exitCode, 3) << started.told();
            EXPECT_TRUE(test::fileBytes(file) == kind.bytes) << "the file was written to";
            QDir(data.file("2026")).removeRecursively();
        }
}

// On a workstation of a server (its folder holds NENDO only) the settings
// database says whether to connect: one that cannot be read stops the
// start naming it, with how to make it again, and no year's file is
// looked for in its place; a damaged one is offered its repair.
TEST_F(ProgramStart, ASettingsDatabaseThatCannotBeReadStopsAServerWorkstationNamingIt) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    for (const NoDatabase &kind : noDatabases) {
        SCOPED_TRACE(kind.what);
        const QString folder = workstationOf(QStringLiteral("host=/nowhere dbname=z"));
        data.writeFile("config/zorvek/MOKREL.MDB", kind.bytes);
        const Ended started = startProgram(folder);
        EXPECT_TRUE(started.output.startsWith(
            QStringLiteral("box: エラー番号 3049 Zorvek.Database でエラーが発生しました。  この端末の設定データベース '%1' を"
                           "読めないため、起動できません。このファイルは別の名前に変えて残してください。そのうえで設定データ"
                           "ベースを作り直してください。サーバーの端末では zorvek-makedb --workstation <接続文字列> %2 2026、")
                .arg(settings, folder)))
            << started.told();
        EXPECT_TRUE(started.output.contains(settings + kind.said)) << started.told();
        EXPECT_FALSE(started.output.contains(QStringLiteral("PATHMASTER"))) << started.told();
        EXPECT_EQ(started.exitCode, 3) << started.told();
        EXPECT_TRUE(test::fileBytes(settings) == kind.bytes) << "the file was written to";
        QFile::remove(settings);
    }
    const QString folder = workstationOf(QStringLiteral("host=/nowhere dbname=z"));
    garbleTable(settings, QStringLiteral("zSysFunc"));
    expectRepairOfferedAndNothingWritten(settings, folder);
}

// A link named as the repaired copy would be, pointing nowhere: the copy
// is made under a free name beside the damaged file, never through the
// link, and the link stays as it was.
TEST_F(ProgramStart, TheRepairNeverMakesItsCopyThroughALink) {
    data.makeYear(2026);
    const QString master = data.file("2026/MASTER.MDB");
    test::addFillerTable(*db::Database::open(master), 3000);
    test::truncateFile(master, int(QFileInfo(master).size() / 4096) - 20);  // cut short: the start offers the repair
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("repaired.db");
    ASSERT_TRUE(QFile::link(outside, master + ".repair"));
    const Ended started = startProgram(data.root());
    EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: データベース '%1' は壊れています。").arg(master)))
        << started.told();
    EXPECT_FALSE(QFileInfo::exists(outside)) << "a file made through the link";
    EXPECT_EQ(QFileInfo(master + ".repair").symLinkTarget(), outside);
    EXPECT_TRUE(QFileInfo(master + ".repair2").isFile()) << started.told();
}

// A connection string holding a password, in any form the client library
// reads one (emptied by a later keyword, in a URI of another letter case,
// in the options the server is sent, there behind backslashes the server
// undoes): zorvek-makedb --workstation stores
// nothing, and a row 384 stored earlier stops the start before any
// connection, each saying where the password belongs.
TEST_F(ProgramStart, AConnectionStringWithAPasswordIsRefusedByTheCommandAndAtTheStart) {
    const char *withPasswords[] = {"host=/nowhere dbname=z password=s3cret",
                                   "postgresql://zv:s3cret@localhost/z",
                                   "postgresql:///z?host=/nowhere&p%61ssword=s3cret",
                                   "postgresql://zv@localhost/z?%70assword=s3cret",
                                   "host=/nowhere dbname=z password=s3cret password=",
                                   "host=/nowhere dbname=z password='s3cret' password=''",
                                   "postgresql:///z?host=/nowhere&password=s3cret&password=",
                                   "POSTGRESQL://shop:s3cret@localhost/z",
                                   "Postgresql://shop:s3cret@localhost/z",
                                   "host=/nowhere dbname=z options='-c password=s3cret'",
                                   "host=/nowhere dbname=z options='-c pass\\\\word=s3cret'"};
    const auto tellsWhereThePasswordBelongs = [](const QString &said) {
        return said.contains(QStringLiteral("~/.pgpass")) && said.contains(QStringLiteral("PGPASSWORD")) &&
               !said.contains(QStringLiteral("s3cret"));
    };
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    for (const char *connection : withPasswords) {
        SCOPED_TRACE(connection);
        const QString folder = data.file("ws");
        const Ended made = run(test::makedbPath(), {"--workstation", QString::fromUtf8(connection), folder, "2026"},
                               data.root(), environment());
        EXPECT_EQ(made.exitCode, 1) << made.told();
        EXPECT_TRUE(tellsWhereThePasswordBelongs(made.diagnostics)) << made.told();
        EXPECT_FALSE(QFileInfo::exists(settings)) << "no settings database made";
        EXPECT_FALSE(QFileInfo::exists(folder + "/NENDO"));

        data.makeDatabase("config/zorvek/MOKREL.MDB", db::DbKind::Settings);
        db::Database::open(settings)->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (384, ?)"),
                                              {QString::fromUtf8(connection)});
        data.writeFile("ws/NENDO", "2026\r\n");
        const Ended started = startProgram(folder);
        EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: "))) << started.told();
        EXPECT_TRUE(tellsWhereThePasswordBelongs(started.output)) << started.told();
        EXPECT_EQ(started.exitCode, 3) << started.told();
        QFile::remove(settings);
        QDir(folder).removeRecursively();
    }
}

TEST_F(ServerWorkstation, AFolderHoldingOnlyNendoReachesTheMenu) {
    const QString folder = data.file("ws");
    makeWorkstation(folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"NENDO"});
    const Ended started = startProgram(folder);
    EXPECT_EQ(started.output, QStringLiteral("menu:  メニュー")) << started.told();
    EXPECT_EQ(started.exitCode, 0) << started.told();
}

TEST_F(ServerWorkstation, TheServerLibraryIsLoadedForTheConnection) {
    const QString folder = data.file("ws");
    makeWorkstation(folder);
    const Ended started = startTellingLibraries(folder);
    EXPECT_EQ(started.output, QStringLiteral("menu:  メニュー")) << started.told();
    EXPECT_TRUE(loaded(started, QStringLiteral("libpq.so.5"))) << started.told();
}

TEST_F(ServerWorkstation, AStaleYearFolderOnTheWorkstationIsNeitherOpenedNorChecked) {
    // The folder the workstation worked in with files, the same year as
    // the server's; its files are garbage, so opening either would stop
    // the start with a repair question or an error box. The empty files of
    // a first run lie there too: the set-up does not come up either.
    data.makeYear(year);
    for (const char *file : {"MASTER.MDB", "SLIP.MDB"})
        test::damagePage(data.file(QString::number(year) + '/' + file), 1);
    data.makeDatabase("MASTER.MDB", db::DbKind::Master);
    data.makeDatabase("SLIP.MDB", db::DbKind::Slip);
    const QByteArray slipBefore = test::fileBytes(data.file(QString::number(year) + "/SLIP.MDB"));
    makeWorkstation(data.root());
    const Ended started = startProgram(data.root());
    EXPECT_EQ(started.output, QStringLiteral("menu:  メニュー")) << started.told();
    EXPECT_EQ(started.exitCode, 0) << started.told();
    EXPECT_EQ(test::fileBytes(data.file(QString::number(year) + "/SLIP.MDB")), slipBefore);
}

// A settings database that cannot be read, made again as the start
// advises: the workstation keeps its year, though the server holds a
// newer one. Made again with another year, the next start says so.
TEST_F(ServerWorkstation, ASettingsDatabaseMadeAgainAsAdvisedKeepsTheWorkstationsYear) {
    const int newer = year + 4000;
    const db::ServerSchemas newerSchemas = db::serverSchemas(newer);
    const auto dropNewer = [&] {
        server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                            .arg(db::quoteIdent(newerSchemas.master), db::quoteIdent(newerSchemas.slip)));
    };
    dropNewer();
    db::createServerYear(*server, newerSchemas, test::schemaDir());
    const QString folder = data.file("ws");
    makeWorkstation(folder);
    EXPECT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー"));

    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    data.writeFile("config/zorvek/MOKREL.MDB", noDatabases[1].bytes);
    const Ended damaged = startProgram(folder);
    const QString advice =
        damaged.output.section(QStringLiteral("サーバーの端末では "), 1).section(QStringLiteral("、"), 0, 0);
    EXPECT_EQ(advice, QStringLiteral("zorvek-makedb --workstation <接続文字列> %1 %2").arg(folder).arg(year))
        << damaged.told();
    ASSERT_TRUE(QFile::rename(settings, settings + ".damaged"));
    QStringList arguments = advice.split(u' ').mid(1);
    ASSERT_EQ(arguments.size(), 4);
    arguments[1] = test::testServer();
    const Ended made = run(test::makedbPath(), arguments, data.root(), environment());
    EXPECT_EQ(made.exitCode, 0) << made.told();
    EXPECT_EQ(test::fileBytes(folder + "/NENDO").trimmed(), QByteArray::number(year));
    const Ended again = startProgram(folder);
    EXPECT_EQ(again.output, QStringLiteral("menu:  メニュー")) << again.told();

    const Ended moved = run(test::makedbPath(), {"--workstation", test::testServer(), folder, QString::number(newer)},
                            data.root(), environment());
    EXPECT_EQ(moved.exitCode, 0) << moved.told();
    const Ended told = startProgram(folder);
    EXPECT_TRUE(told.output.startsWith(QStringLiteral("box: 年度 %1 で起動しました。前回この端末は年度 %2 で起動しています。")
                                           .arg(newer)
                                           .arg(year)))
        << told.told();
    EXPECT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー")) << "said once";
    dropNewer();
}

// A server's workstation whose settings database is damaged where its
// rows lie: the table's page garbled, the cell pointer of row 384 moved to
// another row's cell (the row out of reach, and no read fails), row 384's
// record made unreadable. The start offers the repair, saying before it
// that the repaired file lacks the server setting and how to write it
// again, with the year the workstation last opened (NENDO since written
// anew names another); the repaired file opens no year of files at this
// start or any later one, but says so with the same line; that line, with
// the server's connection, brings the menu back.
TEST_F(ServerWorkstation, ASettingsDatabaseDamagedWhereItsRowsLieNeverTurnsTheWorkstationToFiles) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    const auto cases = settingsDamages(settings);
    const QString folder = data.file("ws");
    const QString advice = workstationLine(folder);
    const QString refusal =
        QStringLiteral("box: エラー番号 3000 Zorvek でエラーが発生しました。  この端末は前回サーバーの年度 %1 で起動していますが、"
                       "設定データベース '%2' にサーバーの設定（行 384）がありません。ファイルの年度は開かずに終了します。")
            .arg(year)
            .arg(settings);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeWorkstation(folder);
        ASSERT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー"));
        ASSERT_EQ(db::Database::open(settings)->scalar(QStringLiteral("SELECT group_concat(Code) FROM zSysFunc")).toString(),
                  QStringLiteral("1,384,3061"));
        data.writeFile("ws/NENDO", QByteArray::number(year + 1) + "\r\n");
        c.damage();

        Ended repaired;
        ASSERT_NO_FATAL_FAILURE(startRepairing(folder, settings, repaired));
        const QString refused = repaired.output.section(QLatin1Char('\n'), 1);
        EXPECT_TRUE(refused.startsWith(refusal)) << repaired.told();
        EXPECT_TRUE(refused.contains(advice)) << repaired.told();
        EXPECT_FALSE(repaired.output.contains(QStringLiteral("PATHMASTER"))) << repaired.told();
        ASSERT_NO_FATAL_FAILURE(expectRefusedUntilMadeAgain(folder, refused));
    }
}

// The same damage before the workstation's first start, so that no year
// it opened on the server is kept: the start offers the repair, saying
// that the repaired file lacks the server setting, with the line that
// writes it again and the year its NENDO names; the repaired file turns
// the workstation to no year of files (it has none) but says what is
// missing with the same line, at this start and every later one; that
// line, with the server's connection, brings the menu back.
TEST_F(ServerWorkstation, ASettingsDatabaseDamagedBeforeTheFirstStartIsToldWithTheLineThatMendsIt) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    const auto cases = settingsDamages(settings);
    const QString folder = data.file("ws");
    const QString advice = workstationLine(folder);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeWorkstation(folder);
        ASSERT_FALSE(QFileInfo::exists(data.file("config/zorvek/LASTNENDO")));
        ASSERT_EQ(db::Database::open(settings)->scalar(QStringLiteral("SELECT group_concat(Code) FROM zSysFunc")).toString(),
                  QStringLiteral("1,384,3061"));
        c.damage();

        Ended repaired;
        ASSERT_NO_FATAL_FAILURE(startRepairing(folder, settings, repaired));
        const QString refused = repaired.output.section(QLatin1Char('\n'), 1);
        EXPECT_TRUE(refused.startsWith(QStringLiteral("box: エラー番号 3000 Zorvek でエラーが発生しました。"))) << repaired.told();
        EXPECT_TRUE(refused.contains(QStringLiteral("設定データベース '%1' にサーバーの設定（行 384）がなく、").arg(settings)))
            << repaired.told();
        EXPECT_TRUE(refused.contains(advice)) << repaired.told();
        EXPECT_FALSE(refused.contains(QStringLiteral("エラー番号 53"))) << repaired.told();
        ASSERT_NO_FATAL_FAILURE(expectRefusedUntilMadeAgain(folder, refused));
    }
}

// What else takes the server setting from a server's workstation, the
// settings database sound: the row deleted, the settings table dropped,
// the settings database gone. Each start says what is missing with the
// line that makes the workstation the server's again, and opens no year
// of files left in its folder; the workstation works with files once the
// last year it opened on the server goes too, as the words say.
TEST_F(ServerWorkstation, AServersWorkstationWithoutItsServerSettingSaysSoAtEveryStart) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    const QString lastYear = data.file("config/zorvek/LASTNENDO");
    const auto sql = [&](const char *statement) {
        return [&, statement] { db::Database::open(settings)->execute(QString::fromUtf8(statement)); };
    };
    const struct {
        const char *what;
        std::function<void()> takeAway;
        QString said;
    } cases[] = {
        {"row 384 deleted", sql("DELETE FROM zSysFunc WHERE Code = 384"),
         QStringLiteral("設定データベース '%1' にサーバーの設定（行 384）がありません。").arg(settings)},
        {"the settings table dropped", sql("DROP TABLE zSysFunc"),
         QStringLiteral("この端末の設定データベース '%1' を読めないため、起動できません。").arg(settings)},
        {"the settings database gone", [&] { QFile::remove(settings); },
         QStringLiteral("設定データベース '%1' がありません。").arg(settings)},
    };
    // The year of files the workstation worked in before the server, the
    // same year as the server's, its path files and NENDO naming it.
    data.makeYear(year);
    db::Database::open(data.file(QStringLiteral("%1/MASTER.MDB").arg(year)))
        ->execute(QStringLiteral("UPDATE Com SET SKai = ?, EKai = ?"),
                  {QString::number(year) + QStringLiteral("0401"), QString::number(year + 1) + QStringLiteral("0331")});
    const QString advice = QStringLiteral("zorvek-makedb --workstation <接続文字列> %1 %2").arg(data.root()).arg(year);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeWorkstation(data.root());
        ASSERT_EQ(startProgram(data.root()).output, QStringLiteral("menu:  メニュー"));
        c.takeAway();
        for (int start = 0; start < 2; ++start) {
            const Ended started = startProgram(data.root());
            EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: エラー番号"))) << started.told();
            EXPECT_TRUE(started.output.contains(c.said)) << started.told();
            EXPECT_TRUE(started.output.contains(advice)) << started.told();
            EXPECT_EQ(started.exitCode, 3) << started.told();
        }
        EXPECT_TRUE(QFileInfo::exists(lastYear));
        QDir(data.file("config")).removeRecursively();
    }
    makeWorkstation(data.root());
    ASSERT_EQ(startProgram(data.root()).output, QStringLiteral("menu:  メニュー"));
    sql("DELETE FROM zSysFunc WHERE Code = 384")();
    const Ended refused = startProgram(data.root());
    EXPECT_TRUE(refused.output.contains(QStringLiteral("この端末をファイルで使うときは、'%1' を削除してから起動してください。").arg(lastYear)))
        << refused.told();
    ASSERT_TRUE(QFile::remove(lastYear));
    const Ended onFiles = startProgram(data.root());
    EXPECT_EQ(onFiles.output, QStringLiteral("menu:  メニュー")) << onFiles.told();
}

// Every damage the repair meets in the settings database of a server's
// workstation, where row 384 lies beside the others: the repair names
// every table that lost rows and keeps no row the damage made up; a file
// that is no database any more is told so and left as it was.
TEST_F(ServerWorkstation, ARepairOfTheSettingsNamesEveryRowItLostAndKeepsNoRowTheDamageMadeUp) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    const QString folder = data.file("ws");
    for (const test::Damage &kind : test::tableDamages()) {
        SCOPED_TRACE(kind.what);
        makeWorkstation(folder);
        const QMap<QString, QStringList> before = rowsOf(settings);
        ASSERT_NO_FATAL_FAILURE(kind.damage(settings, QStringLiteral("zSysFunc")));
        if (kind.leavesNoDatabase)
            expectToldBeyondRepair(folder, settings);
        else
            expectRepairedAsTold(folder, settings, before);
        QDir(data.file("config")).removeRecursively();
        QDir(folder).removeRecursively();
    }
}

// What may become of the year a server's workstation last opened
// (LASTNENDO beside its settings database): gone, emptied, garbled, kept.
struct LastYearFile {
    const char *what;
    std::function<void(const QString &file)> leave;
};

const LastYearFile lastYearFiles[] = {
    {"LASTNENDO gone", [](const QString &file) { QFile::remove(file); }},
    {"LASTNENDO emptied", [](const QString &file) { QFile(file).open(QIODevice::WriteOnly | QIODevice::Truncate); }},
    {"LASTNENDO garbled",
     [](const QString &file) {
         QFile f(file);
         if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("\x01\xff" "20x6\r\n");
     }},
    {"LASTNENDO kept", [](const QString &) {}},
};

// A server's workstation that started once, then lost its settings
// database (removed, or turned into no database) with whatever became of
// its LASTNENDO, or its whole settings folder: every start names what is
// missing and gives the line that makes the workstation the server's
// again, with the year NENDO names where LASTNENDO holds none, never only
// that a path file is not found; that line, the damaged file kept aside
// as the words say, brings the menu back.
TEST_F(ServerWorkstation, AServersWorkstationThatLostItsSettingsIsToldWhatIsMissingWhateverItsLastYearFileHolds) {
    const QString config = data.file("config/zorvek");
    const QString settings = config + QStringLiteral("/MOKREL.MDB");
    const QString lastYear = config + QStringLiteral("/LASTNENDO");
    const QString folder = data.file("ws");
    const QString line = workstationLine(folder);
    const QString notThere = QStringLiteral("設定データベース '%1' がありません。").arg(settings);
    const QString unreadable = QStringLiteral("この端末の設定データベース '%1' を読めないため、起動できません。").arg(settings);
    const QString noYearIn = QStringLiteral("'%1' に年度が読めません").arg(lastYear);
    struct Case {
        std::string what;
        std::function<void()> takeAway;
        QStringList said;
    };
    std::vector<Case> cases{{"the whole settings folder gone", [&] { QDir(config).removeRecursively(); },
                             {QStringLiteral("設定データベース '%1' がなく、").arg(settings),
                              QStringLiteral("'%1' もなく、").arg(lastYear), QStringLiteral("（PATHMASTER）もない")}}};
    for (const LastYearFile &kept : lastYearFiles) {
        const bool noYear = std::string(kept.what) != "LASTNENDO kept";
        const bool gone = std::string(kept.what) == "LASTNENDO gone";
        cases.push_back({std::string("the settings database gone, ") + kept.what,
                         [&, kept] {
                             QFile::remove(settings);
                             kept.leave(lastYear);
                         },
                         gone ? QStringList{QStringLiteral("設定データベース '%1' がなく、").arg(settings),
                                            QStringLiteral("'%1' もなく、").arg(lastYear)}
                         : noYear ? QStringList{noYearIn, notThere}
                                  : QStringList{QStringLiteral("前回サーバーの年度 %1 で起動しています").arg(year), notThere}});
        cases.push_back({std::string("the settings database no database, ") + kept.what,
                         [&, kept] {
                             data.writeFile("config/zorvek/MOKREL.MDB", "MOKREL\r\n");
                             kept.leave(lastYear);
                         },
                         {unreadable}});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeWorkstation(folder);
        ASSERT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー"));
        ASSERT_TRUE(QFileInfo::exists(lastYear));
        c.takeAway();
        const Ended started = startProgram(folder);
        EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: エラー番号"))) << started.told();
        for (const QString &words : c.said) EXPECT_TRUE(started.output.contains(words)) << words.toStdString() << started.told();
        EXPECT_TRUE(started.output.contains(line)) << started.told();
        EXPECT_FALSE(started.output.contains(QStringLiteral("ファイルが見つかりません"))) << started.told();
        EXPECT_EQ(started.exitCode, 3) << started.told();
        if (QFileInfo::exists(settings)) {
            ASSERT_TRUE(QFile::rename(settings, settings + ".damaged"));
        }
        makeWorkstation(folder);
        EXPECT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー"));
        QDir(data.file("config")).removeRecursively();
        QDir(folder).removeRecursively();
    }
}

// A server's workstation whose settings database is damaged where its
// rows lie, whatever its LASTNENDO holds: the operator who declines the
// repair is told that the file stays as it was and what to do next, the
// repair at the next start or the settings made again by the line that
// makes the workstation the server's; the file is not written to.
TEST_F(ServerWorkstation, ADeclinedSettingsRepairSaysWhatToDoNext) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    const QString folder = data.file("ws");
    QProcessEnvironment declining;
    declining.insert("ZORVEK_OPERATOR_CHOOSE", QStringLiteral("いいえ"));
    for (const LastYearFile &kept : lastYearFiles) {
        SCOPED_TRACE(kept.what);
        makeWorkstation(folder);
        ASSERT_EQ(startProgram(folder).output, QStringLiteral("menu:  メニュー"));
        kept.leave(data.file("config/zorvek/LASTNENDO"));
        garbleTable(settings, QStringLiteral("zSysFunc"));
        const QByteArray damaged = test::fileBytes(settings);
        const Ended declined = startProgram(folder, declining);
        const QStringList said = declined.output.split(QLatin1Char('\n'));
        ASSERT_EQ(said.size(), 2) << declined.told();
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("asked: データベース '%1' は壊れています。").arg(settings))) << declined.told();
        EXPECT_TRUE(said[1].startsWith(QStringLiteral("box: データベース '%1' を修復せずに終了します。 ファイルはそのままです。 "
                                                      "修復するときは、もう一度起動して「はい」を選んでください。")
                                           .arg(settings)))
            << declined.told();
        EXPECT_TRUE(said[1].contains(workstationLine(folder))) << declined.told();
        EXPECT_EQ(declined.exitCode, 3) << declined.told();
        EXPECT_TRUE(test::fileBytes(settings) == damaged) << "the damaged file was written to";
        QDir(data.file("config")).removeRecursively();
        QDir(folder).removeRecursively();
    }
}

// Files of the fiscal year 2026 copied under another year: refused, and
// the server gets no such year.
TEST_F(ServerWorkstation, ACopyUnderAnotherYearThanTheFilesHoldIsRefused) {
    data.makeYear(2026);
    const long other = year + 5000;
    const Ended copied = run(test::makedbPath(),
                             {"--copy", test::testServer(), QString::number(other), data.file("2026/MASTER.MDB"),
                              data.file("2026/SLIP.MDB")},
                             data.root(), environment());
    const bool made = db::serverYearExists(*server, db::serverSchemas(other));
    if (made)
        server->execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                            .arg(db::serverSchemas(other).master, db::serverSchemas(other).slip));
    EXPECT_EQ(copied.exitCode, 1) << copied.told();
    EXPECT_TRUE(copied.diagnostics.startsWith(QStringLiteral("zorvek-makedb: %1 は 2026 年度のファイルです。<年度> には 2026 を指定してください")
                                                  .arg(data.file("2026/MASTER.MDB"))))
        << copied.told();
    EXPECT_FALSE(made);
}

TEST_F(ServerWorkstation, AServerYearThatIsNotThereIsToldInTheErrorBox) {
    const QString folder = data.file("ws");
    makeWorkstation(folder);
    dropYear();
    const Ended started = startProgram(folder);
    EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: "))) << started.told();
    EXPECT_TRUE(started.output.contains(QStringLiteral("エラー番号"))) << started.told();
    EXPECT_TRUE(started.output.contains(QStringLiteral("がサーバーにありません"))) << started.told();
    EXPECT_EQ(started.exitCode, 3);
}

// A server that refuses, a socket where no server runs, a host that takes
// the connection and never answers, a host name that is not found: each
// says its cause at the start.
TEST_F(ProgramStart, AServerThatCannotBeReachedIsToldWithItsCauseInJapanese) {
    ZV_REQUIRE_SERVER();
    const QString socketFolder = QUrl::fromPercentEncoding(
        test::testServer().section(QStringLiteral("host="), 1).section(QLatin1Char(' '), 0, 0).toUtf8());
    const LocalPort refusing(false), silent(true);
    ASSERT_NE(refusing.port(), 0);
    ASSERT_NE(silent.port(), 0);
    const struct {
        QString connection, cause, libraryWords;
    } cases[] = {
        {QStringLiteral("host=%1 port=1 dbname=zorvek user=zorvek").arg(socketFolder),
         QStringLiteral("このコンピューターのサーバー（ソケット %1、ポート 1）が接続を受け付けませんでした。"
                        "サーバーが動いているか、接続文字列の host= と port= が正しいかを確かめてください。")
             .arg(socketFolder),
         QStringLiteral("No such file or directory")},
        {QStringLiteral("host=127.0.0.1 port=%1 dbname=zorvek user=zorvek").arg(refusing.port()),
         QStringLiteral("サーバー 127.0.0.1（ポート %1）が接続を受け付けませんでした。").arg(refusing.port()),
         QStringLiteral("Connection refused")},
        {QStringLiteral("host=127.0.0.1 port=%1 dbname=zorvek user=zorvek").arg(silent.port()),
         QStringLiteral("サーバー 127.0.0.1（ポート %1）から 5 秒待っても答えがありません。サーバーの電源が入っているか、"
                        "ネットワークにつながっているか、接続文字列の host= が正しいかを確かめてください。")
             .arg(silent.port()),
         QStringLiteral("timeout expired")},
        {QStringLiteral("host=nohost.invalid dbname=zorvek user=zorvek"),
         QStringLiteral("ホスト名「nohost.invalid」が見つかりません。"), QStringLiteral("could not translate host name")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.connection.toStdString());
        const Ended started = startProgram(workstationOf(c.connection));
        EXPECT_TRUE(started.output.startsWith(ServerErrorBox + c.cause)) << started.told();
        EXPECT_TRUE(started.output.contains(c.libraryWords)) << started.told();
        EXPECT_EQ(started.exitCode, 3) << started.told();
    }
}

// A server that asks the role "shop" for its password: none in the
// password file, a file others may read, a file without this connection's
// line and a wrong password are each told as such; the line the message
// gives, with the right password, lets the workstation in.
TEST_F(ProgramStart, AMissingOrWrongPasswordIsToldWithTheLineThePasswordFileNeeds) {
    ZV_REQUIRE_SERVER();
    test::PrivateServer server;
    ASSERT_EQ(server.failure(), QString());
    db::Database::connect(server.connection())->execute(QStringLiteral("CREATE ROLE shop LOGIN PASSWORD 'secret'"));
    const QString hba = server.folder() + QStringLiteral("/data/pg_hba.conf");
    {
        QFile file(hba);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray rules = file.readAll();
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("local all shop scram-sha-256\n" + rules);
    }
    db::Database::connect(server.connection())->execute(QStringLiteral("SELECT pg_reload_conf()"));
    const QString connection = QStringLiteral("host=%1 dbname=zorvek user=shop").arg(server.folder());
    // The server asks for the password once it has read its rules again.
    for (int tries = 0; tries < 100; ++tries) {
        try {
            db::Database::connect(connection);
            QThread::msleep(50);
        } catch (const db::DbError &) {
            break;
        }
    }
    const QString folder = workstationOf(connection);
    const QString passwordFile = data.file(".pgpass");
    const QString line = QStringLiteral("%1:5432:zorvek:shop:").arg(server.folder());
    const auto writePasswordFile = [&](const QByteArray &text, QFile::Permissions permissions) {
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    };
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

    Ended started = startProgram(folder);
    EXPECT_TRUE(started.output.startsWith(
        ServerErrorBox + QStringLiteral("サーバーがユーザー「shop」のパスワードを求めましたが、パスワードファイル %1 がありません。"
                                        "「%2パスワード」の1行を書いたこのファイルを作り、chmod 600 %1 で本人だけが"
                                        "読めるようにしてください。 ")
                             .arg(passwordFile, line)))
        << started.told();
    EXPECT_TRUE(started.output.contains(QStringLiteral("fe_sendauth: no password supplied"))) << started.told();

    writePasswordFile(line.toUtf8() + "secret\n", ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    started = startProgram(folder);
    EXPECT_TRUE(started.output.startsWith(ServerErrorBox +
                                          QStringLiteral("サーバーがユーザー「shop」のパスワードを求めましたが、パスワードファイル "
                                                         "%1 は本人以外も読めるため使われませんでした。")
                                              .arg(passwordFile)))
        << started.told();

    writePasswordFile("otherhost:5432:zorvek:shop:secret\n", ownerOnly);
    started = startProgram(folder);
    EXPECT_TRUE(started.output.contains(
        QStringLiteral("パスワードファイル %1 にこの接続の行がありません。「%2パスワード」の1行を加えてください。")
            .arg(passwordFile, line)))
        << started.told();

    writePasswordFile(line.toUtf8() + "wrong\n", ownerOnly);
    started = startProgram(folder);
    EXPECT_TRUE(started.output.startsWith(
        ServerErrorBox + QStringLiteral("ユーザー「shop」のパスワードが違います。パスワードファイル %1 のパスワードを、"
                                        "サーバーに登録したパスワードに合わせてください。")
                             .arg(passwordFile)))
        << started.told();
    EXPECT_TRUE(started.output.contains(QStringLiteral("password authentication failed for user \"shop\""))) << started.told();

    writePasswordFile(line.toUtf8() + "secret\n", ownerOnly);
    started = startProgram(folder);
    EXPECT_TRUE(started.output.contains(QStringLiteral("がサーバーにありません"))) << "logged in, no year 2026: " << started.told();
    EXPECT_FALSE(started.output.contains(QStringLiteral("パスワード"))) << started.told();
}

// Strings on the test server's own that could carry a password to it
// under another name: zorvek-makedb --workstation refuses them and stores
// nothing, and a row 384 stored earlier stops the start before the server
// is asked anything, each saying what is wrong without the value.
TEST_F(ServerWorkstation, StringsThatCouldCarryAPasswordAreRefusedByTheCommandAndAtTheStart) {
    const QString server = test::testServer();
    const QString host = server.section(QStringLiteral("host="), 1).section(QLatin1Char(' '), 0, 0);
    const QString uriHost = QString::fromUtf8(QUrl::toPercentEncoding(host));
    const QString keyword = QStringLiteral("接続文字列のキーワード「%1」は使えません。");
    const QString nameIsAString = QStringLiteral("データベース名（dbname）に接続文字列は書けません。");
    const struct {
        QString connection, said;
    } cases[] = {
        {server + QStringLiteral(" PGPASSWORD=s3cret"), keyword.arg(QStringLiteral("PGPASSWORD"))},
        {server + QStringLiteral(" p%61ssword=s3cret"), keyword.arg(QStringLiteral("p%61ssword"))},
        {server + QStringLiteral(" colour=s3cret"), keyword.arg(QStringLiteral("colour"))},
        {QStringLiteral("host=") + host + QStringLiteral(" user=zorvek dbname='user=zorvek password=s3cret'"), nameIsAString},
        {QStringLiteral("host=") + host + QStringLiteral(" dbname=postgresql://zorvek:s3cret@localhost/zorvek"),
         nameIsAString},
        {QStringLiteral("postgresql:///?host=") + uriHost + QStringLiteral("&user=zorvek&dbname=host%3D") + uriHost +
             QStringLiteral("%20password%3Ds3cret"),
         nameIsAString},
    };
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.connection.toStdString());
        const QString folder = data.file("ws");
        const Ended made = run(test::makedbPath(), {"--workstation", c.connection, folder, QString::number(year)},
                               data.root(), environment());
        EXPECT_EQ(made.exitCode, 1) << made.told();
        EXPECT_TRUE(made.diagnostics.contains(c.said)) << made.told();
        EXPECT_FALSE(made.diagnostics.contains(QStringLiteral("s3cret"))) << made.told();
        EXPECT_FALSE(QFileInfo::exists(settings)) << "no settings database made";
        EXPECT_FALSE(QFileInfo::exists(folder + "/NENDO"));

        const Ended started = startProgram(workstationOf(c.connection));
        EXPECT_TRUE(started.output.startsWith(QStringLiteral("box: エラー番号  3000 Zorvek でエラーが発生しました。  ") + c.said))
            << started.told();
        EXPECT_FALSE(started.output.contains(QStringLiteral("s3cret"))) << started.told();
        EXPECT_EQ(started.exitCode, 3) << started.told();
        QFile::remove(settings);
        QDir(folder).removeRecursively();
    }
}
