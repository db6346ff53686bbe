#pragma once
// What the ledger window shows above its lines, as its outputs take it
// over: the session it reads (year, office, settings), the range, the
// partner and period captions, the month amounts (when the window shows
// them), the unit names and the day it was made.

#include "foundation/Session.h"
#include "ledgers/lists/LedgerAmounts.h"
#include "ledgers/lists/LedgerRange.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace zv::lists {

struct LedgerView {
    Session session;
    LedgerRange range;
    QString partnerCaption;  // "全てを選択", or the partner's (and place's) name
    QString monthCaption;    // "2005年度3月度" (month mode)
    QString fromCaption;     // "2005年度4月1日" (date mode)
    QString toCaption;
    // The month amounts of the customer and supplier ledgers in month mode,
    // of the customer or of a place billed separately; `amountsShown`
    // without `amounts` when the partner has no month row.
    bool amountsShown = false;
    std::optional<LedgerAmounts> amounts;
    QHash<qint64, QString> units;  // Tni
    QDate issueDate;

    static LedgerView Make(const Session &session, const LedgerRange &range);

    // The fiscal year shown, and whether it is another than the session's.
    long year() const { return range.year(session.gNendo); }
    bool otherYear() const { return range.otherYear(session.gNendo); }

    // The name of the unit of a line; " " when it has none.
    QString unitName(const QVariant &tniCode) const;
};

// Kind names of a line: line kinds 0 to 3 ("売上" or "仕入", "返品", "値引",
// "経費"), receipt and payment kinds 1 to 6 ("現金" ... "調整"); "" for any
// other value. `spaced` gives the printed forms ("売  上", "小切手").
QString LineKindName(int kubun, bool customerSide, bool spaced);
QString PayKindName(int kubun, bool spaced);
// The kind of a line of a ledger: receipt rows by payment kind.
QString KindOfLine(bool receipt, int kubun, bool customerSide, bool spaced);

}  // namespace zv::lists
