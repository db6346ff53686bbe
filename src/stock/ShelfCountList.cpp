/*
 * Supplies the columns and rows of the shelf count grid. Rows start from the stock query without a
 * count; the last column's entry function stores one later, and its text then replaces the stock
 * figure.
 */
#include "stock/ShelfCountList.h"

#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/QuantityMask.h"

namespace zv::stock {

namespace {

QString withoutLeadingZeros(QString code) { return Utility::StripLeadingZeros(code); }

}  // namespace

QVector<ListColumn<ShelfCountLine>> shelfCountColumns(bool decimalQuantities) {
    using Line = ShelfCountLine;
    // The stock with its tenth where quantities take one.
    const QString stock = print::QuantityMask(QStringLiteral("###,###"), decimalQuantities);
    // The order must match ShelfCountColumn, whose values the screen uses as model column numbers:
    // CountColumn is 4, the fifth entry here. The stock mask is captured by value because the
    // lambda outlives this function.
    return {
        {.heading = QStringLiteral("商品コード"), .width = 1500,
         .text = [](const Line &l) { return withoutLeadingZeros(l.size.hinCode); }},
        {.heading = QStringLiteral("商品名"), .width = 1500, .text = [](const Line &l) { return l.size.hinName; }},
        {.heading = QStringLiteral("サイズコード"), .width = 1500,
         .text = [](const Line &l) { return withoutLeadingZeros(l.size.sizCode); }},
        {.heading = QStringLiteral("サイズ名"), .width = 1500, .text = [](const Line &l) { return l.size.sizName; }},
        {.heading = QStringLiteral("在庫数"), .width = 1000,
         .text = [stock](const Line &l) { return l.count.value_or(Utility::RightFormat(l.size.zan, stock)); },
         .alignment = Qt::AlignRight,
         .entry =
             [](Line &l, const QVariant &count) {
                 // Kept as text without parsing, so it shows as typed; even an empty string counts
                 // as present and hides the stock.
                 l.count = count.toString();
                 return true;
             }},
    };
}

QVector<ShelfCountLine> shelfCountLines(db::Database &db, int office, const StockQueries::ShelfFilter &filter) {
    QVector<ShelfCountLine> lines;
    for (const StockQueries::ShelfRow &row : StockQueries::shelfRows(db, office, filter)) lines.push_back({row, std::nullopt});
    return lines;
}

}  // namespace zv::stock
