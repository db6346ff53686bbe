#pragma once
// The rows of a list grid: a table model over the rows a query returned,
// kept as they were read. A cell's text is made only when the grid shows
// it (or copies or exports it), so a list of any length holds its rows and
// nothing more. Each column has its heading, its width in twips (1 hides
// it), its alignment and, for a figure, the number behind the text with
// the book format it is stored in. A column may colour its heading and
// a row's cell. A column that takes an entry (a count typed for a row)
// changes its row through the model's setData.

#include "platform/Currency.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>
#include <concepts>
#include <functional>
#include <optional>

namespace zv {

// What a column looks like, whatever its rows hold.
struct ListColumnLook {
    QString heading;
    int width = 0;  // twips; 1 hides the column
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format;  // a figure's format in a book ("###,###,##0"); empty for the book's own
    QColor headingBackground = {};  // none when invalid
    bool whole = false;  // a code: the column grows to show its widest text whole
};

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A figure cell's number (a Currency) and its book format; nothing
    // for a text cell.
    static constexpr int FigureRole = Qt::UserRole + 40;
    static constexpr int FormatRole = Qt::UserRole + 41;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An entry into a cell of a column that takes one (Qt::EditRole);
    // false, and the row unchanged, when the column refuses it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    const QVector<ListColumnLook> &looks() const { return looks_; }
    // The texts the column's widest cell is among: of a figure column the
    // texts of its least and greatest figure (a figure's text grows with
    // its size) and of its rows without one, of a text column every text.
    QStringList widestTexts(int column) const;

signals:
    // Other columns replaced the ones shown.
    void columnsReplaced();

protected:
    void setLooks(QVector<ListColumnLook> looks);
    virtual int rows() const = 0;
    virtual QString text(int row, int column) const = 0;
    virtual bool isFigure(int column) const = 0;
    virtual std::optional<Currency> figure(int row, int column) const = 0;
    virtual std::optional<QColor> background(int row, int column) const = 0;
    virtual bool takesEntries(int column) const = 0;
    virtual bool enter(int row, int column, const QVariant &value) = 0;

private:
    QVector<ListColumnLook> looks_;
};

// A cell's text made from its row (and, where the list numbers its rows,
// the row's index).
template <typename Row>
class CellText {
public:
    CellText() = default;
    template <typename F>
        requires std::invocable<const F &, const Row &>
    CellText(F f) : make_([f = std::move(f)](const Row &row, int) { return f(row); }) {}
    template <typename F>
        requires std::invocable<const F &, const Row &, int>
    CellText(F f) : make_(std::move(f)) {}

    QString operator()(const Row &row, int index) const { return make_(row, index); }

private:
    std::function<QString(const Row &, int)> make_;
};

// A column of a list of `Row`s.
template <typename Row>
struct ListColumn {
    QString heading{};
    int width = 0;  // twips; 1 hides the column
    CellText<Row> text{};
    Qt::Alignment alignment = Qt::AlignLeft;
    // A figure column's number of a row (nothing where the row shows none).
    std::function<std::optional<Currency>(const Row &)> figure{};
    QString format{};  // its book format
    // A column that takes an entry: takes the value into the row; false
    // when it refuses it.
    std::function<bool(Row &, const QVariant &)> entry{};
    // A cell's colour where the row gives it one.
    std::function<std::optional<QColor>(const Row &)> background{};
    QColor headingBackground{};  // none when invalid
    bool whole = false;  // a code: the column grows to show its widest text whole
};

// The list of `Row`s the screen read, in the columns given.
template <typename Row>
class RowListModel final : public ListModel {
public:
    explicit RowListModel(QVector<ListColumn<Row>> columns = {}, QObject *parent = nullptr) : ListModel(parent) {
        setColumns(std::move(columns));
    }

    // Other columns; the rows stay.
    void setColumns(QVector<ListColumn<Row>> columns) {
        beginResetModel();
        columns_ = std::move(columns);
        QVector<ListColumnLook> looks;
        for (const ListColumn<Row> &c : std::as_const(columns_))
            looks.push_back({c.heading, c.width, c.alignment, c.format, c.headingBackground, c.whole});
        setLooks(std::move(looks));
        endResetModel();
        emit columnsReplaced();
    }
    // Replaces the rows at once.
    void setRows(QVector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void clear() { setRows({}); }
    // Adds a row after the last.
    void appendRow(Row row) {
        beginInsertRows({}, rowCount(), rowCount());
        rows_.push_back(std::move(row));
        endInsertRows();
    }

    const QVector<Row> &allRows() const { return rows_; }
    const Row &row(int index) const { return rows_.at(index); }
    // A row changed in place: `change` edits it, the grid shows it again.
    template <typename Change>
    void changeRow(int index, Change &&change) {
        change(rows_[index]);
        emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
    }

protected:
    int rows() const override { return int(rows_.size()); }
    QString text(int row, int column) const override { return columns_[column].text(rows_[row], row); }
    bool isFigure(int column) const override { return bool(columns_[column].figure); }
    std::optional<Currency> figure(int row, int column) const override {
        const ListColumn<Row> &c = columns_[column];
        if (!c.figure) return std::nullopt;
        return c.figure(rows_[row]);
    }
    std::optional<QColor> background(int row, int column) const override {
        const ListColumn<Row> &c = columns_[column];
        if (!c.background) return std::nullopt;
        return c.background(rows_[row]);
    }
    bool takesEntries(int column) const override { return bool(columns_[column].entry); }
    bool enter(int row, int column, const QVariant &value) override { return columns_[column].entry(rows_[row], value); }

private:
    QVector<ListColumn<Row>> columns_;
    QVector<Row> rows_;
};

}  // namespace zv
