/*
 * Turns a failed libpq connection into a Japanese explanation. connectFailureOf copies what libpq
 * knows into a plain ConnectFailure, so the text can be made after the connection is closed.
 * connectFailureText then has causeOf choose one sentence, from the password flags or from
 * patterns matched against the library's message, and puts that message below it.
 */
#include "platform/db/ServerConnectFailure.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>
#include <libpq-fe.h>

namespace zv::db {

namespace {

// The folder of the server's socket on this system: the password file
// names a connection through it as "localhost".
const QString DefaultSocketFolder = QStringLiteral("/var/run/postgresql");

// libpq takes a host that begins with a slash as a socket folder, so such a server is described as
// being on this computer.
QString serverOf(const ConnectFailure &f) {
    if (f.host.startsWith(QLatin1Char('/')))
        return QStringLiteral("このコンピューターのサーバー（ソケット %1、ポート %2）").arg(f.host, f.port);
    return QStringLiteral("サーバー %1（ポート %2）").arg(f.host, f.port);
}

// The line of the password file for this connection.
QString passwordLine(const ConnectFailure &f) {
    // An empty host means the default socket here, so it gets the same "localhost" as the default
    // folder; another socket folder is written as it is.
    const QString host = f.host.isEmpty() || f.host == DefaultSocketFolder ? QStringLiteral("localhost") : f.host;
    // With no host, port 5432, database d and user u this gives "localhost:5432:d:u:" followed by
    // the Japanese word for password, which the user replaces.
    return QStringLiteral("%1:%2:%3:%4:パスワード").arg(host, f.port, f.database, f.user);
}

// The order of the tests matters: a missing file has no permissions to judge, and a missing line
// is blamed only once the file exists and passes the permission test.
QString passwordMissing(const ConnectFailure &f) {
    const QFileInfo file(f.passwordFile);
    const QString asked = QStringLiteral("サーバーがユーザー「%1」のパスワードを求めましたが、").arg(f.user);
    if (!file.exists())
        return asked + QStringLiteral("パスワードファイル %1 がありません。「%2」の1行を書いたこのファイルを作り、"
                                      "chmod 600 %1 で本人だけが読めるようにしてください。")
                           .arg(f.passwordFile, passwordLine(f));
    // libpq ignores a password file that group or others can access at all: mode 0640 has
    // ReadGroup set and is reported, 0600 has none of these bits.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
    if (!file.isFile() || (file.permissions() & others))
        return asked + QStringLiteral("パスワードファイル %1 は本人以外も読めるため使われませんでした。"
                                      "chmod 600 %1 で本人だけが読めるようにしてください。")
                           .arg(f.passwordFile);
    return asked + QStringLiteral("パスワードファイル %1 にこの接続の行がありません。「%2」の1行を加えてください。")
                       .arg(f.passwordFile, passwordLine(f));
}

QString passwordRefused(const ConnectFailure &f) {
    // libpq takes PGPASSWORD ahead of the password file, so when it is set it is named as the
    // place to correct.
    const QString where = f.passwordFromEnvironment ? QStringLiteral("環境変数 PGPASSWORD")
                                                    : QStringLiteral("パスワードファイル %1").arg(f.passwordFile);
    return QStringLiteral("ユーザー「%1」のパスワードが違います。%2 のパスワードを、サーバーに登録したパスワードに"
                          "合わせてください。")
        .arg(f.user, where);
}

// A cause the library's or the server's words tell, in English or in
// Japanese (the language of the library's or the server's messages).
struct Cause {
    // A regular expression in UTF-8, its alternatives parted by bars; it may match anywhere in the
    // message, and case counts.
    const char *words;
    // A plain function pointer, so the lambdas in the table must capture nothing and take all they
    // need from the failure.
    QString (*said)(const ConnectFailure &);
};

// The first matching row wins. A message that holds both "Connection refused" and "timeout
// expired", as when several addresses were tried, is told as refused.
const Cause causes[] = {
    {"password authentication failed|パスワード認証に失敗", passwordRefused},
    {"database \"[^\"]*\" does not exist|データベース\"[^\"]*\"は存在しません",
     [](const ConnectFailure &f) {
         return QStringLiteral("サーバーにデータベース「%1」がありません。接続文字列の dbname= を確かめてください。")
             .arg(f.database);
     }},
    {"role \"[^\"]*\" does not exist|ロール\"[^\"]*\"は存在しません",
     [](const ConnectFailure &f) {
         return QStringLiteral("サーバーにユーザー「%1」がありません。接続文字列の user= を確かめてください。").arg(f.user);
     }},
    {"no pg_hba.conf entry|pg_hba.conf に",
     [](const ConnectFailure &f) {
         return QStringLiteral("%1が、このコンピューターからのユーザー「%2」の接続を許していません。"
                               "サーバーの pg_hba.conf に、このコンピューターからの行を加えてください。")
             .arg(serverOf(f), f.user);
     }},
    {"too many clients|starting up|shutting down|クライアント数が多すぎます|起動処理中|シャットダウンしています",
     [](const ConnectFailure &f) {
         return QStringLiteral("%1は今、接続を受け付けていません（起動中、終了中または接続数が上限です）。"
                               "しばらく待ってから、もう一度起動してください。")
             .arg(serverOf(f));
     }},
    {"could not translate host name|をアドレスに変換できませんでした",
     [](const ConnectFailure &f) {
         return QStringLiteral("ホスト名「%1」が見つかりません。接続文字列の host= と、ネットワークにつながっているかを"
                               "確かめてください。")
             .arg(f.host);
     }},
    {"Connection refused|No such file or directory|接続を拒否されました|そのようなファイルやディレクトリはありません",
     [](const ConnectFailure &f) {
         // A missing socket file gives "No such file or directory", which for a local server means
         // the same as a refused port: nothing listens there.
         return QStringLiteral("%1が接続を受け付けませんでした。サーバーが動いているか、接続文字列の host= と port= が"
                               "正しいかを確かめてください。")
             .arg(serverOf(f));
     }},
    {"timeout expired|Connection timed out|タイムアウト",
     [](const ConnectFailure &f) {
         return QStringLiteral("%1から %2 秒待っても答えがありません。サーバーの電源が入っているか、ネットワークに"
                               "つながっているか、接続文字列の host= が正しいかを確かめてください。")
             .arg(serverOf(f))
             .arg(f.timeoutSeconds);
     }},
    {"No route to host|Network is unreachable|ホストへの経路がありません|ネットワークに届きません",
     [](const ConnectFailure &f) {
         return QStringLiteral("%1に届きません。ネットワークにつながっているか、接続文字列の host= が正しいかを"
                               "確かめてください。")
             .arg(serverOf(f));
     }},
};

QString causeOf(const ConnectFailure &f) {
    // The flag is tested before any words because it holds whatever language the message is in.
    if (f.passwordWanted) return passwordMissing(f);
    for (const Cause &c : causes)
        if (QRegularExpression(QString::fromUtf8(c.words)).match(f.libraryText).hasMatch()) return c.said(f);
    // A server that answers in another language: a password was sent
    // and the log-in refused.
    if (f.passwordSent) return passwordRefused(f);
    // This sentence points to the next line, so it relies on connectFailureText putting the
    // library's message there.
    return QStringLiteral("理由は次の行のとおりです。");
}

// libpq gives null for an option without a value; it becomes an empty string. The text is copied,
// so it outlives the connection.
QString valueOf(const char *text) { return QString::fromUtf8(text ? text : ""); }

}  // namespace

// The connection must not be finished yet, since its message and settings are read from it here.
ConnectFailure connectFailureOf(const pg_conn *conn, int timeoutSeconds) {
    ConnectFailure f;
    f.timeoutSeconds = timeoutSeconds;
    // libpq returns no connection object only when it cannot allocate one. The text set here
    // matches no row of causes and both password flags stay false, so the general sentence is
    // used.
    if (!conn) {
        f.libraryText = QStringLiteral("out of memory");
        return f;
    }
    f.libraryText = valueOf(PQerrorMessage(conn)).trimmed();
    f.passwordWanted = PQconnectionNeedsPassword(conn);
    // Keeps the two flags from both being true: a password that was asked for but not found does
    // not count as sent.
    f.passwordSent = PQconnectionUsedPassword(conn) && !f.passwordWanted;
    f.passwordFromEnvironment = !qEnvironmentVariableIsEmpty("PGPASSWORD");
    f.host = valueOf(PQhost(conn));
    f.port = valueOf(PQport(conn));
    f.database = valueOf(PQdb(conn));
    f.user = valueOf(PQuser(conn));
    if (PQconninfoOption *options = PQconninfo(const_cast<pg_conn *>(conn))) {
        // An entry with a null keyword ends the array.
        for (const PQconninfoOption *o = options; o->keyword; ++o)
            if (std::strcmp(o->keyword, "passfile") == 0) f.passwordFile = valueOf(o->val);
        // The caller owns the array that PQconninfo returns; the path was copied out of it before
        // this.
        PQconninfoFree(options);
    }
    return f;
}

QString connectFailureText(const ConnectFailure &failure) {
    // The replacement works on a copy, as the failure is const. A message "A", line break, two
    // spaces, "B" comes out as "A B".
    return QStringLiteral("データベース サーバーに接続できません。") + causeOf(failure) + QLatin1Char('\n') +
           QString(failure.libraryText).replace(QRegularExpression(QStringLiteral("\\s*\n\\s*")), QStringLiteral(" "));
}

}  // namespace zv::db
