#include "slips/entry/LineProductEntry.h"

#include "foundation/Global.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

namespace zv::slips {

namespace {

constexpr int CodeLength = 13;
constexpr int LongNameBytes = 50;
constexpr int PointsCollected = 2;

QString padded(QString code) { return Utility::PadCode13(code); }
QString shown(QString code) { return Utility::StripLeadingZeros(code); }

ProductFacts factsOf(const db::Recordset &hin, const QString &name) {
    ProductFacts f;
    f.hinCode = hin.text(QStringLiteral("Code"));
    f.hinNamae = name;
    f.tniCode = int(hin.integer(QStringLiteral("TniCode")));
    f.zeiFlag = int(hin.integer(QStringLiteral("ZeiFlag")));
    f.point = hin.integer(QStringLiteral("PFlag")) == PointsCollected ? int(hin.integer(QStringLiteral("Point"))) : 0;
    f.zaiFlag = int(hin.integer(QStringLiteral("ZaiFlag")));
    return f;
}

QString nameWithModel(const db::Recordset &hin) {
    return hin.text(QStringLiteral("Namae")).trimmed() + hin.text(QStringLiteral("Kata")).trimmed();
}

db::Recordset productRow(const QString &storedCode) {
    return MasterDB->openRecordset(
        QStringLiteral("SELECT Code, Namae, Kata, TniCode, ZeiFlag, PFlag, Point, ZaiFlag FROM Hin WHERE Code=?"),
        {storedCode});
}

}  // namespace

CodeEntryOptions CodeEntryOptions::fromSettings() {
    CodeEntryOptions o;
    o.lineImport = gLineImport != 0;
    o.longProductNames = gLongProductNames != 0;
    return o;
}

QString CompleteCheckDigit(const QString &code) {
    const QString t = code.trimmed();
    if (t.size() != CodeLength || !t.endsWith('*')) return code;
    return t.left(CodeLength - 1) + Utility::Ean13CheckDigit(t);
}

QString ResolveAliasCode(const QString &typed, const std::function<void()> &registerMissing) {
    const QString t = typed.trimmed();
    if (!t.startsWith('*')) return typed;
    bool isNumber = false;
    const qlonglong number = t.mid(1).trimmed().toLongLong(&isNumber);
    if (!isNumber) return typed;  // nothing that could be registered
    auto lookup = [&] {
        return MasterDB->openRecordset(QStringLiteral("SELECT HinCode FROM HinX WHERE Code=?"), {number});
    };
    auto rs = lookup();
    if (rs.eof()) {
        if (registerMissing) registerMissing();
        rs = lookup();
        if (rs.eof()) return typed;
    }
    return rs.text(QStringLiteral("HinCode"));
}

CodeEntry EnterProductCode(const QString &typed, const std::optional<QString> &codeAbove, bool nameBoxBlank,
                           const CodeEntryOptions &options) {
    CodeEntry e;
    e.codeText = CompleteCheckDigit(typed);
    if (e.codeText.trimmed() == QLatin1String("=") && codeAbove) e.codeText = shown(*codeAbove);

    if (options.lineImport && !nameBoxBlank) {
        e.outcome = CodeOutcome::NamedLine;
        return e;
    }
    if (e.codeText.trimmed().isEmpty()) {
        e.outcome = CodeOutcome::Blank;
        return e;
    }

    // A product with at least one size.
    const QString code = padded(e.codeText);
    auto hin = productRow(code);
    if (!hin.eof()) {
        auto sizes = MasterDB->openRecordset(QStringLiteral("SELECT Code FROM Siz WHERE HinCode=? ORDER BY Code"),
                                             {code});
        if (!sizes.eof()) {
            const QString name = options.longProductNames ? LongProductName(code) : nameWithModel(hin);
            e.outcome = CodeOutcome::Product;
            e.product = factsOf(hin, name);
            e.codeText = shown(e.product.hinCode);
            e.sizeCount = sizes.recordCount();
            if (e.sizeCount == 1) e.sizCode = sizes.text(QStringLiteral("Code"));
            return e;
        }
    }

    // The code of a size, as printed in its bar code.
    if (e.codeText.trimmed().size() == CodeLength) {
        auto size = MasterDB->openRecordset(QStringLiteral("SELECT HinCode, Code FROM Siz WHERE Code=?"), {code});
        if (!size.eof()) {
            auto owner = productRow(padded(size.text(QStringLiteral("HinCode"))));
            if (!owner.eof()) {
                e.outcome = CodeOutcome::SizeBarCode;
                e.product = factsOf(owner, nameWithModel(owner));
                e.codeText = shown(e.product.hinCode);
                e.sizCode = padded(size.text(QStringLiteral("Code")));
                return e;
            }
        }
    }

    e.outcome = CodeOutcome::NotFound;
    e.codeText.clear();
    return e;
}

std::optional<Currency> StockOnHand(const QString &hinCode, const QString &sizCode, int office) {
    auto rs = MasterDB->openRecordset(QStringLiteral("SELECT Zan FROM Thi WHERE HinCode=? AND SizCode=? AND EigCode=?"),
                                      {padded(hinCode), padded(sizCode), office});
    if (rs.eof()) return std::nullopt;
    return rs.currency(QStringLiteral("Zan"));
}

QString ProductTipText(const QString &namae, const QString &pnamae, const QString &kata) {
    return namae + pnamae + QLatin1Char(':') + kata;
}

QString ProductTip(const QString &storedCode) {
    auto rs = MasterDB->openRecordset(QStringLiteral("SELECT Namae, PNamae, Kata FROM Hin WHERE Code=?"), {storedCode});
    if (rs.eof()) return {};
    return ProductTipText(rs.text(QStringLiteral("Namae")), rs.text(QStringLiteral("PNamae")),
                          rs.text(QStringLiteral("Kata")));
}

QString LongProductName(const QString &storedCode) {
    auto rs = MasterDB->openRecordset(
        QStringLiteral("SELECT Hin.Namae AS HinNamae, Mak.Namae AS MakNamae FROM Hin "
                       "LEFT JOIN Mak ON Mak.Code = Hin.MakCode WHERE Hin.Code=?"),
        {storedCode});
    if (rs.eof()) return {};
    const QString maker = rs.text(QStringLiteral("MakNamae"));
    const QString product = rs.text(QStringLiteral("HinNamae"));
    const QString joined = maker.isEmpty() ? product : maker + QLatin1Char(' ') + product;
    return Utility::LeftBytes(joined.trimmed(), LongNameBytes);
}

}  // namespace zv::slips
