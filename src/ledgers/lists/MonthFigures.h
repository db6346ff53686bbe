#pragma once
// The twelve months of one key side by side, from the month totals of the
// session's office: a product key ("Thi" 商品台帳, "Ara" 粗利表示) at one of
// eight levels, a customer key ("Tto") at three, a supplier key ("Tsi")
// at two. One grouped query per choice fills a table of calendar months
// by item; rows are shown in fiscal order from the fiscal start month.
// A customer class or customer counts each account once: the customers'
// own rows and the delivery places billed separately.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zv::lists {

class MonthFigures {
public:
    static constexpr int MaxItems = 13;
    // The codes chosen, by key slot (see ViewDaichou_frm).
    using Keys = std::array<QString, 8>;

    MonthFigures(const Session &session, QString kind);

    const QString &kind() const { return kind_; }
    const QStringList &items() const { return items_; }
    // The highest first visible item (seven columns are shown).
    int lastFirstItem() const;

    // Sums the key of `level` into the table.
    void Sum(int level, const Keys &keys);
    void Clear();

    // Calendar month (1 to 12) of view row 0 to 11.
    int monthOfRow(int row) const;
    Currency value(int month, int item) const { return table_[size_t(month - 1)][size_t(item)]; }
    QString cellText(int row, int item) const;
    // The total under a column as the view shows it: the sum of the shown
    // cells; "-" for the stock columns of products and for a rate over
    // sales of 0.
    QString totalText(int item) const;

    // Writes the whole table to a new spreadsheet; false when nothing was
    // saved (the user has been told).
    bool ExportSheet() const;

private:
    bool rateItem(int item) const { return kind_ == QLatin1String("Ara") && item == 5; }
    // The items that count pieces (purchased, sold, in stock, lost, counted).
    bool quantityItem(int item) const;
    // The display format of an item's figures, on the screen and in the book.
    QString cellMask(int item) const;
    Currency shownTotal(int item) const;

    Session session_;
    QString kind_;
    QStringList items_;
    std::array<std::array<Currency, MaxItems>, 12> table_{};
};

}  // namespace zv::lists
