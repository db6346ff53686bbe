#pragma once
// Alternate product codes (オリジナルコード): numbers of up to eight digits
// kept in HinX, each standing for one product code. Slip entry accepts
// "*" followed by such a number in a product-code box and resolves it with
// resolveAlternateCode (slips/entry/LineProductEntry.h).

#include <QString>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::products {

constexpr long MaxAlternateCode = 99999999;

// The product code (stored form) a number stands for.
std::optional<QString> alternateTarget(db::Database &db, long code);

struct AlternateSave {
    bool saved = false;
    QString message;  // why it was refused
    int box = -1;     // the box refused: 0 the number, 1 the product code; -1 none
};

// Stores the number for the product code as typed (kept in stored form).
// isNew: the number was not stored when it was looked up; a number stored
// meanwhile is then refused rather than overwritten. Refused as well: a
// number outside 1 to 99999999, an empty product code and one no product
// has (the number would stand for nothing on a slip).
AlternateSave saveAlternateCode(db::Database &db, long code, const QString &hinCode, bool isNew);

// Deletes the number's row; true when there was one.
bool removeAlternateCode(db::Database &db, long code);

// What slip entry makes of a typed product code.
struct AlternateResolution {
    enum class Kind {
        NotAlternate,  // no leading "*": an ordinary product code
        Resolved,      // `hinCode` is the product the number stands for
        Unknown,       // a valid number without a row (slip entry offers the screen)
        Invalid,       // "*" followed by no number of up to eight digits
    };
    Kind kind = Kind::NotAlternate;
    long number = 0;
    QString hinCode;
};
AlternateResolution resolveAlternateCode(db::Database &db, const QString &typed);

}  // namespace zv::products
