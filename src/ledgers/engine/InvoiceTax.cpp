#include "ledgers/engine/InvoiceTax.h"

#include "foundation/ScratchRows.h"
#include "foundation/Session.h"
#include "foundation/Tax.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/PostingLines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <utility>

namespace zv::ledgers {

namespace {

// The notice units the rule names; any other is TaxNotice::Other.
constexpr std::pair<int, TaxNotice> NamedNotices[] = {{1, TaxNotice::PerInvoice}, {4, TaxNotice::Exempt}};

// TaxKind: 0 none, 1 added, 2 included, 3 non-taxable, 4 typed by hand;
// any other value carries no tax, as 0 does.
constexpr int TaxAdded = 1, TaxIncluded = 2, TaxByHand = 4;
constexpr int TaxKinds[] = {0, 1, 2, 3, 4};
constexpr int CashSettled = 1;
// The notice unit whose slips tax their tax-added lines once on their sum
// (Zeituuchi).
constexpr int PerDeliveryNote = 2;

QString kindIn(const InvoiceTaxColumns &line, const QList<int> &kinds) {
    QStringList listed;
    for (int k : kinds) listed << QString::number(k);
    return QStringLiteral("COALESCE(%1, 0) IN (%2)").arg(line.zeiFlag, listed.join(QStringLiteral(", ")));
}

// SQL true for a line of a partner of `notice` that carries some tax with
// the share given: the kinds that do whatever the settlement, and those
// that do in cash or on account only.
QString carriedCondition(TaxNotice notice, TaxShare share, const InvoiceTaxColumns &line) {
    QList<int> always, inCash, onAccount;
    for (int k : TaxKinds) {
        const bool cash = TaxShareOf(notice, k, CashSettled) == share;
        const bool account = TaxShareOf(notice, k, 0) == share;
        if (cash && account) always << k;
        else if (cash) inCash << k;
        else if (account) onAccount << k;
    }
    QStringList terms;
    if (!always.isEmpty()) terms << kindIn(line, always);
    const QString settle = QStringLiteral("COALESCE(%1, 0)").arg(line.settle);
    if (!inCash.isEmpty()) terms << QStringLiteral("(%1 = %2 AND %3)").arg(settle).arg(CashSettled).arg(kindIn(line, inCash));
    if (!onAccount.isEmpty())
        terms << QStringLiteral("(%1 <> %2 AND %3)").arg(settle).arg(CashSettled).arg(kindIn(line, onAccount));
    return terms.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" OR ")));
}

// SQL true for a line of a partner of `notice` whose share is `share`. A
// line carries no tax when it carries none of the others: kinds beyond
// those the slips know (and Null) too.
QString shareCondition(TaxNotice notice, TaxShare share, const InvoiceTaxColumns &line) {
    if (share != TaxShare::None) return carriedCondition(notice, share, line);
    return QStringLiteral("NOT (%1 OR %2)")
        .arg(carriedCondition(notice, TaxShare::InvoiceRate, line), carriedCondition(notice, TaxShare::Stored, line));
}

QString whenShare(const QString &condition, const QString &value) {
    return QStringLiteral("CASE WHEN %1 THEN COALESCE(%2, 0) ELSE 0 END").arg(condition, value);
}

}  // namespace

TaxNotice TaxNoticeOf(int zeituuchi) {
    for (const auto &[code, notice] : NamedNotices)
        if (code == zeituuchi) return notice;
    return TaxNotice::Other;
}

QString TaxNoticeSql(const QString &notice) {
    QString sql = QStringLiteral("CASE COALESCE(%1, 0)").arg(notice);
    for (const auto &[code, named] : NamedNotices) sql += QStringLiteral(" WHEN %1 THEN %2").arg(code).arg(int(named));
    return sql + QStringLiteral(" ELSE %1 END").arg(int(TaxNotice::Other));
}

TaxShare TaxShareOf(TaxNotice notice, int zeiFlag, int settle) {
    if (zeiFlag == TaxIncluded) return TaxShare::Stored;
    if (zeiFlag != TaxAdded && zeiFlag != TaxByHand) return TaxShare::None;
    if (settle == CashSettled) return TaxShare::Stored;
    switch (notice) {
    case TaxNotice::PerInvoice: return zeiFlag == TaxAdded ? TaxShare::InvoiceRate : TaxShare::None;
    case TaxNotice::Exempt: return TaxShare::None;
    case TaxNotice::Other: break;
    }
    return TaxShare::Stored;
}

bool SlipLineKeepsTax(TaxNotice notice, int zeiFlag, int settle) {
    if (notice != TaxNotice::Other && zeiFlag != TaxIncluded) return false;
    return TaxShareOf(notice, zeiFlag, settle) == TaxShare::Stored;
}

