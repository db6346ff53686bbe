#pragma once
// A master on paper: a print job of the print engine with a centred
// title, page number and date at the top right, one heading row and one
// row per record, 45 rows a page on B4 and 50 on any other paper. The
// product list has one row per size, by product and size code, its codes
// without leading zeros and "○" under "在庫" for stock-managed products;
// customers and suppliers show their tax notice and rounding as words.

#include "foundation/Session.h"
#include "print/PrintJob.h"

#include <QString>

namespace zv::exchange {

// The words a partner's tax notice (`Zeituuchi`), rounding mode (`Hsu`)
// and rounding unit (`HsuType`) read as on the partner screen's lists,
// the first for 1; a value the screen does not offer reads as nothing.
QString taxNoticeWord(qint64 value);
QString roundingModeWord(qint64 value);
QString roundingUnitWord(qint64 value);
// The same as an SQL expression over `field`: NULL for no word.
QString taxNoticeSql(const QString &field);
QString roundingModeSql(const QString &field);
QString roundingUnitSql(const QString &field);

class MasterPrint : public PrintOwner {
public:
    explicit MasterPrint(const Session &session);

    // The paper the lists are drawn for.
    static LayoutPaper paper() { return {8, LayoutPaper::Landscape}; }
    // The query of master `number`'s list.
    static QString listQuery(int number);

    // Builds the job of master `number` for the paper in use; false when
    // the master has no record (nothing to print).
    bool BuildJob(int number);
    PrintJobState &job() { return job_; }

    QVariant alpha(int index) override;

private:
    const Session &session_;
    PrintJobState job_;
    int number_ = 0;
};

}  // namespace zv::exchange
