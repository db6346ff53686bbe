#include "ledgers/lists/LedgerLines.h"

#include "ledgers/lists/LedgerYearLinks.h"
#include "platform/db/Database.h"
#include "slips/print/MeiTable.h"

#include <QVariantList>

namespace zv::lists::LedgerLines {

namespace {

// Every column of Mei, in the order the selects below give them.
const QString MeiColumns = QStringLiteral(
    "Dno,Eda,Kubun,Hizuke,HinCode,HinNamae,SizCode,SizNamae,IriSuu,TniCode,Suu,STanka,SGaku,UTanka,UGaku,"
    "TorCode,ZeiGaku,ZeiFlag,EigCode,Getudo,ThiFlag,Ngaku,Nnaiyo,UriFlag");

// The conditions every source shares: the period and the office, on the
// table (or alias) `t`.
struct Filter {
    QString where;
    QVariantList params;

    Filter(const LedgerRange &r, int office, const DayRange &days, const QString &t) {
        if (r.byDates) {
            where = QStringLiteral(" WHERE %1.Hizuke>=? AND %1.Hizuke<=?").arg(t);
            params << db::dateParam(days.from) << db::dateParam(days.to);
        } else {
            where = QStringLiteral(" WHERE %1.Getudo=?").arg(t);
            params << r.month;
        }
        add(t + QStringLiteral(".EigCode"), office);
    }
    void add(const QString &column, const QVariant &value) {
        where += QStringLiteral(" AND ") + column + QStringLiteral("=?");
        params << value;
    }
};

// A ledger's receipts or payments and its lines, into the work table
// `table` (Mei, or another of its columns) by one statement.
void insert(db::Database &db, const QString &table, const QString &cash, const Filter &cashFilter, const QString &lines,
            const Filter &lineFilter) {
    db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + MeiColumns + QStringLiteral(") ") + cash + cashFilter.where +
                   QStringLiteral(" UNION ALL ") + lines + lineFilter.where,
               cashFilter.params + lineFilter.params);
}

void fillCustomer(const Session &s, const LedgerRange &r, const DayRange &days, const LedgerYearLinks::SlipTables &t,
                  const QString &table) {
    Filter cash(r, s.gEigCode, days, QStringLiteral("C"));
    if (r.torCode != 0) {
        cash.add(QStringLiteral("C.TorCode"), qlonglong(r.torCode));
        cash.add(QStringLiteral("C.NouCode"), qlonglong(r.nouCode));
    }
    Filter lines(r, s.gEigCode, days, QStringLiteral("L"));
    QString from = t.lines + QStringLiteral(" L");
    if (r.torCode != 0) {
        lines.add(QStringLiteral("L.TorCode"), qlonglong(r.torCode));
        from += QStringLiteral(" INNER JOIN %1 H ON H.Dno=L.Dno AND H.EigCode=L.EigCode").arg(t.head);
        if (r.nouCode != 0) {
            lines.add(QStringLiteral("H.NouCode"), qlonglong(r.nouCode));
        } else {
            from += QStringLiteral(" LEFT JOIN Nou N ON N.TorCode=H.TorCode AND N.Code=H.NouCode");
            lines.where += QStringLiteral(" AND COALESCE(N.SeiFlag,0)<>2");
        }
    }
    // In month mode a receipt's kind stands for its line number, so two
    // kinds on one receipt sort by kind.
    const QString eda = r.byDates ? QStringLiteral("C.Eda") : QStringLiteral("C.Kubun");
    insert(s.db(), table, QStringLiteral("SELECT C.Dno,%1,C.Kubun,C.Hizuke,' ',C.Nnaiyo,' ',' ',NULL,NULL,NULL,NULL,NULL,NULL,"
                          "C.NGaku,C.TorCode,NULL,NULL,C.EigCode,C.Getudo,NULL,C.NGaku,C.Nnaiyo,'*' FROM %2 C")
               .arg(eda, t.cash),
           cash,
           QStringLiteral("SELECT L.Dno,L.Eda,L.Kubun,L.Hizuke,L.HinCode,L.HinNamae,L.SizCode,L.SizNamae,L.IriSuu,"
                          "L.TniCode,L.Suu,L.STanka,L.SGaku,L.UTanka,L.UGaku,L.TorCode,L.ZeiGaku,L.ZeiFlag,L.EigCode,"
                          "L.Getudo,L.ThiFlag,NULL,NULL,NULL FROM ") + from,
           lines);
}

void fillSupplier(const Session &s, const LedgerRange &r, const DayRange &days, const LedgerYearLinks::SlipTables &t,
                  const QString &table) {
    Filter cash(r, s.gEigCode, days, QStringLiteral("C"));
    Filter lines(r, s.gEigCode, days, QStringLiteral("L"));
    if (r.torCode != 0) {
        cash.add(QStringLiteral("C.SirCode"), qlonglong(r.torCode));
        lines.add(QStringLiteral("L.SirCode"), qlonglong(r.torCode));
    }
    const QString eda = r.byDates ? QStringLiteral("NULL") : QStringLiteral("C.Kubun");
    insert(s.db(), table, QStringLiteral("SELECT C.Dno,%1,C.Kubun,C.Hizuke,' ',C.Snaiyo,' ',' ',NULL,NULL,NULL,NULL,NULL,NULL,"
                          "C.sGaku,C.SirCode,NULL,NULL,C.EigCode,C.Getudo,NULL,NULL,NULL,'*' FROM %2 C")
               .arg(eda, t.cash),
           cash,
           QStringLiteral("SELECT L.Dno,L.Eda,L.Kubun,L.Hizuke,L.HinCode,L.HinNamae,NULL,L.SizNamae,L.IriSuu,"
                          "L.TniCode,L.Suu,NULL,NULL,L.UTanka,L.UGaku,L.SirCode,NULL,NULL,L.EigCode,L.Getudo,"
                          "NULL,NULL,NULL,NULL FROM %1 L")
               .arg(t.lines),
           lines);
}

void fillYear(const Session &s, const LedgerRange &r, bool otherYear, long nendo, const QString &table) {
    const DayRange days = DaysOfRange(r, nendo, s.gFiscalStartMonth);
    if (r.byDates && !days.valid()) return;
    const LedgerYearLinks::SlipTables t = LedgerYearLinks::TablesOf(r.kind, otherYear);
    if (r.kind == QLatin1String("Tdc")) fillCustomer(s, r, days, t, table);
    else fillSupplier(s, r, days, t, table);
}

// A range of days of another fiscal year that starts in the fiscal year's
// last month, or ends in it while the year does not start on the 1st,
// reaches into the working year's days as well.
bool reachesWorkingYear(const Session &s, const LedgerRange &r) {
    const bool startsOnFirst = s.gFiscalStartDate.isEmpty() || s.gFiscalStartDate.endsWith(QLatin1String("/01"));
    return (!startsOnFirst && r.eTuki == s.gFiscalEndMonth) || r.sTuki == s.gFiscalEndMonth;
}

Query orderLines(const Session &s, const LedgerRange &r, const QString &order) {
    const LedgerYearLinks::SlipTables t = LedgerYearLinks::TablesOf(r.kind, r.otherYear(s.gNendo));
    const DayRange days = DaysOfRange(r, r.year(s.gNendo), s.gFiscalStartMonth);
    Filter f(r, s.gEigCode, days, QStringLiteral("L"));
    if (r.byDates && !days.valid()) f.where += QStringLiteral(" AND 0");
    QString from = t.lines + QStringLiteral(" L");
    if (r.torCode != 0) {
        const bool customer = r.kind == QLatin1String("Jdc");
        f.add(customer ? QStringLiteral("L.TorCode") : QStringLiteral("L.SirCode"), qlonglong(r.torCode));
        if (customer && r.nouCode != 0) {
            from += QStringLiteral(" INNER JOIN %1 H ON H.Dno=L.Dno AND H.EigCode=L.EigCode").arg(t.head);
            f.add(QStringLiteral("H.NouCode"), qlonglong(r.nouCode));
        }
    }
    return {QStringLiteral("SELECT L.*,NULL AS UriFlag FROM ") + from + f.where,
            QStringLiteral(" ORDER BY L.Hizuke%1,L.Dno,L.Eda").arg(order), f.params};
}

// Fills the work table `table` with the ledger's lines.
void fill(const Session &session, const LedgerRange &range, const QString &table) {
    const bool otherYear = range.otherYear(session.gNendo);
    fillYear(session, range, otherYear, range.year(session.gNendo), table);
    if (otherYear && range.byDates && reachesWorkingYear(session, range))
        fillYear(session, range, false, session.gNendo, table);
}

QString ledgerOrder(const QString &order) { return QStringLiteral(" ORDER BY Hizuke%1,UriFlag,Dno,Eda").arg(order); }

}  // namespace

