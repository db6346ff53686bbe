#include "platform/ConnectionSecrets.h"

#include <QRegularExpression>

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

bool HoldsPassword(const QString &text) {
    return keywordValue().match(text).hasMatch() || uriUser().match(text).hasMatch();
}

}  // namespace zv::ConnectionSecrets
