#pragma once
// The rows of the code lookup window as a table: the count its query
// gave, the rows read a block at a time as they are shown, and the four
// columns it shows (code, reading, short name or model, name), each text
// made when its row is shown.

#include "foundation/RowBlocks.h"

#include <QAbstractTableModel>
#include <QString>

namespace zv::db {
class Recordset;
}

namespace zv {

class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Reading, ShortName, Name, Columns };

    // Which fields of the table looked up a line shows.
    struct Fields {
        QString code = QStringLiteral("Code");
        bool productCodes = false;  // text codes shown without leading zeros, else numbers
        bool readings = true;       // the reading and short name columns are filled
        QString shortName = QStringLiteral("Ryaku");
        QString name = QStringLiteral("Namae");
    };
    // A row as read: the fields a line shows.
    struct Line {
        QString code;         // product codes as stored
        qint64 number = 0;    // any other code
        QString reading, shortName, name;
    };
    // The line of the current row of a lookup query; a field the table
    // lacks is empty.
    static Line lineOf(const db::Recordset &row, const Fields &fields);

    // Rows read a page of `pageLines` at a time.
    LookupModel(int pageLines, QObject *parent) : QAbstractTableModel(parent), lines_(pageLines) {}

    // Shows the `total` rows `read` gives.
    void setRows(const Fields &fields, int total, RowBlocks<Line>::Reader read);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Fields fields_;
    int total_ = 0;
    RowBlocks<Line> lines_;
};

}  // namespace zv
