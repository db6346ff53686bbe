#include "platform/ConnectionSecrets.h"

#include <QRegularExpression>
#include <QUrl>

#include <cstring>
#include <libpq-fe.h>

namespace zv::ConnectionSecrets {

namespace {

const QString Mask = QStringLiteral("****");

// "password=value" (also "sslpassword", the environment's "PGPASSWORD",
// and a URI's query parameter): the value quoted or up to the next blank.
const QRegularExpression &keywordValue() {
    static const QRegularExpression re(QStringLiteral("\\b((?:ssl|pg)?password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s']\\S*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A URI's user information "user:password@".
const QRegularExpression &uriUser() {
    static const QRegularExpression re(QStringLiteral("(\\bpostgres(?:ql)?://[^:/?#@\\s]*:)([^@\\s]+)@"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Whether the library reads the text as a connection string rather than
// as a bare database name: a URI, or a text with a keyword's "=".
bool isConnectionString(const QString &text) {
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://")) ||
           text.contains(QLatin1Char('='));
}

// The keyword the library's parse error names as unknown, in its English
// or Japanese wording; empty for any other error.
QString unknownKeyword(const QString &parseError) {
    static const QRegularExpression re(
        QStringLiteral("(?:invalid connection option|invalid URI query parameter:|接続オプション|"
                       "不正なURI問い合わせパラメータ:)\\s*\"([^\"]*)\""));
    return re.match(parseError).captured(1);
}

QString passwordRefusal() {
    return QStringLiteral("接続文字列にパスワードは書けません。\n"
                          "パスワードはパスワードファイル（~/.pgpass）か環境変数 PGPASSWORD に置いてください。");
}

}  // namespace

QString Masked(const QString &text) {
    QString out = text;
    out.replace(keywordValue(), QStringLiteral("\\1") + Mask);
    out.replace(uriUser(), QStringLiteral("\\1") + Mask + QLatin1Char('@'));
    return out;
}

QString Refusal(const QString &connection) {
    if (!isConnectionString(connection)) return {};
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(connection.toUtf8().constData(), &error);
    if (!options) {
        const QString why = QString::fromUtf8(error ? error : "");
        PQfreemem(error);
        const QString keyword = unknownKeyword(why);
        if (!keyword.isEmpty())
            return QStringLiteral("接続文字列のキーワード「%1」は使えません。\n"
                                  "使えるのは host、port、dbname、user などのキーワードです。")
                       .arg(keyword) +
                   (QUrl::fromPercentEncoding(keyword.toUtf8()).contains(QLatin1String("password"), Qt::CaseInsensitive)
                        ? QLatin1Char('\n') + passwordRefusal()
                        : QString());
        return QStringLiteral("接続文字列を読めません。\n"
                              "「host=db1 port=5432 dbname=shop user=shop」のように キーワード=値 を空白で区切って並べるか、"
                              "postgresql:// で始まる形で書いてください。");
    }
    QString refusal;
    for (const PQconninfoOption *o = options; o->keyword && refusal.isEmpty(); ++o) {
        if (!o->val || !*o->val) continue;
        if (std::strcmp(o->keyword, "password") == 0 || std::strcmp(o->keyword, "sslpassword") == 0)
            refusal = passwordRefusal();
        else if (std::strcmp(o->keyword, "dbname") == 0 && isConnectionString(QString::fromUtf8(o->val)))
            refusal = QStringLiteral("データベース名（dbname）に接続文字列は書けません。\n"
                                     "host、user などのキーワードは接続文字列そのものに並べてください。");
    }
    PQconninfoFree(options);
    return refusal;
}

}  // namespace zv::ConnectionSecrets
