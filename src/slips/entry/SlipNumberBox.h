#pragma once
// The slip-number box, where every slip starts: a number typed that is
// stored in the current office brings that slip up, any other number
// starts a new slip under it; an empty box (or 0) takes the office's next
// number. A number the screen proposed is never opened as a stored slip:
// when another workstation has taken it since, the new slip takes the
// next free number and the operator is told. A number whose slip this
// workstation deleted is told as deleted here. While a stored slip is on
// show, another number typed over its number without Enter is no slip
// the screen read: a save or deletion is refused. Also the screen scale a
// closing slip screen leaves for the forms opened after it.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QSize>
#include <QString>
#include <optional>

namespace zv::slips {

struct SlipNumberEntry {
    enum Outcome { Refused, Stored, New };
    Outcome outcome = Refused;
    long number = 0;
    // A new slip under another number than the office's next one.
    bool outOfSequence = false;
    // A new slip under a number whose slip this workstation deleted
    // (SlipsDeletedHere); then not out of sequence.
    bool deletedHere = false;
    // The number is one the operator did not type: the screen's proposal,
    // or the next free one that replaces it.
    bool proposed = false;
    // The proposal found stored (taken by another workstation since it was
    // proposed); 0 when it was free or the number was typed.
    long proposalTaken = 0;
};

// The number a slip-number box's text stands for, read as every figure box
// reads its text: blank is 0, "-15" the negated copy of 15; none for text
// that is no number ("12a3"), a number with decimals, or one too large for
// a slip number.
std::optional<long> TypedSlipNumber(const QString &boxText);

// Reads the box (TypedSlipNumber) for the session's office and year; text
// it does not read is refused.
// `nextNumber` is the office's next number of the kind; `proposed` the
// number the screen put into the box and the operator has not typed over
// (0 when the box was typed). An empty box, or the proposal, found stored
// gives a new slip under the next free number (the counter's, or past the
// highest stored one).
SlipNumberEntry EnterSlipNumber(const Session &session, const QString &boxText, const QString &slipTable,
                                long nextNumber, long proposed);

QString OutOfSequenceMessage();
// "売上伝票 No.20 は、この端末で削除済みです。\n番号 20 で新しい伝票を始めます。"
QString DeletedHereMessage(const QString &slipName, long number);
// The refusal of a save or deletion while another number (`typed`) stands
// over that of the stored slip on show (`shown`), not entered ("伝票番号
// 19 は呼び出されていません。表示中の伝票 No.20 に戻します。"): the box
// then shows the slip's number again. "" while the box holds that number
// or no stored slip is on show (`shown` 0).
QString NotTheShownSlipRefusal(long typed, long shown);
QString BadSlipNumberMessage();
// A slip asked for by its number is not stored ("売上伝票 No.12").
QString MissingSlipMessage(const QString &slipName, long number);
// The proposal was taken meanwhile: the new slip's number instead.
QString ProposalTakenMessage(long taken, long next);

// The scale forms are loaded with after the slip screen closes: the
// larger of the current one and the screen's growth against its size at
// load; it never shrinks.
Currency RaisedScreenScale(const Currency &current, const QSize &loaded, const QSize &closed);

}  // namespace zv::slips