Query Gather(const Session &session, const LedgerRange &range, const QString &table) {
    if (range.orderLedger()) return orderLines(session, range, QStringLiteral(" DESC"));
    db::Database &db = session.db();
    MeiTable::Prepare(db);
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 AS SELECT * FROM Mei WHERE 1=0").arg(table));
    db.execute(QStringLiteral("DELETE FROM ") + table);
    // The index is made after the lines are in (one sort of them), not
    // kept up to date row by row.
    const QString index = table + QStringLiteral("NewestFirst");
    db.execute(QStringLiteral("DROP INDEX IF EXISTS ") + index);
    fill(session, range, table);
    db.execute(QStringLiteral("CREATE INDEX %1 ON %2 (Hizuke DESC,UriFlag,Dno,Eda)").arg(index, table));
    return {QStringLiteral("SELECT * FROM ") + table, ledgerOrder(QStringLiteral(" DESC")), {}};
}

db::Recordset Read(const Session &session, const LedgerRange &range, bool newestFirst) {
    const QString order = newestFirst ? QStringLiteral(" DESC") : QString();
    db::Database &db = session.db();
    if (range.orderLedger()) {
        const Query q = orderLines(session, range, order);
        return db.openRecordset(q.select + q.order, q.params);
    }
    MeiTable::Prepare(db);
    fill(session, range, QStringLiteral("Mei"));
    return db.openRecordset(QStringLiteral("SELECT * FROM Mei") + ledgerOrder(order));
}

void Drop(const Session &session, const QString &table) {
    session.db().execute(QStringLiteral("DROP TABLE IF EXISTS ") + table);
}

QString Title(const QString &kind) {
    if (kind == QLatin1String("Sdc")) return QStringLiteral("仕入先元帳");
    if (kind == QLatin1String("Jdc")) return QStringLiteral("得意先別注文");
    if (kind == QLatin1String("Hdc")) return QStringLiteral("仕入先別発注");
    return QStringLiteral("得意先元帳");
}

}  // namespace zv::lists::LedgerLines
