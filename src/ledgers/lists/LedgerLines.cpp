#include "ledgers/lists/LedgerLines.h"

#include "ledgers/lists/LedgerYearLinks.h"
#include "platform/db/Database.h"

#include <QVariantList>

namespace zv::lists::LedgerLines {

namespace {

// The conditions every source shares: the period and the office, on the
// table (or alias) `t`.
struct Filter {
    QString where;
    QVariantList params;

    Filter(const LedgerRange &r, int office, const DayRange &days, const QString &t) {
        if (r.byDates) {
            where = QStringLiteral(" WHERE %1.Hizuke>=? AND %1.Hizuke<=?").arg(t);
            params << db::dateParam(days.from) << db::dateParam(days.to);
            if (!days.valid()) where += QStringLiteral(" AND 1=0");
        } else {
            where = QStringLiteral(" WHERE %1.Getudo=?").arg(t);
            params << r.month;
        }
        // A partner's month is found by its month index: the office,
        // compared with a unary plus, does not lead the planner to the
        // partner's days of the whole year for their date order.
        const bool partnerMonth = !r.byDates && r.torCode != 0;
        add((partnerMonth ? QStringLiteral("+") : QString()) + t + QStringLiteral(".EigCode"), office);
    }
    void add(const QString &column, const QVariant &value) {
        where += QStringLiteral(" AND ") + column + QStringLiteral("=?");
        params << value;
    }
    // Slip lines as the slips now stand: the negated copy a corrected or
    // deleted posted slip leaves until the ledger run (a number below 0)
    // is no line of the partner's; the corrected version is.
    void slipsAsTheyStand() { where += QStringLiteral(" AND L.Dno>0"); }
};

// One source of a ledger's lines: the values of Mei's columns, in the
// order of Mei's table (TorCode, Dno, Eda, Kubun, Hizuke, HinCode,
// HinNamae, SizCode, SizNamae, IriSuu, TniCode, Suu, STanka, SGaku,
// UTanka, UGaku, ZeiFlag, ZeiGaku, EigCode, ThiFlag, Getudo, Ngaku,
// Nnaiyo, UriFlag), named where the source's own name differs (the names
// of a UNION are the first source's: the receipts' or payments'); and the
// source's own line number (`seq`), which orders the rows of one receipt
// or payment whose line number the ledger shows as their kind.
struct Source {
    QString values;
    QString seq;
    QString from;
    Filter filter;
};

// The receipts or payments, then the lines, of one year.
using Sources = QVector<Source>;

void addCustomer(Sources &sources, const Session &s, const LedgerRange &r, const DayRange &days,
                 const LedgerYearLinks::SlipTables &t) {
    Filter cash(r, s.gEigCode, days, QStringLiteral("C"));
    if (r.torCode != 0) {
        cash.add(QStringLiteral("C.TorCode"), qlonglong(r.torCode));
        cash.add(QStringLiteral("C.NouCode"), qlonglong(r.nouCode));
    }
    Filter lines(r, s.gEigCode, days, QStringLiteral("L"));
    lines.slipsAsTheyStand();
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
    sources << Source{QStringLiteral("C.TorCode,C.Dno,%1 AS Eda,C.Kubun,C.Hizuke,' ' AS HinCode,C.Nnaiyo AS HinNamae,"
                                     "' ' AS SizCode,' ' AS SizNamae,NULL AS IriSuu,NULL AS TniCode,NULL AS Suu,"
                                     "NULL AS STanka,NULL AS SGaku,NULL AS UTanka,C.NGaku AS UGaku,NULL AS ZeiFlag,"
                                     "NULL AS ZeiGaku,C.EigCode,NULL AS ThiFlag,C.Getudo,C.NGaku AS Ngaku,C.Nnaiyo,"
                                     "'*' AS UriFlag")
                          .arg(eda),
                      QStringLiteral("C.Eda"), t.cash + QStringLiteral(" C"), cash};
    sources << Source{QStringLiteral("L.TorCode,L.Dno,L.Eda,L.Kubun,L.Hizuke,L.HinCode,L.HinNamae,L.SizCode,L.SizNamae,"
                                     "L.IriSuu,L.TniCode,L.Suu,L.STanka,L.SGaku,L.UTanka,L.UGaku,L.ZeiFlag,L.ZeiGaku,"
                                     "L.EigCode,L.ThiFlag,L.Getudo,NULL,NULL,NULL"),
                      QStringLiteral("L.Eda"), from, lines};
}

void addSupplier(Sources &sources, const Session &s, const LedgerRange &r, const DayRange &days,
                 const LedgerYearLinks::SlipTables &t) {
    Filter cash(r, s.gEigCode, days, QStringLiteral("C"));
    Filter lines(r, s.gEigCode, days, QStringLiteral("L"));
    lines.slipsAsTheyStand();
    if (r.torCode != 0) {
        cash.add(QStringLiteral("C.SirCode"), qlonglong(r.torCode));
        lines.add(QStringLiteral("L.SirCode"), qlonglong(r.torCode));
    }
    const QString eda = r.byDates ? QStringLiteral("NULL") : QStringLiteral("C.Kubun");
    sources << Source{QStringLiteral("C.SirCode AS TorCode,C.Dno,%1 AS Eda,C.Kubun,C.Hizuke,' ' AS HinCode,"
                                     "C.Snaiyo AS HinNamae,' ' AS SizCode,' ' AS SizNamae,NULL AS IriSuu,NULL AS TniCode,"
                                     "NULL AS Suu,NULL AS STanka,NULL AS SGaku,NULL AS UTanka,C.sGaku AS UGaku,"
                                     "NULL AS ZeiFlag,NULL AS ZeiGaku,C.EigCode,NULL AS ThiFlag,C.Getudo,NULL AS Ngaku,"
                                     "NULL AS Nnaiyo,'*' AS UriFlag")
                          .arg(eda),
                      QStringLiteral("C.Eda"), t.cash + QStringLiteral(" C"), cash};
    sources << Source{QStringLiteral("L.SirCode,L.Dno,L.Eda,L.Kubun,L.Hizuke,L.HinCode,L.HinNamae,NULL,L.SizNamae,"
                                     "L.IriSuu,L.TniCode,L.Suu,NULL,NULL,L.UTanka,L.UGaku,NULL,NULL,L.EigCode,NULL,"
                                     "L.Getudo,NULL,NULL,NULL"),
                      QStringLiteral("L.Eda"), t.lines + QStringLiteral(" L"), lines};
}

void addYear(Sources &sources, const Session &s, const LedgerRange &r, bool otherYear, long nendo) {
    const DayRange days = DaysOfRange(r, nendo, s.gFiscalStartMonth);
    const LedgerYearLinks::SlipTables t = LedgerYearLinks::TablesOf(r.kind, otherYear);
    if (r.kind == QLatin1String("Tdc")) addCustomer(sources, s, r, days, t);
    else addSupplier(sources, s, r, days, t);
}

// A range of days of another fiscal year that starts in the fiscal year's
// last month, or ends in it while the year does not start on the 1st,
// reaches into the working year's days as well.
bool reachesWorkingYear(const Session &s, const LedgerRange &r) {
    const bool startsOnFirst = s.gFiscalStartDate.isEmpty() || s.gFiscalStartDate.endsWith(QLatin1String("/01"));
    return (!startsOnFirst && r.eTuki == s.gFiscalEndMonth) || r.sTuki == s.gFiscalEndMonth;
}

// " ORDER BY" the keys `columns`, descending where `descending` says,
// every direction turned over when `reversed`. A NULL (a slip line's
// UriFlag) counts as the smallest value on every engine: on a server too
// a day's slip lines come before its receipts.
QString orderBy(const QStringList &columns, const QList<bool> &descending, bool reversed) {
    QStringList keys;
    for (qsizetype i = 0; i < columns.size(); ++i)
        keys << columns[i] + (descending[i] != reversed ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    return QStringLiteral(" ORDER BY ") + keys.join(QLatin1Char(','));
}

// The three orders of a query whose newest-first keys are `columns`, the
// first of them the date.
void setOrders(Query &q, const QStringList &columns) {
    QList<bool> newest(columns.size(), false);
    newest[0] = true;
    q.newestFirst = orderBy(columns, newest, false);
    q.newestLast = orderBy(columns, newest, true);
    q.oldestFirst = orderBy(columns, QList<bool>(columns.size(), false), false);
}

Query orderLines(const Session &s, const LedgerRange &r) {
    const LedgerYearLinks::SlipTables t = LedgerYearLinks::TablesOf(r.kind, r.otherYear(s.gNendo));
    const DayRange days = DaysOfRange(r, r.year(s.gNendo), s.gFiscalStartMonth);
    Filter f(r, s.gEigCode, days, QStringLiteral("L"));
    QString from = t.lines + QStringLiteral(" L");
    if (r.torCode != 0) {
        const bool customer = r.kind == QLatin1String("Jdc");
        f.add(customer ? QStringLiteral("L.TorCode") : QStringLiteral("L.SirCode"), qlonglong(r.torCode));
        if (customer && r.nouCode != 0) {
            from += QStringLiteral(" INNER JOIN %1 H ON H.Dno=L.Dno AND H.EigCode=L.EigCode").arg(t.head);
            f.add(QStringLiteral("H.NouCode"), qlonglong(r.nouCode));
        }
    }
    Query q{QStringLiteral("SELECT L.*,NULL AS UriFlag FROM ") + from + f.where, {}, {}, {},
            QStringLiteral("SELECT COUNT(*) FROM ") + from + f.where, f.params};
    setOrders(q, {QStringLiteral("L.Hizuke"), QStringLiteral("L.Dno"), QStringLiteral("L.Eda")});
    return q;
}

// The customer or supplier ledger's sources as one query; with `seq` its
// lines also give each source's own line number as Seq, the last of the
// keys that order them.
Query sourcesQuery(const Sources &sources, bool seq) {
    QStringList selects, counts;
    QVariantList params;
    for (const Source &source : sources) {
        selects << QStringLiteral("SELECT ") + source.values +
                       (seq ? QStringLiteral(",") + source.seq + QStringLiteral(" AS Seq") : QString()) +
                       QStringLiteral(" FROM ") + source.from + source.filter.where;
        counts << QStringLiteral("(SELECT COUNT(*) FROM ") + source.from + source.filter.where + QLatin1Char(')');
        params += source.filter.params;
    }
    Query q{selects.join(QStringLiteral(" UNION ALL ")), {}, {}, {}, QStringLiteral("SELECT ") + counts.join(QLatin1Char('+')),
            params};
    QStringList keys{QStringLiteral("Hizuke"), QStringLiteral("UriFlag"), QStringLiteral("Dno"), QStringLiteral("Eda")};
    if (seq) keys << QStringLiteral("Seq");
    setOrders(q, keys);
    return q;
}

// The ledger's lines as a query, with Seq as sourcesQuery says.
Query linesQuery(const Session &session, const LedgerRange &range, bool seq) {
    if (range.orderLedger()) return orderLines(session, range);
    const bool otherYear = range.otherYear(session.gNendo);
    Sources sources;
    addYear(sources, session, range, otherYear, range.year(session.gNendo));
    if (otherYear && range.byDates && reachesWorkingYear(session, range)) addYear(sources, session, range, false, session.gNendo);
    return sourcesQuery(sources, seq);
}

}  // namespace

Query Lines(const Session &session, const LedgerRange &range) { return linesQuery(session, range, true); }

void LinkYear(const Session &session, const LedgerRange &range) {
    if (range.otherYear(session.gNendo)) LedgerYearLinks::Relink(session.db(), range.kind, range.year(session.gNendo));
}

db::Recordset Read(const Session &session, const LedgerRange &range, bool newestFirst) {
    LinkYear(session, range);
    const Query q = linesQuery(session, range, false);
    return session.db().openRecordset(q.select + (newestFirst ? q.newestFirst : q.oldestFirst), q.params);
}

QString Title(const QString &kind) {
    if (kind == QLatin1String("Sdc")) return QStringLiteral("仕入先元帳");
    if (kind == QLatin1String("Jdc")) return QStringLiteral("得意先別注文");
    if (kind == QLatin1String("Hdc")) return QStringLiteral("仕入先別発注");
    return QStringLiteral("得意先元帳");
}

}  // namespace zv::lists::LedgerLines
