// zorvek-makedb run as an administrator runs it: an unknown option, a
// missing or extra argument and two commands at once are refused in
// Japanese, with the usage lines and exit code 2, before anything is made;
// --help shows every form of the command; the plain form still makes the
// empty databases; a --workstation refused on the workstation's side
// (a damaged settings database among its reasons) changes no file there.
#include "platform/db/Database.h"
#include "platform/db/ServerYear.h"
#include "support/BuildPaths.h"
#include "support/DamagedFile.h"
#include "support/EngineYear.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>

namespace {

struct Ran {
    int exitCode = -1;
    QString output;
    QString diagnostics;
    std::string told() const { return (output + QLatin1Char('\n') + diagnostics).toStdString(); }
};

class MakedbCommandLine : public ::testing::Test {
protected:
    // Runs the tool in the test's folder, its settings folder under config/.
    Ran run(const QStringList &arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), data.root());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), data.file(QStringLiteral("config")));
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.setWorkingDirectory(data.root());
        tool.start(zv::test::makedbPath(), arguments);
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }
    QStringList made() const { return QDir(data.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    // Each refused --workstation of refusedWorkstations(server) on a
    // workstation that works on files: said in Japanese, and every file,
    // the settings database among them, byte for byte as it was.
    void expectEachRefusedWithoutAChange(const QString &server, const QString &year);

    zv::test::TestData data;
};

struct Refusal {
    QStringList arguments;
    QString said;
};

TEST_F(MakedbCommandLine, AWrongCommandLineIsRefusedNamingWhatIsWrongAndMakesNothing) {
    const QString server = QStringLiteral("host=db1 dbname=shop");
    const Refusal refusals[] = {
        {{"--frobnicate", "data"}, "知らないオプションです: --frobnicate"},
        {{"-x", "data"}, "知らないオプションです: -x"},
        {{"--help=yes"}, "--help には値を付けられません。"},
        {{}, "<データフォルダー> がありません。"},
        {{"--server"}, "--server の後に <接続文字列> がありません。"},
        {{"--workstation"}, "--workstation の後に <接続文字列> がありません。"},
        {{"--server", server}, "<年度> がありません。"},
        {{"--copy", server, "2025", "MASTER.MDB"}, "<SLIP.MDB> がありません。"},
        {{"--workstation", server}, "<フォルダー> がありません。"},
        {{"--drop", server, "2025", "2026"}, "余分な引数があります: 2026"},
        {{"data", "schema", "postal", "more"}, "余分な引数があります: more"},
        {{"--server", server, "--drop", server, "2025"}, "--server と --drop は一緒に使えません。"},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.arguments.join(QLatin1Char(' ')).toStdString());
        const Ran ran = run(r.arguments);
        EXPECT_EQ(ran.exitCode, 2) << ran.told();
        EXPECT_TRUE(ran.diagnostics.startsWith(QStringLiteral("zorvek-makedb: ") + r.said + QLatin1Char('\n'))) << ran.told();
        EXPECT_TRUE(ran.diagnostics.contains(QStringLiteral("使い方:\n  zorvek-makedb <データフォルダー>"))) << ran.told();
        EXPECT_TRUE(ran.diagnostics.contains(QStringLiteral("zorvek-makedb --help"))) << ran.told();
        EXPECT_EQ(ran.output, QString()) << ran.told();
        EXPECT_EQ(made(), QStringList{});
    }
}

TEST_F(MakedbCommandLine, AYearThatIsNotANumberIsRefusedBeforeTheServerIsAsked) {
    const Ran ran = run({"--server", "host=db1 dbname=shop", "next"});
    EXPECT_EQ(ran.exitCode, 2) << ran.told();
    EXPECT_EQ(ran.diagnostics, QStringLiteral("zorvek-makedb: 年度ではありません: next\n"));
}

TEST_F(MakedbCommandLine, HelpShowsEveryFormOfTheCommand) {
    for (const char *help : {"--help", "-h"}) {
        const Ran ran = run({QString::fromLatin1(help)});
        EXPECT_EQ(ran.exitCode, 0) << ran.told();
        EXPECT_EQ(ran.diagnostics, QString());
        for (const char *form : {"zorvek-makedb <データフォルダー> [<スキーマフォルダー> [<郵便番号データフォルダー>]]\n",
                                 "zorvek-makedb --server <接続文字列> <年度> [<スキーマフォルダー>]\n",
                                 "zorvek-makedb --copy <接続文字列> <年度> <MASTER.MDB> <SLIP.MDB> [<スキーマフォルダー>]\n",
                                 "zorvek-makedb --drop <接続文字列> <年度>\n",
                                 "zorvek-makedb --workstation <接続文字列> <フォルダー> [<年度>]\n"})
            EXPECT_TRUE(ran.output.contains(QString::fromUtf8(form))) << form << ran.told();
        EXPECT_EQ(made(), QStringList{});
    }
}

