#include "platform/db/PgEngine.h"

#include "platform/Currency.h"
#include "platform/db/LockWait.h"
#include "platform/db/ServerConnectFailure.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

namespace zv::db {

namespace {

// Type numbers of the server's catalogue.
constexpr Oid BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26,
              Float4Oid = 700, Float8Oid = 701, NumericOid = 1700;

constexpr int MaxPreparedStatements = 200;
// Statements held back are sent at the latest when this many wait.
constexpr size_t MaxWaiting = 256;
// The longest wait for a lost session to end.
constexpr int LostSessionWaitMs = 3000;
// How often a wait for an answer is told, once it is told at all.
constexpr int AnswerNoticeStepMs = 1000;
// What an idle session is read for at most before it is used: the
// server's last words and the end of the connection take two reads.
constexpr int MaxUnaskedReads = 16;

QString serverMessage(const pg_conn *conn) { return QString::fromUtf8(PQerrorMessage(conn)).trimmed(); }

// A statement that only reads: running it again changes nothing. A
// statement with named sub-queries reads only when no part of it writes.
bool statementOnlyReads(const QString &sql) {
    const QString text = sql.trimmed();
    if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return true;
    static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|DELETE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return text.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) && !writes.match(text).hasMatch();
}

[[noreturn]] void throwLost(const QString &message) {
    throw DbError(err::ServerLost,
                  QStringLiteral("データベース サーバーとの接続が切れました。\n%1").arg(message));
}

QVariant fromText(const char *text, int length, Oid type) {
    const QByteArray raw = QByteArray::fromRawData(text, length);
    switch (type) {
    case Int8Oid:
    case Int4Oid:
    case Int2Oid:
    case OidOid: return QVariant(raw.toLongLong());
    case BoolOid: return QVariant(qlonglong(raw == "t" ? -1 : 0));
    case Float4Oid:
    case Float8Oid: return QVariant(raw.toDouble());
    case NumericOid: {
        // Whole numbers come back as integers, as the file engine keeps them.
        bool whole = false;
        const qlonglong n = raw.toLongLong(&whole);
        if (whole) return QVariant(n);
        const int dot = raw.indexOf('.');
        if (dot > 0 && raw.mid(dot + 1).count('0') == raw.size() - dot - 1) return QVariant(raw.left(dot).toLongLong());
        return QVariant(raw.toDouble());
    }
    case ByteaOid: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

bool preparable(const QByteArray &text) {
    const QByteArray head = text.trimmed().left(7).toUpper();
    return head.startsWith("SELECT") || head.startsWith("INSERT") || head.startsWith("UPDATE") ||
           head.startsWith("DELETE") || head.startsWith("WITH");
}

bool changesColumns(const QByteArray &text) { return text.trimmed().left(5).toUpper() == "ALTER"; }

struct ResultGuard {
    pg_result *res;
    ~ResultGuard() { PQclear(res); }
};

// A bulk load gives this much to libpq at a time.
constexpr qsizetype CopyPieceBytes = 1 << 16;

// A value of a bulk load in the server's text form: \N for Null, bytes in
// hex, backslashes, tabs and line breaks escaped.
void appendCopyField(QByteArray &line, const QByteArray &data, bool null, bool binary) {
    if (null) {
        line += "\\N";
        return;
    }
    if (binary) {
        line += "\\\\x";
        line += data.toHex();
        return;
    }
    for (const char c : data) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

}  // namespace

QByteArray serverSql(const QString &sql, int *parameters) {
    QString out;
    out.reserve(sql.size() + 16);
    int marks = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            // A literal or a quoted identifier, doubled quotes included.
            qsizetype end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == c) {
                    if (end + 1 < sql.size() && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            const QString quoted = sql.mid(i, end - i + 1);
            out += c == '"' ? quoted.toLower() : quoted;
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const qsizetype end = sql.indexOf('\n', i);
            out += sql.mid(i, end < 0 ? -1 : end - i);
            if (end < 0) break;
            i = end - 1;
        } else if (c == '?') {
            out += '$' + QString::number(++marks);
        } else {
            out += c;
        }
    }
    if (parameters) *parameters = marks;
    return out.toUtf8();
}

// A parameter as the server reads it: text (its type taken from where it
// stands), or binary for bytes.
PgEngine::Value PgEngine::toValue(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return {{}, true, false};
    if (v.userType() == qMetaTypeId<Currency>()) return toValue(v.value<Currency>().toVariant());
    switch (v.typeId()) {
    case QMetaType::Bool: return {v.toBool() ? "-1" : "0"};
    case QMetaType::Double:
    case QMetaType::Float: return {QByteArray::number(v.toDouble(), 'g', 17)};
    case QMetaType::QDate: return {v.toDate().toString(Qt::ISODate).toUtf8()};
    case QMetaType::QDateTime: return {v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()};
    case QMetaType::QByteArray: return {v.toByteArray(), false, true};
    default: return {v.toString().toUtf8()};
    }
}

std::unique_ptr<Engine> PgEngine::connect(const QString &connection, int timeoutSeconds, int statementTimeoutMs) {
    const QByteArray dsn = connection.toUtf8();
    const QByteArray timeout = QByteArray::number(qMax(1, timeoutSeconds));
    // Over a network that goes silent the keep-alives end the connection
    // within about 11 s, and data the server never acknowledges within
    // the statement time-out ends it too (both only over TCP).
    const QByteArray unacknowledged = QByteArray::number(statementTimeoutMs);
    const char *keys[] = {"dbname",     "connect_timeout", "client_encoding",     "application_name",
                          "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
                          "tcp_user_timeout", nullptr};
    const char *values[] = {dsn.constData(), timeout.constData(), "UTF8", "zorvek", "1", "5", "2", "3",
                            unacknowledged.constData(), nullptr};
    pg_conn *conn = PQconnectdbParams(keys, values, 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString why = connectFailureText(connectFailureOf(conn, qMax(1, timeoutSeconds)));
        PQfinish(conn);
        throw DbError(err::ServerLost, why);
    }
    std::unique_ptr<PgEngine> engine(new PgEngine(conn, connection, timeoutSeconds, statementTimeoutMs));
    engine->prepareSocket();
    engine->setUpSession();
    return engine;
}

PgEngine::PgEngine(pg_conn *conn, QString connection, int timeoutSeconds, int statementTimeoutMs)
    : conn_(conn), connection_(std::move(connection)), timeoutSeconds_(timeoutSeconds),
      statementTimeoutMs_(statementTimeoutMs) {}

PgEngine::~PgEngine() { PQfinish(conn_); }

void PgEngine::prepareSocket() { PQsetnonblocking(conn_, 1); }

pg_result *PgEngine::execRaw(const char *sql) {
    const QDeadlineTimer deadline(statementTimeoutMs_);
    if (!PQsendQuery(conn_, sql)) return PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
    flushOutput(deadline);
    pg_result *kept = nullptr;
    while (pg_result *res = nextResult(deadline)) {
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(res);
            continue;
        }
        PQclear(kept);
        kept = res;
    }
    return kept ? kept : PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
}

void PgEngine::flushOutput(const QDeadlineTimer &deadline) {
    for (;;) {
        const int pending = PQflush(conn_);
        if (pending == 0) return;
        if (pending < 0) throwLost(serverMessage(conn_));
        const qint64 left = deadline.remainingTime();
        if (left == 0) hangUp();
        // The server may be sending while it reads: take that in meanwhile.
        pollfd p{PQsocket(conn_), POLLIN | POLLOUT, 0};
        if (::poll(&p, 1, left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX))) < 0 && errno != EINTR)
            throwLost(serverMessage(conn_));
        if ((p.revents & POLLIN) && !PQconsumeInput(conn_)) throwLost(serverMessage(conn_));
    }
}

