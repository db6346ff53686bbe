/*
 * Lays a fiscal year out on a PostgreSQL server as two schemas and finds the years already there.
 * createServerYear fills the schemas by running each folder's SQL scripts through serverDdl, which
 * swaps the file engine's column types for the server's. Unqualified names in those scripts land
 * in the schema that useSchemas selected last, so the search path is set before each folder runs.
 */
#include "platform/db/ServerYear.h"

#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace zv::db {

ServerSchemas serverSchemas(long year) {
    return {QStringLiteral("master_%1").arg(year), QStringLiteral("slip_%1").arg(year)};
}

// Works in turns: the text up to the next literal or comment is converted, that span is copied,
// and the scan goes on behind it. So Kind INTEGER DEFAULT 'INTEGER' becomes Kind bigint DEFAULT
// 'INTEGER'.
QString serverDdl(const QString &sql) {
    static const QRegularExpression types(QStringLiteral("\\b(INTEGER|CURRENCY)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto convert = [](const QString &plain) {
        QString out;
        qsizetype last = 0;
        for (auto it = types.globalMatch(plain); it.hasNext();) {
            const auto m = it.next();
            out += plain.mid(last, m.capturedStart() - last);
            out += m.captured(1).compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("numeric(19,4)")
                       : QStringLiteral("bigint");
            last = m.capturedEnd();
        }
        return out + plain.mid(last);
    };
    // Literals and comments stay as written.
    QString out;
    qsizetype from = 0;
    while (from < sql.size()) {
        const qsizetype quote = sql.indexOf('\'', from);
        const qsizetype comment = sql.indexOf(QLatin1String("--"), from);
        // Whichever starts first wins, so a quote inside a comment opens no literal and two dashes
        // inside a literal open no comment. The result is -1 when neither is left.
        const qsizetype next = quote < 0 ? comment : (comment < 0 ? quote : qMin(quote, comment));
        out += convert(sql.mid(from, next < 0 ? -1 : next - from));
        if (next < 0) break;
        qsizetype end;
        if (next == comment) {
            end = sql.indexOf('\n', next);
            if (end < 0) end = sql.size() - 1;
        } else {
            end = next + 1;
            while (end < sql.size()) {
                if (sql[end] == '\'') {
                    // A doubled quote belongs to the literal: in 'a''b' the scan steps over the
                    // pair at 2 and 3 and stops at 5.
                    if (end + 1 < sql.size() && sql[end + 1] == '\'') {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
        }
        out += sql.mid(next, end - next + 1);
        from = end + 1;
    }
    return out;
}

bool serverYearExists(Database &server, const ServerSchemas &year) {
    return server.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = lower(?)"), {year.master})
        .isValid();
}

QList<long> serverYears(Database &server) {
    QStringList schemas;
    server.forEachRow(QStringLiteral("SELECT nspname FROM pg_namespace"), {},
                      [&](const Recordset &row) { schemas << row.valueAt(0).toString(); });
    QList<long> years;
    for (const QString &schema : schemas) {
        const QString digits = schema.section(QLatin1Char('_'), -1);
        bool isYear = false;
        const long year = digits.toLong(&isYear);
        if (!isYear) continue;
        const ServerSchemas pair = serverSchemas(year);
        // Rebuilding the name rejects look-alikes: master_02026 gives 2026, but the rebuilt
        // master_2026 differs from it. slip_2026 fails the same test, so a pair is listed once.
        if (schema == pair.master.toLower() && schemas.contains(pair.slip.toLower())) years << year;
    }
    std::sort(years.begin(), years.end());
    return years;
}

namespace {
void runFolder(Database &server, const QString &schemaDir, DbKind kind) {
    const QDir dir(QDir(schemaDir).filePath(schemaFolderName(kind)));
    // Scripts run in file name order, so one can rely on what an earlier-named one made. A missing
    // folder gives an empty list too.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw DbError(err::FileNotFound, QStringLiteral("スキーマ '%1' がありません。").arg(dir.path()));
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(err::FileNotFound, QStringLiteral("'%1' を読めません。").arg(f.fileName()));
        try {
            server.executeScript(serverDdl(QString::fromUtf8(f.readAll())));
        } catch (const DbError &e) {
            // The error number is kept for the caller; only the text gains the script's name.
            throw DbError(e.number(), name + QStringLiteral(": ") + e.description());
        }
    }
}
}  // namespace

void createServerYear(Database &server, const ServerSchemas &year, const QString &schemaDir) {
    if (serverYearExists(server, year))
        throw DbError(err::General, QStringLiteral("年度 '%1' はサーバーにすでにあります。").arg(year.master));
    Transaction tx(server);
    server.execute(QStringLiteral("CREATE SCHEMA %1").arg(quoteIdent(year.master.toLower())));
    server.execute(QStringLiteral("CREATE SCHEMA %1").arg(quoteIdent(year.slip.toLower())));
    server.useSchemas({year.master});
    runFolder(server, schemaDir, DbKind::Master);
    server.useSchemas({year.slip});
    runFolder(server, schemaDir, DbKind::Slip);
    tx.commit();
    // Each folder ran with one schema on the path; from here on the connection reaches both.
    server.useSchemas({year.master, year.slip});
}

void useServerYear(Database &server, const ServerSchemas &year) {
    if (!serverYearExists(server, year))
        throw DbError(err::FileNotFound, QStringLiteral("年度 '%1' がサーバーにありません。").arg(year.master));
    server.useSchemas({year.master, year.slip});
}

}  // namespace zv::db
