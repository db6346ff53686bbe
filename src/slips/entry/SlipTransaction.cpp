#include "slips/entry/SlipTransaction.h"

#include "foundation/Message_frm.h"
#include "foundation/PaintNow.h"
#include "foundation/SlipCounters.h"
#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "slips/entry/SlipStamp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QThread>
#include <memory>

namespace zv::slips {

namespace {

// What a write that gave up says first: a save's, or the deletion's of the
// slip `deleting` names.
QString notWritten(const StoredSlip *deleting) {
    return deleting ? QStringLiteral("%1 No.%2 を削除できませんでした。").arg(deleting->name).arg(deleting->number)
                    : QStringLiteral("伝票を書き込めませんでした。");
}

QString failedMessage(const db::DbError &e, const StoredSlip *deleting = nullptr) {
    return notWritten(deleting) + QStringLiteral("\nエラー番号 %1\n%2").arg(e.number()).arg(e.description());
}

QString lockedMessage(const StoredSlip *deleting) {
    const QString again = deleting ? QStringLiteral("何も削除していません。伝票は画面に残っています。しばらくしてから、もう一度削除してください。")
                                   : QStringLiteral("何も書き込んでいません。しばらくしてから、もう一度登録してください。");
    return notWritten(deleting) +
           QStringLiteral("\nほかの端末の台帳処理などが終わるのを待ちましたが、終わりませんでした。\n%1\nエラー番号 %2")
               .arg(again)
               .arg(db::err::Locked);
}

QString storedEarlier(long number) {
    return QStringLiteral("この伝票は、さきほどの登録で No.%1 として登録されていました。").arg(number);
}

// A progress notice over the window of the save while it waits, from
// the first say() until the object goes.
class SaveNotice {
public:
    void say(const QString &text) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return;
        const bool first = !notice_;
        if (first) notice_ = std::make_unique<Message_frm>();
        // Sized to its text before it shows: read whole.
        notice_->setText(text);
        if (first) {
            notice_->show();
            Utility::PaintNow(notice_.get());
        }
    }

private:
    std::unique_ptr<Message_frm> notice_;
};

// "台帳処理中です…" on screen from the first lock wait that ran out,
// or the wait for the server's answer (the commit's answer lost while the
// connection stands) from when it is told, until the write ends.
class WaitNotice {
public:
    WaitNotice()
        : listener_(
              [this](int attempt) {
                  notice_.say(QStringLiteral("台帳処理中です。ほかの端末の処理が終わるのを待っています… (%1回目)").arg(attempt));
              },
              [this](int seconds) {
                  notice_.say(QStringLiteral("データベース サーバーの応答を待っています… (%1秒)").arg(seconds));
              }) {}

private:
    SaveNotice notice_;
    db::LockWait::Listener listener_;
};

enum class Outcome { Stored, NotStored, Unknown };

struct Lookup {
    Outcome outcome = Outcome::Unknown;
    long number = 0;
};

// Whether a write whose commit's answer was lost took effect: reconnects
// (for a while, the server may be starting again), waits until the lost
// session has ended, then `look`s; the notice `looking` says so meanwhile.
Lookup lookUp(db::Database &db, const QString &looking, const std::function<Lookup()> &look) {
    const QDeadlineTimer deadline(ReconnectSeconds * 1000);
    SaveNotice notice;
    notice.say(looking);
    for (;;) {
        try {
            if (!db.endLostSession()) return {};
            return look();
        } catch (const db::DbError &e) {
            if (e.number() != db::err::ServerLost || deadline.hasExpired()) return {};
            QThread::msleep(500);
        }
    }
}

// Whether a save under the token was stored, and under which number.
Lookup lookUpSave(db::Database &db, const QString &token) {
    return lookUp(db, QStringLiteral("データベース サーバーとの接続が切れたため、伝票が登録されたかどうかを確かめています…"), [&] {
        const long number = SlipCounters::savedUnder(db, token);
        return Lookup{number > 0 ? Outcome::Stored : Outcome::NotStored, number};
    });
}

// Whether a delete of the slip was stored: none of its rows stands.
Lookup lookUpDelete(db::Database &db, const StoredSlip &slip) {
    return lookUp(db, QStringLiteral("データベース サーバーとの接続が切れたため、伝票が削除されたかどうかを確かめています…"), [&] {
        const bool gone = StoredSlipStamp(db, slip.tables, slip.number, slip.office).isEmpty();
        return Lookup{gone ? Outcome::Stored : Outcome::NotStored, slip.number};
    });
}

// The tokens of saves whose outcome is not known yet, by slip.
QHash<QString, QString> unresolved;

void keepUnresolved(const QString &slip, const QString &token) {
    unresolved.insert(slip, token);
    SlipCounters::holdSaveToken(token);
}

// The slip's outcome is known now.
void settle(const QString &slip) {
    const QString token = unresolved.take(slip);
    if (!token.isEmpty()) SlipCounters::releaseSaveToken(token);
}

// The deletes whose outcome is not known yet, by slip, and those found
// done later, while the slip may still be on the screen that deleted it.
QHash<QString, StoredSlip> unresolvedDeletes;
QHash<QString, StoredSlip> deletedHere;

QString keyOf(const StoredSlip &slip) { return SlipWriteKey(slip.tables.first(), slip.office, slip.number); }

QString unknownDeleteMessage(const db::DbError &e) {
    return QStringLiteral("データベース サーバーに接続できないため、伝票が削除されたかどうかを確かめられません。\n"
                          "サーバーが使えるようになってから、この伝票をもう一度削除してください。"
                          "削除済みのときはそうお知らせします。\nエラー番号 %1\n%2")
        .arg(e.number())
        .arg(e.description());
}

db::DbError unreachable() { return db::DbError(db::err::ServerLost, QStringLiteral("接続できません。")); }

QString deleteAgainText() {
    return QStringLiteral("伝票は画面に残っています。サーバーが動いていることを確かめてから、もう一度削除してください。");
}

// What the operator is told of a slip this workstation's own delete took
// out, found so when its outcome was looked up later.
QString deletedHereMessage(const StoredSlip &slip) {
    return QStringLiteral("%1 No.%2 は、この端末で削除済みです。(さきほどの削除は登録されていました。)")
        .arg(slip.name)
        .arg(slip.number);
}

// A delete of `key` whose outcome was not known, looked up now; false
// when the server still cannot tell.
bool lookUpEarlierDelete(db::Database &db, const QString &key) {
    if (!unresolvedDeletes.contains(key)) return true;
    const StoredSlip slip = unresolvedDeletes.value(key);
    const Outcome earlier = lookUpDelete(db, slip).outcome;
    if (earlier == Outcome::Unknown) return false;
    unresolvedDeletes.remove(key);
    if (earlier == Outcome::Stored) deletedHere.insert(key, slip);
    return true;
}

QString unknownMessage(const db::DbError &e) {
    return QStringLiteral("データベース サーバーに接続できないため、伝票が登録されたかどうかを確かめられません。\n"
                          "サーバーが使えるようになってから、この伝票をもう一度登録してください。"
                          "登録済みのときはその番号をお知らせし、二重には登録しません。\nエラー番号 %1\n%2")
        .arg(e.number())
        .arg(e.description());
}

// Runs the transaction, trying again while another workstation's lock
// runs out the wait (a wait for the file's lock is the engine's own). A
// lost connection is thrown: db::CommitUnanswered when the commit went
// out and its answer was lost, a plain 3043 when nothing can have been
// stored. `deleting` names the slip a deletion takes out: a write that
// gives up says so in its words; none for a save.
WriteOutcome runWithRetries(db::Database &db, const std::function<bool()> &work, const std::function<void()> &beforeCommit,
                            const StoredSlip *deleting = nullptr) {
    WaitNotice notice;
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<db::Transaction> tx;
        try {
            tx = std::make_unique<db::Transaction>(db);
        } catch (const db::DbError &e) {
            if (e.number() == db::err::ServerLost) throw;
            return {false, e.number() == db::err::Locked ? lockedMessage(deleting) : failedMessage(e, deleting)};
        }
        try {
            if (!work()) return {};
            if (beforeCommit) beforeCommit();
            tx->commit();
            return {true, {}};
        } catch (const db::DbError &e) {
            tx.reset();
            if (e.number() != db::err::Locked) throw;
            if (attempt > db::Database::LockRetries) return {false, lockedMessage(deleting)};
            db::LockWait::waiting(attempt + 1);
        }
    }
}

}  // namespace

