#pragma once
// A slip as the screen hands it to be stored: the header values, the
// one-time partner, the lines and the marks for open estimate or order
// lines taken over into it. Everything is a number or a text already
// read from its box; the store computes nothing from shown text.

#include "platform/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace zv::slips {

struct SlipKind;
class SlipLines;

enum class SlipMode { New, Edit };  // "NEW", "EDIT"

// Partner code of the slip's one-time partner.
constexpr long OneTimePartnerCode = -1;

struct OneTimePartner {
    QString namae;
    QString keisho;
    QString addr1;
    QString addr2;

    bool operator==(const OneTimePartner &) const = default;
};

// An open estimate, customer order or purchase order line marked done:
// saving the slip books its whole quantity as taken over, so it is
// offered no more. (Lines taken over carry their source in
// SlipLine::Source.)
struct TransferMark {
    QString table;  // Mtd, Dcd or Dhd
    long dno = 0;
    int eda = 0;

    bool operator==(const TransferMark &) const = default;
};

struct SlipDraft {
    const SlipKind *kind = nullptr;
    SlipMode mode = SlipMode::New;
    long number = 0;  // the number in the slip-number box
    QDate date;
    QString getudo;          // month code of the date, from the month check
    long tanCode = 0;        // staff
    long classCode = 0;      // partner class
    long partnerCode = 0;    // customer or supplier; -1 one-time partner
    QString tekiyo;          // remark of the slip
    long sNo = 0;            // invoice number
    int settlement = 0;      // 0 on account, 1 cash
    long nouCode = 0;        // delivery place (customer side)
    long takCode = 0;        // courier (customer side)
    int koguchi = 0;         // parcels (customer side)
    OneTimePartner oneTime;  // stored when partnerCode is -1
    const SlipLines *lines = nullptr;
    // Open lines marked done without being taken over.
    QVector<TransferMark> transfers;
    // A stored slip as it was read for correction (StoredSlipStamp): its
    // save is refused when the slip has changed since.
    QByteArray readStamp;
};

}  // namespace zv::slips
