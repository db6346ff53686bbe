/*
 * Reads, proposes and saves the prices of one partner, with the same code for customers and
 * suppliers. A PriceKind supplies the table and field names that are put into the SQL text, while
 * partner, codes and figures are bound as values. A screen fills its boxes from stored rows or
 * from proposeSize(), converts between rate and price with priceOfRate() and rateOfPrice(), and
 * turns box texts back into figures through ShownValue. savePrice() then checks the entry and
 * removes, updates or inserts the row in one transaction.
 */
#include "prices/PartnerPrices.h"

#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::prices {

namespace {

// Reads by column name, so the queries of partnerPrices() and storedPrice() must both deliver each
// name used here; a new field has to be added to both.
PartnerPrice rowOf(const db::Recordset &rs) {
    PartnerPrice p;
    p.hinCode = rs.text(QStringLiteral("HinCode"));
    p.sizCode = rs.text(QStringLiteral("SizCode"));
    p.hinRyaku = rs.text(QStringLiteral("HinRyaku"));
    p.sizRyaku = rs.text(QStringLiteral("SizRyaku"));
    p.hinZeiFlag = int(rs.integer(QStringLiteral("HinZeiFlag")));
    p.kake = rs.currency(QStringLiteral("Kake"));
    p.tanka = rs.currency(QStringLiteral("Tanka"));
    p.rivate = rs.currency(QStringLiteral("Rivate"));
    p.iFlag = int(rs.integer(QStringLiteral("IFlag")));
    return p;
}

}  // namespace

// The members are filled by position, so the order of the fields in PriceKind matters. The names
// are fixed literals because a table or field name cannot be bound to a placeholder.
PriceKind PriceKind::of(const QString &kindCode) {
    if (kindCode == QLatin1String("Ska"))
        return {false, QStringLiteral("Ska"), QStringLiteral("SirCode"), QStringLiteral("Sir"), QStringLiteral("Sbn")};
    return {true, QStringLiteral("Tka"), QStringLiteral("TorCode"), QStringLiteral("Tor"), QStringLiteral("Tbn")};
}

QVector<PartnerPrice> partnerPrices(db::Database &db, const PriceKind &kind, long partner) {
    // The sizes are joined on product and size code together; the size code alone would also match
    // sizes of other products that have the same code.
    const QString sql = QStringLiteral(
                            "SELECT p.HinCode, p.SizCode, p.Kake, p.Tanka, p.Rivate, p.IFlag, Hin.Ryaku AS HinRyaku, "
                            "Hin.ZeiFlag AS HinZeiFlag, Siz.Ryaku AS SizRyaku "
                            "FROM %1 p INNER JOIN Hin ON p.HinCode = Hin.Code "
                            "INNER JOIN Siz ON p.HinCode = Siz.HinCode AND p.SizCode = Siz.Code "
                            "WHERE p.%2 = ? ORDER BY p.HinCode, p.SizCode")
                            .arg(kind.table, kind.partnerField);
    QVector<PartnerPrice> rows;
    db.forEachRow(sql, {qlonglong(partner)}, [&rows](const db::Recordset &rs) { rows.push_back(rowOf(rs)); });
    return rows;
}

std::optional<PartnerPrice> storedPrice(db::Database &db, const PriceKind &kind, long partner,
                                        const QString &hinCode, const QString &sizCode) {
    // Subqueries instead of joins, so that a price row whose product or size is gone is still
    // found; its names and tax kind are then NULL in the result.
    const QString sql = QStringLiteral(
                            "SELECT p.HinCode, p.SizCode, p.Kake, p.Tanka, p.Rivate, p.IFlag, "
                            "(SELECT Ryaku FROM Hin WHERE Code = p.HinCode) AS HinRyaku, "
                            "(SELECT ZeiFlag FROM Hin WHERE Code = p.HinCode) AS HinZeiFlag, "
                            "(SELECT Ryaku FROM Siz WHERE HinCode = p.HinCode AND Code = p.SizCode) AS SizRyaku "
                            "FROM %1 p WHERE p.%2 = ? AND p.HinCode = ? AND p.SizCode = ?")
                            .arg(kind.table, kind.partnerField);
    const auto rs = db.openRecordset(
        sql, {qlonglong(partner), products::storedCode(hinCode), products::storedCode(sizCode)});
    if (rs.eof()) return std::nullopt;
    return rowOf(rs);
}

