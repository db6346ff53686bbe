#include "platform/ConnectionSecrets.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QUrl>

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

// A URI's user information "user:password@", whatever its scheme.
const QRegularExpression &uriUser() {
    static const QRegularExpression re(QStringLiteral("(\\b[a-z][a-z0-9+.-]*://[^:/?#@\\s]*:)([^@\\s]+)@"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The beginnings the library reads as a URI, in exactly this letter case.
const char *const UriPrefixes[] = {"postgresql://", "postgres://"};

qsizetype uriPrefixLength(const QByteArray &text) {
    for (const char *prefix : UriPrefixes)
        if (text.startsWith(prefix)) return qsizetype(qstrlen(prefix));
    return 0;
}

// A text that begins like a URI ("scheme://") the library does not read
// as one: it takes the whole text for a database name.
bool beginsLikeAnotherUri(const QString &text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch() && uriPrefixLength(text.toUtf8()) == 0;
}

// Whether the library reads the text as a connection string rather than
// as a bare database name: a URI, or a text with a keyword's "=".
bool isConnectionString(const QString &text) {
    return uriPrefixLength(text.toUtf8()) > 0 || text.contains(QLatin1Char('='));
}

// A database name the server would be sent a connection string as.
bool readsAsConnectionString(const QString &text) {
    const QString trimmed = text.trimmed();
    return isConnectionString(trimmed) || beginsLikeAnotherUri(trimmed);
}

// One keyword of a connection string with its value, as the library
// reads it (quotes, escapes and percent-encoding undone).
struct Setting {
    QString keyword, value;
};

// The blanks that separate the keyword/value pairs (isspace in the C locale).
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Every pair of the keyword/value form in order, a repeated keyword each
// time it stands: a keyword up to "=" or a blank, "=" between blanks, and
// a value in single quotes or up to the next blank, a backslash taking
// the character after it as it is.
QList<Setting> keywordSettings(const QByteArray &text) {
    QList<Setting> settings;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && text[i] != '=' && !isBlank(text[i])) ++i;
        const QByteArray keyword = text.mid(start, i - start);
        skipBlanks();
        if (i >= n || text[i] != '=') break;  // the library refuses such a text before
        ++i;
        skipBlanks();
        const bool quoted = i < n && text[i] == '\'';
        if (quoted) ++i;
        QByteArray value;
        while (i < n && (quoted ? text[i] != '\'' : !isBlank(text[i]))) {
            if (text[i] == '\\' && ++i >= n) break;
            value += text[i++];
        }
        if (quoted) ++i;  // the closing quote
        settings.push_back({QString::fromUtf8(keyword), QString::fromUtf8(value)});
    }
    return settings;
}

QString uriDecoded(const QByteArray &part) { return QString::fromUtf8(QByteArray::fromPercentEncoding(part)); }

// Every setting of the URI form in order: the user information's user
// and password, the path's database name and each query parameter.
QList<Setting> uriSettings(const QByteArray &uri) {
    QList<Setting> settings;
    qsizetype start = uriPrefixLength(uri);
    // The user information ends at the first "@" before any "/".
    qsizetype at = start;
    while (at < uri.size() && uri[at] != '@' && uri[at] != '/') ++at;
    if (at < uri.size() && uri[at] == '@') {
        const QByteArray userInfo = uri.mid(start, at - start);
        const qsizetype colon = userInfo.indexOf(':');
        const QByteArray user = colon < 0 ? userInfo : userInfo.left(colon);
        if (!user.isEmpty()) settings.push_back({QStringLiteral("user"), uriDecoded(user)});
        if (colon >= 0 && colon + 1 < userInfo.size())
            settings.push_back({QStringLiteral("password"), uriDecoded(userInfo.mid(colon + 1))});
        start = at + 1;
    }
    // The hosts end at "/" or "?"; an address in brackets may hold either.
    qsizetype p = start;
    while (p < uri.size() && uri[p] != '/' && uri[p] != '?') {
        if (uri[p] == '[')
            while (p < uri.size() && uri[p] != ']') ++p;
        if (p < uri.size()) ++p;
    }
    if (p < uri.size() && uri[p] == '/') {
        const qsizetype end = uri.indexOf('?', p);
        const QByteArray name = uri.mid(p + 1, end < 0 ? -1 : end - p - 1);
        if (!name.isEmpty()) settings.push_back({QStringLiteral("dbname"), uriDecoded(name)});
        p = end < 0 ? uri.size() : end;
    }
    if (p < uri.size())
        for (const QByteArray &parameter : uri.mid(p + 1).split('&')) {
            const qsizetype equals = parameter.indexOf('=');
            if (equals > 0) settings.push_back({uriDecoded(parameter.left(equals)), uriDecoded(parameter.mid(equals + 1))});
        }
    return settings;
}

// The keyword the library's parse error names as unknown, in its English
// or Japanese wording; empty for any other error, and for a "keyword"
// that is no word (a URI in another letter case, a value run into it),
// which is never named.
QString unknownKeyword(const QString &parseError) {
    static const QRegularExpression re(
        QStringLiteral("(?:invalid connection option|invalid URI query parameter:|接続オプション|"
                       "不正なURI問い合わせパラメータ:)\\s*\"([A-Za-z0-9_%]{1,64})\""));
    return re.match(parseError).captured(1);
}

QString passwordRefusal() {
    return QStringLiteral("接続文字列にパスワードは書けません。\n"
                          "パスワードはパスワードファイル（~/.pgpass）か環境変数 PGPASSWORD に置いてください。");
}

QString unreadableRefusal() {
    return QStringLiteral("接続文字列を読めません。\n"
                          "「host=db1 port=5432 dbname=shop user=shop」のように キーワード=値 を空白で区切って並べるか、"
                          "小文字の postgresql:// で始まる形で書いてください。");
}

// Why the library cannot read the text; empty when it can, and then
// `settings` gets the values it reads (the last of each keyword).
QString parseRefusal(const QString &text, QList<Setting> &settings) {
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.toUtf8().constData(), &error);
    if (!options) {
        const QString why = QString::fromUtf8(error ? error : "");
        PQfreemem(error);
        const QString keyword = unknownKeyword(why);
        if (keyword.isEmpty()) return unreadableRefusal();
        return QStringLiteral("接続文字列のキーワード「%1」は使えません。\n"
                              "使えるのは host、port、dbname、user などのキーワードです。")
                   .arg(keyword) +
               (QUrl::fromPercentEncoding(keyword.toUtf8()).contains(QLatin1String("password"), Qt::CaseInsensitive)
                    ? QLatin1Char('\n') + passwordRefusal()
                    : QString());
    }
    for (const PQconninfoOption *o = options; o->keyword; ++o)
        if (o->val) settings.push_back({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)});
    PQconninfoFree(options);
    return {};
}

