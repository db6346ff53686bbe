#pragma once
// New products and customers taken in from the two fixed text files of
// the current folder: products with one size each into Hin and Siz,
// customers into Tor. Only codes the master does not hold yet are added;
// nothing is changed or deleted. Leading blanks of an item are left out
// and texts cut to their fields (型番 to 10 bytes), each change told with
// its line and field. A price the product screen would refuse
// (masters/products/RankPrices.h) refuses its line. A file with any
// refused line adds
// nothing, and the records of one file are written in one transaction, so
// a failure leaves the masters exactly as they were.

#include "exchange/ImportFile.h"

#include <QString>
#include <QVector>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::exchange {

extern const QString ProductImportFileName;   // "ｼｮｳﾋﾝﾏｽﾀ.TXT"
extern const QString CustomerImportFileName;  // "ﾄｸｲｻｷﾏｽﾀ.TXT"

// One record added: the code as the file writes it and the name as
// stored (cut to its field).
struct AddedRecord {
    QString code;
    QString name;
};

// An item of an added record stored otherwise than the file gives it:
// leading blanks left out, or cut to its field.
struct ChangedItem {
    int line = 0;
    QString field;
    QString how;  // "「ABCDEFGHIJK」は 10 バイトまでのため「ABCDEFGHIJ」"
};
// The changes for the operator, the first few of many; empty when none.
QString changedItemsReport(const QVector<ChangedItem> &changed);

struct ImportOutcome {
    QVector<AddedRecord> added;     // in file order
    QVector<ChangedItem> changed;   // of the records added, in file order
    QVector<RefusedLine> refused;   // when any, nothing was added
    QString failure;                // a missing file or a failed write; nothing was added
};

// Records written and records in all, after each record.
using ImportProgress = std::function<void(int done, int total)>;

ImportOutcome importProducts(db::Database &db, const QString &path, const ImportProgress &progress = {});
ImportOutcome importCustomers(db::Database &db, const QString &path, const ImportProgress &progress = {});

}  // namespace zv::exchange
