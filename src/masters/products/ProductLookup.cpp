/*
 * Sorts a typed product code into one of the lookup kinds, and reads a maker's code and rates from
 * Mac's counterpart table Mak. The code lookup runs from cheap to costly: text checks and the
 * comparison with the last code come first, then the product query, then the size query. The first
 * test that applies decides the kind.
 */
#include "masters/products/ProductLookup.h"

#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::products {

ProductCodeLookup lookUpProductCode(db::Database &db, const QString &text, const QString &lastHinCode) {
    using Kind = ProductCodeLookup::Kind;
    ProductCodeLookup out;
    if (text == QLatin1String("@")) {
        out.kind = Kind::Normalise;
        return out;
    }
    if (text.trimmed().isEmpty()) return out;
    // Completed before the checks below, so the comparison with the last code and the queries work
    // on the full code.
    out.typed = completeCheckDigit(text);
    out.problem = codeProblem(out.typed);
    if (!out.problem.isEmpty()) {
        out.kind = Kind::Refused;
        return out;
    }
    if (out.typed == lastHinCode) {
        out.kind = Kind::Unchanged;
        return out;
    }
    out.hinCode = storedCode(out.typed);
    if (findHin(db, out.hinCode)) {
        out.kind = Kind::Found;
        return out;
    }
    // A product of this code has already won. Shorter size codes are not tried, since several
    // products may share them.
    if (out.typed.size() == CodeLength) {
        if (const auto size = findSizeByCode(db, out.hinCode)) {
            out.kind = Kind::FoundBySize;
            // Replaces the stored form of the typed code by the product that owns the size.
            out.hinCode = size->HinCode;
            out.sizCode = size->Code;
            return out;
        }
    }
    out.kind = Kind::New;
    return out;
}

std::optional<long> makerFromJanCode(db::Database &db, const QString &code) {
    const auto maker = makerCodeOfJan(code);
    if (!maker) return std::nullopt;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Mak WHERE Code=?"), {qlonglong(*maker)}).isValid())
        return std::nullopt;
    return maker;
}

std::optional<std::array<Currency, Ranks>> makerRates(db::Database &db, long makCode) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT Kake1, Kake2, Kake3, Kake4, Kake5 FROM Mak WHERE Code=?"),
                                     {qlonglong(makCode)});
    if (rs.eof()) return std::nullopt;
    std::array<Currency, Ranks> rates{};
    for (int i = 0; i < Ranks; ++i) rates[i] = rs.currency(QStringLiteral("Kake%1").arg(i + 1));
    return rates;
}

}  // namespace zv::products