// A connection string the server would read a password from is refused
// by every command that connects, before a connection or a file: the
// server undoes the backslashes of its options ("password=s3cret").
TEST_F(MakedbCommandLine, EveryServerCommandRefusesAPasswordTheServerWouldReadInItsOptions) {
    data.writeFile("MASTER.MDB", "not a year");
    data.writeFile("SLIP.MDB", "not a year");
    const QString connection = QStringLiteral("host=/nowhere dbname=shop options='-c pass\\\\word=s3cret'");
    for (const QStringList &command : {QStringList{"--copy", connection, "2025", "MASTER.MDB", "SLIP.MDB"},
                                       QStringList{"--server", connection, "2025"},
                                       QStringList{"--drop", connection, "2025"}}) {
        SCOPED_TRACE(command[0].toStdString());
        const Ran ran = run(command);
        EXPECT_EQ(ran.exitCode, 1) << ran.told();
        EXPECT_TRUE(ran.diagnostics.contains(QStringLiteral("options の値はそのままサーバーに送られます"))) << ran.told();
        EXPECT_TRUE(ran.diagnostics.contains(QStringLiteral("~/.pgpass"))) << ran.told();
        EXPECT_FALSE(ran.diagnostics.contains(QStringLiteral("s3cret"))) << ran.told();
        EXPECT_FALSE(ran.diagnostics.contains(QStringLiteral("/nowhere"))) << "refused before any connection: " << ran.told();
        EXPECT_EQ(made(), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
    }
}

TEST_F(MakedbCommandLine, TheDataFolderFormMakesTheEmptyDatabases) {
    const Ran ran = run({"data", zv::test::schemaDir()});
    ASSERT_EQ(ran.exitCode, 0) << ran.told();
    EXPECT_TRUE(QFileInfo::exists(data.file("data/MASTER.MDB")));
    EXPECT_TRUE(QFileInfo::exists(data.file("data/SLIP.MDB")));
    EXPECT_TRUE(QFileInfo::exists(data.file("config/zorvek/MOKREL.MDB")));
    EXPECT_TRUE(ran.output.contains(QStringLiteral("data/MASTER.MDB を作りました。\n"))) << ran.told();
    const Ran again = run({"data"});
    EXPECT_EQ(again.exitCode, 0) << "existing files are left as they are";
    EXPECT_TRUE(again.output.contains(QStringLiteral("data/MASTER.MDB はすでにあるため、そのままにしました。\n")))
        << again.told();
}

TEST_F(MakedbCommandLine, ADataFolderThatCannotBeMadeIsSaidInJapanese) {
    data.writeFile("plain", "a file, not a folder\n");
    const Ran ran = run({"plain/data"});
    EXPECT_EQ(ran.exitCode, 1) << ran.told();
    EXPECT_TRUE(ran.diagnostics.startsWith(QStringLiteral("zorvek-makedb: plain/data/MASTER.MDB を作れませんでした。\n")))
        << ran.told();
    EXPECT_TRUE(ran.diagnostics.contains(QStringLiteral("%1 がフォルダーではないためです。").arg(data.file("plain"))))
        << ran.told();
}

namespace {

// Every entry under `root` as it stands: a file's bytes, a link's target
// (whether or not it points anywhere), a folder as such.
QMap<QString, QByteArray> entriesUnder(const QString &root) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString name = QDir(root).relativeFilePath(entry.filePath());
        if (entry.isSymLink()) {
            entries[name] = "link to " + entry.symLinkTarget().toUtf8();
        } else if (entry.isDir()) {
            entries[name] = "folder";
        } else {
            QFile file(entry.filePath());
            entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
    }
    return entries;
}

}  // namespace

// A --workstation that must be refused on the workstation's side, given
// the server `server` otherwise: what to arrange, the command's
// connection string and folder, and what the refusal says.
struct RefusedWorkstation {
    const char *what;
    std::function<void(const zv::test::TestData &)> arrange;
    QString connection, folder, said;
};