// The words the server reads from the value of "options", as it splits
// them into its command-line switches ("-c name=value", "--name=value"):
// at blanks a backslash does not escape, each backslash taking the
// character after it as it is ("-c pass\word=x" reads "password=x").
QStringList serverOptionWords(const QString &options) {
    QStringList words;
    QString word;
    bool escaped = false, inWord = false;
    for (const QChar c : options) {
        const bool blank = c.unicode() < 0x80 && isBlank(char(c.unicode()));
        if (blank && !escaped) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (!escaped && c == u'\\') {
            escaped = true;
            continue;
        }
        escaped = false;
        word += c;
    }
    if (inWord) words << word;
    return words;
}

// The value as the server reads it.
QString readByTheServer(const Setting &s) {
    return s.keyword == QLatin1String("options") ? serverOptionWords(s.value).join(u' ') : s.value;
}

// Why one setting may not stand in a stored connection string.
QString settingRefusal(const Setting &s) {
    if (s.keyword == QLatin1String("password") || s.keyword == QLatin1String("sslpassword")) return passwordRefusal();
    if (s.keyword == QLatin1String("dbname") && readsAsConnectionString(s.value))
        return QStringLiteral("データベース名（dbname）に接続文字列は書けません。\n"
                              "host、user などのキーワードは接続文字列そのものに並べてください。");
    static const QStringList sentToTheServer = {QStringLiteral("user"), QStringLiteral("dbname"),
                                                QStringLiteral("options"), QStringLiteral("application_name"),
                                                QStringLiteral("fallback_application_name")};
    if (sentToTheServer.contains(s.keyword) && readByTheServer(s).contains(QLatin1String("password"), Qt::CaseInsensitive))
        return QStringLiteral("接続文字列の %1 にパスワードは書けません（%1 の値はそのままサーバーに送られます）。\n"
                              "パスワードはパスワードファイル（~/.pgpass）か環境変数 PGPASSWORD に置いてください。")
            .arg(s.keyword);
    return {};
}

}  // namespace

QString Masked(const QString &text) {
    QString out = text;
    out.replace(keywordValue(), QStringLiteral("\\1") + Mask);
    out.replace(uriUser(), QStringLiteral("\\1") + Mask + QLatin1Char('@'));
    return out;
}

QString Refusal(const QString &connection) {
    const QString text = connection.trimmed();
    if (beginsLikeAnotherUri(text))
        return QStringLiteral("接続文字列を読めません。\n"
                              "URI の形は小文字の postgresql:// か postgres:// で始めてください（ほかの書き方では、"
                              "文字列全体がデータベース名としてサーバーに送られます）。") +
               (uriUser().match(text).hasMatch() ? QLatin1Char('\n') + passwordRefusal() : QString());
    QList<Setting> settings;
    if (!isConnectionString(text)) {
        settings.push_back({QStringLiteral("dbname"), text});
    } else {
        if (const QString unreadable = parseRefusal(text, settings); !unreadable.isEmpty()) return unreadable;
        const QByteArray bytes = text.toUtf8();
        settings += uriPrefixLength(bytes) > 0 ? uriSettings(bytes) : keywordSettings(bytes);
    }
    for (const Setting &s : settings)
        if (const QString refusal = settingRefusal(s); !refusal.isEmpty()) return refusal;
    return {};
}

}  // namespace zv::ConnectionSecrets
