#pragma once
// The searches the product search chooser offers: which code lookups run
// before the product list, and the narrowing built from their choices.

#include "masters/products/ProductFilter.h"

#include <QString>
#include <functional>
#include <optional>

namespace zv::products {

enum class ProductSearch {
    Plain,       // "通常の検索"
    Group,       // "部門グループで検索"
    Department,  // "部門で検索"
    LargeClass,  // "大分類で検索"
    MiddleClass, // "中分類で検索"
    SmallClass,  // "小分類で検索"
    Maker,       // "メーカーで検索"
};

// A code lookup on a table ("Bgr", "Bum", "Dai", "Chu", "Sho", "Mak") with
// up to two parent codes; the chosen code, or nothing when it was left
// without a choice.
using CodeChooser =
    std::function<std::optional<long>(const QString &table, const QString &sup1, const QString &sup2)>;

// Runs the lookups of a search in order; nothing as soon as one of them
// is left without a choice (no further lookup follows).
std::optional<ProductFilter> narrowingFor(ProductSearch search, const CodeChooser &choose);

}  // namespace zv::products
