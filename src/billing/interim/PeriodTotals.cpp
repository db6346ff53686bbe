/*
 * Recounts the month-101 row of every account of the given customers from the slips listed in
 * TempDud. The customers go into a temporary table that the later queries filter by, so each query
 * reads all customers at once instead of one by one. The sums come back by customer and place, and
 * RecountCustomers hands them out to the accounts of AccountsOf, the same split the invoice lines
 * use. Everything runs in one transaction, and the rows are written together at its end.
 */
#include "billing/interim/PeriodTotals.h"

#include "billing/interim/PeriodAccounts.h"
#include "foundation/ScratchRows.h"
#include "ledgers/engine/AccountPeriod.h"
#include "ledgers/engine/CarriedBalances.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>

namespace zv::interim {

namespace {

namespace AccountPeriod = ledgers::AccountPeriod;

using Key = QPair<long, long>;  // customer, place

// The customers of the run, each once, in the order given.
QList<long> distinctCustomers(const QList<long> &torCodes) {
    // A code given twice would break the primary key of PeriodCustomers and have its rows written
    // twice. The list keeps the order of first appearance: 30, 10, 30 becomes 30, 10.
    QList<long> customers;
    QSet<long> seen;
    for (long code : torCodes)
        if (!seen.contains(code)) {
            seen.insert(code);
            customers.append(code);
        }
    return customers;
}

// The connection's own list of the run's customers, made once and emptied
// for each run.
void listCustomers(db::Database &db, const QList<long> &customers) {
    // The table outlives the run because it belongs to the connection, hence the DELETE: customers
    // left from an earlier run would widen the queries. It must be filled before taxTerms, places
    // and periodFigures are called.
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PeriodCustomers (Code INTEGER PRIMARY KEY)"));
    db.execute(QStringLiteral("DELETE FROM PeriodCustomers"));
    Scratch::RowWriter list(db, QStringLiteral("PeriodCustomers"), {QStringLiteral("Code")});
    for (long code : customers) list.add({qlonglong(code)});
    list.flush();
}

// The customers' tax terms; one without a master row is taxed per invoice,
// to the yen, truncated.
QHash<long, AccountPeriod::TaxTerms> taxTerms(db::Database &db) {
    QHash<long, AccountPeriod::TaxTerms> terms;
    db.forEachRow(QStringLiteral("SELECT Code, Zeituuchi, HsuType, Hsu FROM Tor WHERE Code IN "
                                 "(SELECT Code FROM PeriodCustomers)"),
                  {}, [&](const db::Recordset &rs) {
                      terms.insert(long(rs.integer(QStringLiteral("Code"))),
                                   {int(rs.integer(QStringLiteral("Zeituuchi"))),
                                    int(rs.integer(QStringLiteral("HsuType"))), int(rs.integer(QStringLiteral("Hsu")))});
                  });
    return terms;
}

// Customers without delivery places get no entry; the caller's value() then yields an empty list,
// for which AccountsOf makes the single account that takes every slip.
QHash<long, QList<Place>> places(db::Database &db) {
    QHash<long, QList<Place>> byCustomer;
    db.forEachRow(QStringLiteral("SELECT TorCode, Code, SeiFlag FROM Nou WHERE TorCode IN "
                                 "(SELECT Code FROM PeriodCustomers) ORDER BY TorCode, Code"),
                  {}, [&](const db::Recordset &rs) {
                      byCustomer[long(rs.integer(QStringLiteral("TorCode")))].append(
                          {long(rs.integer(QStringLiteral("Code"))), int(rs.integer(QStringLiteral("SeiFlag")))});
                  });
    return byCustomer;
}

// The rate change date as the lines' dates compare with it (without one,
// every date is after it, as for the tax of a single line).
QVariant changeDate(const QDate &taxChangeDate) {
    return taxChangeDate.isValid() ? db::dateParam(taxChangeDate) : QVariant(QString(""));
}

// The period's lines and receipts of the listed customers, counted by
// customer and place.
QHash<Key, AccountPeriod::Figures> periodFigures(const Session &session) {
    db::Database &db = session.db();
    const int office = session.gEigCode;
    const QVariant changeDay = changeDate(session.gTaxChangeDate);
    QHash<Key, AccountPeriod::Figures> figures;
    // The columns the tax sums are built from. Kubun comes from the slip's head here and counts as
    // 0 when NULL; the line's own Kubun is passed to LineSums separately.
    const ledgers::InvoiceTaxColumns line{QStringLiteral("Dud.ZeiFlag"), QStringLiteral("COALESCE(Dur.Kubun, 0)"),
                                          QStringLiteral("Dud.UGaku"), QStringLiteral("Dud.ZeiGaku")};
    // The placeholders of LineSums stand in the SELECT list, ahead of the two offices, so its
    // parameters must come first in the list. The joins match those of the invoice's sales lines,
    // which keeps the row's total in step with the printed lines.
    db.forEachRow(
        QStringLiteral("SELECT Dud.TorCode AS Tor, COALESCE(Dur.NouCode, 0) AS Nou, %1 "
                       "FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 101 AND EigCode = ?) AS Listed "
                       "INNER JOIN Dur ON Dur.Dno = Listed.Dno AND Dur.EigCode = ? "
                       "INNER JOIN Dud ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
                       "WHERE Dud.TorCode IN (SELECT Code FROM PeriodCustomers) "
                       "GROUP BY Dud.TorCode, COALESCE(Dur.NouCode, 0)")
            .arg(AccountPeriod::LineSums(line, QStringLiteral("Dud.Kubun"), QStringLiteral("Dud.Hizuke"))),
        AccountPeriod::LineSumsParameters(changeDay) + QVariantList{office, office}, [&](const db::Recordset &rs) {
            AccountPeriod::AddLineSums(figures[{long(rs.integer(QStringLiteral("Tor"))), long(rs.integer(QStringLiteral("Nou")))}],
                                       rs);
        });
    // Grouped by kind as well, so one customer and place can return several rows, each added to
    // the same figures. A place with receipts but no sales gets its entry here.
    db.forEachRow(
        QStringLiteral("SELECT Dny.TorCode AS Tor, COALESCE(Dny.NouCode, 0) AS Nou, Dny.Kubun AS Kind, SUM(Dny.NGaku) AS Amount "
                       "FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 201 AND EigCode = ?) AS Listed "
                       "INNER JOIN Dny ON Dny.EigCode = ? AND Dny.Dno = Listed.Dno "
                       "WHERE Dny.Eda >= 0 AND Dny.TorCode IN (SELECT Code FROM PeriodCustomers) "
                       "GROUP BY Dny.TorCode, COALESCE(Dny.NouCode, 0), Dny.Kubun"),
        {office, office}, [&](const db::Recordset &rs) {
            figures[{long(rs.integer(QStringLiteral("Tor"))), long(rs.integer(QStringLiteral("Nou")))}].addPayment(
                int(rs.integer(QStringLiteral("Kind"))), rs.currency(QStringLiteral("Amount")));
        });
    return figures;
}

}  // namespace

void RecountCustomers(const Session &session, const QList<long> &torCodes) {
    if (torCodes.isEmpty()) return;
    db::Database &db = session.db();
    db::Transaction t(db);
    const QList<long> customers = distinctCustomers(torCodes);
    listCustomers(db, customers);
    const QHash<long, AccountPeriod::TaxTerms> terms = taxTerms(db);
    const QHash<long, QList<Place>> placesOf = places(db);
    const QHash<Key, AccountPeriod::Figures> figures = periodFigures(session);
    // Each customer and place is a single key in figures, so a place appears once per customer and
    // no slip is added twice. The hash gives no fixed order, which does not matter for sums.
    QHash<long, QList<long>> slipPlaces;  // the places a customer's period names
    for (auto it = figures.constBegin(); it != figures.constEnd(); ++it) slipPlaces[it.key().first].append(it.key().second);
    QVector<AccountPeriod::Row> rows;
    for (long tor : customers) {
        const AccountPeriod::TaxTerms tax = terms.value(tor, AccountPeriod::TaxTerms{1, 1, 1});
        const QList<Place> customerPlaces = placesOf.value(tor);
        QHash<long, AccountPeriod::Row> written;  // by place
        for (const Account &account : AccountsOf(customerPlaces, session.gInvoicePerCustomer)) {
            // Made for every account, even one without a slip in the period; its figures then
            // simply start out empty.
            AccountPeriod::Row row{tor, account.nouCode, {}, {}};
            // Places named on slips are tested, not the customer's known places, so a slip naming
            // an unknown place still reaches the account of place 0.
            for (long nou : slipPlaces.value(tor))
                if (account.holds(nou)) row.figures.add(figures.value({tor, nou}));
            // The tax is worked out before any places are added, so in a summary it covers the
            // customer's own slips only.
            row.tax = row.figures.tax(session, tax);
            if (account.summary) {
                // AccountsOf puts the summary last, so the rows of all its places are already in
                // written. Places billed on their own stay out.
                for (const Place &p : customerPlaces) {
                    if (!p.joint()) continue;
                    const AccountPeriod::Row &place = written[p.code];
                    for (size_t i = 0; i < row.figures.kinds.size(); ++i) row.figures.kinds[i] += place.figures.kinds[i];
                    // The places' taxes are added as already worked out, not calculated again from
                    // the joint sales: own tax of 5 and places with 10 and 20 give 35. The summary
                    // thus equals the sum of the place invoices, even where rounding the joint
                    // total would differ.
                    row.tax += place.tax;
                }
            }
            written.insert(account.nouCode, row);
            rows << row;
        }
    }
    AccountPeriod::WriteRows(ledgers::PostingContext::of(session, {}), session.gEigCode, 101, rows);
    t.commit();
}

}  // namespace zv::interim
