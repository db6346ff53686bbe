#include "foundation/SlipCounters.h"

#include "foundation/dbAccess.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QUuid>

namespace zv::SlipCounters {

QString field(const QString &kind) {
    static const char *const kinds[] = {"Mit", "Dcr", "Dhr", "Dsr", "Dur", "Dsh", "Dny", "Seikyu"};
    for (const char *k : kinds)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QLatin1String(k) + QStringLiteral("No");
    throw db::DbError(db::err::ItemNotFound, QStringLiteral("伝票の種類 '%1' の番号はありません。").arg(kind));
}

long last(db::Database &db, const QString &kind, int eigCode) {
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM Eig WHERE Code = ?").arg(field(kind)), {eigCode});
    return v.isValid() && !v.isNull() ? long(v.toLongLong()) : 0;
}

void raise(db::Database &db, const QString &kind, int eigCode, long number) {
    const QString f = field(kind);
    db.executeLater(QStringLiteral("UPDATE Eig SET %1 = ? WHERE Code = ? AND (%1 IS NULL OR %1 < ?)").arg(f),
                    {qlonglong(number), eigCode, qlonglong(number)});
}

long take(db::Database &db, const QString &kind, int eigCode) {
    // One statement: the row is held from here to the end of the caller's
    // transaction, and no round trip is spent on reading it first.
    const QString f = field(kind);
    const QVariant v = db.scalar(
        QStringLiteral("UPDATE Eig SET %1 = CASE WHEN %1 IS NULL OR %1 < 1 THEN 2 ELSE %1 + 1 END "
                       "WHERE Code = ? RETURNING %1 - 1")
            .arg(f),
        {eigCode});
    return v.isValid() ? long(v.toLongLong()) : 0;
}

void lock(db::Database &db, int eigCode) {
    db.executeLater(QStringLiteral("SELECT Code FROM Eig WHERE Code = ?") + db.phrase(db::SqlPhrase::LockRows),
                    {eigCode});
}

namespace {

const QString TokenTable = QStringLiteral("SaveToken");

QMutex tokenMutex;
QSet<QString> heldTokens;  // guarded by tokenMutex

// The workstation a connection saves for: its token rows are its own.
QString station(const db::Database &db) {
    static QHash<quint64, QString> ids;
    QMutexLocker lock(&tokenMutex);
    QString &id = ids[db.serial()];
    if (id.isEmpty()) id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return id;
}

// Drops this workstation's earlier token rows (its own rows: no other
// save waits for them).
void dropEarlierTokens(db::Database &db, const QString &token) {
    QVariantList kept{station(db), token};
    {
        QMutexLocker lock(&tokenMutex);
        for (const QString &held : heldTokens) kept << held;
    }
    db.executeLater(QStringLiteral("DELETE FROM SaveToken WHERE Station = ? AND Token NOT IN (%1)")
                        .arg(QStringList(kept.size() - 1, QStringLiteral("?")).join(',')),
                    kept);
}

// Stores the token with the number `numberSql` gives (parameters
// `numberParams`).
void writeToken(db::Database &db, const QString &kind, int eigCode, const QString &token, const QString &numberSql,
                const QVariantList &numberParams) {
    db.executeLater(QStringLiteral("INSERT INTO SaveToken (Token, Station, Kind, Dno, EigCode) VALUES (?, ?, ?, %1, ?)")
                        .arg(numberSql),
                    QVariantList{token, station(db), kind} + numberParams + QVariantList{eigCode});
}

}  // namespace

QString newSaveToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

void ensureSaveTokens(db::Database &db) {
    static QSet<QString> made;
    const QString key = QString::number(db.serial()) + '|' + db.path() + '|' + db.attachedPath(QStringLiteral("slip"));
    {
        QMutexLocker lock(&tokenMutex);
        if (made.contains(key)) return;
    }
    // As schema/slip makes it for new years.
    db::ensureTable(db, QStringLiteral("slip"), TokenTable,
                    QStringLiteral("Token TEXT NOT NULL PRIMARY KEY, Station TEXT NOT NULL, Kind TEXT NOT NULL, "
                                   "Dno INTEGER NOT NULL, EigCode INTEGER NOT NULL"));
    QMutexLocker lock(&tokenMutex);
    made.insert(key);
}

void holdSaveToken(const QString &token) {
    QMutexLocker lock(&tokenMutex);
    heldTokens.insert(token);
}

void releaseSaveToken(const QString &token) {
    QMutexLocker lock(&tokenMutex);
    heldTokens.remove(token);
}

void claim(db::Database &db, const QString &kind, int eigCode, long typed, const QString &token) {
    const QString f = field(kind);
    const QString slips = db::quoteIdent(kind);
    dropEarlierTokens(db, token);
    lock(db, eigCode);
    // A statement of its own after the hold: on a server it reads what
    // the workstation saving before us committed.
    writeToken(db, kind, eigCode, token,
               QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE Dno = ? AND EigCode = ?) "
                              "THEN (SELECT CASE WHEN MAX(Dno) IS NULL OR MAX(Dno) < 0 THEN 1 ELSE MAX(Dno) + 1 END "
                              "FROM %1 WHERE EigCode = ?) ELSE ? END")
                   .arg(slips),
               {qlonglong(typed), eigCode, eigCode, qlonglong(typed)});
    const QString next = QStringLiteral("(SELECT Dno + 1 FROM SaveToken WHERE Token = ?)");
    db.executeLater(QStringLiteral("UPDATE Eig SET %1 = %2 WHERE Code = ? AND (%1 IS NULL OR %1 < %2)").arg(f, next),
                    {token, eigCode, token});
}

