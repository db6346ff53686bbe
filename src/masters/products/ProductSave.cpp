/*
 * Checks and saves a product with one size and one office row. saveProblem is a separate question
 * for the caller, as saveProduct does not ask it. The save reads the stored rows first, then
 * writes, and removes remembered prices by comparing the old size with the new one.
 */
#include "masters/products/ProductSave.h"

#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"

namespace zv::products {

QString saveProblem(db::Database &db, const HinRecord &hin, const SizRecord &siz) {
    // Measured on the shown form, not the stored one. Shorter size codes may repeat across
    // products.
    if (shownCode(siz.Code).size() == CodeLength) {
        if (const auto other = otherProductWithSize(db, hin.Code, siz.Code))
            return QStringLiteral("このサイズコードは商品「%1」で使われています。").arg(shownCode(*other));
    }
    return {};
}

bool ClearTkaOnRankPriceChange(db::Database &db, const SizRecord &stored, const SizRecord &saved) {
    // One differing rank among the five is enough to remove the rows.
    if (stored.Uri == saved.Uri) return false;
    db.execute(QStringLiteral("DELETE FROM Tka WHERE HinCode=? AND SizCode=?"), {saved.HinCode, saved.Code});
    return true;
}

bool ClearSkaOnSTankaChange(db::Database &db, const SizRecord &stored, const SizRecord &saved) {
    if (stored.STanka == saved.STanka) return false;
    db.execute(QStringLiteral("DELETE FROM Ska WHERE HinCode=? AND SizCode=?"), {saved.HinCode, saved.Code});
    return true;
}

SaveOutcome saveProduct(db::Database &db, const HinRecord &hin, const SizRecord &sizIn, int eigCode) {
    SizRecord siz = sizIn;
    siz.HinCode = hin.Code;
    SaveOutcome out;
    db::Transaction tx(db);
    // Must be read before writeHin, after which the product would be found in any case.
    out.productWasNew = !findHin(db, hin.Code).has_value();
    const auto stored = findSiz(db, siz.HinCode, siz.Code);
    out.sizeWasNew = !stored.has_value();
    writeHin(db, hin);
    if (!out.productWasNew && stored) {
        out.customerPricesRemoved = ClearTkaOnRankPriceChange(db, *stored, siz);
        out.supplierPricesRemoved = ClearSkaOnSTankaChange(db, *stored, siz);
    }
    writeSiz(db, siz);
    // The office row repeats limits and shelves from the size just written.
    SizXRecord office;
    office.HinCode = siz.HinCode;
    office.Code = siz.Code;
    office.EigCode = eigCode;
    office.ZaikoMin = siz.ZaikoMin;
    office.ZaikoMax = siz.ZaikoMax;
    office.Tn1Code = siz.Tn1Code;
    office.Tn2Code = siz.Tn2Code;
    writeSizX(db, office);
    tx.commit();
    return out;
}

}  // namespace zv::products
