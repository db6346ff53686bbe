/*
 * Maps the tables Hin, Siz and SizX to records and back. One column list per table feeds the
 * SELECT, and the same list names the columns of the INSERT. Reading goes through recordQuery and
 * the record's fromRow, which takes values by position; writing goes through upsert, which binds
 * values by position. The column list, fromRow and the write function of a table must therefore
 * keep the same order, and a new column has to be added to all three at the same place.
 */
#include "masters/products/ProductRecords.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zv::products {

namespace {

QVariant text(const QString &s) { return dbAccess::EmptyToSpace(QVariant(s)); }
// QVariant has no constructor of its own for long, so the value is widened to qlonglong to make
// the choice unambiguous.
QVariant num(long v) { return QVariant(qlonglong(v)); }
QVariant cur(const Currency &c) { return c.toVariant(); }

// Ranks count from 0 in the arrays and from 1 in the column names: prefix "Kake" with rank 0 gives
// "Kake1", with rank 4 "Kake5".
QString rankField(const char *prefix, int rank) { return QString::fromLatin1(prefix) + QString::number(rank + 1); }

// Adds the row or, when its key is stored, sets the given columns of the
// stored row; columns of the table that are not given stay as they are.
void upsert(db::Database &db, const QString &table, const QStringList &keys, const QStringList &columns,
            const QVariantList &values) {
    // `values` must match `columns` in number and order. At least one column has to lie outside
    // `keys`, otherwise the SET list is empty and the statement is not valid SQL.
    QStringList marks, sets;
    for (const QString &c : columns) {
        marks << QStringLiteral("?");
        // Key columns stay out of the SET list: on a conflict they already hold the same values.
        if (!keys.contains(c)) sets << QStringLiteral("%1=excluded.%1").arg(c);
    }
    // "excluded" is the row the INSERT tried to add, so each value is bound just once, for both
    // the insert and the update. ON CONFLICT needs a unique index or primary key on exactly the
    // key columns. For SizX the statement has seven marks, conflicts on HinCode,Code,EigCode and
    // sets the other four columns.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
                   .arg(table, columns.join(','), marks.join(','), keys.join(','), sets.join(',')),
               values);
}

// Twenty columns, at places 0 to 19; HinRecord::fromRow and writeHin count on this order.
const QStringList &hinColumns() {
    static const QStringList c = {"Code",    "Namae",   "Kana",    "PNamae",  "Ryaku",   "BgrCode",
                                  "BumCode", "DaiCode", "ChuCode", "ShoCode", "MakCode", "Flag",
                                  "Kata",    "TniCode", "Catalog", "HozonNo", "ZeiFlag", "PFlag",
                                  "Point",   "ZaiFlag"};
    return c;
}

// Fourteen fixed columns at places 0 to 13, then Kake1 to Kake5 at 14 to 18, Uri1 to Uri5 at 19 to
// 23 and STanka at 24. The list is built once, on the first call.
const QStringList &sizColumns() {
    static const QStringList c = [] {
        QStringList l = {"HinCode", "Code",  "Kana",    "Namae",   "Ryaku",   "Teika",   "ZaikoMin", "ZaikoMax",
                         "Irikata", "Irisu", "Youryo",  "TniCode", "Tn1Code", "Tn2Code"};
        for (int i = 0; i < Ranks; ++i) l << rankField("Kake", i);
        for (int i = 0; i < Ranks; ++i) l << rankField("Uri", i);
        l << QStringLiteral("STanka");
        return l;
    }();
    return c;
}

// The office code stands at place 2, between the size's key and the data, and is the third part of
// the row's key.
const QStringList &sizXColumns() {
    static const QStringList c = {"HinCode", "Code", "EigCode", "ZaikoMin", "ZaikoMax", "Tn1Code", "Tn2Code"};
    return c;
}

}  // namespace

