/*
 * Answers a view's questions from two sources: the column looks stored by setLooks, and the
 * virtual functions through which a derived model reads its rows. Cell reads and entries are
 * checked against the current rows and looks before those functions are called, because
 * RowListModel indexes its vectors with the numbers as given. Cell texts are made anew on each
 * request and not kept here.
 */
#include "foundation/ListModel.h"

namespace zv {

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows(); }

int ListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(looks_.size()); }

QVariant ListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows() || index.column() >= looks_.size()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(looks_[index.column()].alignment | Qt::AlignVCenter);
    case FigureRole: {
        // A row without a number gives an invalid QVariant, so its cell reads like a text cell
        // even in a figure column.
        const std::optional<Currency> f = figure(index.row(), index.column());
        return f ? QVariant::fromValue(*f) : QVariant();
    }
    case FormatRole: return looks_[index.column()].format;
    case Qt::BackgroundRole: {
        const std::optional<QColor> colour = background(index.row(), index.column());
        return colour ? QVariant(*colour) : QVariant();
    }
    default: return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= looks_.size()) return {};
    const ListColumnLook &look = looks_[section];
    if (role == Qt::DisplayRole) return look.heading;
    if (role == Qt::BackgroundRole && look.headingBackground.isValid()) return look.headingBackground;
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The range check comes first because takesEntries may index the columns directly.
    return index.column() < looks_.size() && takesEntries(index.column()) ? shown | Qt::ItemIsEditable : shown;
}

bool ListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // The order matters: enter changes the row, so it runs last, and only for a column that takes
    // entries; RowListModel would otherwise call an empty std::function, which throws.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows() || index.column() >= looks_.size() ||
        !takesEntries(index.column()) || !enter(index.row(), index.column(), value))
        return false;
    // The whole row is announced, since other cells may make their text or colour from the value
    // just entered.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

// One pass over the rows. Figures 5, -1200 and 300 yield the texts of -1200 and 300; a single
// figure is both least and greatest, so its text appears twice.
QStringList ListModel::widestTexts(int column) const {
    QStringList texts;
    if (column < 0 || column >= looks_.size()) return texts;
    const bool figures = isFigure(column);
    std::optional<int> least, greatest;
    std::optional<Currency> low, high;
    for (int r = 0; r < rows(); ++r) {
        const std::optional<Currency> f = figures ? figure(r, column) : std::nullopt;
        if (!f) {
            texts << text(r, column);
            continue;
        }
        if (!low || *f < *low) {
            low = f;
            least = r;
        }
        if (!high || *high < *f) {
            high = f;
            greatest = r;
        }
    }
    for (const std::optional<int> &r : {least, greatest})
        if (r) texts << text(*r, column);
    return texts;
}

// Emits nothing itself: the caller wraps it in a model reset, as RowListModel::setColumns does.
void ListModel::setLooks(QVector<ListColumnLook> looks) { looks_ = std::move(looks); }

}  // namespace zv