AfterStoredSave AfterStoredSaveFound(bool sentHere, bool changedSince, bool correction) {
    if (sentHere) return changedSince ? AfterStoredSave::StoreChanges : AfterStoredSave::Done;
    return correction ? AfterStoredSave::SaveAgain : AfterStoredSave::Done;
}

QString ChangesStoredMessage(long number) {
    return storedEarlier(number) + QStringLiteral("\nその後に画面で変えた内容は、No.%1 の修正として保存しました。").arg(number);
}

QString ChangesNotStoredMessage(long number, const QString &why) {
    return storedEarlier(number) +
           QStringLiteral("\nその後に画面で変えた内容は、保存できませんでした。画面は No.%1 の修正として残っています。\n%2")
               .arg(number)
               .arg(why);
}

QString SlipWriteKey(const QString &slipTable, int office, long number) {
    return QStringLiteral("%1/%2/%3").arg(slipTable).arg(office).arg(number);
}

QString TryAgainText() {
    return QStringLiteral("入力した内容は画面に残っています。サーバーが動いていることを確かめてから、もう一度登録してください。");
}

QString NotStoredMessage(const db::DbError &e) {
    const QString why = e.number() == db::err::ServerLost
                            ? QStringLiteral("データベース サーバーに接続できないため、伝票は登録されていません。")
                            : QStringLiteral("データベースのエラーのため、伝票は登録されていません。");
    return QStringLiteral("%1\n%2\nエラー番号 %3\n%4").arg(why, TryAgainText()).arg(e.number()).arg(e.description());
}

