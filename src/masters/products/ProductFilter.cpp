/*
 * Turns the codes set in a filter into an SQL condition and its bound values; both walk the same
 * table of fields, so each "?" meets its own value.
 */
#include "masters/products/ProductFilter.h"

#include <QStringList>

namespace zv::products {

namespace {

// An unset code is skipped, but 0 counts as set. With BgrCode 2 and MakCode 7 the calls come in
// table order.
template <class Fn>
void eachPart(const ProductFilter &f, Fn &&fn) {
    const std::pair<const char *, const std::optional<long> *> parts[] = {
        {"BgrCode", &f.BgrCode}, {"BumCode", &f.BumCode}, {"DaiCode", &f.DaiCode},
        {"ChuCode", &f.ChuCode}, {"ShoCode", &f.ShoCode}, {"MakCode", &f.MakCode},
    };
    for (const auto &[field, value] : parts)
        if (value->has_value()) fn(QLatin1String(field), **value);
}

}  // namespace

bool ProductFilter::isEmpty() const { return condition().isEmpty(); }

QString ProductFilter::condition() const {
    QStringList parts;
    eachPart(*this, [&](QLatin1String field, long) { parts << QStringLiteral("Hin.%1 = ?").arg(field); });
    return parts.join(QStringLiteral(" AND "));
}

QVariantList ProductFilter::params() const {
    QVariantList values;
    eachPart(*this, [&](QLatin1String, long v) { values << QVariant(qlonglong(v)); });
    return values;
}

}  // namespace zv::products
