/*
 * Feeds a table view from a balance list that must outlive the model, as it is held by reference.
 * The list has to be run before showList, which takes its count and the block reader in one model
 * reset; data then fetches a row when a cell asks for it.
 */
#include "ledgers/lists/BalanceListModel.h"

#include "foundation/NumberMask.h"

namespace zv::lists {

BalanceListModel::BalanceListModel(const BalanceList &list, QObject *parent)
    : QAbstractTableModel(parent), list_(list) {}

void BalanceListModel::showList() {
    beginResetModel();
    rows_ = list_.count();
    blocks_.reset([this](int first, int count) { return list_.Rows(first, count); });
    endResetModel();
}

void BalanceListModel::clear() {
    beginResetModel();
    rows_ = 0;
    blocks_.reset({});
    endResetModel();
}

QString BalanceListModel::amountText(const Currency &amount) {
    return Utility::FormatMask(amount, QStringLiteral("###,###,###,##0"));
}

int BalanceListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int BalanceListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant BalanceListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
    const BalanceRow *row = blocks_.at(index.row());
    if (!row) return {};
    switch (index.column()) {
    case 0: return list_.codeText(*row);
    case 1: return list_.nameText(*row);
    // Columns 0 and 1 are texts, so column 2 is amount 0 and column 8 amount 6.
    default: return amountText(list_.shown(*row)[size_t(index.column() - 2)]);
    }
}

}  // namespace zv::lists
