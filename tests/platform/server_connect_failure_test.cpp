// The cause of a failed connection to the server, said in Japanese from
// the client library's or the server's words in either language they
// speak (a workstation in a Japanese locale gets them translated), with
// the library's text kept on the line below.
#include "platform/db/ServerConnectFailure.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Only the library's text varies between the cases; everything else is fixed, so the expected
// causes can be plain literals naming db1, 5432 and shop. The two password flags are not set here;
// the last test sets them itself.
db::ConnectFailure failure(const char *libraryText) {
    db::ConnectFailure f;
    f.libraryText = QString::fromUtf8(libraryText);
    f.host = QStringLiteral("db1");
    f.port = QStringLiteral("5432");
    f.database = QStringLiteral("shop");
    f.user = QStringLiteral("shop");
    f.passwordFile = QStringLiteral("/home/shop/.pgpass");
    f.timeoutSeconds = 5;
    return f;
}

}  // namespace

TEST(ServerConnectFailure, TheCauseIsSaidFromTheWordsOfEitherLanguage) {
    // Ends in mid-sentence on purpose: the causes are compared as the start of the text, and the
    // advice that follows the password file's path is checked in full by the next test.
    const char *refusedPassword = "ユーザー「shop」のパスワードが違います。パスワードファイル /home/shop/.pgpass のパスワード";
    const char *noDatabase = "サーバーにデータベース「shop」がありません。";
    const char *noRole = "サーバーにユーザー「shop」がありません。";
    const char *notLetIn = "サーバー db1（ポート 5432）が、このコンピューターからのユーザー「shop」の接続を許していません。";
    // Has no closing 。, so whatever explanation follows is left open. One cause serves a server
    // starting up, one shutting down and one with too many clients.
    const char *busy = "サーバー db1（ポート 5432）は今、接続を受け付けていません";
    const char *noHost = "ホスト名「db1」が見つかりません。";
    const char *refused = "サーバー db1（ポート 5432）が接続を受け付けませんでした。";
    // The 5 seconds come from timeoutSeconds, as the library's words hold no figure for the wait.
    const char *silent = "サーバー db1（ポート 5432）から 5 秒待っても答えがありません。";
    const char *unreachable = "サーバー db1（ポート 5432）に届きません。";
    // Each row pairs the library's words with the cause expected from them. The last row matches
    // no known wording, and its cause only points to the line below.
    const struct {
        const char *libraryText, *cause;
    } cases[] = {
        {"connection to server at \"db1\" (192.168.1.5), port 5432 failed: FATAL:  password authentication failed for "
         "user \"shop\"",
         refusedPassword},
        {"\"db1\"(192.168.1.5)、ポート5432のサーバーへの接続に失敗しました: FATAL:  ユーザー\"shop\"のパスワード認証に失敗しました",
         refusedPassword},
        {"connection to server at \"db1\", port 5432 failed: FATAL:  database \"shop\" does not exist", noDatabase},
        {"\"db1\"、ポート5432のサーバーへの接続に失敗しました: FATAL:  データベース\"shop\"は存在しません", noDatabase},
        {"connection to server at \"db1\", port 5432 failed: FATAL:  role \"shop\" does not exist", noRole},
        {"FATAL:  ロール\"shop\"は存在しません", noRole},
        {"FATAL:  no pg_hba.conf entry for host \"192.168.1.9\", user \"shop\", database \"shop\", no encryption",
         notLetIn},
        {"FATAL:  pg_hba.conf にホスト\"192.168.1.9\"、ユーザー\"shop\"、データベース\"shop, no encryption用のエントリがありません",
         notLetIn},
        {"FATAL:  the database system is starting up", busy},
        {"FATAL:  データベースシステムはシャットダウンしています", busy},
        {"FATAL:  sorry, too many clients already", busy},
        {"could not translate host name \"db1\" to address: Name or service not known", noHost},
        {"ホスト名\"db1\"をアドレスに変換できませんでした: 名前またはサービスが不明です", noHost},
        {"connection to server at \"db1\" (192.168.1.5), port 5432 failed: Connection refused\n"
         "\tIs the server running on that host and accepting TCP/IP connections?",
         refused},
        {"\"db1\"(192.168.1.5)、ポート5432のサーバーへの接続に失敗しました: 接続を拒否されました", refused},
        {"connection to server at \"db1\" (192.168.1.5), port 5432 failed: timeout expired", silent},
        {"\"db1\"(192.168.1.5)、ポート5432のサーバーへの接続に失敗しました: タイムアウト期間が過ぎました", silent},
        {"connection to server at \"db1\" (192.168.1.5), port 5432 failed: Connection timed out", silent},
        {"connection to server at \"db1\" (192.168.1.5), port 5432 failed: No route to host", unreachable},
        {"\"db1\"(192.168.1.5)、ポート5432のサーバーへの接続に失敗しました: ネットワークに届きません", unreachable},
        {"SSL error: certificate verify failed", "理由は次の行のとおりです。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.libraryText);
        const QString text = db::connectFailureText(failure(c.libraryText));
        // The general sentence comes first and the cause follows it directly, with no space or
        // line break between.
        EXPECT_TRUE(text.startsWith(QStringLiteral("データベース サーバーに接続できません。") + QString::fromUtf8(c.cause)))
            << text.toStdString();
        // A line break followed by a tab becomes one space, so the two-line refusal ends as
        // "Connection refused Is the server running on that host..." on a single line.
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n') + QString::fromUtf8(c.libraryText).replace(QStringLiteral("\n\t"), QStringLiteral(" ")))) << text.toStdString();
        // The one line break allowed is that between the cause and the library's text; a second
        // would mean that a break in the library's words was kept.
        EXPECT_EQ(text.count(QLatin1Char('\n')), 1) << "the library's words in one line under the cause";
    }
}

// A password sent and the log-in refused in a language of the server's
// own is still a wrong password; one given by PGPASSWORD is named so.
TEST(ServerConnectFailure, ARefusedPasswordIsToldWhateverTheServersLanguage) {
    // The German words match neither language of the table above, so the cause has to come from
    // passwordSent.
    db::ConnectFailure f = failure("FATAL:  Passwort-Authentifizierung für Benutzer »shop« fehlgeschlagen");
    f.passwordSent = true;
    // The line break at the end of the expected text shows that the advice is complete before the
    // library's words begin.
    EXPECT_TRUE(db::connectFailureText(f).startsWith(
        QStringLiteral("データベース サーバーに接続できません。ユーザー「shop」のパスワードが違います。"
                       "パスワードファイル /home/shop/.pgpass のパスワードを、サーバーに登録したパスワードに合わせてください。\n")));
    // The same failure is used again with passwordFile still filled in, so this also shows that
    // the environment variable is named in preference to the file.
    f.passwordFromEnvironment = true;
    EXPECT_TRUE(db::connectFailureText(f).contains(QStringLiteral("環境変数 PGPASSWORD のパスワードを")));
}
