#pragma once
// The ledger run: every sales and purchase line entered, corrected or
// deleted since the last run (posting mark -1, negated copies of posted
// slips included) is posted once into the product, customer and supplier
// ledgers and the remembered unit prices; then the lines are marked
// posted (0) and the negated copies deleted. The postings and marks are
// one transaction: a failure anywhere leaves every table and mark as it
// was. The prices follow from a queue the transaction fills (see
// PriceLearning.h), so that a cut between the two files' commits loses
// and doubles nothing.
//
// A line without a month code (or one outside 1 to 13) belongs to no
// month: it is posted nowhere, keeps its mark, and its slip is named in
// the outcome so the operator can correct it. A line dated outside the
// fiscal period reaches no month of the product ledger: it is posted to
// its partner's ledger and marked posted as every other line, and its slip
// is named in the outcome, so no line leaves the product ledger unsaid.

#include "ledgers/engine/PostingContext.h"

#include <QStringList>

namespace zv::ledgers {

struct HeldBackSlip {
    bool sales;
    int office;
    long dno;
};

struct RunOutcome {
    QVector<HeldBackSlip> heldBack;
    QVector<HeldBackSlip> outsidePeriod;  // lines the product ledger took no month of
};

// Runs the ledger over the lines marked `mark`. Throws db::DbError on a
// failure, after rolling everything back; a lock held by another
// workstation for longer than the wait gives error 3260.
RunOutcome RunLedger(const PostingContext &c, int mark, bool learnPrices);

// What the operator is told about slips left unposted; empty when none.
QString HeldBackMessage(const QVector<HeldBackSlip> &slips);
// What the operator is told about slips whose lines the product ledger
// took no month of (dated outside the run's period); empty when none.
QString OutsidePeriodMessage(const PostingContext &c, const QVector<HeldBackSlip> &slips);
// Everything the operator is told after a run; empty when nothing.
QString RunMessage(const PostingContext &c, const RunOutcome &outcome);

}  // namespace zv::ledgers
