#pragma once
// What the slip-saving benchmarks save, on a year of 100,000 sales slips
// of 10 lines each: a new 30-line sales slip of customer 10 (class 1)
// dated 2024-06-10, products 1000 onwards, quantities 1, 2, 3, ... at
// 1,000 yen (cost 500), tax 10% per line.

#include "BenchCheck.h"
#include "platform/Currency.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"

#include <QString>

namespace zv::bench {

// The year's slips; in a check (BenchCheck.h) far fewer.
inline int yearSlips() { return sized(100000, 200); }
constexpr int YearLinesPerSlip = 10;
constexpr int LinesSaved = 30;

// The customer the slips are made out to.
inline QString savedSlipsCustomerSql() {
    return QStringLiteral("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) "
                          "VALUES (10, 1, '得意先', 3, 1, 1, 31)");
}

inline slips::SlipLines savedSlipLines(int count = LinesSaved) {
    slips::SlipLines lines(count);
    for (int s = 0; s < count; ++s) {
        slips::SlipLine &l = lines[s];
        l.Kubun = 0;
        l.HinCode = QString::number(1000 + s);
        l.HinNamae = QStringLiteral("商品");
        l.Suu = Currency(s + 1);
        l.UTanka = Currency(1000);
        l.STanka = Currency(500);
        l.Gaku = l.UGaku = l.Suu * l.UTanka;
        l.SGaku = l.Suu * l.STanka;
        l.ZeiFlag = 1;
        l.ZeiGaku = l.Gaku * Currency(10) / Currency(100);
        l.TniCode = 1;
    }
    return lines;
}

// The slip as its screen hands it to the register, under `number`.
inline slips::SlipDraft savedSlipDraft(const slips::SlipLines &lines, long number,
                                       slips::SlipMode mode = slips::SlipMode::New) {
    slips::SlipDraft d;
    d.kind = slips::SlipKind::of(QStringLiteral("Dur"));
    d.mode = mode;
    d.number = number;
    d.date = QDate(2024, 6, 10);
    d.getudo = QStringLiteral("6");
    d.classCode = 1;
    d.partnerCode = 10;
    d.lines = &lines;
    return d;
}

}  // namespace zv::bench
