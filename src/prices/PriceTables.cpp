/*
 * Supplies the rows and column descriptions of the customer and rank price tables, and writes
 * either table to a spreadsheet. The customer table is a single query. The rank table goes through
 * the work table TempHin, which buildRankTable or clearRankTable must have created on the same
 * connection before rankTableRows reads it. Columns carry both a text and, for prices, a figure
 * with its format; exportPriceTable relies on that to tell numbers from text.
 */
#include "prices/PriceTables.h"

#include "foundation/NumberMask.h"
#include "foundation/ScratchRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <memory>
#include <optional>

namespace zv::prices {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");
const QString RateFormat = QStringLiteral("##0.00");

// A price column: the figure as the table shows it, in the book's format.
template <typename Row>
ListColumn<Row> priceFigureColumn(const QString &heading, int width, Currency Row::*value, const QString &format) {
    return {.heading = heading,
            .width = width,
            .text = [value, format](const Row &r) { return Utility::FormatMask(r.*value, format); },
            .alignment = Qt::AlignRight,
            .figure = [value](const Row &r) { return std::optional<Currency>(r.*value); },
            .format = format};
}

// A column the table keeps hidden and empty.
template <typename Row>
ListColumn<Row> hiddenPriceColumn(const QString &heading) {
    return {.heading = heading, .width = 1, .text = [](const Row &) { return QString(); }};
}

}  // namespace

QVector<CustomerPriceRow> customerPriceRows(db::Database &db, long torCode) {
    QVector<CustomerPriceRow> rows;
    db.forEachRow(QStringLiteral("SELECT Tka.HinCode, Hin.Namae AS hNamae, Tka.SizCode, Siz.Namae AS sNamae, "
                                 "Siz.Teika, Tka.Kake, Tka.Tanka FROM Tka "
                                 "INNER JOIN Siz ON Tka.SizCode = Siz.Code AND Tka.HinCode = Siz.HinCode "
                                 "INNER JOIN Hin ON Siz.HinCode = Hin.Code "
                                 "WHERE Tka.TorCode = ? ORDER BY Tka.HinCode, Tka.SizCode"),
                  {qlonglong(torCode)}, [&rows](const db::Recordset &rs) {
                      // The values are matched to the fields of CustomerPriceRow by position. Two
                      // fields of the same type put in the wrong order would still compile, so a
                      // change to the struct has to be followed here and in rankTableRows.
                      rows.push_back({rs.text(QStringLiteral("HinCode")), rs.text(QStringLiteral("hNamae")),
                                      rs.text(QStringLiteral("SizCode")), rs.text(QStringLiteral("sNamae")),
                                      rs.currency(QStringLiteral("Teika")), rs.currency(QStringLiteral("Kake")),
                                      rs.currency(QStringLiteral("Tanka"))});
                  });
    return rows;
}

QVector<ListColumn<CustomerPriceRow>> customerPriceColumns() {
    using Row = CustomerPriceRow;
    // The position in this list is the column number that exportPriceTable receives in
    // dataColumns. List price, rate and price are columns 8, 9 and 10; adding or removing a column
    // before them shifts those numbers.
    return {hiddenPriceColumn<Row>(QStringLiteral("棚　番")),
            {.heading = QStringLiteral("商品ｺｰﾄﾞ"), .width = 1400, .text = [](const Row &r) { return r.hinCode; }, .whole = true},
            {.heading = QStringLiteral("商品名"), .width = 2200, .text = [](const Row &r) { return r.hNamae; }},
            {.heading = QStringLiteral("ｻｲｽﾞｺｰﾄﾞ"), .width = 1400, .text = [](const Row &r) { return r.sizCode; }, .whole = true},
            {.heading = QStringLiteral("サイズ"), .width = 1800, .text = [](const Row &r) { return r.sNamae; }},
            hiddenPriceColumn<Row>(QStringLiteral("適正")),
            hiddenPriceColumn<Row>(QStringLiteral("現在庫")),
            hiddenPriceColumn<Row>(QStringLiteral("充填")),
            priceFigureColumn(QStringLiteral("定価"), 1000, &Row::teika, AmountFormat),
            priceFigureColumn(QStringLiteral("掛率"), 1000, &Row::kake, RateFormat),
            priceFigureColumn(QStringLiteral("単価"), 1000, &Row::tanka, AmountFormat)};
}

