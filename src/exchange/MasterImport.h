#pragma once
// New products and customers taken in from the two fixed text files of
// the current folder: products with one size each into Hin and Siz,
// customers into Tor. Only codes the master does not hold yet are added;
// nothing is changed or deleted. A file with any refused line adds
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

struct ImportOutcome {
    QVector<AddedRecord> added;     // in file order
    QVector<RefusedLine> refused;   // when any, nothing was added
    QString failure;                // a missing file or a failed write; nothing was added
};

// Records written and records in all, after each record.
using ImportProgress = std::function<void(int done, int total)>;

ImportOutcome importProducts(db::Database &db, const QString &path, const ImportProgress &progress = {});
ImportOutcome importCustomers(db::Database &db, const QString &path, const ImportProgress &progress = {});

}  // namespace zv::exchange
