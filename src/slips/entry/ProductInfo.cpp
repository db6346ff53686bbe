/*
 * Collects the figures for one product size: prices, average rebate and stock from the database,
 * margins from the two prices in the question. ProductInfoOf pads both codes once and uses them
 * for all lookups. Figures are optionals, so one that could not be found or worked out stays empty
 * and can be told from a real zero.
 */
#include "slips/entry/ProductInfo.h"

#include "foundation/Dates.h"
#include "foundation/Values.h"
#include "ledgers/engine/SetComponents.h"
#include "platform/db/Recordset.h"

namespace zv::slips {

namespace {

const Currency Hundred(100);


// Without a Siz row all six prices stay empty. Uri1 goes to ranks[0], Uri5 to ranks[4].
void sizePrices(db::Database &db, const QString &hin, const QString &siz, ProductInfoFigures &f) {
    auto r = db.openRecordset(
        QStringLiteral("SELECT Teika, Uri1, Uri2, Uri3, Uri4, Uri5 FROM Siz WHERE HinCode=? AND Code=?"), {hin, siz});
    if (r.eof()) return;
    f.teika = r.currency(QStringLiteral("Teika"));
    for (int i = 0; i < 5; ++i) f.ranks[i] = r.currency(QStringLiteral("Uri%1").arg(i + 1));
}

// A missing Rivate counts as 0 and lowers the average: 10 and null give 5. With no partner rows
// AVG is null, and the result is empty instead of 0.
std::optional<Currency> averageRebate(db::Database &db, const QString &hin, const QString &siz, bool customerSide) {
    const QVariant avg = db.scalar(QStringLiteral("SELECT AVG(COALESCE(Rivate, 0)) FROM %1 "
                                                         "WHERE HinCode=? AND SizCode=?")
                                              .arg(customerSide ? QStringLiteral("Ska") : QStringLiteral("Tka")),
                                          {hin, siz});
    if (!avg.isValid() || avg.isNull()) return std::nullopt;
    return Currency::fromVariant(avg).rounded(4, RoundMode::HalfEven);
}

std::optional<Currency> stockOf(const Session &session, const ProductInfoQuestion &q, const QString &hin,
                                const QString &siz) {
    db::Database &db = session.db();
    const QString month =
        Utility::GetudoOfDate(session, q.closingDay == 0 ? session.gCompanySime : q.closingDay, q.slipDate);
    if (month == QLatin1String("RangeOver")) return std::nullopt;
    // Zan is read from Thi; the join with ThiD only requires that the size has a row there for the
    // month.
    auto r = db.openRecordset(
        QStringLiteral("SELECT Thi.Zan AS Zan FROM Thi INNER JOIN ThiD ON Thi.HinCode = ThiD.HinCode "
                       "AND Thi.SizCode = ThiD.SizCode AND Thi.EigCode = ThiD.EigCode "
                       "WHERE Thi.HinCode=? AND Thi.SizCode=? AND Thi.EigCode=? AND ThiD.Getudo=?"),
        {hin, siz, q.office, qlonglong(Utility::NumVal(month))});
    if (r.eof()) return std::nullopt;
    return r.currency(QStringLiteral("Zan"));
}

}  // namespace

ProductInfoFigures ProductInfoOf(const Session &session, const ProductInfoQuestion &q) {
    db::Database &db = session.db();
    ProductInfoFigures f;
    const QString hin = Utility::PaddedCode13(q.hinCode);
    const QString siz = Utility::PaddedCode13(q.sizCode);
    sizePrices(db, hin, siz, f);
    f.rebate = averageRebate(db, hin, siz, q.customerSide);
    const Currency sale = q.salePrice;
    const Currency profit = sale - q.purchasePrice;
    // Guards the division and leaves both figures empty for a zero or negative sale price. A sale
    // of 1,000 with a purchase of 700 gives 300 and 30.00 percent.
    if (sale > Currency()) {
        f.profit = profit;
        f.profitRate = (Hundred * profit / sale).rounded(2, RoundMode::HalfAwayZero);
    }
    if (f.rebate && *f.rebate > Currency() && !sale.isZero()) {
        const Currency withRebate = profit + *f.rebate;
        f.profitWithRebate = withRebate;
        // The ratio is rounded to four places before scaling, which leaves two decimals of
        // percent: with a rebate of 50, 350 / 1,000 is 0.3500, so 35.
        f.rateWithRebate = Hundred * (withRebate / sale).rounded(4, RoundMode::HalfEven);
    }
    // The stock is not looked up at all here; the flag tells this case from a stock that was not
    // found.
    if (q.noStockKept) f.stockHidden = true;
    else f.stock = stockOf(session, q, hin, siz);
    f.setProduct = ledgers::SetComponents::IsSet(db, {hin, siz});
    return f;
}

}  // namespace zv::slips
