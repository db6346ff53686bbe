#include "foundation/StockLedger.h"

#include "foundation/DaichouStock.h"
#include "foundation/ScratchRows.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QPair>
#include <QSet>
#include <stdexcept>

namespace zv::SysFunc {

namespace {

// Scratch tables of a rebuild: the item sizes (by their place in the
// records) with what the masters and the ledger say of them, and the
// month rows to write, where a Null keeps the stored value.
const QString Keys = QStringLiteral("hlKeys");
const QString Rows = QStringLiteral("hlMonths");

// The purchase and sales columns the record's movements are added to, and
// the month total each one counts into.
struct Movement {
    const char *name;
    Currency StockMonthRec::*field;
    char total;  // 'S' for STotal, 'U' for UTotal, 0 for none
};
constexpr Movement Movements[] = {
    {"SSuu", &StockMonthRec::SSuu, 0},     {"SGaku", &StockMonthRec::SGaku, 'S'},
    {"SHGaku", &StockMonthRec::SHGaku, 'S'}, {"SNGaku", &StockMonthRec::SNGaku, 'S'},
    {"SKGaku", &StockMonthRec::SKGaku, 'S'}, {"USuu", &StockMonthRec::USuu, 0},
    {"UGaku", &StockMonthRec::UGaku, 'U'},   {"UHGaku", &StockMonthRec::UHGaku, 'U'},
    {"UNGaku", &StockMonthRec::UNGaku, 'U'}, {"UKGaku", &StockMonthRec::UKGaku, 'U'},
};

const QStringList RowKey{QStringLiteral("HinCode"), QStringLiteral("SizCode"), QStringLiteral("Getudo")};
const QStringList StockColumns{QStringLiteral("ZSuu"), QStringLiteral("TSuu"), QStringLiteral("KSuu")};

// The month columns a rebuild writes.
QStringList monthColumns() {
    QStringList columns;
    for (const Movement &m : Movements) columns << QString::fromLatin1(m.name);
    return columns << QStringLiteral("STotal") << QStringLiteral("UTotal") << StockColumns;
}

QString keyJoin(const QString &a, const QString &b) {
    return QStringLiteral("%1.HinCode = %2.HinCode AND %1.SizCode = %2.SizCode").arg(a, b);
}

QString joined(const QStringList &columns, const QString &pattern) {
    QStringList parts;
    for (const QString &c : columns) parts << pattern.arg(c);
    return parts.join(',');
}

void refuseTwice(const QVector<StockMonthRec> &recs) {
    QSet<QPair<QString, QString>> seen;
    for (const StockMonthRec &rec : recs) {
        const QPair<QString, QString> key{rec.HinCode, rec.SizCode};
        if (seen.contains(key)) throw std::invalid_argument("an item size given twice to one ledger rebuild");
        seen.insert(key);
    }
}

// The item sizes, whether each keeps stock (a product row whose ZaiFlag
// is not 2; Null keeps stock) and whether its head is new.
void makeKeys(db::Database &db, const QVector<StockMonthRec> &recs, int office) {
    Scratch::Create(db, Keys, QStringLiteral("Id INTEGER, HinCode TEXT, SizCode TEXT, KeepsStock INTEGER, NewHead INTEGER"));
    QVector<QVariantList> rows;
    rows.reserve(recs.size());
    for (int i = 0; i < recs.size(); ++i) rows << QVariantList{i, recs[i].HinCode, recs[i].SizCode};
    Scratch::InsertRows(db, Keys, {QStringLiteral("Id"), QStringLiteral("HinCode"), QStringLiteral("SizCode")}, rows);
    db.execute(QStringLiteral("UPDATE %1 SET KeepsStock = CASE WHEN EXISTS (SELECT 1 FROM Hin h WHERE h.Code = %1.HinCode "
                              "AND COALESCE(h.ZaiFlag, 0) <> 2) THEN 1 ELSE 0 END, "
                              "NewHead = CASE WHEN EXISTS (SELECT 1 FROM Thi t WHERE %2 AND t.EigCode = ?) THEN 0 ELSE 1 END")
                   .arg(Keys, keyJoin(QStringLiteral("t"), Keys)),
               {office});
}

// What the ledger holds of one size: whether it keeps stock, its count's
// month row and the later months.
struct Ledger {
    bool keepsStock = false;
    bool countMonthStored = false;
    QVariantList countMonth;  // ZSuu, then the movements, as stored
    StockMonthQtys later;
};

// Reads every size's month rows of the count and after it, in one pass.
QVector<Ledger> readLedgers(db::Database &db, int fiscalEndMonth, int sizes, int month, int office) {
    QVector<Ledger> ledgers(sizes);
    QStringList movements;
    for (const Movement &m : Movements) movements << QString::fromLatin1(m.name);
    const QVector<int> months = QVector<int>{month} + Daichou::MonthsAfter(fiscalEndMonth, month);
    QVariantList params{office};
    for (const int n : months) params << n;
    constexpr int FirstMovement = 6;
    db.forEachRow(QStringLiteral("SELECT k.Id, k.KeepsStock, d.Getudo, d.TSuu, d.KSuu, d.ZSuu, %1 FROM %2 k "
                                 "LEFT JOIN ThiD d ON %3 AND d.EigCode = ? AND d.Getudo IN (%4)")
                      .arg(joined(movements, QStringLiteral("d.%1")), Keys, keyJoin(QStringLiteral("d"), QStringLiteral("k")),
                           QStringList(months.size(), QStringLiteral("?")).join(',')),
                  params, [&](const db::Recordset &r) {
                      Ledger &ledger = ledgers[int(r.valueAt(0).toLongLong())];
                      ledger.keepsStock = r.valueAt(1).toLongLong() == 1;
                      const QVariant getudo = r.valueAt(2);
                      if (getudo.isNull()) return;
                      if (getudo.toLongLong() == month) {
                          ledger.countMonthStored = true;
                          for (int i = FirstMovement - 1; i < r.fieldNames().size(); ++i) ledger.countMonth << r.valueAt(i);
                          return;
                      }
                      StockMonthQty &m = ledger.later[size_t(getudo.toLongLong())];
                      m.stored = true;
                      m.SSuu = Currency::fromVariant(r.valueAt(FirstMovement));
                      m.USuu = Currency::fromVariant(r.valueAt(FirstMovement + 5));
                      m.TSuu = Currency::fromVariant(r.valueAt(3));
                      m.KSuu = Currency::fromVariant(r.valueAt(4));
                  });
    return ledgers;
}

// The count's month row of a size: movements added, totals taken again,
// and for a size that keeps stock the counted closing stock with its
// difference to the book stock (0 for a month not stored yet), so that
// the ledger's carry keeps the count, a first count included. Stored
// flag, then the month columns (Null keeps the stored value).
QVariantList countMonthRow(const StockMonthRec &rec, const Ledger &ledger) {
    QVariantList row{ledger.countMonthStored ? 1 : 0};
    const auto stored = [&ledger](int i) {
        return ledger.countMonthStored ? Currency::fromVariant(ledger.countMonth[i]) : Currency();
    };
    Currency sTotal, uTotal;
    for (int i = 0; i < int(std::size(Movements)); ++i) {
        const Movement &m = Movements[i];
        const Currency value = stored(1 + i) + rec.*(m.field);
        if (m.total == 'S') sTotal += value;
        if (m.total == 'U') uTotal += value;
        row << value.toVariant();
    }
    row << sTotal.toVariant() << uTotal.toVariant();
    if (!ledger.keepsStock) return row << QVariant() << QVariant() << QVariant();
    return row << QVariant() << rec.TSuu.toVariant() << (rec.TSuu - stored(0)).toVariant();
}

struct MonthRows {
    QVector<QVariantList> counted;  // the count's month, every written column
    QVector<QVariantList> carried;  // the later months, their stock columns
};

MonthRows monthRows(int fiscalEndMonth, const QVector<StockMonthRec> &recs, QVector<Ledger> &ledgers, int month) {
    MonthRows rows;
    rows.counted.reserve(recs.size());
    const QVector<int> after = Daichou::MonthsAfter(fiscalEndMonth, month);
    for (int id = 0; id < recs.size(); ++id) {
        const StockMonthRec &rec = recs[id];
        Ledger &ledger = ledgers[id];
        rows.counted << QVariantList{rec.HinCode, rec.SizCode, month} + countMonthRow(rec, ledger);
        if (!ledger.keepsStock) continue;
        Daichou::PostStockMonth(fiscalEndMonth, ledger.later, month, rec.TSuu);
        for (const int n : after) {
            const StockMonthQty &m = ledger.later[size_t(n)];
            if (!m.carried) continue;
            rows.carried << QVariantList{rec.HinCode, rec.SizCode, n, m.stored ? 1 : 0, m.ZSuu.toVariant(),
                                         m.TSuu.toVariant(), m.KSuu.toVariant()};
        }
    }
    return rows;
}

// Writes the month rows: a stored row changes in the columns given, a
// missing one is added with 0 in the others.
void writeMonths(db::Database &db, const MonthRows &rows, int office) {
    const QStringList columns = monthColumns();
    QStringList definitions{QStringLiteral("HinCode TEXT"), QStringLiteral("SizCode TEXT"), QStringLiteral("Getudo INTEGER"),
                            QStringLiteral("Stored INTEGER")};
    for (const QString &c : columns) definitions << c + QStringLiteral(" NUMERIC");
    Scratch::Create(db, Rows, definitions.join(','));
    const QStringList key = RowKey + QStringList{QStringLiteral("Stored")};
    Scratch::InsertRows(db, Rows, key + columns, rows.counted);
    Scratch::InsertRows(db, Rows, key + StockColumns, rows.carried);
    db.execute(QStringLiteral("UPDATE ThiD SET %1 FROM %2 s WHERE s.Stored = 1 AND %3 AND ThiD.EigCode = ? "
                              "AND ThiD.Getudo = s.Getudo")
                   .arg(joined(columns, QStringLiteral("%1 = COALESCE(s.%1, ThiD.%1)")), Rows,
                        keyJoin(QStringLiteral("ThiD"), QStringLiteral("s"))),
               {office});
    db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, %1) "
                              "SELECT s.HinCode, s.SizCode, CAST(? AS INTEGER), s.Getudo, %2 FROM %3 s WHERE s.Stored = 0")
                   .arg(columns.join(','), joined(columns, QStringLiteral("COALESCE(s.%1, 0)")), Rows),
               {office});
}