QVector<ListColumn<PartnerPrice>> partnerPriceColumns() {
    using Row = PartnerPrice;
    // Takes the member to show as a pointer, so that rate, price and rebate share one definition;
    // the mask serves both the shown text and the format of the figure.
    const auto figure = [](Currency Row::*value, const QString &mask) {
        return ListColumn<Row>{.text = [value, mask](const Row &r) { return Utility::RightFormat(r.*value, mask); },
                               .alignment = Qt::AlignRight,
                               .figure = [value](const Row &r) { return std::optional<Currency>(r.*value); },
                               .format = mask};
    };
    return {{.text = [](const Row &r) { return products::shownCode(r.hinCode); }},
            {.text = [](const Row &r) { return r.hinRyaku; }},
            {.text = [](const Row &r) { return products::shownCode(r.sizCode); }},
            {.text = [](const Row &r) { return r.sizRyaku; }},
            {.text = [](const Row &r) { return taxKindText(r.hinZeiFlag); }},
            figure(&Row::kake, QStringLiteral("##0.00")),
            figure(&Row::tanka, QStringLiteral("#,###,##0.00")),
            figure(&Row::rivate, QStringLiteral("#,###,##0.00"))};
}

QString taxKindText(int zeiFlag) {
    switch (zeiFlag) {
    case 1: return QStringLiteral("外税");
    case 2: return QStringLiteral("内税");
    case 3: return QStringLiteral("非課税");
    default: return QString();
    }
}

SizeProposal proposeSize(db::Database &db, const QString &hinCode, const QString &sizCode) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT Ryaku, Teika, STanka FROM Siz WHERE HinCode = ? AND Code = ?"),
                                     {products::storedCode(hinCode), products::storedCode(sizCode)});
    SizeProposal p;
    // Found stays false and both prices stay 0. Callers have to test found, since a stored price
    // can be 0 as well.
    if (rs.eof()) return p;
    p.found = true;
    p.sizRyaku = rs.text(QStringLiteral("Ryaku"));
    p.teika = rs.currency(QStringLiteral("Teika"));
    p.stanka = rs.currency(QStringLiteral("STanka"));
    return p;
}

std::optional<QString> firstSizeOf(db::Database &db, const QString &hinCode) {
    const QVariant code = db.scalar(QStringLiteral("SELECT Code FROM Siz WHERE HinCode = ? ORDER BY Code LIMIT 1"),
                                    {products::storedCode(hinCode)});
    if (!code.isValid() || code.isNull()) return std::nullopt;
    return code.toString();
}

// The code is bound as it comes, without storedCode(), unlike in the other lookups here; a code as
// typed may therefore miss its product.
QString productRyaku(db::Database &db, const QString &hinCode) {
    return db.scalar(QStringLiteral("SELECT Ryaku FROM Hin WHERE Code = ?"), {hinCode}).toString();
}

// A rate of 85 on a list price of 1230 gives 1045.5, rounded to 1046.
Currency priceOfRate(const Currency &rate, const Currency &teika) {
    return (rate * teika / Currency(100)).rounded(0, RoundMode::HalfAwayZero);
}

// Not an exact inverse of priceOfRate(): 1046 on a list price of 1230 gives 85.04, not the 85 it
// came from. The test in front also keeps the division from a list price of 0.
std::optional<Currency> rateOfPrice(const Currency &price, const Currency &teika) {
    if (teika <= Currency()) return std::nullopt;
    return (price * Currency(100) / teika).rounded(2, RoundMode::HalfAwayZero);
}

// 1200 is shown as "1,200" and 1200.5 as "1,200.50".
QString priceText(const Currency &v) {
    return Utility::RightFormat(v, v.isWhole() ? QStringLiteral("###,###,##0") : QString::fromLatin1(PriceMask));
}

