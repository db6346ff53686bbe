#pragma once
// Naming the goods of a slip line by product and size code. A typed code
// may be
//   - twelve digits and "*": the "*" becomes the EAN-13 check digit;
//   - "=": the product code of the line above (not on the first line);
//   - "*" and a number: an alternate code registered in HinX;
//   - a product code: the product, when it has at least one size;
//   - a thirteen-character size code (a bar code on the goods): that
//     size's product and the size in one step.
// Anything else is refused and the code box emptied.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QString>
#include <functional>
#include <optional>

namespace zv::slips {

// What a product gives its line.
struct ProductFacts {
    QString hinCode;   // stored form
    QString hinNamae;
    int tniCode = 0;   // unit
    int zeiFlag = 0;   // TaxKind of the product; 0 when it has none
    int point = 0;     // points per unit, when the product collects points
    int zaiFlag = 0;   // 2: the product keeps no stock
};

struct CodeEntryOptions {
    bool lineImport = false;        // a line that has a name keeps it and its prices
    bool longProductNames = false;  // maker's name before the product's name
    static CodeEntryOptions fromSettings(const Settings &settings);
};

enum class CodeOutcome {
    Blank,        // nothing typed
    NamedLine,    // an imported or named line is left as it is
    Product,      // a product with sizes; the size follows
    SizeBarCode,  // product and size found by the size's code
    NotFound,     // refused with `refusal`: the code stays to be mended
};

struct CodeEntry {
    CodeOutcome outcome = CodeOutcome::NotFound;
    QString codeText;      // what the code box holds afterwards
    ProductFacts product;  // Product and SizeBarCode
    int sizeCount = 0;     // Product: the number of its sizes
    QString sizCode;       // stored form: the only size of a Product, or the size of a SizeBarCode
    QString refusal;       // NotFound: what the operator is told

    bool accepted() const { return outcome != CodeOutcome::NotFound; }
    // A product with exactly one size goes on to that size at once.
    bool singleSize() const { return outcome == CodeOutcome::Product && sizeCount == 1; }
};

// A thirteen-character code (after trimming) whose last character is "*"
// gets the check digit of its first twelve; any other text is unchanged.
QString CompleteCheckDigit(const QString &code);

// "*" followed by a number: the product code registered for it in HinX
// (products::resolveAlternateCode). When the number is not registered,
// `registerMissing` is called once (the alternate-code screen, where it
// may be registered) and the lookup runs again. The typed text when it is
// no alternate code, no number the screen could register, or stays unknown.
QString ResolveAliasCode(db::Database &db, const QString &typed, const std::function<void()> &registerMissing);

// The product code typed into the line of `slot`; `codeAbove` is the
// product code of the slot above (none on the first slot); `nameBoxBlank`
// whether the line's product name box is empty.
CodeEntry EnterProductCode(db::Database &db, const QString &typed, const std::optional<QString> &codeAbove, bool nameBoxBlank,
                           const CodeEntryOptions &options);

// What the product of a stored code gives a line; none when it does not exist.
std::optional<ProductFacts> ProductFactsOf(db::Database &db, const QString &storedCode);

// The one size of a product (stored form); none when it has none or several.
std::optional<QString> OnlySizeOf(db::Database &db, const QString &hinCode);

// The stock of a product's size in the office as of the last ledger
// posting; none when the ledger has no row for it.
std::optional<Currency> StockOnHand(db::Database &db, const QString &hinCode, const QString &sizCode, int office);

// Name, print name, ":" and model joined, the product's tool tip.
QString ProductTipText(const QString &namae, const QString &pnamae, const QString &kata);
// The tool tip of a product by its stored code; "" when it does not exist.
QString ProductTip(db::Database &db, const QString &storedCode);
// The maker's name, a blank and the product's name (the product's name
// alone when the maker has no name), cut to 50 bytes.
QString LongProductName(db::Database &db, const QString &storedCode);

}  // namespace zv::slips
