#pragma once
// The accounting month of a slip: the month code of its date under the
// partner's closing day ("1" to "12", "13" after the year's last closing),
// or "RangeOver" for a date outside the working fiscal year, which may be
// neither saved nor removed.

#include "foundation/Session.h"

#include <QDate>
#include <QString>

namespace zv::slips {

struct SlipMonth {
    QString getudo;
    bool inFiscalYear() const { return getudo != QLatin1String("RangeOver"); }

    // The month of `date` in the session's fiscal year.
    static SlipMonth of(const Session &session, int closingDay, const QDate &date);
    static QString outOfYearMessage() { return QStringLiteral("「日付」が対象年度の範囲内ではありません。"); }
};

}  // namespace zv::slips
