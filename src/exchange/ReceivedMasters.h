#pragma once
// The product and size masters that received rows name but the masters
// lack. The products live in the master file, the slips and received rows
// in the slip file, and with the write-ahead log a transaction is atomic
// per file only. So a receiving run queues the masters to make in the slip
// file, in the transaction of its slips; the masters are made from the
// queue afterwards, and only then is the queue emptied. Cut at any point,
// the next run first makes what the queue still holds: no row is received
// before the run that found its masters missing has listed it, and no
// master is lost.

#include <QString>
#include <QVector>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::exchange {

struct MissingMaster {
    QString hinCode, hinNamae, sizCode, sizNamae;
};

// Makes the queue where a year stored before it lacks it.
void prepareMasterQueue(db::Database &db);

// Queues the distinct masters (by code and name) in the order given, to be
// made with the tax kind `zeiFlag`; inside the caller's transaction.
void queueMasters(db::Database &db, const QVector<MissingMaster> &masters, int zeiFlag);

// Makes each queued product and size the masters lack (a product from the
// first queued entry of its code) in one transaction of the master file,
// then removes what it made from the queue in one of the slip file.
// `say` shows the progress.
void makeQueuedMasters(db::Database &db, const std::function<void(const QString &)> &say);

}  // namespace zv::exchange
