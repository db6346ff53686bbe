#include "masters/products/ProductRecords.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zv::products {

namespace {

QVariant text(const QString &s) { return dbAccess::EmptyToSpace(QVariant(s)); }
QVariant num(long v) { return QVariant(qlonglong(v)); }
QVariant cur(const Currency &c) { return c.toVariant(); }

QString rankField(const char *prefix, int rank) { return QString::fromLatin1(prefix) + QString::number(rank + 1); }

// The fields of ranks A to E ("Kake1" to "Kake5").
std::array<QString, Ranks> rankFields(const char *prefix) {
    std::array<QString, Ranks> fields;
    for (int i = 0; i < Ranks; ++i) fields[i] = rankField(prefix, i);
    return fields;
}

// Adds the row or, when its key is stored, sets the given columns of the
// stored row; columns of the table that are not given stay as they are.
void upsert(db::Database &db, const QString &table, const QStringList &keys, const QStringList &columns,
            const QVariantList &values) {
    QStringList marks, sets;
    for (const QString &c : columns) {
        marks << QStringLiteral("?");
        if (!keys.contains(c)) sets << QStringLiteral("%1=excluded.%1").arg(c);
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
                   .arg(table, columns.join(','), marks.join(','), keys.join(','), sets.join(',')),
               values);
}

const QStringList &hinColumns() {
    static const QStringList c = {"Code",    "Namae",   "Kana",    "PNamae",  "Ryaku",   "BgrCode",
                                  "BumCode", "DaiCode", "ChuCode", "ShoCode", "MakCode", "Flag",
                                  "Kata",    "TniCode", "Catalog", "HozonNo", "ZeiFlag", "PFlag",
                                  "Point",   "ZaiFlag"};
    return c;
}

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

const QStringList &sizXColumns() {
    static const QStringList c = {"HinCode", "Code", "EigCode", "ZaikoMin", "ZaikoMax", "Tn1Code", "Tn2Code"};
    return c;
}

}  // namespace

HinRecord HinRecord::fromRow(const db::Recordset &row) {
    HinRecord r;
    r.Code = row.text(QStringLiteral("Code"));
    r.Namae = row.text(QStringLiteral("Namae"));
    r.Kana = row.text(QStringLiteral("Kana"));
    r.PNamae = row.text(QStringLiteral("PNamae"));
    r.Ryaku = row.text(QStringLiteral("Ryaku"));
    r.BgrCode = long(row.integer(QStringLiteral("BgrCode")));
    r.BumCode = long(row.integer(QStringLiteral("BumCode")));
    r.DaiCode = long(row.integer(QStringLiteral("DaiCode")));
    r.ChuCode = long(row.integer(QStringLiteral("ChuCode")));
    r.ShoCode = long(row.integer(QStringLiteral("ShoCode")));
    r.MakCode = long(row.integer(QStringLiteral("MakCode")));
    r.Flag = long(row.integer(QStringLiteral("Flag")));
    r.Kata = row.text(QStringLiteral("Kata"));
    r.TniCode = long(row.integer(QStringLiteral("TniCode")));
    r.Catalog = row.text(QStringLiteral("Catalog"));
    r.HozonNo = row.text(QStringLiteral("HozonNo"));
    r.ZeiFlag = long(row.integer(QStringLiteral("ZeiFlag")));
    r.PFlag = long(row.integer(QStringLiteral("PFlag")));
    r.Point = int(row.integer(QStringLiteral("Point")));
    r.ZaiFlag = long(row.integer(QStringLiteral("ZaiFlag")));
    return r;
}

