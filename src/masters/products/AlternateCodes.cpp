/*
 * Looks up, stores, deletes and resolves the numbers in HinX that stand for product codes.
 * alternateTarget is the one read of a number's row, shared by the duplicate check of the save and
 * by resolveAlternateCode. saveAlternateCode checks its input first and opens a transaction only
 * for the write; what it stores is the form storedCode gives, not the text as typed.
 */
#include "masters/products/AlternateCodes.h"

#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRefusals.h"
#include "platform/db/Database.h"

namespace zv::products {

std::optional<QString> alternateTarget(db::Database &db, long code) {
    const QVariant v = db.scalar(QStringLiteral("SELECT HinCode FROM HinX WHERE Code=?"), {qint64(code)});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

AlternateSave saveAlternateCode(db::Database &db, long code, const QString &hinCode, bool isNew) {
    if (code < 1 || code > MaxAlternateCode)
        return {false, QStringLiteral("コードは1～99999999の範囲で入力してください。"), 0};
    if (!Utility::HasValue(hinCode)) return {false, QStringLiteral("参照コードを入力してください。"), 1};
    if (const QString problem = codeProblem(hinCode); !problem.isEmpty()) return {false, problem, 1};
    const QString target = storedCode(hinCode);
    if (Utility::HinName(db, target) == QLatin1String("NoMatch"))
        return {false, unknownProductRefusal(QStringLiteral("「参照コード」"), hinCode), 1};
    // The duplicate check and the insert share one transaction. The refusal below returns before
    // the commit, with nothing written.
    db::Transaction tx(db);
    if (isNew) {
        if (alternateTarget(db, code))
            return {false, QStringLiteral("このコードはすでに登録されています。"), 0};
        db.execute(QStringLiteral("INSERT INTO HinX (Code, HinCode) VALUES (?,?)"), {qint64(code), target});
    } else if (db.execute(QStringLiteral("UPDATE HinX SET HinCode=? WHERE Code=?"), {target, qint64(code)}) == 0) {
        // Deleted by another workstation while it was on screen: stored again.
        db.execute(QStringLiteral("INSERT INTO HinX (Code, HinCode) VALUES (?,?)"), {qint64(code), target});
    }
    tx.commit();
    return {true, {}};
}

bool removeAlternateCode(db::Database &db, long code) {
    return db.execute(QStringLiteral("DELETE FROM HinX WHERE Code=?"), {qint64(code)}) > 0;
}

AlternateResolution resolveAlternateCode(db::Database &db, const QString &typed) {
    AlternateResolution r;
    const QString t = typed.trimmed();
    if (!t.startsWith(QLatin1Char('*'))) return r;
    const QString digits = t.mid(1).trimmed();
    // At most eight digits keep the number within MaxAlternateCode. "*00000012" gives 12,
    // "*123456789" fails on its nine digits, and "*0" passes here but is turned away below as less
    // than 1.
    bool ok = !digits.isEmpty() && digits.size() <= 8;
    for (QChar c : digits) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Set ahead of the checks, so both early returns report Invalid instead of the default
    // NotAlternate.
    r.kind = AlternateResolution::Kind::Invalid;
    if (!ok) return r;
    r.number = digits.toLong();
    if (r.number < 1) return r;
    if (const auto hin = alternateTarget(db, r.number)) {
        r.kind = AlternateResolution::Kind::Resolved;
        r.hinCode = *hin;
    } else {
        r.kind = AlternateResolution::Kind::Unknown;
    }
    return r;
}

}  // namespace zv::products
