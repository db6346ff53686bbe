#pragma once
// Liquor-tax volumes of a period, per liquor class (the department groups
// 1 to 15): the stock at the end of the day before the period, the volumes
// sold and bought in it, the stock at its end, the counted stock at the end
// of its last day and the shortage (欠減数量: the stock less the counted
// stock, a surplus negative). The stock is the product ledger's as the next
// ledger run leaves it, a count standing on its own day
// (ledgers/engine/StockOfMonth.h), so that the shortage a count found is
// reported once, in the period that holds the day counted, on whatever day
// the period starts or ends; it moves by the product ledger's stock rule
// (ledgers/engine/StockRoll.h). A volume is pieces per case times quantity
// times content, in litres for sizes sold by the litre or millilitre and
// in grams for those sold by the kilogram or gram; other units add
// nothing. Every office counts. A set's line, sold
// or bought, counts through its liquor components, under its own size
// only when none is liquor; so does the stock the product ledger keeps
// under a set bought (ledgers/engine/SetComponents.h), so that a set
// bought and in stock shows no shortage, and a set counted on the shelf,
// which the count takes as its contents, none either.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <array>

namespace zv::stock::LiquorTax {

constexpr int Rows = 20;     // the class rows, four subtotals, 合計 (18) and 粉末酒 (19)
constexpr int Columns = 6;   // 前月末数量, 今期売上数量, 今期仕入数量, 在庫数量, 棚卸数量, 欠減数量

struct Figures {
    std::array<std::array<Currency, Columns>, Rows> cells{};
    std::array<bool, Rows> shown{};  // class rows without any size stay empty
};

// The period typed, or a message ("今期を指定して下さい。") when a date is
// no date, the start lies after the end, or either leaves the fiscal period.
QString CheckPeriod(const Session &session, const QString &startText, const QString &endText, QDate *start, QDate *end);

// The figures of the period, from the session's year.
Figures Compute(const Session &session, const QDate &start, const QDate &end);

// The figure row of a liquor class (1 to 15).
int RowOfClass(int bgrCode);

}  // namespace zv::stock::LiquorTax
