// zorvek-makedb run as an administrator runs it: an unknown option, a
// missing or extra argument and two commands at once are refused in
// Japanese, with the usage lines and exit code 2, before anything is made;
// --help shows every form of the command; the plain form still makes the
// empty databases.
#include "support/BuildPaths.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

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

TEST_F(MakedbCommandLine, TheDataFolderFormMakesTheEmptyDatabases) {
    const Ran ran = run({"data", zv::test::schemaDir()});
    ASSERT_EQ(ran.exitCode, 0) << ran.told();
    EXPECT_TRUE(QFileInfo::exists(data.file("data/MASTER.MDB")));
    EXPECT_TRUE(QFileInfo::exists(data.file("data/SLIP.MDB")));
    EXPECT_TRUE(QFileInfo::exists(data.file("config/zorvek/MOKREL.MDB")));
    EXPECT_EQ(run({"data"}).exitCode, 0) << "existing files are left as they are";
}

}  // namespace