WriteOutcome RunSlipWrite(db::Database &db, const std::function<bool()> &work) {
    try {
        return runWithRetries(db, work, {});
    } catch (const db::DbError &e) {
        return {false, failedMessage(e)};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("伝票を書き込めませんでした。\n%1").arg(QString::fromUtf8(e.what()))};
    }
}

namespace {

// The save under the slip's token (see RunSlipSave).
WriteOutcome saveUnder(db::Database &db, const QString &slip, const std::function<bool(const QString &token)> &work) {
    const bool retry = unresolved.contains(slip);
    const QString token = retry ? unresolved.value(slip) : SlipCounters::newSaveToken();
    if (retry) {
        const Lookup earlier = lookUpSave(db, token);
        if (earlier.outcome == Outcome::Unknown)
            return {false, unknownMessage(unreachable())};
        if (earlier.outcome == Outcome::Stored) {
            settle(slip);
            return {true, QStringLiteral("この伝票は、すでに No.%1 で登録されています。").arg(earlier.number),
                    earlier.number, UntoldSave::FoundStored};
        }
    }
    QVariant stored;
    try {
        try {
            SlipCounters::ensureSaveTokens(db);
        } catch (const db::DbError &e) {
            // Another workstation writes: the save waits for it below.
            if (e.number() != db::err::Locked) throw;
        }
        WriteOutcome out = runWithRetries(
            db, [&] { return work(token); },
            [&] { db.executeLater(QStringLiteral("SELECT Dno FROM SaveToken WHERE Token = ?"), {token}, stored); });
        settle(slip);
        out.number = long(stored.toLongLong());
        return out;
    } catch (const db::CommitUnanswered &e) {
        // The commit went out and its answer was lost: only the server
        // knows whether the slip is stored.
        const Lookup now = lookUpSave(db, token);
        switch (now.outcome) {
        case Outcome::Stored:
            settle(slip);
            return {true,
                    QStringLiteral("データベース サーバーとの接続が切れましたが、伝票は No.%1 で登録されています。")
                        .arg(now.number),
                    now.number};
        case Outcome::NotStored:
            settle(slip);
            return {false, QStringLiteral("データベース サーバーとの接続が切れたため、伝票は登録されていません。"
                                          "(登録されていないことを確かめました。)\n%1\nエラー番号 %2\n%3")
                               .arg(TryAgainText())
                               .arg(e.number())
                               .arg(e.description())};
        case Outcome::Unknown: break;
        }
        keepUnresolved(slip, token);
        return {false, unknownMessage(e), 0, UntoldSave::Sent};
    } catch (const db::DbError &e) {
        // Lost before the commit went out (the server had ended the
        // session, or could not be reached): the server rolled the
        // transaction back, nothing of it is stored.
        settle(slip);
        return {false, e.number() == db::err::ServerLost ? NotStoredMessage(e) : failedMessage(e)};
    } catch (const std::exception &e) {
        settle(slip);
        return {false, QStringLiteral("伝票を書き込めませんでした。\n%1").arg(QString::fromUtf8(e.what()))};
    }
}

}  // namespace

