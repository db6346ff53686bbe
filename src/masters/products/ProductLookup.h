#pragma once
// What a code typed into the product screen's code boxes names: a stored
// product, a product found through one of its sizes' bar codes, a new
// product, a stored or a new size; and the maker that a JAN code or a
// chosen maker brings along.

#include "masters/products/ProductRecords.h"

#include <QString>
#include <array>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::products {

struct ProductCodeLookup {
    enum class Kind {
        Normalise,  // "@" alone: the code normalisation run
        Empty,      // nothing but blanks
        Refused,    // `problem` says why
        Unchanged,  // the code last looked up: move on
        Found,      // a stored product
        FoundBySize,  // a bar code of a stored product's size
        New,        // no product of that code yet
    };
    Kind kind = Kind::Empty;
    QString typed;    // the trimmed text, its check digit completed
    QString hinCode;  // stored form of the product (Found, FoundBySize, New)
    QString sizCode;  // stored form of the size (FoundBySize)
    QString problem;
};

// `lastHinCode`: the code last looked up, as the box showed it.
ProductCodeLookup lookUpProductCode(db::Database &db, const QString &text, const QString &lastHinCode);

// The maker whose code characters 3 to 7 of a 13-character code spell,
// when that maker is stored.
std::optional<long> makerFromJanCode(db::Database &db, const QString &code);

// The five rank rates of a stored maker.
std::optional<std::array<Currency, Ranks>> makerRates(db::Database &db, long makCode);

}  // namespace zv::products
