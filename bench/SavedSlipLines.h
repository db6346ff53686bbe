#pragma once
// The sales lines the slip-saving benchmarks save: products 1000 onwards,
// quantities 1, 2, 3, ... at 1,000 yen (cost 500), tax 10% per line.

#include "platform/Currency.h"
#include "slips/entry/SlipLines.h"

namespace zv::bench {

inline slips::SlipLines savedSlipLines(int count) {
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

}  // namespace zv::bench
