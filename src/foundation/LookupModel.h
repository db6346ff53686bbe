#pragma once
// The rows of the code lookup window as a table: the query of the table
// looked up (its parent keys, the reading typed, the order chosen), the
// count it gives, the rows read a block at a time as they are shown, and
// the four columns the window shows (code, reading, short name or model,
// name), each text made when its row is shown.

#include "foundation/RowBlocks.h"
#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace zv {

class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Reading, ShortName, Name, Columns };

    // An extra condition of the product list ("Hin"): SQL with "?"
    // placeholders built from codes (never typed text), and their values.
    struct Condition {
        QString sql;
        QVariantList params;
    };
    // What a lookup lists.
    struct Query {
        // The table and its parent keys: product code for "Siz", customer
        // for "Nou", department group for "Bum", large class for "Chu" and
        // "Sho" (middle class in sup2), customer or supplier class for
        // "Tor" and "Sir" ("ALL": every class), postal code for "Zip" and
        // "Zip7".
        QString table{}, sup1{}, sup2{};
        Condition productCondition{};  // narrows "Hin"
        // The beginning of the readings listed; "*" lists every row, as
        // does any text on a table without readings.
        QString readingPrefix = QStringLiteral("*");
        // "Code", "Kana", "Ryaku" or "Namae"; the code after it. A field
        // the table lacks sorts by the code.
        QString sortField = QStringLiteral("Code");
        bool productShortNames = false;  // the product list shows short names, not models
    };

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

    // Rows read a page of `pageLines` at a time, and four pages at a time
    // when the list is read on forwards: paging down reads rows for every
    // fourth page only, and the first page waits for no more rows than it
    // shows.
    LookupModel(int pageLines, QObject *parent)
        : QAbstractTableModel(parent), lines_(pageLines, pageLines * PagesReadOn) {}
    static constexpr int PagesReadOn = 4;

    // Counts and shows the rows of `query` on `db`. The model does not
    // keep the database: once its owner lets go of it, no more rows are
    // read.
    void list(const db::DatabasePtr &db, const Query &query);
    // The query of the rows listed (without its order) and its values.
    const QString &sql() const { return sql_; }
    const QVariantList &params() const { return params_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString sql_;
    QVariantList params_;
    QStringList columns_;                         // of the table columnsOf_ in columnsIn_
    QString columnsOf_;
    const db::Database *columnsIn_ = nullptr;  // compared only, never used
    Fields fields_;
    int total_ = 0;
    RowBlocks<Line> lines_;
};

}  // namespace zv