// The code order picks the line and the reading order the entry in it: (1, 0) gives "HinCode DESC,
// SizCode, Kana". With code order 2 the reading leads, so (2, 1) gives "Kana DESC, HinCode DESC,
// SizCode"; (2, 2) still sorts by code.
QString rankTableOrder(int codeOrder, int kanaOrder) {
    static const char *const orders[3][3] = {
        {"HinCode, SizCode, Kana", "HinCode, SizCode, Kana DESC", "HinCode, SizCode"},
        {"HinCode DESC, SizCode, Kana", "HinCode DESC, SizCode, Kana DESC", "HinCode DESC, SizCode"},
        {"Kana, HinCode DESC, SizCode", "Kana DESC, HinCode DESC, SizCode", "HinCode, SizCode, Kana"},
    };
    // A value outside 0 to 2 counts as 0. The index stays within the table, and the result is one
    // of nine fixed texts, which is why it can be joined to the SQL.
    const auto clamp = [](int v) { return v < 0 || v > 2 ? 0 : v; };
    return QString::fromLatin1(orders[clamp(codeOrder)][clamp(kanaOrder)]);
}

// The table is dropped and created anew, not just emptied. It therefore exists afterwards with all
// its columns, and rankTableRows returns no rows instead of failing on a missing table.
void clearRankTable(db::Database &db) {
    Scratch::Drop(db, QStringLiteral("TempHin"));
    db.execute(QStringLiteral("CREATE TEMP TABLE TempHin (HinCode TEXT, SizCode TEXT, Kana TEXT, hNamae TEXT, "
                              "sNamae TEXT, Teika NUMERIC, Uri1 NUMERIC, Uri2 NUMERIC, Uri3 NUMERIC, Uri4 NUMERIC, "
                              "Uri5 NUMERIC, Tanka NUMERIC)"));
}

void buildRankTable(db::Database &db, long torCode, long makCode) {
    // Clearing, inserting and pricing belong to one transaction, committed after the last step, so
    // a half-built table is not committed.
    db::Transaction t(db);
    clearRankTable(db);
    db.execute(QStringLiteral("INSERT INTO TempHin (HinCode, SizCode, Kana, hNamae, sNamae, Teika, Uri1, Uri2, "
                              "Uri3, Uri4, Uri5) SELECT Siz.HinCode, Siz.Code, Siz.Kana, Hin.Namae, Siz.Namae, "
                              "Siz.Teika, Siz.Uri1, Siz.Uri2, Siz.Uri3, Siz.Uri4, Siz.Uri5 "
                              "FROM Siz INNER JOIN Hin ON Siz.HinCode = Hin.Code WHERE Hin.MakCode = ?"),
               {qlonglong(makCode)});
    // The insert leaves Tanka NULL. This step fills it where the customer has a price for the same
    // product and size; the other sizes stay in the table without one.
    db.execute(QStringLiteral("UPDATE TempHin SET Tanka = Tka.Tanka FROM Tka WHERE Tka.TorCode = ? "
                              "AND Tka.HinCode = TempHin.HinCode AND Tka.SizCode = TempHin.SizCode"),
               {qlonglong(torCode)});
    t.commit();
}

