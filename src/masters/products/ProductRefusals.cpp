#include "masters/products/ProductRefusals.h"

#include "foundation/BoxRefusal.h"

namespace zv::products {

namespace {
// Products and their sizes are registered on the product screen.
const QString ProductTable = QStringLiteral("Hin");
}  // namespace

QString unknownProductRefusal(const QString &caption, const QString &typed) {
    return Utility::UnknownCodeRefusal(caption, typed.trimmed(), ProductTable);
}

QString unknownSizeRefusal(const QString &hinTyped, const QString &caption, const QString &typed) {
    return Utility::UnknownCodeRefusal(QStringLiteral("商品%1の%2").arg(hinTyped.trimmed(), caption), typed.trimmed(),
                                       ProductTable);
}

}  // namespace zv::products