pg_result *PgEngine::nextResult(const QDeadlineTimer &deadline) {
    // An answer the server keeps longer than a lock wait lasts is no lock
    // wait: the waiting is told from then on, every second.
    QElapsedTimer waited;
    waited.start();
    qint64 nextNotice = lockTimeoutMs_ + AnswerNoticeStepMs;
    while (PQisBusy(conn_) && PQstatus(conn_) == CONNECTION_OK) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) hangUp();
        const qint64 untilNotice = nextNotice - waited.elapsed();
        if (untilNotice <= 0) {
            LockWait::answerAwaited(int(waited.elapsed() / 1000));
            nextNotice += AnswerNoticeStepMs;
            continue;
        }
        const qint64 wait = left < 0 ? untilNotice : qMin(left, untilNotice);
        pollfd p{PQsocket(conn_), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(qMin<qint64>(wait, INT_MAX)));
        if (ready < 0 && errno != EINTR) throwLost(serverMessage(conn_));
        if (ready > 0 && !PQconsumeInput(conn_)) throwLost(serverMessage(conn_));
    }
    return PQgetResult(conn_);
}

void PgEngine::hangUp() {
    // Closing our end makes libpq see the connection ended; the session
    // on the server is found again and ended by endLostSession.
    gaveUp_ = true;
    const int socket = PQsocket(conn_);
    if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
    PQconsumeInput(conn_);
    throw DbError(err::ServerLost, QStringLiteral("データベース サーバーが %1 秒たっても応答しないため、接続を切りました。")
                                       .arg(qMax(1, (statementTimeoutMs_ + 999) / 1000)));
}

