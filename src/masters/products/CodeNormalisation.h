#pragma once
// The one-run code normalisation: every product and size code stored in
// the year's files is brought into its stored form (digit-only codes
// zero-padded to 13), so that 123 and 0000000000123 name one product.
//
// It rewrites every table that refers to products, not only the masters:
// a column holds a product code when its name ends in "HinCode" (HinCode,
// SetHinCode), a size code when it ends in "SizCode", and Hin.Code,
// Siz.Code and SizX.Code are the masters' own codes. All of it runs in one
// transaction; when two codes would become one (a product stored both as
// 123 and as 0000000000123) nothing is changed and the run says so.

#include <QString>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::products {

struct NormalisationOutcome {
    bool done = false;
    QString problem;  // the message when refused
    int codesRewritten = 0;  // distinct product and size codes changed
    int rowsRewritten = 0;
};

// `progress` is told each code as it is rewritten (for the code box).
NormalisationOutcome NormaliseCodes(db::Database &db,
                                    const std::function<void(const QString &code)> &progress = {});

}  // namespace zv::products
