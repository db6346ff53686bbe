#pragma once
// The stock of every stock-kept product size of an office, from the
// product ledger's month rows, narrowed by one of eight filters: of a
// month (opening, purchases, sales, stocktaking difference, closing
// quantity, as the ledger holds them), or of one day of it. A day list
// shows the stock as the ledger holds it once the ledger run has posted
// the lines still waiting for it, day by day: the month's opening as the
// run leaves it (the ledger engine's carry over the waiting lines of the
// earlier months, ledgers/engine/StockCarry.h), moved by the office's
// purchases and sales of the month before the day, then the day's
// purchases and sales, each counted as the product ledger counts them
// (ledgers/engine/StockMoves.h: a set's sales as its components'); a size
// the run gives its first month rows is listed too, and the month's last
// day closes on the month's closing stock as the run leaves it, a counted
// month's difference shown as the day's (the engine's stock rule,
// ledgers/engine/StockRoll.h). A row adds up: opening + purchases - sales
// + shortage (欠減: the count less the book stock, negative where stock is
// missing) = closing. With the standard purchase price
// and the stock value. A product without a stock flag keeps stock like
// any other.

#include "foundation/Session.h"
#include "ledgers/engine/StockRoll.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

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
    // day list that reaches the month's last day (or a day past it).
    bool showsDifference() const { return day_ == 0 || monthEnd_; }

    // What a row shows.
    struct Values {
        Currency opening, purchases, sales, shortage, closing, price, value;
    };
    Values ValuesOf(const db::Recordset &row) const;

private:
    bool hasDays() const { return day_ != 0 && month_ >= 1 && month_ <= 12; }
    QString rowsOfMonth(QVariantList &params) const;
    void readDayMoves();

    Session session_;
    QString sql_;
    QVariantList params_;
    int month_ = 0;
    int day_ = 0;
    bool monthEnd_ = false;
    QHash<QString, ledgers::StockRoll::Day> moves_;  // a day list's moves by product and size code
};

}  // namespace zv::stock
