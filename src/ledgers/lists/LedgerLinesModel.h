#pragma once
// The lines of the ledger window as a table: the ledger's lines
// (LedgerLines::Lines) counted when shown, and read a block at a time
// newest first as they are shown, a block nearer the end from the end;
// the eight columns the window shows (date, kind, product, size,
// quantity, unit, price, amount), each text made when its row is shown.
// The date column's edit role is the date itself. Each block reads the
// ledger as it stands then; the count stays that of the showing.

#include "foundation/RowBlocks.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/LedgerView.h"
#include "platform/Currency.h"

#include <QAbstractTableModel>
#include <QDate>
#include <optional>

namespace zv::lists {

// One line of a ledger as the window shows it.
struct LedgerLine {
    long dno = 0;
    int eda = 0;
    int kubun = 0;
    QDate hizuke;
    QString hinCode, hinNamae, sizCode, sizNamae;
    QVariant tniCode;
    std::optional<Currency> suu, uTanka, uGaku;  // nothing where the line has none
    bool receipt = false;  // a receipt or payment (UriFlag "*"), not a slip line

    // The line at the current position of a ledger's query.
    static LedgerLine Of(const db::Recordset &r);
};

class LedgerLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Kind, Product, Size, Quantity, Unit, Price, Amount, Columns };

    explicit LedgerLinesModel(QObject *parent = nullptr);

    // Counts and shows the lines of the ledger `view` describes.
    void showLedger(const LedgerView &view);
    // The number of lines of the ledger `view` describes, nothing shown.
    static int Count(const LedgerView &view);

    // Line `row`; nullptr past the last.
    const LedgerLine *line(int row) const { return row < rows_ ? lines_.at(row) : nullptr; }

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
    QString text(const LedgerLine &line, int column) const;

    // The lines of `query` in the order `order` gives, `count` of them
    // from `first` on.
    QVector<LedgerLine> read(const QString &order, int first, int count) const;

    LedgerView view_;
    LedgerLines::Query query_;
    int rows_ = 0;
    RowBlocks<LedgerLine> lines_;
};

}  // namespace zv::lists
