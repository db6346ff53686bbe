#pragma once
// The stock of every stock-kept product size of an office, from
// the product ledger's month rows, narrowed by one of eight filters: of a
// month (opening, purchases, sales, stocktaking difference, closing
// quantity), or of one day of it (the month's opening moved by the
// office's purchase and sales lines of the month before the day, then
// that day's purchases and sales); with the standard purchase price and
// the stock value. A product without a stock flag keeps stock like any
// other.

#include "foundation/Session.h"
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
    // The rows (HinCode, HinNamae, SizCode, SizNamae, SSuu, USuu, KSuu,
    // TSuu, STanka) in product and size order, read now.
    db::Recordset Read() const;
    // The same rows, each handed to `row` as it is read and not kept.
    void ForEachRow(const std::function<void(const db::Recordset &)> &row) const;

    int month() const { return month_; }
    int day() const { return day_; }

    // What a row shows. The day list has no stocktaking difference.
    struct Values {
        Currency opening, purchases, sales, shortage, closing, price, value;
    };
    Values ValuesOf(const db::Recordset &row) const;

private:
    struct Moves {
        Currency before, purchases, sales;
    };
    void readDayMoves();

    Session session_;
    QString sql_;
    QVariantList params_;
    int month_ = 0;
    int day_ = 0;
    QHash<QString, Moves> moves_;  // by product and size code
};

}  // namespace zv::stock