QString rateText(const Currency &v) { return Utility::RightFormat(v, QString::fromLatin1(RateMask)).trimmed(); }

Currency ShownValue::valueOf(const QString &boxText) const {
    if (boxText.trimmed() == shown.trimmed()) return stored;
    // Read as its figure box reads it, which refused text that is no number.
    return NumberRefusals::typedFigure(boxText).value_or(Currency());
}

SaveResult savePrice(db::Database &db, const PriceKind &kind, const PriceEntry &entry, bool keepZeroPrices) {
    SaveResult result;
    // The result starts as Refused without a message, so an incomplete entry is turned down
    // silently, while the width checks below give a reason. All checks come before the
    // transaction, so a refusal writes nothing.
    if (entry.partner == 0 || entry.hinCode.trimmed().isEmpty() || entry.sizCode.trimmed().isEmpty()) return result;
    if (!Utility::FitsMask(entry.kake, QString::fromLatin1(RateMask))) {
        result.message = QStringLiteral("掛率は999.99までです。");
        return result;
    }
    if (!Utility::FitsMask(entry.tanka, QString::fromLatin1(PriceMask)) ||
        !Utility::FitsMask(entry.rivate, QString::fromLatin1(PriceMask))) {
        result.message = QStringLiteral("単価・リベートが大きすぎます。");
        return result;
    }
    const QString hin = products::storedCode(entry.hinCode);
    const QString siz = products::storedCode(entry.sizCode);
    // The order partner, product, size must match the placeholders in the WHERE text and the first
    // three columns of the INSERT.
    const QVariantList key{qlonglong(entry.partner), hin, siz};
    const QString where = QStringLiteral(" WHERE %1 = ? AND HinCode = ? AND SizCode = ?").arg(kind.partnerField);

    db::Transaction t(db);
    // The rate is not looked at: a row with rate 85 but price and rebate 0 is removed too. Removed
    // is also the outcome when there was no row to delete.
    if (entry.tanka.isZero() && entry.rivate.isZero() && !keepZeroPrices) {
        db.execute(QStringLiteral("DELETE FROM %1").arg(kind.table) + where, key);
        t.commit();
        result.outcome = SaveOutcome::Removed;
        return result;
    }
    const QVariant zei = db.scalar(QStringLiteral("SELECT ZeiFlag FROM Hin WHERE Code = ?"), {hin});
    // A product that is not in Hin gets tax kind 0, which taxKindText() shows as blank.
    const int zeiFlag = zei.isValid() && !zei.isNull() ? zei.toInt() : 0;
    const QVariantList values{entry.kake.toVariant(), entry.tanka.toVariant(), entry.rivate.toVariant(), zeiFlag};
    // Placeholders are filled in order: the four SET values come first and the key last, the
    // reverse of the INSERT below. Setting IFlag to 1 also turns a learned row into one fixed by
    // hand.
    const int changed = db.execute(
        QStringLiteral("UPDATE %1 SET Kake = ?, Tanka = ?, Rivate = ?, ZeiFlag = ?, IFlag = 1").arg(kind.table) + where,
        values + key);
    // No row updated means the partner has none for this size yet, so it is inserted. Both steps
    // lie in the same transaction as the tax kind they store.
    if (changed == 0)
        db.execute(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Kake, Tanka, Rivate, ZeiFlag, IFlag) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 1)")
                       .arg(kind.table, kind.partnerField),
                   key + values);
    t.commit();
    result.outcome = SaveOutcome::Saved;
    return result;
}

bool deletePrice(db::Database &db, const PriceKind &kind, long partner, const QString &hinCode,
                 const QString &sizCode) {
    // IFlag is not tested, so learned rows are deleted as well as those fixed by hand. The count
    // of deleted rows tells whether there was one.
    return db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND HinCode = ? AND SizCode = ?")
                          .arg(kind.table, kind.partnerField),
                      {qlonglong(partner), products::storedCode(hinCode), products::storedCode(sizCode)}) > 0;
}

}  // namespace zv::prices
