#pragma once
// The stock of every stock-kept product size of an office, from the
// product ledger's month rows, narrowed by one of eight filters: of a
// month (opening, purchases, sales, stocktaking difference, closing
// quantity), or of one day of it. Either shows the stock as the ledger
// holds it once the ledger run has posted the lines still waiting for it
// (the ledger engine's reading, ledgers/engine/StockOfMonth.h), so that a
// list opened before the run agrees with the ledger after it: a month as
// the run leaves its row; a day as that month rolled by the office's
// purchases and sales of the month's days up to it, each counted as the
// product ledger counts them (ledgers/engine/StockMoves.h: a set's sales
// as its components'), a count standing on its own day with its
// difference shown as that day's. A size the run gives its first month
// rows is listed too. A row adds up: opening + purchases - sales +
// shortage (欠減: the count less the book stock, negative where stock is
// missing) = closing. With the standard purchase price and the stock
// value. A product without a stock flag keeps stock like any other.

#include "foundation/Session.h"
#include "ledgers/engine/StockOfMonth.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace zv::ledgers {
struct PostingContext;
}

namespace zv::stock {

class StockList {
public:
    // The list of the session's office and year.
    explicit StockList(const Session &session) : session_(session) {}
    const Session &session() const { return session_; }

    // The filter kinds, in the order the screen lists them, and the lookup
    // tables each asks in turn (parents first).
    static const QStringList &FilterNames();
    static QStringList LookupsOf(int filter);

    // Prepares the list of month code `month` (and `day` of it, 0 for the
    // whole month) narrowed by `filter` with the codes its lookups gave.
    void Build(int month, int day, int filter, const QStringList &codes);
    bool built() const { return !sql_.isEmpty(); }
    void Clear();
    // The rows (the fields in this order) in product and size order, read
    // now.
    enum Field { HinCode, HinNamae, SizCode, SizNamae, SSuu, USuu, KSuu, TSuu, STanka };
    db::Recordset Read() const;
    // The same rows, each handed to `row` as it is read and not kept.
    void ForEachRow(const std::function<void(const db::Recordset &)> &row) const;

    int month() const { return month_; }
    int day() const { return day_; }
    // Whether the list has a stocktaking difference: a month list, and a
    // day list of a day a count stands on (the month's last day among them).
    bool showsDifference() const { return day_ == 0 || (stock_ && stock_->countedOnTheDay()); }

    // What a row shows.
    struct Values {
        Currency opening, purchases, sales, shortage, closing, price, value;
    };
    Values ValuesOf(const db::Recordset &row) const;

private:
    QString rowsOfMonth(const ledgers::PostingContext &c, QVariantList &params) const;

    Session session_;
    QString sql_;
    QVariantList params_;
    int month_ = 0;
    int day_ = 0;
    std::optional<ledgers::StockOfMonth> stock_;  // the month or day as the next run leaves it
};

}  // namespace zv::stock
