#include "platform/ConnectionSecrets.h"

#include <QRegularExpression>

#include <cstring>
#include <libpq-fe.h>

namespace zv::ConnectionSecrets {

namespace {

const QString Mask = QStringLiteral("****");

// "password=value" (also "sslpassword", and a URI's query parameter): the
// value quoted or up to the next blank.
const QRegularExpression &keywordValue() {
    static const QRegularExpression re(QStringLiteral("\\b((?:ssl)?password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s']\\S*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A URI's user information "user:password@".
const QRegularExpression &uriUser() {
    static const QRegularExpression re(QStringLiteral("(\\bpostgres(?:ql)?://[^:/?#@\\s]*:)([^@\\s]+)@"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

QString Masked(const QString &text) {
    QString out = text;
    out.replace(keywordValue(), QStringLiteral("\\1") + Mask);
    out.replace(uriUser(), QStringLiteral("\\1") + Mask + QLatin1Char('@'));
    return out;
}

bool HoldsPassword(const QString &connection) {
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(connection.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return keywordValue().match(connection).hasMatch() || uriUser().match(connection).hasMatch();
    }
    bool holds = false;
    for (const PQconninfoOption *o = options; o->keyword; ++o)
        if ((std::strcmp(o->keyword, "password") == 0 || std::strcmp(o->keyword, "sslpassword") == 0) && o->val &&
            *o->val)
            holds = true;
    PQconninfoFree(options);
    return holds;
}

QString PasswordRefusal() {
    return QStringLiteral("接続文字列にパスワードは書けません。\n"
                          "パスワードはパスワードファイル（~/.pgpass）か環境変数 PGPASSWORD に置いてください。");
}

}  // namespace zv::ConnectionSecrets