QVector<SlipLineTax> SlipLineTaxes(const Session &session, const SlipTaxTerms &terms, const QVector<SlipTaxLine> &lines) {
    const TaxNotice notice = TaxNoticeOf(terms.notice);
    const bool after = tax::IsAfterRateChange(session, terms.date);
    const bool once = terms.notice == PerDeliveryNote;
    QVector<SlipLineTax> out(lines.size());
    Currency addedSum;
    qsizetype firstAdded = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SlipTaxLine &l = lines[i];
        out[i].net = l.amount;
        if (!SlipLineKeepsTax(notice, l.zeiFlag, terms.settle)) continue;
        switch (l.zeiFlag) {
        case TaxIncluded:
            out[i].net = tax::NetOfTax(session, after, l.amount, terms.unit, terms.mode);
            out[i].tax = l.amount - out[i].net;
            break;
        case TaxByHand: out[i].tax = l.typed; break;
        case TaxAdded:
            if (!once) {
                out[i].tax = tax::ZeiGaku(session, after, l.amount, terms.unit, terms.mode);
                break;
            }
            addedSum += l.amount;
            if (firstAdded < 0) firstAdded = i;
            break;
        default: break;
        }
    }
    if (firstAdded >= 0) out[firstAdded].tax = tax::ZeiGaku(session, after, addedSum, terms.unit, terms.mode);
    return out;
}

QString TaxShareSql(TaxNotice notice, TaxShare share, const InvoiceTaxColumns &line) {
    return shareCondition(notice, share, line);
}

QString TaxShareSql(const QString &notice, TaxShare share, const InvoiceTaxColumns &line) {
    // The notice units whose lines the same condition takes, by condition.
    QStringList conditions;
    QList<QStringList> codes;
    for (const auto &[code, named] : NamedNotices) {
        const QString condition = shareCondition(named, share, line);
        const qsizetype at = conditions.indexOf(condition);
        if (at >= 0) {
            codes[at] << QString::number(code);
        } else {
            conditions << condition;
            codes << QStringList{QString::number(code)};
        }
    }
    const QString other = shareCondition(TaxNotice::Other, share, line);
    QString sql = QStringLiteral("CASE");
    for (qsizetype i = 0; i < conditions.size(); ++i)
        if (conditions[i] != other)
            sql += QStringLiteral(" WHEN COALESCE(%1, 0) IN (%2) THEN %3").arg(notice, codes[i].join(QStringLiteral(", ")), conditions[i]);
    if (sql == QStringLiteral("CASE")) return other;
    return sql + QStringLiteral(" ELSE %1 END").arg(other);
}

QString InvoiceTaxedAmount(const QString &notice, const InvoiceTaxColumns &line) {
    return whenShare(TaxShareSql(notice, TaxShare::InvoiceRate, line), line.amount);
}

QString StoredTaxOwed(const QString &notice, const InvoiceTaxColumns &line) {
    return whenShare(TaxShareSql(notice, TaxShare::Stored, line), line.tax);
}

QString StoredTaxOwed(TaxNotice notice, const InvoiceTaxColumns &line) {
    return whenShare(TaxShareSql(notice, TaxShare::Stored, line), line.tax);
}

QString UntaxedAmount(const QString &notice, const InvoiceTaxColumns &line) {
    return whenShare(TaxShareSql(notice, TaxShare::None, line), line.amount);
}

QString CashSettledAmount(const InvoiceTaxColumns &line) {
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = %2 THEN COALESCE(%3, 0) + COALESCE(%4, 0) ELSE 0 END")
        .arg(line.settle)
        .arg(CashSettled)
        .arg(line.amount, line.tax);
}

InvoiceTaxSums &InvoiceTaxSums::operator+=(const InvoiceTaxSums &other) {
    taxedBefore += other.taxedBefore;
    taxedAfter += other.taxedAfter;
    stored += other.stored;
    return *this;
}

Currency InvoiceTaxOf(const CompanyValues &company, const InvoiceTaxSums &sums, int unit, int mode) {
    return tax::ZeiGaku(company, false, sums.taxedBefore, unit, mode) + tax::ZeiGaku(company, true, sums.taxedAfter, unit, mode) +
           sums.stored;
}

QString InvoiceTaxedLine() {
    return TaxShareSql(TaxNotice::PerInvoice, TaxShare::InvoiceRate, {QStringLiteral("l.ZeiFlag"), QStringLiteral("l.Settle"), {}, {}});
}

LineStates::LineStates(QString before, QString after, QString gatheredBefore, QString gatheredAfter)
    : before(std::move(before)), after(std::move(after)), gatheredBefore(std::move(gatheredBefore)),
      gatheredAfter(std::move(gatheredAfter)) {}

