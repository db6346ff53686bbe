#include "prices/PriceTables.h"

#include "foundation/NumberMask.h"
#include "foundation/ScratchRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <algorithm>
#include <memory>

namespace zv::prices {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");
const QString RateFormat = QStringLiteral("##0.00");

QString amount(const Currency &v) { return Utility::FormatMask(v, AmountFormat); }

}  // namespace

QVector<CustomerPriceRow> customerPriceRows(db::Database &db, long torCode) {
    QVector<CustomerPriceRow> rows;
    db.forEachRow(QStringLiteral("SELECT Tka.HinCode, Hin.Namae AS hNamae, Tka.SizCode, Siz.Namae AS sNamae, "
                                 "Siz.Teika, Tka.Kake, Tka.Tanka FROM Tka "
                                 "INNER JOIN Siz ON Tka.SizCode = Siz.Code AND Tka.HinCode = Siz.HinCode "
                                 "INNER JOIN Hin ON Siz.HinCode = Hin.Code "
                                 "WHERE Tka.TorCode = ? ORDER BY Tka.HinCode, Tka.SizCode"),
                  {qlonglong(torCode)}, [&rows](const db::Recordset &rs) {
                      rows.push_back({rs.text(QStringLiteral("HinCode")), rs.text(QStringLiteral("hNamae")),
                                      rs.text(QStringLiteral("SizCode")), rs.text(QStringLiteral("sNamae")),
                                      rs.currency(QStringLiteral("Teika")), rs.currency(QStringLiteral("Kake")),
                                      rs.currency(QStringLiteral("Tanka"))});
                  });
    return rows;
}

QStringList customerPriceCells(const CustomerPriceRow &row) {
    return {QString(),  row.hinCode,  row.hNamae,
            row.sizCode, row.sNamae,  QString(),
            QString(),   QString(),   amount(row.teika),
            Utility::FormatMask(row.kake, RateFormat), amount(row.tanka)};
}

QVector<PriceFigure> customerPriceFigures(const CustomerPriceRow &row) {
    return {{8, row.teika, AmountFormat}, {9, row.kake, RateFormat}, {10, row.tanka, AmountFormat}};
}

QStringList customerPriceHeadings() {
    return {QStringLiteral("棚　番"), QStringLiteral("商品ｺｰﾄﾞ"), QStringLiteral("商品名"), QStringLiteral("ｻｲｽﾞｺｰﾄﾞ"),
            QStringLiteral("サイズ"), QStringLiteral("適正"),     QStringLiteral("現在庫"), QStringLiteral("充填"),
            QStringLiteral("定価"),   QStringLiteral("掛率"),     QStringLiteral("単価")};
}

QString rankTableOrder(int codeOrder, int kanaOrder) {
    static const char *const orders[3][3] = {
        {"HinCode, SizCode, Kana", "HinCode, SizCode, Kana DESC", "HinCode, SizCode"},
        {"HinCode DESC, SizCode, Kana", "HinCode DESC, SizCode, Kana DESC", "HinCode DESC, SizCode"},
        {"Kana, HinCode DESC, SizCode", "Kana DESC, HinCode DESC, SizCode", "HinCode, SizCode, Kana"},
    };
    const auto clamp = [](int v) { return v < 0 || v > 2 ? 0 : v; };
    return QString::fromLatin1(orders[clamp(codeOrder)][clamp(kanaOrder)]);
}

void clearRankTable(db::Database &db) {
    Scratch::Drop(db, QStringLiteral("TempHin"));
    db.execute(QStringLiteral("CREATE TEMP TABLE TempHin (HinCode TEXT, SizCode TEXT, Kana TEXT, hNamae TEXT, "
                              "sNamae TEXT, Teika NUMERIC, Uri1 NUMERIC, Uri2 NUMERIC, Uri3 NUMERIC, Uri4 NUMERIC, "
                              "Uri5 NUMERIC, Tanka NUMERIC)"));
}

void buildRankTable(db::Database &db, long torCode, long makCode) {
    db::Transaction t(db);
    clearRankTable(db);
    db.execute(QStringLiteral("INSERT INTO TempHin (HinCode, SizCode, Kana, hNamae, sNamae, Teika, Uri1, Uri2, "
                              "Uri3, Uri4, Uri5) SELECT Siz.HinCode, Siz.Code, Siz.Kana, Hin.Namae, Siz.Namae, "
                              "Siz.Teika, Siz.Uri1, Siz.Uri2, Siz.Uri3, Siz.Uri4, Siz.Uri5 "
                              "FROM Siz INNER JOIN Hin ON Siz.HinCode = Hin.Code WHERE Hin.MakCode = ?"),
               {qlonglong(makCode)});
    db.execute(QStringLiteral("UPDATE TempHin SET Tanka = Tka.Tanka FROM Tka WHERE Tka.TorCode = ? "
                              "AND Tka.HinCode = TempHin.HinCode AND Tka.SizCode = TempHin.SizCode"),
               {qlonglong(torCode)});
    t.commit();
}

QVector<RankPriceRow> rankTableRows(db::Database &db, int rank, int codeOrder, int kanaOrder) {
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

QString comparisonSign(const Currency &rankPrice, const Currency &tanka) {
    if (rankPrice > tanka) return QStringLiteral(">");
    if (rankPrice == tanka) return QStringLiteral("=");
    return QStringLiteral("<");
}

QStringList rankPriceCells(const RankPriceRow &row) {
    return {row.hinCode,       row.hNamae,       row.sizCode,
            row.sNamae,        amount(row.teika), amount(row.rankPrice),
            comparisonSign(row.rankPrice, row.tanka), amount(row.tanka)};
}

QVector<PriceFigure> rankPriceFigures(const RankPriceRow &row) {
    return {{4, row.teika, AmountFormat}, {5, row.rankPrice, AmountFormat}, {7, row.tanka, AmountFormat}};
}

QStringList rankPriceHeadings() {
    return {QStringLiteral("商品ｺｰﾄﾞ"), QStringLiteral("商品名"), QStringLiteral("ｻｲｽﾞｺｰﾄﾞ"), QStringLiteral("サイズ"),
            QStringLiteral("標準小売価格"), QStringLiteral("実績価格"), QStringLiteral("比較"), QStringLiteral("単価")};
}

bool exportPriceTable(const QStringList &headings, const QVector<QStringList> &rows,
                      const QVector<QVector<PriceFigure>> &figures, const QVector<int> &dataColumns,
                      const QString &bookName) {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return false;
    for (int c = 0; c < headings.size(); ++c) Excel::SetCellValue(*sheet, 1, c + 1, headings[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c : dataColumns) {
            const QVector<PriceFigure> rowFigures = figures.value(r);
            const auto figure = std::find_if(rowFigures.begin(), rowFigures.end(),
                                             [c](const PriceFigure &f) { return f.column == c; });
            if (figure == rowFigures.end()) {
                Excel::SetCellValue(*sheet, r + 3, c + 1, rows[r].value(c));
                continue;
            }
            Excel::SetCellValue(*sheet, r + 3, c + 1, QVariant::fromValue(figure->value));
            Excel::SetCellFormat(*sheet, r + 3, c + 1, figure->format);
        }
    return Excel::SaveExportBook(*sheet, bookName);
}

QString exportBookName(const QString &title, const QString &customerShown) {
    QString name = title + QStringLiteral("(") + customerShown + QStringLiteral(")");
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = u'_';
    return name;
}

}  // namespace zv::prices
