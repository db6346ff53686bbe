/*
 * Reads products, sizes and stocks for the stock screens and changes nothing. Codes are compared
 * just as they are passed in, so callers pad them first. A lookup of one row gives no value when
 * nothing matches, and a list comes back empty. A ZaiFlag of 2 marks a product whose stock is not
 * kept, and a missing flag counts as kept both in stockNotKept and in the lists.
 */
#include "stock/StockQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::stock::StockQueries {

std::optional<CodeName> product(db::Database &db, const QString &hinCode) {
    const db::Recordset hin = db.openRecordset(QStringLiteral("SELECT Code, Namae FROM Hin WHERE Code=?"), {hinCode});
    if (hin.isEmpty()) return std::nullopt;
    return CodeName{hin.text(QStringLiteral("Code")), hin.text(QStringLiteral("Namae"))};
}

// No order is asked for, so callers cannot rely on one. LookupProduct uses the first entry only
// when it is the sole one.
QVector<CodeName> sizesOf(db::Database &db, const QString &hinCode) {
    QVector<CodeName> sizes;
    db.forEachRow(QStringLiteral("SELECT Code, Namae FROM Siz WHERE HinCode=?"), {hinCode}, [&sizes](const db::Recordset &r) {
        sizes.push_back({r.text(QStringLiteral("Code")), r.text(QStringLiteral("Namae"))});
    });
    return sizes;
}

// The join needs the product as well: a size whose product is not in Hin gives no value here,
// while sizeExists, which reads Siz alone, still finds it.
std::optional<SizeOfProduct> size(db::Database &db, const QString &hinCode, const QString &sizCode) {
    const db::Recordset siz = db.openRecordset(
        QStringLiteral("SELECT s.HinCode, s.Code, s.Namae, h.Namae AS HinNamae FROM Siz s JOIN Hin h ON h.Code = s.HinCode "
                       "WHERE s.HinCode=? AND s.Code=?"),
        {hinCode, sizCode});
    if (siz.isEmpty()) return std::nullopt;
    return SizeOfProduct{siz.text(QStringLiteral("HinCode")), siz.text(QStringLiteral("HinNamae")),
                         siz.text(QStringLiteral("Code")), siz.text(QStringLiteral("Namae"))};
}

bool sizeExists(db::Database &db, const QString &hinCode, const QString &sizCode) {
    // The selected 1 carries no meaning; a valid result means that a row was found.
    return db.scalar(QStringLiteral("SELECT 1 FROM Siz WHERE HinCode=? AND Code=?"), {hinCode, sizCode}).isValid();
}

bool stockNotKept(db::Database &db, const QString &hinCode) {
    // An unknown product or an empty flag reads as 0 and so gives false. A caller that has to know
    // whether the product exists must ask separately.
    return db.scalar(QStringLiteral("SELECT ZaiFlag FROM Hin WHERE Code=?"), {hinCode}).toInt() == 2;
}

// The stock itself comes from Thi. ThiD is joined only as a condition, so the result is invalid
// unless the size also has a row for this month code and office. The values are bound in the order
// of the placeholders, with the office last, not in the order of the arguments.
QVariant bookStock(db::Database &db, int office, const QString &hinCode, const QString &sizCode, int getudo) {
    return db.scalar(
        QStringLiteral("SELECT H.Zan FROM Thi H INNER JOIN ThiD D ON H.EigCode=D.EigCode AND H.SizCode=D.SizCode "
                       "AND H.HinCode=D.HinCode WHERE H.HinCode=? AND H.SizCode=? AND D.Getudo=? AND D.EigCode=?"),
        {hinCode, sizCode, getudo, office});
}

QVector<ShelfRow> shelfRows(db::Database &db, int office, const ShelfFilter &filter) {
    QString sql = QStringLiteral(
        "SELECT Thi.HinCode, Thi.HinNamae, Thi.SizCode, Thi.SizNamae, Thi.Zan FROM (Thi INNER JOIN Hin ON "
        "Thi.HinCode=Hin.Code) INNER JOIN Siz ON Thi.SizCode=Siz.Code AND Thi.HinCode=Siz.HinCode "
        "WHERE Thi.EigCode=? AND COALESCE(Hin.ZaiFlag, 0)<>2");
    QVariantList params{office};
    // The pairs refer to the filter's own fields rather than copying them, which holds because
    // they are used only within this call.
    const std::pair<const std::optional<long> &, const char *> narrowings[] = {
        {filter.shelf1, " AND Siz.Tn1Code=?"}, {filter.shelf2, " AND Siz.Tn2Code=?"}, {filter.maker, " AND Hin.MakCode=?"}};
    for (const auto &[code, condition] : narrowings) {
        // Tests whether a code is set, not its value, so a code of 0 still narrows the list. Codes
        // that are set apply together.
        if (!code) continue;
        // The condition and its value are added in the same step, which keeps placeholders and
        // parameters in line whichever codes are set.
        sql += QString::fromLatin1(condition);
        params << qlonglong(*code);
    }
    QVector<ShelfRow> rows;
    db.forEachRow(sql + QStringLiteral(" ORDER BY Thi.HinCode, Thi.SizCode"), params, [&rows](const db::Recordset &r) {
        rows.push_back({r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("HinNamae")), r.text(QStringLiteral("SizCode")),
                        r.text(QStringLiteral("SizNamae")), r.currency(QStringLiteral("Zan"))});
    });
    return rows;
}

// The limits themselves count as proper: with 10 and 50, stocks of 9 and 51 are listed, 10 and 50
// are not. A size without a SizX row for the office is left out, and an empty limit lists nothing
// on its side, since a comparison with NULL is not true.
QVector<ProperStockRow> outsideProperStock(db::Database &db, int office) {
    QVector<ProperStockRow> rows;
    db.forEachRow(QStringLiteral("SELECT Thi.HinNamae, Thi.SizNamae, Thi.Zan, SizX.ZaikoMin, SizX.ZaikoMax "
                                 "FROM (Thi INNER JOIN SizX ON Thi.HinCode=SizX.HinCode AND Thi.SizCode=SizX.Code "
                                 "AND Thi.EigCode=SizX.EigCode) INNER JOIN Hin ON SizX.HinCode=Hin.Code "
                                 "WHERE Thi.EigCode=? AND (Thi.Zan < SizX.ZaikoMin OR Thi.Zan > SizX.ZaikoMax) "
                                 "AND COALESCE(Hin.ZaiFlag, 0)<>2 ORDER BY Thi.HinCode, Thi.SizCode"),
                  {office}, [&rows](const db::Recordset &r) {
                      rows.push_back({r.text(QStringLiteral("HinNamae")), r.text(QStringLiteral("SizNamae")),
                                      r.currency(QStringLiteral("Zan")), r.currency(QStringLiteral("ZaikoMin")),
                                      r.currency(QStringLiteral("ZaikoMax"))});
                  });
    return rows;
}

}  // namespace zv::stock::StockQueries
