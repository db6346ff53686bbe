/*
 * Takes a stored slip out by number and office, deleting its rows or turning them into a negated
 * copy. DeleteStoredSlip runs RemoveStoredSlip through RunSlipDelete, after comparing the slip's
 * present stamp with the one the screen read. RemoveStoredSlip opens no transaction itself, so its
 * statements stand or fall together only inside the caller's.
 */
#include "slips/entry/SlipRemoval.h"

#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/SlipsDeletedHere.h"

namespace zv::slips {

namespace {

constexpr int NotPosted = -1;

int execute(db::Database &db, const QString &sql, long dno, int office) {
    return db.execute(sql, {qlonglong(dno), office});
}

}  // namespace

QString NegatedSlipMessage() { return QStringLiteral("取消済みの伝票は修正・削除できません。"); }

Removal RemoveStoredSlip(const Session &session, const SlipKind &kind, long dno, int office, bool keepLog) {
    if (dno <= 0) return Removal::Refused;
    db::Database &db = session.db();
    const QString header = db::quoteIdent(kind.slipTable);
    const QString lines = db::quoteIdent(kind.lineTable);
    const QString where = QStringLiteral(" WHERE Dno=? AND EigCode=?");

    Removal done = Removal::Deleted;
    if (kind.posted()) {
        // The posting state of the slip is that of its first line.
        const QVariant state =
            db.scalar(QStringLiteral("SELECT ThiFlag FROM %1%2 ORDER BY Eda LIMIT 1").arg(lines, where),
                             {qlonglong(dno), office});
        // A slip without lines gives no valid state and is deleted, as is one whose first line
        // holds -1.
        if (state.isValid() && state.toLongLong() != NotPosted) {
            execute(db, QStringLiteral("UPDATE %1 SET Dno=Dno*-1%2").arg(header, where), dno, office);
            // A line with UGaku 300 under number 12 becomes -300 under -12, and ThiFlag -1 marks
            // it as not yet posted.
            execute(db, QStringLiteral("UPDATE %1 SET Dno=Dno*-1, ThiFlag=-1, Suu=Suu*-1, UTanka=UTanka*-1, "
                                   "UGaku=UGaku*-1, ZeiGaku=ZeiGaku*-1%2")
                        .arg(lines, where),
                    dno, office);
            done = Removal::Negated;
        }
    }
    if (done == Removal::Deleted) {
        // A slip that has no lines has nothing posted: its header goes too.
        execute(db, QStringLiteral("DELETE FROM %1%2").arg(header, where), dno, office);
        execute(db, QStringLiteral("DELETE FROM %1%2").arg(lines, where), dno, office);
    }
    // Runs for negated slips too: the remarks stay keyed by the positive number, so the copy keeps
    // none.
    if (session.gLineRemarks && kind.hasRemarks())
        execute(db, QStringLiteral("DELETE FROM %1%2").arg(db::quoteIdent(kind.remarkTable), where), dno, office);
    if (kind.slipTable == QLatin1String("Dur") && session.gLogNewSlips && !keepLog)
        db.execute(QStringLiteral("DELETE FROM TempDud WHERE Dno=? AND Class=? AND EigCode=?"),
                          {qlonglong(dno), SalesLogClass, office});
    return done;
}

WriteOutcome DeleteStoredSlip(const Session &session, const SlipKind &kind, long dno, int office,
                              const QByteArray &readStamp) {
    if (dno <= 0) return {false, NegatedSlipMessage()};
    const StoredSlip slip{SlipNameOf(kind.title), kind.tables(), dno, office};
    QString refused;
    WriteOutcome out = RunSlipDelete(session.db(), slip, [&] {
        // Stamped inside the transaction, with the rows held, so no other save can slip in before
        // the removal; a retry after a lock compares afresh.
        refused = ElsewhereRefusal(SlipWork::Deletion, slip.name, dno,
                                   HeldSlipStamp(session.db(), slip.tables, dno, office), readStamp);
        // Returning false ends the write uncommitted and without a message, which is filled from
        // the refusal below.
        if (!refused.isEmpty()) return false;
        RemoveStoredSlip(session, kind, dno, office, false);
        return true;
    });
    // Noted only after the commit, since a rolled back slip is still stored.
    if (out.committed) SlipsDeletedHere::note(session, kind.slipTable, office, dno);
    else if (out.message.isEmpty()) out.message = refused;
    return out;
}

}  // namespace zv::slips