// The row must come from a query over hinColumns(). The places are plain numbers, so a column
// inserted in the middle of the list shifts each place after it.
HinRecord HinRecord::fromRow(const db::Recordset &row) {
    HinRecord r;
    r.Code = row.textAt(0);
    r.Namae = row.textAt(1);
    r.Kana = row.textAt(2);
    r.PNamae = row.textAt(3);
    r.Ryaku = row.textAt(4);
    r.BgrCode = long(row.integerAt(5));
    r.BumCode = long(row.integerAt(6));
    r.DaiCode = long(row.integerAt(7));
    r.ChuCode = long(row.integerAt(8));
    r.ShoCode = long(row.integerAt(9));
    r.MakCode = long(row.integerAt(10));
    r.Flag = long(row.integerAt(11));
    r.Kata = row.textAt(12);
    r.TniCode = long(row.integerAt(13));
    r.Catalog = row.textAt(14);
    r.HozonNo = row.textAt(15);
    r.ZeiFlag = long(row.integerAt(16));
    r.PFlag = long(row.integerAt(17));
    r.Point = int(row.integerAt(18));
    r.ZaiFlag = long(row.integerAt(19));
    return r;
}

SizRecord SizRecord::fromRow(const db::Recordset &row) {
    SizRecord r;
    r.HinCode = row.textAt(0);
    r.Code = row.textAt(1);
    r.Kana = row.textAt(2);
    r.Namae = row.textAt(3);
    r.Ryaku = row.textAt(4);
    r.Teika = row.currencyAt(5);
    r.ZaikoMin = row.currencyAt(6);
    r.ZaikoMax = row.currencyAt(7);
    r.Irikata = long(row.integerAt(8));
    r.Irisu = row.currencyAt(9);
    r.Youryo = row.currencyAt(10);
    r.TniCode = long(row.integerAt(11));
    r.Tn1Code = long(row.integerAt(12));
    r.Tn2Code = long(row.integerAt(13));
    // Fills both arrays in one pass although the columns lie in two blocks. For i = 2 the rate
    // comes from place 16 (Kake3) and the price from 14 + 5 + 2 = 21 (Uri3).
    for (int i = 0; i < Ranks; ++i) {
        r.Kake[i] = row.currencyAt(14 + i);
        r.Uri[i] = row.currencyAt(14 + Ranks + i);
    }
    // Place 24, behind both blocks; it moves by itself when Ranks changes.
    r.STanka = row.currencyAt(14 + 2 * Ranks);
    return r;
}

// Expects a row in the order of sizXColumns(), keys first.
SizXRecord SizXRecord::fromRow(const db::Recordset &row) {
    SizXRecord r;
    r.HinCode = row.textAt(0);
    r.Code = row.textAt(1);
    r.EigCode = int(row.integerAt(2));
    r.ZaikoMin = row.currencyAt(3);
    r.ZaikoMax = row.currencyAt(4);
    r.Tn1Code = long(row.integerAt(5));
    r.Tn2Code = long(row.integerAt(6));
    return r;
}

namespace {

// The query of a record's columns (in their order) of `table`, followed
// by `rest` (its condition and order).
QString recordQuery(const QStringList &columns, const char *table, const char *rest) {
    return QStringLiteral("SELECT %1 FROM %2 %3")
        .arg(columns.join(QLatin1Char(',')), QLatin1String(table), QLatin1String(rest));
}

// The records of the rows `sql` reads (a recordQuery).
template <class Record>
QVector<Record> recordsOf(db::Database &db, const QString &sql, const QVariantList &params) {
    // Keeps the order in which the rows arrive and stays empty when there are none.
    QVector<Record> records;
    db.forEachRow(sql, params, [&records](const db::Recordset &row) { records << Record::fromRow(row); });
    return records;
}

// The record of the first row `sql` reads, if any.
template <class Record>
std::optional<Record> firstOf(db::Database &db, const QString &sql, const QVariantList &params) {
    std::optional<Record> found;
    db.forEachRow(sql, params, [&found](const db::Recordset &row) {
        // The callback runs for each row but only the first is converted, so where several rows
        // can match, the query's ORDER BY decides which one is returned.
        if (!found) found = Record::fromRow(row);
    });
    return found;
}

}  // namespace

std::optional<HinRecord> findHin(db::Database &db, const QString &hinCode) {
    // Built on the first call and kept, as the text is the same for each call; only the bound code
    // changes.
    static const QString sql = recordQuery(hinColumns(), "Hin", "WHERE Code=?");
    return firstOf<HinRecord>(db, sql, {hinCode});
}