void PgEngine::setUpSession() {
    QByteArray setup = "SET client_min_messages = warning; SET lock_timeout = " + QByteArray::number(lockTimeoutMs_);
    if (!schemas_.isEmpty()) {
        QStringList quoted;
        for (const QString &s : schemas_) quoted << quoteIdent(s.toLower());
        setup += "; SET search_path TO " + quoted.join(',').toUtf8();
    }
    setup += "; SELECT pid, backend_start::text FROM pg_stat_activity WHERE pid = pg_backend_pid()";
    ResultGuard r{execRaw(setup.constData())};
    if (PQresultStatus(r.res) != PGRES_TUPLES_OK) fail(r.res, QString::fromUtf8(setup));
    session_ = PQntuples(r.res) ? Session{QByteArray(PQgetvalue(r.res, 0, 0)).toLongLong(),
                                          QString::fromUtf8(PQgetvalue(r.res, 0, 1))}
                                : Session{};
}

void PgEngine::takeInUnasked() {
    // A session the server ended while nothing was asked of it (the
    // server stopped or restarted) left its last words and then the end
    // of the connection on the socket: both are taken in, and libpq sees
    // the end.
    for (int reads = 0; reads < MaxUnaskedReads && PQstatus(conn_) == CONNECTION_OK; ++reads) {
        pollfd p{PQsocket(conn_), POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !PQconsumeInput(conn_)) return;
    }
}

void PgEngine::ensureConnected() {
    // Outside a transaction, a connection the server closed while it was
    // idle is known before anything is sent on it. So a transaction never
    // begins on a dead connection.
    if (!transactionOpen_) takeInUnasked();
    if (PQstatus(conn_) == CONNECTION_OK) return;
    // A transaction died with the connection: nothing more of it may run
    // on a new one. Its rollback reconnects on the next call.
    if (transactionOpen_) throwLost(serverMessage(conn_));
    // The lost session may still be ending a transaction on the server.
    if (session_.pid) lostSessions_.push_back(session_);
    session_ = {};
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) throwLost(serverMessage(conn_));
    prepareSocket();
    statements_.clear();  // the new session has none of them
    setUpSession();
}

bool PgEngine::endLostSession() {
    ensureConnected();
    // Each lost session is ended and waited for a short while: a session
    // still running then is taken for hung.
    const int wait = qBound(1, statementTimeoutMs_ / 4, LostSessionWaitMs);
    while (!lostSessions_.empty()) {
        const Session &lost = lostSessions_.back();
        const QVariantList session{lost.pid, lost.started};
        const QString which = QStringLiteral(" FROM pg_stat_activity WHERE pid = ? AND backend_start = ?::timestamptz");
        const QVariant ended = scalar(QStringLiteral("SELECT pg_terminate_backend(pid, ?)") + which, QVariantList{wait} + session);
        // A session that ended between the look-up and the signal is as
        // ended as one the signal ended.
        if (ended.isValid() && ended.toLongLong() == 0 && scalar(QStringLiteral("SELECT 1") + which, session).isValid())
            return false;
        lostSessions_.pop_back();
    }
    return true;
}

