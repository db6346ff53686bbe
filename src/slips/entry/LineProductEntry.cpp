/*
 * Turns the code text of a slip line into a product, a size, or a refusal the operator can read.
 * EnterProductCode completes the text first, then lets a named or blank line pass, then looks for
 * a product, then for a size by its own code; the first match ends the search. ResolveAliasCode is
 * a lookup of its own, for alternate codes. The remaining functions answer single questions about
 * a stored product. Nothing is kept between calls: each lookup reads the database again.
 */
#include "slips/entry/LineProductEntry.h"

#include "foundation/MasterPlaces.h"
#include "foundation/Values.h"
#include "masters/products/AlternateCodes.h"
#include "masters/products/ProductRecords.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipFieldBytes.h"
#include "slips/entry/SlipLines.h"

namespace zv::slips {

namespace {

constexpr int CodeLength = 13;

// The name is the caller's choice: code entry passes a composed name, ProductFactsOf the plain
// one.
ProductFacts factsOf(const products::HinRecord &hin, const QString &name) {
    ProductFacts f;
    f.hinCode = hin.Code;
    f.hinNamae = name;
    f.tniCode = int(hin.TniCode);
    f.zeiFlag = int(hin.ZeiFlag);
    // Points count only while the product collects them; a figure left in the record otherwise
    // gives 0.
    f.point = hin.PFlag == PointsCollected ? hin.Point : 0;
    f.zaiFlag = int(hin.ZaiFlag);
    return f;
}

QString nameWithModel(const products::HinRecord &hin) { return hin.Namae.trimmed() + hin.Kata.trimmed(); }

}  // namespace

CodeEntryOptions CodeEntryOptions::fromSettings(const Settings &settings) {
    CodeEntryOptions o;
    o.lineImport = settings.gLineImport != 0;
    o.longProductNames = settings.gLongProductNames != 0;
    return o;
}

QString CompleteCheckDigit(const QString &code) {
    // Length and "*" are tested on the trimmed text, but text that does not match goes back
    // untrimmed. "490123456789*" becomes "4901234567894".
    const QString t = code.trimmed();
    if (t.size() != CodeLength || !t.endsWith('*')) return code;
    return t.left(CodeLength - 1) + Utility::Ean13CheckDigit(t);
}

QString ResolveAliasCode(db::Database &db, const QString &typed, const std::function<void()> &registerMissing) {
    using Kind = products::AlternateResolution::Kind;
    const products::AlternateResolution found = products::resolveAlternateCode(db, typed);
    if (found.kind == Kind::Resolved) return found.hinCode;
    // No alternate code, or none that could be registered: the text as typed.
    if (found.kind != Kind::Unknown) return typed;
    // The callback may be empty, and calling an empty std::function throws. The second lookup runs
    // either way, since only the database tells whether the code was registered meanwhile.
    if (registerMissing) registerMissing();
    const products::AlternateResolution again = products::resolveAlternateCode(db, typed);
    return again.kind == Kind::Resolved ? again.hinCode : typed;
}

CodeEntry EnterProductCode(db::Database &db, const QString &typed, const std::optional<QString> &codeAbove, bool nameBoxBlank,
                           const CodeEntryOptions &options) {
    CodeEntry e;
    e.codeText = CompleteCheckDigit(typed);
    // Without a line above, "=" stays as typed and is looked up like any other code.
    if (e.codeText.trimmed() == QLatin1String("=") && codeAbove) e.codeText = Utility::ShownCode(*codeAbove);

    // Tested before the blank check, so a named line counts as NamedLine even when its code box is
    // empty. Both outcomes are accepted() yet leave `product` unfilled, so look at the outcome
    // before using it.
    if (options.lineImport && !nameBoxBlank) {
        e.outcome = CodeOutcome::NamedLine;
        return e;
    }
    if (e.codeText.trimmed().isEmpty()) {
        e.outcome = CodeOutcome::Blank;
        return e;
    }

    // A product with at least one size.
    const QString code = Utility::PaddedCode13(e.codeText);
    const auto hin = products::findHin(db, code);
    if (hin) {
        const auto sizes = products::sizesOf(db, code);
        // A product without sizes does not end the search: its text may still be a size's code.
        // `hin` is kept to word the refusal below.
        if (!sizes.isEmpty()) {
            e.outcome = CodeOutcome::Product;
            e.product = factsOf(*hin, options.longProductNames ? LongProductName(db, code) : nameWithModel(*hin));
            e.codeText = Utility::ShownCode(hin->Code);
            e.sizeCount = int(sizes.size());
            // With several sizes sizCode stays empty, and the size has still to be chosen.
            if (e.sizeCount == 1) e.sizCode = sizes.first().Code;
            return e;
        }
    }

    // The code of a size, as printed in its bar code.
    if (e.codeText.trimmed().size() == CodeLength) {
        if (const auto size = products::findSizeByCode(db, code)) {
            // A size whose product record is gone falls through to the refusal.
            if (const auto owner = products::findHin(db, Utility::PaddedCode13(size->HinCode))) {
                e.outcome = CodeOutcome::SizeBarCode;
                e.product = factsOf(*owner, nameWithModel(*owner));
                e.codeText = Utility::ShownCode(owner->Code);
                e.sizCode = Utility::PaddedCode13(size->Code);
                return e;
            }
        }
    }

    e.outcome = CodeOutcome::NotFound;
    // Products and their sizes are registered on the product screen.
    e.refusal = MasterPlaces::registerFirst(hin ? QStringLiteral("商品「%1」にはサイズが登録されていません。").arg(e.codeText.trimmed())
                                                : QStringLiteral("商品コード「%1」の商品はありません。").arg(e.codeText.trimmed()),
                                            QStringLiteral("Hin"));
    return e;
}

std::optional<QString> OnlySizeOf(db::Database &db, const QString &hinCode) {
    const auto sizes = products::sizesOf(db, Utility::PaddedCode13(hinCode));
    // No size and several sizes give the same answer; a caller that must tell them apart needs the
    // count.
    if (sizes.size() != 1) return std::nullopt;
    return sizes.first().Code;
}

std::optional<ProductFacts> ProductFactsOf(db::Database &db, const QString &storedCode) {
    const auto hin = products::findHin(db, Utility::PaddedCode13(storedCode));
    if (!hin) return std::nullopt;
    // Sizes are not asked for here, so a product that code entry would refuse for having none
    // still gives its facts.
    return factsOf(*hin, hin->Namae);
}

std::optional<Currency> StockOnHand(db::Database &db, const QString &hinCode, const QString &sizCode, int office) {
    auto rs = db.openRecordset(QStringLiteral("SELECT Zan FROM Thi WHERE HinCode=? AND SizCode=? AND EigCode=?"),
                                      {Utility::PaddedCode13(hinCode), Utility::PaddedCode13(sizCode), office});
    // No ledger row is not the same as a stock of 0, which comes back as a value.
    if (rs.eof()) return std::nullopt;
    return rs.currency(QStringLiteral("Zan"));
}

QString ProductTipText(const QString &namae, const QString &pnamae, const QString &kata) {
    return namae + pnamae + QLatin1Char(':') + kata;
}

QString ProductTip(db::Database &db, const QString &storedCode) {
    // The code goes into the lookup as given, without padding, so it must already be in stored
    // form; the same holds for LongProductName.
    const auto hin = products::findHin(db, storedCode);
    return hin ? ProductTipText(hin->Namae, hin->PNamae, hin->Kata) : QString();
}

QString LongProductName(db::Database &db, const QString &storedCode) {
    const auto hin = products::findHin(db, storedCode);
    if (!hin) return {};
    const QString maker =
        db.scalar(QStringLiteral("SELECT Namae FROM Mak WHERE Code=?"), {qlonglong(hin->MakCode)}).toString();
    const QString joined = maker.isEmpty() ? hin->Namae : maker + QLatin1Char(' ') + hin->Namae;
    // Trimmed before the cut, so that blanks at the ends use up none of the bytes.
    return Utility::LeftBytes(joined.trimmed(), LongProductNameBytes);
}

}  // namespace zv::slips