std::optional<SizRecord> findSiz(db::Database &db, const QString &hinCode, const QString &sizCode) {
    // A size code alone does not identify a row, so both halves of the key are bound, in the order
    // of the marks.
    static const QString sql = recordQuery(sizColumns(), "Siz", "WHERE HinCode=? AND Code=?");
    return firstOf<SizRecord>(db, sql, {hinCode, sizCode});
}

std::optional<SizXRecord> findSizX(db::Database &db, const QString &hinCode, const QString &sizCode, int eigCode) {
    static const QString sql = recordQuery(sizXColumns(), "SizX", "WHERE HinCode=? AND Code=? AND EigCode=?");
    return firstOf<SizXRecord>(db, sql, {hinCode, sizCode, eigCode});
}

QVector<SizRecord> sizesOf(db::Database &db, const QString &hinCode) {
    static const QString sql = recordQuery(sizColumns(), "Siz", "WHERE HinCode=? ORDER BY Code");
    return recordsOf<SizRecord>(db, sql, {hinCode});
}

std::optional<SizRecord> findSizeByCode(db::Database &db, const QString &sizCode) {
    // The same size code may stand under several products. Ordering by HinCode makes the answer
    // repeatable: the product with the lowest code wins.
    static const QString sql = recordQuery(sizColumns(), "Siz", "WHERE Code=? ORDER BY HinCode LIMIT 1");
    return firstOf<SizRecord>(db, sql, {sizCode});
}

std::optional<QString> otherProductWithSize(db::Database &db, const QString &hinCode, const QString &sizCode) {
    const QVariant other = db.scalar(
        QStringLiteral("SELECT HinCode FROM Siz WHERE Code=? AND HinCode<>? ORDER BY HinCode LIMIT 1"),
        {sizCode, hinCode});
    // An invalid value means that no row came back, so no other product uses the size code.
    if (!other.isValid()) return std::nullopt;
    return other.toString();
}

void writeHin(db::Database &db, const HinRecord &r) {
    // The values follow hinColumns() one by one. Code is bound as it is, without text(), because
    // it is the key that findHin compares with.
    upsert(db, QStringLiteral("Hin"), {"Code"}, hinColumns(),
           {r.Code,        text(r.Namae),   text(r.Kana),   text(r.PNamae),  text(r.Ryaku),
            num(r.BgrCode), num(r.BumCode), num(r.DaiCode), num(r.ChuCode),  num(r.ShoCode),
            num(r.MakCode), num(r.Flag),    text(r.Kata),   num(r.TniCode),  text(r.Catalog),
            text(r.HozonNo), num(r.ZeiFlag), num(r.PFlag),  QVariant(r.Point), num(r.ZaiFlag)});
}

void writeSiz(db::Database &db, const SizRecord &r) {
    QVariantList v = {r.HinCode,      r.Code,       text(r.Kana),      text(r.Namae),     text(r.Ryaku),
                      cur(r.Teika),   cur(r.ZaikoMin), cur(r.ZaikoMax), num(r.Irikata),   cur(r.Irisu),
                      cur(r.Youryo),  num(r.TniCode), num(r.Tn1Code),  num(r.Tn2Code)};
    // All rates go in before all prices, as sizColumns() lists them; filling both in one loop
    // would put prices into rate columns.
    for (const Currency &k : r.Kake) v << cur(k);
    for (const Currency &u : r.Uri) v << cur(u);
    v << cur(r.STanka);
    upsert(db, QStringLiteral("Siz"), {"HinCode", "Code"}, sizColumns(), v);
}

void writeSizX(db::Database &db, const SizXRecord &r) {
    // The three key values lead the list, matching both sizXColumns() and the conflict key.
    upsert(db, QStringLiteral("SizX"), {"HinCode", "Code", "EigCode"}, sizXColumns(),
           {r.HinCode, r.Code, r.EigCode, cur(r.ZaikoMin), cur(r.ZaikoMax), num(r.Tn1Code), num(r.Tn2Code)});
}

}  // namespace zv::products