void PgEngine::fail(pg_result *res, const QString &context) {
    if (PQstatus(conn_) != CONNECTION_OK) throwLost(serverMessage(conn_));
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    // The server's own sentence, without the statement it quotes.
    const char *primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString msg = primary ? QString::fromUtf8(primary).trimmed() : serverMessage(conn_);
    if (code == "23505")
        throw DbError(err::DuplicateKey, QStringLiteral("同じキーの値がすでに登録されています。(%1)").arg(msg));
    if (code.startsWith("23"))
        throw DbError(err::ConstraintFailed, QStringLiteral("値が制約に反しています。(%1)").arg(msg));
    if (code == "55P03" || code == "40P01" || code == "40001" || code == "57014")
        throw DbError(err::Locked, QStringLiteral("ほかのユーザーが使用中のため、データを更新できません。"));
    if (code == "42P01")
        throw DbError(err::InputTableMissing, QStringLiteral("入力テーブルまたはクエリが見つかりません。(%1)").arg(msg));
    if (code == "42703") throw DbError(err::ItemNotFound, QStringLiteral("項目が見つかりません。(%1)").arg(msg));
    if (code.startsWith("08") || code == "57P01" || code == "57P02" || code == "57P03") throwLost(msg);
    throw DbError(err::General, QStringLiteral("%1 (%2)").arg(msg, context));
}

PgEngine::Prepared PgEngine::prepared(const QString &sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return *it;
    Prepared p;
    p.text = serverSql(sql, &p.parameters);
    if (preparable(p.text)) {
        if (statements_.size() >= MaxPreparedStatements) forgetStatements();
        p.name = "zv" + QByteArray::number(++nextStatement_);
    }
    return *statements_.insert(sql, p);
}

void PgEngine::forgetStatements() {
    flush();
    ResultGuard r{execRaw("DEALLOCATE ALL")};
    statements_.clear();
}

PgEngine::Outgoing PgEngine::outgoing(const QString &sql, const QVariantList &params) {
    Outgoing o{sql, prepared(sql), {}};
    if (o.statement.parameters != params.size())
        throw DbError(err::General, QStringLiteral("パラメータの数が合いません。(%1)").arg(sql));
    o.values.reserve(params.size());
    for (const QVariant &v : params) o.values.push_back(toValue(v));
    return o;
}

