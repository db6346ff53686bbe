/*
 * Fills a posting context from the program's globals and supplies the SQL helpers for scratch
 * tables and bulk inserts. A context is a snapshot: globals changed after fromGlobals do not reach
 * it.
 */
#include "ledgers/posting/PostingContext.h"

#include "foundation/Global.h"
#include "platform/db/Database.h"

namespace zv::ledgers {

namespace {

// "yyyy/mm/dd" (the company's period texts) as the slips store dates.
QString isoDay(const QString &text) {
    // "2024/04/01" becomes "2024-04-01", so period limits and slip dates compare correctly as
    // text.
    QString t = text.trimmed();
    t.replace('/', '-');
    return t;
}

}  // namespace

PostingContext PostingContext::fromGlobals(db::Database &db, Progress progress) {
    PostingContext c{db, std::move(progress)};
    c.fiscalStartMonth = gFiscalStartMonth;
    c.fiscalEndMonth = gFiscalEndMonth;
    c.periodStart = isoDay(gFiscalStartDate);
    c.periodEnd = isoDay(gFiscalEndDate);
    c.nendo = gNendo;
    c.taxChangeDate = gTaxChangeDate;
    return c;
}

// Gives SQL for a month's place in the fiscal year, 0 to 11. With a start in April, month 4 gives
// 0 and month 3 gives (3 - 4 + 12) % 12 = 11; the + 12 keeps the remainder from going negative.
QString PostingContext::fiscalIndex(const QString &monthExpr) const {
    return QStringLiteral("((%1 - %2 + 12) % 12)").arg(monthExpr).arg(fiscalStartMonth);
}

QString PostingContext::taxChangeText() const {
    // Without a valid date, the text sorts before every real ISO date.
    return taxChangeDate.isValid() ? taxChangeDate.toString(Qt::ISODate) : QStringLiteral("0000-00-00");
}

void createScratch(db::Database &db, const QString &name, const QString &columns) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name));
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns));
}

void dropScratch(db::Database &db, const QStringList &names) {
    for (const QString &name : names) db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name));
}

// Rows are flattened into one parameter list, so each must hold its values in the order of
// `columns`. 450 rows go out as 200, 200 and 50; no rows, no statement.
void insertRows(db::Database &db, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows) {
    constexpr int RowsPerStatement = 200;
    const QString one = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(',') + QLatin1Char(')');
    for (int first = 0; first < rows.size(); first += RowsPerStatement) {
        const int n = std::min<int>(RowsPerStatement, rows.size() - first);
        QVariantList params;
        for (int i = 0; i < n; ++i) params += rows[first + i];
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                       .arg(table, columns.join(','), QStringList(n, one).join(',')),
                   params);
    }
}

}  // namespace zv::ledgers