// A new head takes the item's names and classes, and the staff given,
// when the size and its product are in the masters; a class, department
// or maker without its master row gets code 0, a missing name a blank.
void addNewHeads(db::Database &db, long nendo, int office, int tanCode, const QString &tanName) {
    const auto found = [](const QString &value) {
        return QStringLiteral("CASE WHEN h.Code IS NULL THEN NULL ELSE %1 END").arg(value);
    };
    const auto name = [&found](const QString &column) {
        return found(QStringLiteral("COALESCE(NULLIF(%1, ''), ' ')").arg(column));
    };
    const auto code = [&found](const QString &column) { return found(QStringLiteral("COALESCE(%1, 0)").arg(column)); };
    const QStringList values{
        name(QStringLiteral("h.Namae")),   name(QStringLiteral("h.Kata")),    name(QStringLiteral("s.Namae")),
        code(QStringLiteral("bg.Code")),   name(QStringLiteral("bg.Namae")),  code(QStringLiteral("bu.Code")),
        name(QStringLiteral("bu.Namae")),  code(QStringLiteral("da.DaiCode")), name(QStringLiteral("da.Namae")),
        code(QStringLiteral("ch.ChuCode")), name(QStringLiteral("ch.Namae")), code(QStringLiteral("sh.ShoCode")),
        name(QStringLiteral("sh.Namae")),  code(QStringLiteral("mk.Code")),   name(QStringLiteral("mk.Namae")),
        found(QStringLiteral("CAST(? AS INTEGER)")), found(QStringLiteral("CAST(? AS TEXT)"))};
    db.execute(
        QStringLiteral(
            "INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan, HinNamae, Kata, SizNamae, BgrCode, BgrNamae, "
            "BumCode, BumNamae, DaiCode, DaiNamae, ChuCode, ChuNamae, ShoCode, ShoNamae, MakCode, MakNamae, TanCode, "
            "TanNamae) SELECT k.HinCode, k.SizCode, CAST(? AS INTEGER), CAST(? AS INTEGER), 0, %1 FROM %2 k "
            "LEFT JOIN Siz s ON s.HinCode = k.HinCode AND s.Code = k.SizCode "
            "LEFT JOIN Hin h ON h.Code = s.HinCode "
            "LEFT JOIN Bgr bg ON h.BgrCode = bg.Code "
            "LEFT JOIN Bum bu ON h.BgrCode = bu.BgrCode AND h.BumCode = bu.Code "
            "LEFT JOIN Dai da ON h.DaiCode = da.DaiCode "
            "LEFT JOIN Chu ch ON h.ChuCode = ch.ChuCode AND h.DaiCode = ch.DaiCode "
            "LEFT JOIN Sho sh ON h.ShoCode = sh.ShoCode AND h.ChuCode = sh.ChuCode AND h.DaiCode = sh.DaiCode "
            "LEFT JOIN Mak mk ON h.MakCode = mk.Code "
            "WHERE k.NewHead = 1")
            .arg(values.join(','), Keys),
        {office, qlonglong(nendo), tanCode, dbAccess::EmptyToSpace(tanName)});
}