int PgEngine::exchange(const Outgoing *last, ColumnsPtr *resultColumns, const RowSink &sink, bool commits) {
    // What answers, in the order sent: a BEGIN, a preparation or a statement.
    struct Answer {
        const Outgoing *statement = nullptr;  // null: the BEGIN
        bool preparation = false;
    };
    const QDeadlineTimer deadline(statementTimeoutMs_);
    std::vector<Answer> answers;
    answers.reserve(waiting_.size() * 2 + 3);
    bool sentAll = PQenterPipelineMode(conn_) == 1;
    auto send = [&](const Outgoing &o) {
        const Prepared &p = o.statement;
        auto cached = statements_.find(o.sql);
        if (!p.name.isEmpty() && (cached == statements_.end() || !cached->sent)) {
            sentAll = sentAll && PQsendPrepare(conn_, p.name.constData(), p.text.constData(), 0, nullptr) == 1;
            if (cached == statements_.end()) cached = statements_.insert(o.sql, p);
            cached->sent = true;
            answers.push_back({&o, true});
        }
        std::vector<const char *> data;
        std::vector<int> lengths, formats;
        for (const Value &v : o.values) {
            data.push_back(v.null ? nullptr : v.data.constData());
            lengths.push_back(int(v.data.size()));
            formats.push_back(v.binary ? 1 : 0);
        }
        const int n = int(o.values.size());
        sentAll = sentAll && (p.name.isEmpty() ? PQsendQueryParams(conn_, p.text.constData(), n, nullptr, data.data(),
                                                                    lengths.data(), formats.data(), 0)
                                               : PQsendQueryPrepared(conn_, p.name.constData(), n, data.data(),
                                                                     lengths.data(), formats.data(), 0)) == 1;
        answers.push_back({&o, false});
    };
    if (sentAll && beginWaiting_) {
        sentAll = PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        answers.push_back({});
    }
    beginWaiting_ = false;
    const std::vector<Outgoing> sending = std::move(waiting_);
    waiting_.clear();
    for (const Outgoing &o : sending)
        if (sentAll) send(o);
    if (last && sentAll) send(*last);
    // From here the commit may reach the server and run there, unless the
    // server refuses a statement before it: then it runs nothing more of
    // the transaction. A connection lost meanwhile leaves the commit's
    // outcome unknown.
    const bool commitGoesOut = commits && sentAll;
    bool refusedBeforeCommit = false;
    ResultGuard failure{nullptr};
    const Outgoing *failed = nullptr;
    ResultGuard lastResult{nullptr};
    try {
        sentAll = sentAll && PQpipelineSync(conn_) == 1;
        if (!sentAll) {
            // Only a broken connection refuses what is sent; the reset drops the pipeline.
            statements_.clear();
            throwLost(serverMessage(conn_));
        }
        flushOutput(deadline);

        for (const Answer &a : answers) {
            pg_result *res = nextResult(deadline);
            if (!res) throwLost(serverMessage(conn_));
            const ExecStatusType status = PQresultStatus(res);
            const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            const bool lastRan = last && !a.preparation && a.statement == last;
            // A preparation that never ran is made again next time.
            if (a.preparation && !ok) statements_.remove(a.statement->sql);
            if (ok && !a.preparation && a.statement && a.statement->firstValue && PQntuples(res) > 0)
                *a.statement->firstValue = PQgetisnull(res, 0, 0)
                                               ? QVariant()
                                               : fromText(PQgetvalue(res, 0, 0), PQgetlength(res, 0, 0), PQftype(res, 0));
            // The server's own refusal (libpq's word on a lost connection
            // carries no severity): what follows did not run.
            if (!ok && status != PGRES_PIPELINE_ABORTED && !lastRan && PQresultErrorField(res, PG_DIAG_SEVERITY))
                refusedBeforeCommit = true;
            if (!ok && status != PGRES_PIPELINE_ABORTED && !failure.res) {
                failure.res = res;
                failed = a.statement;
            } else if (lastRan && ok) {
                lastResult.res = res;
            } else {
                PQclear(res);
            }
            while ((res = nextResult(deadline))) PQclear(res);  // the end of this one's answer
        }
        ResultGuard sync{nextResult(deadline)};
        if (PQresultStatus(sync.res) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(conn_))
            throwLost(serverMessage(conn_));

        if (failure.res) {
            // A plan made before a table was made again: prepare it anew, once.
            const char *state = PQresultErrorField(failure.res, PG_DIAG_SQLSTATE);
            if (failed && failed == last && sending.empty() && state && QByteArray(state) == "0A000" &&
                !inTransaction()) {
                statements_.remove(last->sql);
                Outgoing again = *last;
                again.statement = prepared(last->sql);
                return exchange(&again, resultColumns, sink);
            }
            fail(failure.res, failed ? failed->sql : QStringLiteral("BEGIN"));
        }
    } catch (const DbError &e) {
        if (commitGoesOut && !refusedBeforeCommit && e.number() == err::ServerLost) throw CommitUnanswered(e);
        throw;
    }
    if (!lastResult.res) return 0;
    const int columns = PQnfields(lastResult.res);
    if (resultColumns) {
        QStringList names;
        for (int c = 0; c < columns; ++c) names << QString::fromUtf8(PQfname(lastResult.res, c));
        *resultColumns = std::make_shared<const Columns>(std::move(names));
    }
    if (sink) {
        const int rows = PQntuples(lastResult.res);
        QVariantList row;
        for (int i = 0; i < rows; ++i) {
            row.clear();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << (PQgetisnull(lastResult.res, i, c) ? QVariant()
                                                          : fromText(PQgetvalue(lastResult.res, i, c),
                                                                     PQgetlength(lastResult.res, i, c),
                                                                     PQftype(lastResult.res, c)));
            if (!sink(row)) break;
        }
    }
    return QByteArray(PQcmdTuples(lastResult.res)).toInt();
}

