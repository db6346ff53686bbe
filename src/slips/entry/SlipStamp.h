#pragma once
// What a stored slip holds as a screen read it, so that the save of a
// correction can tell whether another workstation has changed the slip
// since: a digest of every row of the slip's number in the office in the
// tables given (header, lines, line remarks), with each row's values but
// the posting mark (ThiFlag), which the ledger run and the slips taking
// lines over change on their own. Two reads give the same stamp when no
// one changed the slip between them; a slip with no row has none.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zv::db {
class Database;
}

namespace zv::slips {

QByteArray StoredSlipStamp(db::Database &db, const QStringList &tables, long number, int office);

// Inside a saving transaction: the slip's rows of the first table are
// held first (another workstation saving the same slip waits until this
// transaction ends), then read as StoredSlipStamp reads them.
QByteArray HeldSlipStamp(db::Database &db, const QStringList &tables, long number, int office);

// What a screen does to a stored slip it shows.
enum class SlipWork { Save, Deletion };

// The refusal of `work` on a stored slip that another workstation has
// changed since this screen read it, naming it ("売上伝票 No.12").
QString ChangedElsewhereMessage(const QString &slipName, long number, SlipWork work = SlipWork::Save);
// The same for a slip another workstation has deleted since; the refusal
// of a save begins "修正なのにデータが有りません。".
QString DeletedElsewhereMessage(const QString &slipName, long number, SlipWork work = SlipWork::Save);
// The refusal of `work` on a stored slip that no longer stands as the
// screen read it (`readStamp`): `stands` is how it stands now
// (HeldSlipStamp), empty when another workstation deleted it. Empty when
// it stands as read.
QString ElsewhereRefusal(SlipWork work, const QString &slipName, long number, const QByteArray &stands,
                         const QByteArray &readStamp);

// "売上伝票" from a screen's title "売上伝票処理".
QString SlipNameOf(const QString &title);

}  // namespace zv::slips
