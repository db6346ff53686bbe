#pragma once
// What a list's columns show for one row, read through the columns as the
// list's model reads them.

#include "foundation/ListModel.h"

#include <QStringList>
#include <QVector>

namespace zv::test {

// The texts `row` shows in `columns`, as the list's row `index`.
template <typename Row>
QStringList rowTexts(const QVector<ListColumn<Row>> &columns, const Row &row, int index = 0) {
    QStringList texts;
    for (const ListColumn<Row> &c : columns) texts << c.text(row, index);
    return texts;
}

}  // namespace zv::test