LineStates RunStates(int mark, bool everyLineGathered, bool negatedCopies) {
    const QString before = QStringLiteral("(CASE WHEN l.Dno > 0 AND l.ThiFlag = 0 THEN 1 "
                                          "WHEN l.Dno < 0 AND l.ThiFlag = %1 THEN -1 ELSE 0 END)")
                               .arg(mark);
    const QString after =
        QStringLiteral("(CASE WHEN l.Dno > 0 AND (l.ThiFlag = 0 OR l.ThiFlag = %1) THEN 1 ELSE 0 END)").arg(mark);
    // Every gathered line carries the run's mark.
    if (everyLineGathered && !negatedCopies) return {before, after, QStringLiteral("0"), QStringLiteral("1")};
    if (everyLineGathered)
        return {before, after, QStringLiteral("(CASE WHEN l.Dno < 0 THEN -1 ELSE 0 END)"),
                QStringLiteral("(CASE WHEN l.Dno > 0 THEN 1 ELSE 0 END)")};
    return {before, after};
}

LineStates RebuildStates() { return {QStringLiteral("0"), RunStates(WaitingMark).before}; }

QStringList GroupedInvoiceTaxSums(const PostingContext &c, const LineStates &states) {
    if (states.gatheredBefore.isEmpty()) return {};
    const QString day = QStringLiteral("'%1'").arg(c.taxChangeText());
    const QString taxed = QStringLiteral("%1 AND l.LinePartner = l.HeadPartner AND l.Hizuke %2 %3").arg(InvoiceTaxedLine());
    // A line's weight first: most lines count in one state only. A state
    // no line counts in (before a year's first run) sums to 0 unread; one
    // every line counts in (after it) sums the amounts as they stand.
    const QString early = taxed.arg(QStringLiteral("<="), day), late = taxed.arg(QStringLiteral(">"), day);
    const auto sum = [](const QString &lines, const QString &weight, const QString &name) {
        if (weight == QLatin1String("0")) return QStringLiteral("0 AS ") + name;
        if (weight == QLatin1String("1"))
            return QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(l.UGaku, 0) ELSE 0 END) AS %2").arg(lines, name);
        return QStringLiteral("SUM(CASE WHEN %2 <> 0 AND %1 THEN %2 * COALESCE(l.UGaku, 0) ELSE 0 END) AS %3")
            .arg(lines, weight, name);
    };
    return {sum(early, states.gatheredBefore, InvoiceTaxMonthSums[0]), sum(late, states.gatheredBefore, InvoiceTaxMonthSums[1]),
            sum(early, states.gatheredAfter, InvoiceTaxMonthSums[2]), sum(late, states.gatheredAfter, InvoiceTaxMonthSums[3])};
}

namespace {

// The months of `sql` (P, N, E, G, the partner's HsuType and Hsu, and the
// month sums InvoiceTaxMonthSums) that `taxed` keeps, their change of tax
// added to lrPartRaw where it is not nil.
void addTaxChanges(const PostingContext &c, const QString &sql, const QVariantList &params,
                   const std::function<bool(const db::Recordset &)> &taxed) {
    QVector<QVariantList> rows;
    c.db.forEachRow(sql, params, [&](const db::Recordset &r) {
        if (!taxed(r)) return;
        const int unit = int(r.integer(QStringLiteral("HsuType")));
        const int mode = int(r.integer(QStringLiteral("Hsu")));
        auto taxOf = [&](const QString &earlyField, const QString &lateField) {
            return InvoiceTaxOf(c.company, {r.currency(earlyField), r.currency(lateField), {}}, unit, mode);
        };
        const Currency change = taxOf(InvoiceTaxMonthSums[2], InvoiceTaxMonthSums[3]) -
                                taxOf(InvoiceTaxMonthSums[0], InvoiceTaxMonthSums[1]);
        if (change.isZero()) return;
        rows << QVariantList{r.value(QStringLiteral("P")), r.value(QStringLiteral("N")), r.value(QStringLiteral("E")),
                             r.value(QStringLiteral("G")), change.toVariant()};
    });
    // Written apart, then added into the rows of their keys and months.
    const QString changes = QStringLiteral("lrTaxChanges");
    Scratch::Create(c.db, changes, QStringLiteral("P BIGINT, N BIGINT, E BIGINT, G BIGINT, Zeigaku NUMERIC"));
    Scratch::InsertRows(c.db, changes,
                        {QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("G"),
                         QStringLiteral("Zeigaku")},
                        rows);
    c.db.execute(QStringLiteral("INSERT INTO lrPartRaw (P, N, E, G, Zeigaku) SELECT P, N, E, G, Zeigaku FROM %1 WHERE 1 = 1 ")
                     .arg(changes) +
                 sql::AddedOnConflict(QStringLiteral("lrPartRaw"), QStringLiteral("P, N, E, G"), {QStringLiteral("Zeigaku")}));
    Scratch::Release(c.db, {changes});
}

}  // namespace