void PgEngine::flush() {
    if (beginWaiting_ || !waiting_.empty()) exchange(nullptr, nullptr, {});
}

int PgEngine::run(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink) {
    ensureConnected();
    // A read of its own that finds the connection gone (the server was
    // restarted since the last statement) before any row came is read
    // again on a new one: nothing of it ran, and the screens get what they
    // asked for. A server that did not answer in time is not asked again.
    const bool readAlone = !inTransaction() && !beginWaiting_ && waiting_.empty() && statementOnlyReads(sql);
    gaveUp_ = false;
    bool rowsCame = false;
    const RowSink counted = sink ? RowSink([&](const QVariantList &row) {
        rowsCame = true;
        return sink(row);
    })
                                 : RowSink();
    try {
        return runOnce(sql, params, columns, counted);
    } catch (const DbError &e) {
        if (!readAlone || rowsCame || e.number() != err::ServerLost || gaveUp_ || PQstatus(conn_) == CONNECTION_OK)
            throw;
    }
    ensureConnected();
    return runOnce(sql, params, columns, sink);
}

int PgEngine::runOnce(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink) {
    const Outgoing o = outgoing(sql, params);
    const int changed = exchange(&o, columns, sink);
    // A statement prepared over a table whose columns changed would fail.
    if (changesColumns(o.statement.text)) forgetStatements();
    return changed;
}

void PgEngine::runLater(const QString &sql, const QVariantList &params, QVariant *firstValue) {
    if (!transactionOpen_) {
        Engine::runLater(sql, params, firstValue);
        return;
    }
    ensureConnected();
    waiting_.push_back(outgoing(sql, params));
    waiting_.back().firstValue = firstValue;
    if (waiting_.size() >= MaxWaiting) flush();
}

void PgEngine::putCopyData(const QByteArray &piece, const QDeadlineTimer &deadline) {
    for (;;) {
        const int put = PQputCopyData(conn_, piece.constData(), int(piece.size()));
        if (put == 1) break;
        if (put < 0) throwLost(serverMessage(conn_));
        flushOutput(deadline);  // libpq's buffer is full: the server takes it first
    }
    flushOutput(deadline);
}

qint64 PgEngine::loadRows(const QString &table, const QStringList &columns, const RowFeed &feed) {
    ensureConnected();
    flush();
    QStringList quoted;
    for (const QString &c : columns) quoted << quoteIdent(c);
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, quoted.join(QLatin1Char(',')));
    // The end of the load sent (`refusal`: why it is dropped).
    const auto end = [&](const char *refusal) {
        const QDeadlineTimer deadline(statementTimeoutMs_);
        int ended = 0;
        while ((ended = PQputCopyEnd(conn_, refusal)) == 0) flushOutput(deadline);
        if (ended < 0) throwLost(serverMessage(conn_));
        flushOutput(deadline);
    };
    // The load's results taken in; the first failure thrown.
    const auto finish = [&] {
        const QDeadlineTimer deadline(statementTimeoutMs_);
        ResultGuard failure{nullptr};
        while (pg_result *res = nextResult(deadline)) {
            if (PQresultStatus(res) != PGRES_COMMAND_OK && !failure.res)
                failure.res = res;
            else
                PQclear(res);
        }
        if (failure.res) fail(failure.res, sql);
    };
    {
        const QDeadlineTimer deadline(statementTimeoutMs_);
        if (!PQsendQuery(conn_, serverSql(sql).constData())) throwLost(serverMessage(conn_));
        flushOutput(deadline);
        ResultGuard started{nextResult(deadline)};
        if (PQresultStatus(started.res) != PGRES_COPY_IN) {
            // Refused before it began (no such table or column).
            while (pg_result *res = nextResult(deadline)) PQclear(res);
            fail(started.res, sql);
        }
    }
    qint64 rows = 0;
    QByteArray piece;
    piece.reserve(CopyPieceBytes + 4096);
    try {
        feed([&](const QVariantList &row) {
            if (row.size() != columns.size())
                throw DbError(err::General, QStringLiteral("パラメータの数が合いません。(%1)").arg(sql));
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (c > 0) piece += '\t';
                const Value v = toValue(row[c]);
                appendCopyField(piece, v.data, v.null, v.binary);
            }
            piece += '\n';
            ++rows;
            if (piece.size() >= CopyPieceBytes) {
                // Each piece must reach the server within the statement time-out.
                putCopyData(piece, QDeadlineTimer(statementTimeoutMs_));
                piece.resize(0);
            }
        });
        if (!piece.isEmpty()) putCopyData(piece, QDeadlineTimer(statementTimeoutMs_));
    } catch (...) {
        // The feed failed: the server drops what it took of the load, and
        // the feed's failure is the one told.
        if (PQstatus(conn_) == CONNECTION_OK) {
            try {
                end("cancelled");
                finish();
            } catch (const DbError &) {
            }
        }
        throw;
    }
    end(nullptr);
    finish();
    return rows;
}