// Every head takes the office's shelves; a size that keeps stock takes the
// closing stock of the year's last month as Zan (0 without that row).
void updateHeads(db::Database &db, int fiscalEndMonth, int office) {
    const QString shelf = QStringLiteral("COALESCE((SELECT x.%1 FROM SizX x WHERE x.HinCode = Thi.HinCode "
                                         "AND x.Code = Thi.SizCode AND x.EigCode = Thi.EigCode), 0)");
    db.execute(QStringLiteral("UPDATE Thi SET Zan = CASE WHEN k.KeepsStock = 1 THEN COALESCE((SELECT d.TSuu FROM ThiD d "
                              "WHERE %1 AND d.EigCode = Thi.EigCode AND d.Getudo = ?), 0) ELSE Thi.Zan END, "
                              "Tn1Code = %2, Tn2Code = %3 FROM %4 k WHERE %5 AND Thi.EigCode = ?")
                   .arg(keyJoin(QStringLiteral("d"), QStringLiteral("Thi")), shelf.arg(QStringLiteral("Tn1Code")),
                        shelf.arg(QStringLiteral("Tn2Code")), Keys, keyJoin(QStringLiteral("Thi"), QStringLiteral("k"))),
               {fiscalEndMonth, office});
}

}  // namespace

void RebuildHinLedger(db::Database &db, const StockYear &year, const StockMonthRec &rec, int month, int office,
                      int tanCode, const QString &tanName) {
    RebuildHinLedgers(db, year, {rec}, month, office, tanCode, tanName);
}

void RebuildHinLedgers(db::Database &db, const StockYear &year, const QVector<StockMonthRec> &recs, int month,
                       int office, int tanCode, const QString &tanName) {
    if (month < 1 || month > 12) throw std::invalid_argument("stock month outside 1 to 12");
    refuseTwice(recs);
    if (recs.isEmpty()) return;
    db::Transaction tx(db);
    makeKeys(db, recs, office);
    QVector<Ledger> ledgers = readLedgers(db, year.fiscalEndMonth, int(recs.size()), month, office);
    writeMonths(db, monthRows(year.fiscalEndMonth, recs, ledgers, month), office);
    addNewHeads(db, year.nendo, office, tanCode, tanName);
    updateHeads(db, year.fiscalEndMonth, office);
    Scratch::Drop(db, Keys);
    Scratch::Drop(db, Rows);
    tx.commit();
}

}  // namespace zv::SysFunc
