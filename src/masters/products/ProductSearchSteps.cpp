/*
 * Runs the code lookups that a chosen search needs and collects the choices in a filter. Lookups
 * go from the outer level to the inner one, because each choice narrows the next.
 */
#include "masters/products/ProductSearchSteps.h"

namespace zv::products {

std::optional<ProductFilter> narrowingFor(ProductSearch search, const CodeChooser &choose) {
    ProductFilter f;
    const auto pick = [&](const char *table, std::optional<long> &into, const std::optional<long> &parent1 = {},
                          const std::optional<long> &parent2 = {}) {
        // A missing parent is passed as an empty text, not as "0", which would read as a code.
        const auto text = [](const std::optional<long> &v) { return v ? QString::number(*v) : QString(); };
        into = choose(QLatin1String(table), text(parent1), text(parent2));
        return into.has_value();
    };
    switch (search) {
    case ProductSearch::Plain: return f;
    case ProductSearch::Group:
        if (!pick("Bgr", f.BgrCode)) return std::nullopt;
        return f;
    case ProductSearch::Department:
        if (!pick("Bgr", f.BgrCode) || !pick("Bum", f.BumCode, f.BgrCode)) return std::nullopt;
        return f;
    case ProductSearch::LargeClass:
        if (!pick("Dai", f.DaiCode)) return std::nullopt;
        return f;
    case ProductSearch::MiddleClass:
        if (!pick("Dai", f.DaiCode) || !pick("Chu", f.ChuCode, f.DaiCode)) return std::nullopt;
        return f;
    case ProductSearch::SmallClass:
        // The || stops at the first lookup without a choice. With Dai 3 and Chu 12 chosen, the Sho
        // lookup receives "3" and "12".
        if (!pick("Dai", f.DaiCode) || !pick("Chu", f.ChuCode, f.DaiCode) ||
            !pick("Sho", f.ShoCode, f.DaiCode, f.ChuCode))
            return std::nullopt;
        return f;
    case ProductSearch::Maker:
        if (!pick("Mak", f.MakCode)) return std::nullopt;
        return f;
    }
    // Reached only by a value that is none of the enumerators.
    return std::nullopt;
}

}  // namespace zv::products