void PgEngine::runScript(const QString &sql) {
    ensureConnected();
    flush();
    const QByteArray text = serverSql(sql);
    ResultGuard r{execRaw(text.constData())};
    const ExecStatusType status = PQresultStatus(r.res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        if (PQstatus(conn_) != CONNECTION_OK) throwLost(serverMessage(conn_));
        throw DbError(err::General, QStringLiteral("SQL の実行に失敗しました: %1")
                                        .arg(QString::fromUtf8(PQresultErrorMessage(r.res)).trimmed()));
    }
}

bool PgEngine::inTransaction() const {
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return transactionOpen_ || s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgEngine::beginTransaction() {
    ensureConnected();
    // It goes out with the transaction's first statement.
    beginWaiting_ = true;
    transactionOpen_ = true;
}

void PgEngine::commitTransaction() {
    // A session the server ended since the transaction's last exchange
    // (the server was stopped, an administrator ended it) is found before
    // the commit goes out: the transaction ended with it, nothing of it
    // is stored, and the caller is told so (3043, not CommitUnanswered).
    takeInUnasked();
    if (PQstatus(conn_) != CONNECTION_OK) {
        rollbackTransaction();
        throwLost(serverMessage(conn_));
    }
    if (beginWaiting_ && waiting_.empty()) {
        // Nothing ran in it: nothing to commit.
        rollbackTransaction();
        return;
    }
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        rollbackTransaction();
        throw DbError(err::General, QStringLiteral("途中でエラーがあったため、書き込みを取り消しました。"));
    }
    const Outgoing commit{QStringLiteral("COMMIT"), {QByteArray("COMMIT"), {}, 0}, {}};
    try {
        exchange(&commit, nullptr, {}, true);
    } catch (const DbError &) {
        rollbackTransaction();
        throw;
    }
    transactionOpen_ = false;
}

void PgEngine::rollbackTransaction() {
    transactionOpen_ = false;
    waiting_.clear();
    if (beginWaiting_) {
        beginWaiting_ = false;  // the server never saw it
        return;
    }
    if (PQstatus(conn_) != CONNECTION_OK) return;  // the server dropped the transaction with the connection
    ResultGuard r{execRaw("ROLLBACK")};
}

void PgEngine::setStatementTimeout(int milliseconds) { statementTimeoutMs_ = qMax(1, milliseconds); }

void PgEngine::setBusyTimeout(int milliseconds) {
    lockTimeoutMs_ = qMax(1, milliseconds);
    ensureConnected();
    flush();
    ResultGuard r{execRaw(("SET lock_timeout = " + QByteArray::number(lockTimeoutMs_)).constData())};
    if (PQresultStatus(r.res) != PGRES_COMMAND_OK) fail(r.res, QStringLiteral("lock_timeout"));
}

