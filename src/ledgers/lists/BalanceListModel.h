#pragma once
// The rows of a balance list as a table: the count and totals the list
// read, its rows read a block at a time as they are shown (in partner,
// place and office order), and the nine columns the window shows (code,
// name, then the seven amounts), each text made when its row is shown.

#include "foundation/RowBlocks.h"
#include "ledgers/lists/BalanceList.h"

#include <QAbstractTableModel>

namespace zv::lists {

class BalanceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 9;

    explicit BalanceListModel(const BalanceList &list, QObject *parent = nullptr);

    // Shows the list as it was last run (or nothing).
    void showList();
    void clear();

    // An amount as the list shows it, its totals too.
    static QString amountText(const Currency &amount);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const BalanceList &list_;
    int rows_ = 0;
    RowBlocks<BalanceRow> blocks_;
};

}  // namespace zv::lists
