#pragma once
// The lines of the ledger window as a table: the rows LedgerLines::Read
// returned, held as read, and the eight columns the window shows (date,
// kind, product, size, quantity, unit, price, amount), each text made when
// its row is shown. The date column's edit role is the date itself.

#include "ledgers/lists/LedgerView.h"
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>

namespace zv::lists {

class LedgerLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Kind, Product, Size, Quantity, Unit, Price, Amount, Columns };

    explicit LedgerLinesModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `lines` of the ledger `view` describes.
    void setLines(const LedgerView &view, db::Recordset lines);
    const db::Recordset &lines() const { return lines_; }

    // The slip a row comes from: its number, and whether it is a receipt
    // or payment (the cash-slip screen's) rather than a slip line.
    struct SlipOfRow {
        long dno = 0;
        bool receipt = false;
    };
    SlipOfRow slipOf(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString text(int column) const;

    LedgerView view_;
    // The rows as read; moved to the row a text is made of.
    mutable db::Recordset lines_;
};

}  // namespace zv::lists
