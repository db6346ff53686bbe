#pragma once
// A narrowing of the product list by department group, department, large,
// middle or small class, or maker: the condition on Hin that the product
// search hands to the product list, with the chosen codes as bound values.

#include <QString>
#include <QVariantList>
#include <optional>

namespace zv::products {

struct ProductFilter {
    std::optional<long> BgrCode, BumCode;
    std::optional<long> DaiCode, ChuCode, ShoCode;
    std::optional<long> MakCode;

    bool isEmpty() const;
    // "Hin.BgrCode = ? AND Hin.BumCode = ?" and so on; empty for none.
    QString condition() const;
    // The values of the condition's "?" in order.
    QVariantList params() const;
};

}  // namespace zv::products