void record(db::Database &db, const QString &kind, int eigCode, long number, const QString &token) {
    dropEarlierTokens(db, token);
    writeToken(db, kind, eigCode, token, QStringLiteral("?"), {qlonglong(number)});
}

QString numberOf() { return QStringLiteral("(SELECT Dno FROM SaveToken WHERE Token = ?)"); }

long savedUnder(db::Database &db, const QString &token) {
    const QVariant v = db.scalar(QStringLiteral("SELECT Dno FROM SaveToken WHERE Token = ?"), {token});
    return v.isValid() ? long(v.toLongLong()) : 0;
}

}  // namespace zv::SlipCounters

namespace zv::Utility {

namespace {
// The start year's counters: its slip file, or on a server its year there.
db::DatabasePtr openStartYear(const Session &s) {
    if (dbAccess::OnServer(s)) return dbAccess::ConnectServerYear(s.db().path(), s.gCounterNendo);
    return db::Database::open(dbAccess::SlipDbPath(s.gCounterNendo));
}
}  // namespace

long LastSlipNo(db::Database &db, const QString &kind, int eigCode) { return SlipCounters::last(db, kind, eigCode); }

void RaiseSlipNo(const Session &s, const QString &kind, int eigCode, long number) {
    if (s.gCounterNendo != 0) RaiseSlipNoInYear(s, kind, eigCode, number);
    SlipCounters::raise(s.db(), kind, eigCode, number);
}

long LastSlipNoInYear(const Session &s, const QString &kind, int eigCode) {
    return SlipCounters::last(*openStartYear(s), kind, eigCode);
}

void RaiseSlipNoInYear(const Session &s, const QString &kind, int eigCode, long number) {
    SlipCounters::raise(*openStartYear(s), kind, eigCode, number);
}

void ClaimSlipNo(const Session &s, const QString &kind, int eigCode, long typed, const QString &token) {
    SlipCounters::claim(s.db(), kind, eigCode, typed, token);
    if (s.gCounterNendo == 0) return;
    // The start year's counter needs the number now: one round trip while
    // the working year's counter row is held, in an earlier year only.
    RaiseSlipNoInYear(s, kind, eigCode, SlipCounters::savedUnder(s.db(), token) + 1);
}

long TakeSlipNo(const Session &s, const QString &kind, int eigCode) {
    db::Transaction tx(s.db());
    const long number = SlipCounters::take(s.db(), kind, eigCode);
    // The start year follows; a failure there leaves the working year untouched.
    if (number > 0 && s.gCounterNendo != 0) RaiseSlipNoInYear(s, kind, eigCode, number + 1);
    tx.commit();
    return number;
}

}  // namespace zv::Utility