void AddInvoiceTaxChanges(const PostingContext &c, const LedgerSide &side, const LineStates &states) {
    // The months to tax again: those whose grouped lines hold lines taxed
    // per invoice, of partners taxed per invoice.
    const QString taxedPerInvoice =
        QStringLiteral("FROM lrPartRaw r JOIN %1 p ON p.Code = r.P WHERE p.Zeituuchi = 1 AND ").arg(side.partnerTable);
    const QString invoicedMonths = taxedPerInvoice + QStringLiteral("r.Invoiced = 1");
    if (!states.gatheredBefore.isEmpty()) {
        // Every stored line is gathered: the grouping took the months'
        // sums already, and they tell the months: sums all nil owe the
        // tax of nil, no change.
        QStringList held;
        for (const QString &m : InvoiceTaxMonthSums) held << QStringLiteral("r.%1 <> 0").arg(m);
        addTaxChanges(c,
                      QStringLiteral("SELECT r.P, r.N, r.E, r.G, p.HsuType, p.Hsu, r.%1 ").arg(InvoiceTaxMonthSums.join(", r.")) +
                          taxedPerInvoice + QLatin1Char('(') + held.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                      {}, [](const db::Recordset &) { return true; });
        return;
    }
    QSet<QString> months;
    const auto monthKey = [](const db::Recordset &r) {
        return QStringLiteral("%1/%2/%3/%4").arg(r.integer(QStringLiteral("P"))).arg(r.integer(QStringLiteral("N")))
            .arg(r.integer(QStringLiteral("E"))).arg(r.integer(QStringLiteral("G")));
    };
    c.db.forEachRow(QStringLiteral("SELECT r.P, r.N, r.E, r.G ") + invoicedMonths, {},
                    [&](const db::Recordset &r) { months.insert(monthKey(r)); });
    if (months.isEmpty()) return;
    // The same months without the delivery place: the lines are found by
    // partner and month code.
    Scratch::Create(c.db, QStringLiteral("lrInvMonths"), QStringLiteral("P BIGINT, E BIGINT, G BIGINT, PRIMARY KEY (P, E, G)"));
    QVector<QVariantList> partnerMonths;
    QSet<QString> seen;
    for (const QString &m : std::as_const(months)) {
        const QStringList k = m.split('/');
        if (!seen.contains(k[0] + '/' + k[2] + '/' + k[3])) {
            seen.insert(k[0] + '/' + k[2] + '/' + k[3]);
            partnerMonths << QVariantList{k[0].toLongLong(), k[2].toInt(), k[3].toInt()};
        }
    }
    Scratch::InsertRows(c.db, QStringLiteral("lrInvMonths"), {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("G")},
                        partnerMonths);

    // The qualifying sums of each month, before and after, on each side
    // of the change day. Each month's lines through the partner-and-month
    // index of the lines (a line carries its slip's partner), only those
    // of slips on account with that partner in their header counted.
    const QString early = QStringLiteral("l.Hizuke <= ?");
    const QString late = QStringLiteral("l.Hizuke > ?");
    const QString sum = QStringLiteral("SUM(CASE WHEN %1 THEN %2 * COALESCE(l.UGaku, 0) ELSE 0 END)");
    const QString sql =
        QStringLiteral("SELECT g.P, %8 AS N, g.E, g.G, p.HsuType, p.Hsu, %1 AS OldEarly, %2 AS OldLate, "
                       "%3 AS NewEarly, %4 AS NewLate "
                       "FROM lrInvMonths g CROSS JOIN %5 p CROSS JOIN %9 l CROSS JOIN %6 h "
                       "WHERE p.Code = g.P AND l.%7 = g.P AND l.Getudo = g.G AND l.EigCode = g.E "
                       "AND h.Dno = l.Dno AND h.EigCode = l.EigCode AND h.%7 = g.P AND %11 "
                       "GROUP BY g.P, g.E, g.G, p.HsuType, p.Hsu%10")
            .arg(sum.arg(early, states.before), sum.arg(late, states.before), sum.arg(early, states.after),
                 sum.arg(late, states.after), side.partnerTable, side.headerTable, side.partnerField,
                 side.headerPlace(), side.lineTable)
            .arg(side.sales ? QStringLiteral(", ") + side.headerPlace() : QString(),
                 TaxShareSql(TaxNotice::PerInvoice, TaxShare::InvoiceRate,
                             {QStringLiteral("l.ZeiFlag"), QStringLiteral("h.Kubun"), {}, {}}));
    const QString day = c.taxChangeText();
    addTaxChanges(c, sql, {day, day, day, day}, [&](const db::Recordset &r) { return months.contains(monthKey(r)); });
    Scratch::Release(c.db, {QStringLiteral("lrInvMonths")});
}

}  // namespace zv::ledgers