QList<RefusedWorkstation> refusedWorkstations(const QString &server, const zv::test::TestData &data) {
    const QString settings = data.file("config/zorvek/MOKREL.MDB");
    const auto nendoLinkedTo = [](const char *name, const char *target) {
        return [=](const zv::test::TestData &d) {
            QFile::remove(d.file("ws/NENDO"));
            QFile::link(d.file(target), d.file(QStringLiteral("ws/") + name));
        };
    };
    const auto aPlainFile = [](const zv::test::TestData &d) { d.writeFile("plain", "a file\n"); };
    const QString aLink = QStringLiteral("はリンクのため、書き込みません");
    const QString damaged = QStringLiteral("設定データベース %1 は壊れているか読めないため、書き込みません。").arg(settings);
    return {
        {"NENDO a link", nendoLinkedTo("NENDO", "elsewhere/year"), server, "ws", aLink},
        {"nendo a link pointing nowhere", nendoLinkedTo("nendo", "gone"), server, "ws", aLink},
        {"the folder cannot be made", aPlainFile, server, "plain/ws",
         QStringLiteral("フォルダー %1 を作れません。%2 がフォルダーではないためです。").arg(data.file("plain/ws"), data.file("plain"))},
        {"the folder is a file", aPlainFile, server, "plain", QStringLiteral("%1 はフォルダーではありません。").arg(data.file("plain"))},
        {"a password emptied later", [](const zv::test::TestData &) {}, server + QStringLiteral(" password=s3cret password="), "ws",
         QStringLiteral("~/.pgpass")},
        {"a URI in capitals", [](const zv::test::TestData &) {}, QStringLiteral("POSTGRESQL://zorvek:s3cret@localhost/zorvek"),
         "ws", QStringLiteral("小文字の postgresql://")},
        {"a password in the server's options", [](const zv::test::TestData &) {},
         server + QStringLiteral(" options='-c password=s3cret'"), "ws", QStringLiteral("options の値はそのままサーバーに送られます")},
        {"a password behind a backslash the server undoes in its options", [](const zv::test::TestData &) {},
         server + QStringLiteral(" options='-c pass\\\\word=s3cret'"), "ws",
         QStringLiteral("options の値はそのままサーバーに送られます")},
        {"the settings database a link",
         [settings](const zv::test::TestData &d) {
             QFile::rename(settings, d.file("elsewhere/MOKREL.MDB"));
             QFile::link(d.file("elsewhere/MOKREL.MDB"), settings);
         },
         server, "ws", QStringLiteral("設定データベース %1 を書き込めません。").arg(settings)},
        {"the settings database damaged where its rows lie",
         [settings](const zv::test::TestData &) {
             const int page = zv::db::Database::open(settings)
                                  ->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'zSysFunc'"))
                                  .toInt();
             zv::test::damagePage(settings, page);
         },
         server, "ws", damaged},
        {"the settings database no database", [](const zv::test::TestData &d) { d.writeFile("config/zorvek/MOKREL.MDB", "MOKREL\r\n"); },
         server, "ws", damaged},
    };
}

void MakedbCommandLine::expectEachRefusedWithoutAChange(const QString &server, const QString &year) {
    for (const RefusedWorkstation &c : refusedWorkstations(server, data)) {
        SCOPED_TRACE(c.what);
        QDir(data.root()).removeRecursively();
        QDir().mkpath(data.root());
        zv::db::Database::open(data.makeDatabase("config/zorvek/MOKREL.MDB", zv::db::DbKind::Settings))
            ->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (5, 'D:\\BACKUP')"));
        data.writeFile("ws/NENDO", "2025\r\n");
        data.writeFile("ws/PATHMASTER", "/data/\r\n");
        data.writeFile("elsewhere/year", "2025\r\n");
        c.arrange(data);
        const QMap<QString, QByteArray> before = entriesUnder(data.root());
        const Ran ran = run({"--workstation", c.connection, c.folder, year});
        EXPECT_EQ(ran.exitCode, 1) << ran.told();
        EXPECT_TRUE(ran.diagnostics.startsWith(QStringLiteral("zorvek-makedb: "))) << ran.told();
        EXPECT_TRUE(ran.diagnostics.contains(c.said)) << ran.told();
        EXPECT_TRUE(ran.diagnostics.contains(QStringLiteral("何も書き込んでいません。"))) << ran.told();
        EXPECT_FALSE(ran.diagnostics.contains(QStringLiteral("s3cret"))) << ran.told();
        EXPECT_EQ(ran.output, QString()) << ran.told();
        EXPECT_TRUE(entriesUnder(data.root()) == before) << "a file changed";
    }
}

// Refused before the server is asked: none answers here.
TEST_F(MakedbCommandLine, ARefusedWorkstationCommandChangesNoFileAndAsksNoServer) {
    expectEachRefusedWithoutAChange(QStringLiteral("host=/nowhere dbname=shop"), QStringLiteral("2026"));
}

// With a server that has the year, so that only the workstation's side
// stands in the way; the same command without the obstacle is taken.
TEST_F(MakedbCommandLine, ARefusedWorkstationCommandChangesNoFileWhenTheServerAnswers) {
    ZV_REQUIRE_SERVER();
    const int year = 1000 + int(QCoreApplication::applicationPid() % 4000);
    const zv::db::ServerSchemas schemas = zv::db::serverSchemas(year);
    auto server = zv::db::Database::connect(zv::test::testServer());
    const auto dropYear = [&] {
        server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                            .arg(zv::db::quoteIdent(schemas.master), zv::db::quoteIdent(schemas.slip)));
    };
    dropYear();
    zv::db::createServerYear(*server, schemas, zv::test::schemaDir());
    expectEachRefusedWithoutAChange(zv::test::testServer(), QString::number(year));

    QDir(data.root()).removeRecursively();
    QDir().mkpath(data.root());
    const Ran taken = run({"--workstation", zv::test::testServer(), "ws", QString::number(year)});
    dropYear();
    EXPECT_EQ(taken.exitCode, 0) << taken.told();
    EXPECT_EQ(taken.output, QStringLiteral("%1 をサーバーの端末にしました（年度 %2）。\n").arg(data.file("ws")).arg(year));
    EXPECT_EQ(zv::db::Database::open(data.file("config/zorvek/MOKREL.MDB"))
                  ->scalar(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code = 384"))
                  .toString(),
              zv::test::testServer());
}

}  // namespace
