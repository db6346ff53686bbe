#pragma once
// A size of a product as the ledgers key it: its product and size codes
// in stored form (HinCode, SizCode). The engine binds them as values.

#include <QString>

namespace zv::ledgers {

struct ProductSize {
    QString hinCode;
    QString sizCode;
};

}  // namespace zv::ledgers