QVector<RankPriceRow> rankTableRows(db::Database &db, int rank, int codeOrder, int kanaOrder) {
    // The rank becomes a field name, 3 giving Uri3, and anything outside 1 to 5 reads Uri1. All
    // five prices are in the work table, so another rank or order needs a new read but no rebuild.
    const QString rankField = QStringLiteral("Uri%1").arg(rank >= 1 && rank <= 5 ? rank : 1);
    QVector<RankPriceRow> rows;
    db.forEachRow(QStringLiteral("SELECT * FROM TempHin ORDER BY ") + rankTableOrder(codeOrder, kanaOrder), {},
                  [&](const db::Recordset &rs) {
                      rows.push_back({rs.text(QStringLiteral("HinCode")), rs.text(QStringLiteral("hNamae")),
                                      rs.text(QStringLiteral("SizCode")), rs.text(QStringLiteral("sNamae")),
                                      rs.currency(QStringLiteral("Teika")), rs.currency(rankField),
                                      rs.currency(QStringLiteral("Tanka"))});
                  });
    return rows;
}

// The sign reads from left to right as the columns stand: a rank price of 1200 against a customer
// price of 1000 gives ">".
QString comparisonSign(const Currency &rankPrice, const Currency &tanka) {
    if (rankPrice > tanka) return QStringLiteral(">");
    if (rankPrice == tanka) return QStringLiteral("=");
    return QStringLiteral("<");
}

QVector<ListColumn<RankPriceRow>> rankPriceColumns() {
    using Row = RankPriceRow;
    return {{.heading = QStringLiteral("商品ｺｰﾄﾞ"), .width = 1500, .text = [](const Row &r) { return r.hinCode; }, .whole = true},
            {.heading = QStringLiteral("商品名"), .width = 2400, .text = [](const Row &r) { return r.hNamae; }},
            {.heading = QStringLiteral("ｻｲｽﾞｺｰﾄﾞ"), .width = 1500, .text = [](const Row &r) { return r.sizCode; }, .whole = true},
            {.heading = QStringLiteral("サイズ"), .width = 2400, .text = [](const Row &r) { return r.sNamae; }},
            priceFigureColumn(QStringLiteral("標準小売価格"), 1000, &Row::teika, AmountFormat),
            priceFigureColumn(QStringLiteral("実績価格"), 1000, &Row::rankPrice, AmountFormat),
            {.heading = QStringLiteral("比較"),
             .width = 800,
             .text = [](const Row &r) { return comparisonSign(r.rankPrice, r.tanka); },
             .alignment = Qt::AlignRight},
            priceFigureColumn(QStringLiteral("単価"), 1000, &Row::tanka, AmountFormat)};
}

bool exportPriceTable(const ListModel &table, const QVector<int> &dataColumns, const QString &bookName) {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return false;
    // Headings are written for all columns, data for the chosen ones only. A value keeps its
    // column either way: table column 8 goes to sheet column 9 under its own heading.
    for (int c = 0; c < table.columnCount(); ++c)
        Excel::SetCellValue(*sheet, 1, c + 1, table.headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c : dataColumns) {
            const QModelIndex cell = table.index(r, c);
            // An invalid figure marks a text column. Table row 0 goes to sheet row 3, which leaves
            // row 2 empty under the headings.
            const QVariant figure = cell.data(ListModel::FigureRole);
            if (!figure.isValid()) {
                Excel::SetCellValue(*sheet, r + 3, c + 1, cell.data().toString());
                continue;
            }
            Excel::SetCellValue(*sheet, r + 3, c + 1, figure);
            Excel::SetCellFormat(*sheet, r + 3, c + 1, cell.data(ListModel::FormatRole).toString());
        }
    return Excel::SaveExportBook(*sheet, bookName);
}

// Each forbidden or control character becomes one underscore, in the title as well as in the
// customer: "T" and "12/B" give "T(12_B)".
QString exportBookName(const QString &title, const QString &customerShown) {
    QString name = title + QStringLiteral("(") + customerShown + QStringLiteral(")");
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = u'_';
    return name;
}

}  // namespace zv::prices