WriteOutcome RunSlipSave(db::Database &db, const QString &slip,
                         const std::function<bool(const QString &token)> &work) {
    if (!lookUpEarlierDelete(db, slip)) return {false, unknownDeleteMessage(unreachable())};
    WriteOutcome out = saveUnder(db, slip, work);
    // A correction refused because this workstation's own delete took the
    // slip out says so.
    if (out.committed) deletedHere.remove(slip);
    else if (out.message.isEmpty() && deletedHere.contains(slip))
        out.message = deletedHereMessage(deletedHere.value(slip)) +
                      QStringLiteral("\n保存を取りやめました。何も書き込んでいません。\n"
                                     "画面の内容が必要なら、新しい伝票として入力し直してください。");
    return out;
}

WriteOutcome RunSlipDelete(db::Database &db, const StoredSlip &slip, const std::function<bool()> &work) {
    const QString key = keyOf(slip);
    try {
        if (!lookUpEarlierDelete(db, key)) return {false, unknownDeleteMessage(unreachable())};
        if (deletedHere.contains(key)) {
            deletedHere.remove(key);
            if (StoredSlipStamp(db, slip.tables, slip.number, slip.office).isEmpty())
                return {true, deletedHereMessage(slip)};
        }
        return runWithRetries(db, work, {}, &slip);
    } catch (const db::CommitUnanswered &e) {
        // The commit went out and its answer was lost: only the server
        // knows whether the slip is gone.
        switch (lookUpDelete(db, slip).outcome) {
        case Outcome::Stored:
            return {true, QStringLiteral("データベース サーバーとの接続が切れましたが、%1 No.%2 は削除されています。")
                              .arg(slip.name)
                              .arg(slip.number)};
        case Outcome::NotStored:
            return {false, QStringLiteral("データベース サーバーとの接続が切れたため、伝票は削除されていません。"
                                          "(削除されていないことを確かめました。)\n%1\nエラー番号 %2\n%3")
                               .arg(deleteAgainText())
                               .arg(e.number())
                               .arg(e.description())};
        case Outcome::Unknown: break;
        }
        unresolvedDeletes.insert(key, slip);
        return {false, unknownDeleteMessage(e)};
    } catch (const db::DbError &e) {
        // Lost before the commit went out: the server rolled the delete
        // back.
        if (e.number() != db::err::ServerLost) return {false, failedMessage(e, &slip)};
        return {false, QStringLiteral("データベース サーバーに接続できないため、伝票は削除されていません。\n%1\nエラー番号 %2\n%3")
                           .arg(deleteAgainText())
                           .arg(e.number())
                           .arg(e.description())};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("伝票を削除できませんでした。\n%1").arg(QString::fromUtf8(e.what()))};
    }
}

}  // namespace zv::slips
