#pragma once
// Remembers the unit prices of the posted lines per partner, product and
// size (Tka for customers, Ska for suppliers), from the gathered lines of
// positive slip numbers (negated copies take no part), every office and
// line kind alike:
//   a learned row (IFlag 0) rises to the highest price of its customer's
//   lines, or falls to the lowest price of its supplier's lines;
//   a group without a price row whose size is in the masters gets a
//   learned one at that price (a customer's highest, a supplier's lowest),
//   its rate against the list price and its tax kind from its first line;
//   every row counts the lines that used it (ICnt).
// A unit price of 0 or below creates and moves no price, but counts. A
// row kept by hand (IFlag 1) only counts.
//
// The prices live in the master file, the postings in the slip file, and
// with the write-ahead log a transaction is atomic per file only. So the
// run queues what its lines teach in the slip file, with the postings
// (one file, one commit); the masters learn from the queue afterwards,
// and each run's name goes into the master file with its prices. Cut at
// any point, the next run finishes what either file holds: a queue left
// behind is learned once, never a second time.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::ledgers {

struct LedgerSide;
struct PostingContext;

// Makes the queue and the list of learned runs where a year lacks them.
void PrepareLearning(db::Database &db);

// A name for the run about to queue its groups, inside the posting's
// transaction: the number after the largest among the names queued or
// learned, short so the queue's rows stay small, and never one of them
// (a name still listed as learned would keep the run's prices from being
// learned).
QString NewRunName(db::Database &db);

// A run's queue as the run left it: its name and the groups it queued of
// each side.
struct QueuedRun {
    QString name;
    int salesGroups = 0;
    int purchaseGroups = 0;
};

// Queues the groups of the gathered lines of `side` under the run's name;
// inside the posting's transaction. The number of groups queued.
int QueueLearning(const PostingContext &c, const LedgerSide &side, const QueuedRun &run);

// Learns every queued run the masters have not learned yet, then empties
// the queue; each step a transaction of one file. The run just queued
// (`queued`, when one was) is not counted again.
void LearnQueuedPrices(const PostingContext &c, const QueuedRun &queued = {});

}  // namespace zv::ledgers