QVariant PgEngine::scalar(const QString &sql, const QVariantList &params) {
    QVariant first;
    run(sql, params, nullptr, [&](const QVariantList &row) {
        first = row.value(0);
        return false;
    });
    return first;
}

bool PgEngine::tableExists(const QString &name) {
    return scalar(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = ANY (current_schemas(true)) AND c.relkind IN ('r','v','p','m') "
                                 "AND c.relname = lower(trim(?))"),
                  {name})
        .isValid();
}

QStringList PgEngine::tableNames(const QString &schema) {
    const QString resolved = attachedPath(schema).isNull() ? schema.toLower() : attachedPath(schema);
    QStringList names;
    run(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = ? AND c.relkind IN ('r','p') ORDER BY c.oid"),
        {resolved}, nullptr, [&](const QVariantList &row) {
            names << row.value(0).toString();
            return true;
        });
    return names;
}

QString PgEngine::phrase(SqlPhrase phrase) const {
    switch (phrase) {
    case SqlPhrase::RowLocator: return QStringLiteral("ctid");
    case SqlPhrase::LockRows: return QStringLiteral(" FOR UPDATE");
    case SqlPhrase::ScratchSchema: return QStringLiteral("pg_temp");
    case SqlPhrase::ScratchTables:
        return QStringLiteral("SELECT relname AS name FROM pg_class WHERE relnamespace = pg_my_temp_schema() "
                              "AND relkind = 'r'");
    // Others may read meanwhile, as they may on a file a transaction holds.
    case SqlPhrase::HoldTables: return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE");
    case SqlPhrase::BinaryCollation: return QStringLiteral(" COLLATE ucs_basic");
    // The server's own analysis keeps the value histograms that size a range.
    case SqlPhrase::WholeTableScan: return QString();
    }
    return {};
}

void PgEngine::attach(const QString &path, const QString &) {
    throw DbError(err::General, QStringLiteral("サーバーモードではファイル '%1' を結合できません。").arg(path));
}

void PgEngine::attachReadOnly(const QString &path, const QString &alias) { attach(path, alias); }

void PgEngine::detach(const QString &alias) {
    throw DbError(err::General, QStringLiteral("サーバーモードでは '%1' を切り離せません。").arg(alias));
}

QString PgEngine::attachedPath(const QString &alias) {
    // The year's master stands where the file engine has "main", its slips
    // where the slip file is attached.
    if (alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) return schemas_.value(0);
    if (alias.compare(QLatin1String("slip"), Qt::CaseInsensitive) == 0) return schemas_.value(1);
    return {};
}

bool PgEngine::createLink(const QString &linkName, const QString &filePath, const QString &) {
    throw DbError(err::General,
                  QStringLiteral("サーバーモードではファイル '%1' を '%2' として結合できません。").arg(filePath, linkName));
}

void PgEngine::dropTable(const QString &name) {
    // The connection's own scratch tables first, then the year's master.
    const QVariant found = scalar(
        QStringLiteral("SELECT CASE c.relkind WHEN 'v' THEN 'VIEW' ELSE 'TABLE' END || ' ' || "
                       "quote_ident(n.nspname) || '.' || quote_ident(c.relname) "
                       "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE (c.relnamespace = pg_my_temp_schema() OR n.nspname = ?) "
                       "AND c.relkind IN ('r','v') AND c.relname = lower(?) "
                       "ORDER BY c.relnamespace = pg_my_temp_schema() DESC LIMIT 1"),
        {schemas_.value(0), name});
    if (!found.isValid())
        throw DbError(err::InputTableMissing, QStringLiteral("テーブル '%1' が見つかりません。").arg(name));
    run(QStringLiteral("DROP ") + found.toString(), {}, nullptr, {});
}

bool PgEngine::useWriteAheadLog() { return true; }

void PgEngine::useSchemas(const QStringList &schemas) {
    QStringList lower;
    for (const QString &s : schemas) lower << s.toLower();
    schemas_ = lower;
    ensureConnected();
    flush();
    setUpSession();
}

}  // namespace zv::db