SizRecord SizRecord::fromRow(const db::Recordset &row) {
    SizRecord r;
    r.HinCode = row.text(QStringLiteral("HinCode"));
    r.Code = row.text(QStringLiteral("Code"));
    r.Kana = row.text(QStringLiteral("Kana"));
    r.Namae = row.text(QStringLiteral("Namae"));
    r.Ryaku = row.text(QStringLiteral("Ryaku"));
    r.Teika = row.currency(QStringLiteral("Teika"));
    r.ZaikoMin = row.currency(QStringLiteral("ZaikoMin"));
    r.ZaikoMax = row.currency(QStringLiteral("ZaikoMax"));
    r.Irikata = long(row.integer(QStringLiteral("Irikata")));
    r.Irisu = row.currency(QStringLiteral("Irisu"));
    r.Youryo = row.currency(QStringLiteral("Youryo"));
    r.TniCode = long(row.integer(QStringLiteral("TniCode")));
    r.Tn1Code = long(row.integer(QStringLiteral("Tn1Code")));
    r.Tn2Code = long(row.integer(QStringLiteral("Tn2Code")));
    static const std::array<QString, Ranks> kake = rankFields("Kake"), uri = rankFields("Uri");
    for (int i = 0; i < Ranks; ++i) {
        r.Kake[i] = row.currency(kake[i]);
        r.Uri[i] = row.currency(uri[i]);
    }
    r.STanka = row.currency(QStringLiteral("STanka"));
    return r;
}

SizXRecord SizXRecord::fromRow(const db::Recordset &row) {
    SizXRecord r;
    r.HinCode = row.text(QStringLiteral("HinCode"));
    r.Code = row.text(QStringLiteral("Code"));
    r.EigCode = int(row.integer(QStringLiteral("EigCode")));
    r.ZaikoMin = row.currency(QStringLiteral("ZaikoMin"));
    r.ZaikoMax = row.currency(QStringLiteral("ZaikoMax"));
    r.Tn1Code = long(row.integer(QStringLiteral("Tn1Code")));
    r.Tn2Code = long(row.integer(QStringLiteral("Tn2Code")));
    return r;
}

std::optional<HinRecord> findHin(db::Database &db, const QString &hinCode) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Hin WHERE Code=?"), {hinCode});
    if (rs.eof()) return std::nullopt;
    return HinRecord::fromRow(rs);
}

std::optional<SizRecord> findSiz(db::Database &db, const QString &hinCode, const QString &sizCode) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Siz WHERE HinCode=? AND Code=?"), {hinCode, sizCode});
    if (rs.eof()) return std::nullopt;
    return SizRecord::fromRow(rs);
}

std::optional<SizXRecord> findSizX(db::Database &db, const QString &hinCode, const QString &sizCode, int eigCode) {
    const auto rs = db.openRecordset(QStringLiteral("SELECT * FROM SizX WHERE HinCode=? AND Code=? AND EigCode=?"),
                                     {hinCode, sizCode, eigCode});
    if (rs.eof()) return std::nullopt;
    return SizXRecord::fromRow(rs);
}

QVector<SizRecord> sizesOf(db::Database &db, const QString &hinCode) {
    QVector<SizRecord> sizes;
    db.forEachRow(QStringLiteral("SELECT * FROM Siz WHERE HinCode=? ORDER BY Code"), {hinCode},
                  [&](const db::Recordset &row) { sizes << SizRecord::fromRow(row); });
    return sizes;
}

std::optional<SizRecord> findSizeByCode(db::Database &db, const QString &sizCode) {
    const auto rs =
        db.openRecordset(QStringLiteral("SELECT * FROM Siz WHERE Code=? ORDER BY HinCode LIMIT 1"), {sizCode});
    if (rs.eof()) return std::nullopt;
    return SizRecord::fromRow(rs);
}

std::optional<QString> otherProductWithSize(db::Database &db, const QString &hinCode, const QString &sizCode) {
    const QVariant other = db.scalar(
        QStringLiteral("SELECT HinCode FROM Siz WHERE Code=? AND HinCode<>? ORDER BY HinCode LIMIT 1"),
        {sizCode, hinCode});
    if (!other.isValid()) return std::nullopt;
    return other.toString();
}

void writeHin(db::Database &db, const HinRecord &r) {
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
    for (const Currency &k : r.Kake) v << cur(k);
    for (const Currency &u : r.Uri) v << cur(u);
    v << cur(r.STanka);
    upsert(db, QStringLiteral("Siz"), {"HinCode", "Code"}, sizColumns(), v);
}

void writeSizX(db::Database &db, const SizXRecord &r) {
    upsert(db, QStringLiteral("SizX"), {"HinCode", "Code", "EigCode"}, sizXColumns(),
           {r.HinCode, r.Code, r.EigCode, cur(r.ZaikoMin), cur(r.ZaikoMax), num(r.Tn1Code), num(r.Tn2Code)});
}

}  // namespace zv::products
