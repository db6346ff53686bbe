/*
 * Splits the absolute amount, rounding shares down, and puts the sign back last, so an amount and
 * its negative split alike. An empty weight list gives no shares.
 */
#include "ledgers/engine/SetSpread.h"

namespace zv::ledgers {

QVector<Currency> SpreadSetAmount(const Currency &amount, const QVector<Currency> &weights) {
    QVector<Currency> shares(weights.size());
    if (weights.isEmpty()) return shares;
    QVector<__int128> w(weights.size());
    __int128 total = 0;
    int largest = 0;
    for (int i = 0; i < weights.size(); ++i) {
        w[i] = weights[i].raw() > 0 ? weights[i].raw() : 0;
        total += w[i];
        if (w[i] > w[largest]) largest = i;
    }
    if (total == 0) {
        w.fill(1);
        total = weights.size();
    }
    const int64_t magnitude = amount.abs().raw();
    const int sign = amount.raw() < 0 ? -1 : 1;
    int64_t given = 0;
    for (int i = 0; i < w.size(); ++i) {
        // whole yen below magnitude x w / total
        const int64_t yen = int64_t(__int128(magnitude) * w[i] / (total * Currency::Scale));
        shares[i] = Currency::fromRaw(yen * Currency::Scale);
        given += shares[i].raw();
    }
    shares[largest] += Currency::fromRaw(magnitude - given);
    if (sign < 0)
        for (Currency &s : shares) s = -s;
    return shares;
}

}  // namespace zv::ledgers
