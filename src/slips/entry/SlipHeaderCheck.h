#pragma once
// The check of a slip's header before it is saved. Every fault found is
// reported, in this order; the focus goes to the field of the last one.

#include <QString>
#include <QVector>

namespace zv::slips {

struct SlipKind;

enum class HeaderField { Number, Year, Partner, Delivery, None };

struct HeaderFault {
    QString message;
    HeaderField focus;
};

struct HeaderEntries {
    QString number;               // text of the slip-number box
    bool dateValid = false;       // the date boxes form a calendar date
    long partnerItem = 0;         // item data of the chosen partner; 0 none
    bool deliveryListed = false;  // the delivery-place combo has entries
    bool deliveryChosen = false;  // and one of them is chosen
    bool firstSlotHasLine = false;
};

// The faults of the header; none when it may be saved. An empty number,
// or one of 0 or below, and an invalid date stop the check at once.
QVector<HeaderFault> CheckHeader(const SlipKind &kind, const HeaderEntries &entries);

}  // namespace zv::slips
