/*
 * Puts together the one query a stock list is read with, and works out the figures each row shows.
 * Build comes first: it sets the SQL, its parameters and the StockOfMonth that ValuesOf rolls a
 * row with. Read and ForEachRow run the stored query anew on each call, and Clear makes built()
 * false again. Parameters are matched by position, so the SQL text and the parameter list have to
 * grow in the same order.
 */
#include "stock/StockList.h"

#include "foundation/Values.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/StockMoves.h"
#include "platform/db/Database.h"

namespace zv::stock {

const QStringList &StockList::FilterNames() {
    static const QStringList names{"すべての商品", "商品コード", "メーカー", "大分類", "中分類", "小分類", "部門グループ", "部門"};
    return names;
}

QStringList StockList::LookupsOf(int filter) {
    // Indexed by the places in FilterNames, as columns in Build is, so the three lists have to
    // change together. For filter 4 the Dai and Chu lookups give the codes for Hin.DaiCode and
    // Hin.ChuCode, in that order. An index outside the list gives no lookups.
    static const QList<QStringList> lookups{{},           {"Hin"}, {"Mak"}, {"Dai"}, {"Dai", "Chu"}, {"Dai", "Chu", "Sho"},
                                            {"Bgr"},      {"Bgr", "Bum"}};
    return lookups.value(filter);
}

// The month rows of the office (aliased R). A month the ledger run posts
// into (1 to 12) adds, with no figures, the sizes the next run gives their
// first month rows: those its waiting lines move.
QString StockList::rowsOfMonth(const ledgers::PostingContext &c, QVariantList &params) const {
    const QString rows = QStringLiteral("SELECT HinCode, SizCode, SSuu, USuu, KSuu, TSuu FROM ThiD WHERE Getudo=? AND EigCode=?");
    params << month_ << session_.gEigCode;
    if (month_ < 1 || month_ > 12) return QStringLiteral("(%1) R").arg(rows);
    using ledgers::StockMoves::Lines;
    const ledgers::StockMoves::Query waiting = ledgers::StockMoves::Select(c, Lines::Waiting, session_.gEigCode, {}, {});
    // Follows the placeholders in the text: month and office of the month rows are in already,
    // then come those of the waiting lines, then office and month of the NOT EXISTS.
    params << waiting.params << session_.gEigCode << month_;
    // DISTINCT turns several waiting lines of a size into one row, and NOT EXISTS leaves out sizes
    // that have their month row, so UNION ALL adds no size a second time.
    return QStringLiteral("(%1 UNION ALL SELECT w.HinCode, w.SizCode, 0, 0, 0, 0 FROM (SELECT DISTINCT HinCode, SizCode "
                          "FROM (%2) s) w WHERE NOT EXISTS (SELECT 1 FROM ThiD t WHERE t.HinCode=w.HinCode "
                          "AND t.SizCode=w.SizCode AND t.EigCode=? AND t.Getudo=?)) R")
        .arg(rows, waiting.sql);
}

void StockList::Build(int month, int day, int filter, const QStringList &codes) {
    month_ = month;
    day_ = day;
    static const QList<QStringList> columns{{},
                                            {"R.HinCode"},
                                            {"Hin.MakCode"},
                                            {"Hin.DaiCode"},
                                            {"Hin.DaiCode", "Hin.ChuCode"},
                                            {"Hin.DaiCode", "Hin.ChuCode", "Hin.ShoCode"},
                                            {"Hin.BgrCode"},
                                            {"Hin.BgrCode", "Hin.BumCode"}};
    // Emptied before the SQL is built, because rowsOfMonth appends its own values while the text
    // is put together. Its subquery stands ahead of the WHERE, so those values precede the filter
    // codes.
    params_.clear();
    const ledgers::PostingContext c = ledgers::PostingContext::of(session_, {});
    // The fields in the order of Field: rows are read by their places.
    sql_ = QStringLiteral(
               "SELECT R.HinCode, Hin.Namae AS HinNamae, R.SizCode, Siz.Namae AS SizNamae, R.SSuu, R.USuu, R.KSuu, "
               "R.TSuu, Siz.STanka FROM %1 INNER JOIN Hin ON R.HinCode=Hin.Code "
               "INNER JOIN Siz ON R.HinCode=Siz.HinCode AND R.SizCode=Siz.Code WHERE COALESCE(Hin.ZaiFlag, 0)<>2")
               .arg(rowsOfMonth(c, params_));
    const QStringList filterColumns = columns.value(filter);
    // Stops at the shorter list: filter 5 with only two codes narrows by Hin.DaiCode and
    // Hin.ChuCode and leaves Hin.ShoCode open.
    for (int i = 0; i < filterColumns.size() && i < codes.size(); ++i) {
        sql_ += QStringLiteral(" AND ") + filterColumns[i] + QStringLiteral("=?");
        QString code = codes[i];
        // A product code is compared as padded text, the other codes as numbers.
        params_ << (filter == 1 ? QVariant(Utility::PadCode13(code)) : QVariant(qlonglong(Utility::NumVal(code))));
    }
    sql_ += QStringLiteral(" ORDER BY R.HinCode, R.SizCode");
    stock_.emplace(c, session_.gEigCode, month, day);
}

void StockList::Clear() {
    sql_.clear();
    params_.clear();
    stock_.reset();
}

db::Recordset StockList::Read() const { return session_.db().openRecordset(sql_, params_); }

void StockList::ForEachRow(const std::function<void(const db::Recordset &)> &row) const {
    session_.db().forEachRow(sql_, params_, row);
}

// Rolls the row's month figures through stock_; when there is none, the month's own figures stand.
// The value follows the sign of the closing stock: a price of 12.50 and a closing of -4 give -50.
StockList::Values StockList::ValuesOf(const db::Recordset &row) const {
    const auto figure = [&row](Field field) { return Currency::fromVariant(row.valueAt(field)); };
    const ledgers::StockRoll::Month month{figure(SSuu), figure(USuu), figure(KSuu), figure(TSuu)};
    const ledgers::StockRoll::Period p =
        stock_ ? stock_->of({row.textAt(HinCode), row.textAt(SizCode)}, month) : ledgers::StockRoll::OfMonth(month);
    Values v{p.opening, p.purchases, p.sales, p.shortage, p.closing, figure(STanka), {}};
    v.value = v.price * v.closing;
    return v;
}

}  // namespace zv::stock
