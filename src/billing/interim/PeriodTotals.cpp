#include "billing/interim/PeriodTotals.h"

#include "billing/interim/PeriodAccounts.h"
#include "foundation/ScratchRows.h"
#include "foundation/Tax.h"
#include "ledgers/engine/CarriedBalances.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <array>

namespace zv::interim {

namespace {

struct TaxSettings {
    int zeituuchi = 1, hsuType = 1, hsu = 1;
};

// The period's slip lines and receipts of one customer's place, summed.
struct Sums {
    std::array<Currency, 4> sales;     // line kinds 0 to 3
    std::array<Currency, 6> receipts;  // receipt kinds 1 to 6
    std::array<Currency, 2> taxAdded;  // tax-added amounts up to and after the rate change
    Currency taxIncluded;              // tax stored on tax-included lines
    Currency storedTax;                // tax stored on every line

    void add(const Sums &o) {
        for (size_t i = 0; i < sales.size(); ++i) sales[i] += o.sales[i];
        for (size_t i = 0; i < receipts.size(); ++i) receipts[i] += o.receipts[i];
        taxAdded[0] += o.taxAdded[0];
        taxAdded[1] += o.taxAdded[1];
        taxIncluded += o.taxIncluded;
        storedTax += o.storedTax;
    }
};

struct Row {
    std::array<Currency, 4> sales;
    std::array<Currency, 6> receipts;
    Currency zeigaku;
    Currency kTotal() const { return sales[0] + sales[1] + sales[2] + sales[3]; }
    Currency nTotal() const {
        Currency t;
        for (const Currency &c : receipts) t += c;
        return t;
    }
};

using Key = QPair<long, long>;  // customer, place

Row rowOf(const Session &session, const Sums &s, const TaxSettings &t) {
    Row r;
    r.sales = s.sales;
    r.receipts = s.receipts;
    if (t.zeituuchi == 1)
        r.zeigaku = tax::ZeiGaku(session, false, s.taxAdded[0], t.hsuType, t.hsu) +
                    tax::ZeiGaku(session, true, s.taxAdded[1], t.hsuType, t.hsu) + s.taxIncluded;
    else
        r.zeigaku = s.storedTax;
    return r;
}

// The customers of the run, each once, in the order given.
QList<long> distinctCustomers(const QList<long> &torCodes) {
    QList<long> customers;
    QSet<long> seen;
    for (long code : torCodes)
        if (!seen.contains(code)) {
            seen.insert(code);
            customers.append(code);
        }
    return customers;
}

// The connection's own work tables of a recount, made once and emptied
// for each run: the customers, and the rows the run writes.
void prepareWorkTables(db::Database &db, const QList<long> &customers) {
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PeriodCustomers (Code INTEGER PRIMARY KEY)"));
    db.execute(QStringLiteral("DELETE FROM PeriodCustomers"));
    Scratch::RowWriter list(db, QStringLiteral("PeriodCustomers"), {QStringLiteral("Code")});
    for (long code : customers) list.add({qlonglong(code)});
    list.flush();
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PeriodRows (TorCode BIGINT, NouCode BIGINT, ") +
               ledgers::LedgerColumns::Each(ledgers::LedgerColumns::PartnerMoney(), QStringLiteral("%1 NUMERIC")) +
               QStringLiteral(")"));
    db.execute(QStringLiteral("DELETE FROM PeriodRows"));
}

QHash<long, TaxSettings> taxSettings(db::Database &db) {
    QHash<long, TaxSettings> settings;
    db.forEachRow(QStringLiteral("SELECT Code, Zeituuchi, HsuType, Hsu FROM Tor WHERE Code IN "
                                 "(SELECT Code FROM PeriodCustomers)"),
                  {}, [&](const db::Recordset &rs) {
                      settings.insert(long(rs.integer(QStringLiteral("Code"))),
                                      {int(rs.integer(QStringLiteral("Zeituuchi"))),
                                       int(rs.integer(QStringLiteral("HsuType"))), int(rs.integer(QStringLiteral("Hsu")))});
                  });
    return settings;
}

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

// The period's lines and receipts of the listed customers, summed by
// customer and place.
QHash<Key, Sums> periodSums(const Session &session) {
    db::Database &db = session.db();
    const int office = session.gEigCode;
    const QVariant changeDay = changeDate(session.gTaxChangeDate);
    QHash<Key, Sums> sums;
    // One row per customer and place, its amounts summed by the engine: a
    // line without kind is of kind 0, one without date is before the change.
    QStringList kinds;
    for (int kind = 0; kind < 4; ++kind)
        kinds << QStringLiteral("SUM(CASE WHEN COALESCE(Dud.Kubun, 0) = %1 THEN Dud.UGaku ELSE 0 END) AS Kind%1").arg(kind);
    db.forEachRow(
        QStringLiteral("SELECT Dud.TorCode AS Tor, COALESCE(Dur.NouCode, 0) AS Nou, ") + kinds.join(QStringLiteral(", ")) +
            QStringLiteral(", SUM(CASE WHEN Dud.ZeiFlag = 1 THEN CASE WHEN Dud.Hizuke > ? THEN 0 ELSE Dud.UGaku END ELSE 0 END) "
                           "AS AddedBefore, SUM(CASE WHEN Dud.ZeiFlag = 1 AND Dud.Hizuke > ? THEN Dud.UGaku ELSE 0 END) "
                           "AS AddedAfter, SUM(CASE WHEN Dud.ZeiFlag = 2 THEN Dud.ZeiGaku ELSE 0 END) AS Included, "
                           "SUM(Dud.ZeiGaku) AS Tax FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 101 AND EigCode = ?) "
                           "AS Listed INNER JOIN Dur ON Dur.Dno = Listed.Dno AND Dur.EigCode = ? "
                           "INNER JOIN Dud ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
                           "WHERE Dud.TorCode IN (SELECT Code FROM PeriodCustomers) "
                           "GROUP BY Dud.TorCode, COALESCE(Dur.NouCode, 0)"),
        {changeDay, changeDay, office, office}, [&](const db::Recordset &rs) {
            Sums &s = sums[{long(rs.integer(QStringLiteral("Tor"))), long(rs.integer(QStringLiteral("Nou")))}];
            for (size_t kind = 0; kind < s.sales.size(); ++kind)
                s.sales[kind] += rs.currency(QStringLiteral("Kind%1").arg(kind));
            s.taxAdded[0] += rs.currency(QStringLiteral("AddedBefore"));
            s.taxAdded[1] += rs.currency(QStringLiteral("AddedAfter"));
            s.taxIncluded += rs.currency(QStringLiteral("Included"));
            s.storedTax += rs.currency(QStringLiteral("Tax"));
        });
    db.forEachRow(
        QStringLiteral("SELECT Dny.TorCode AS Tor, COALESCE(Dny.NouCode, 0) AS Nou, Dny.Kubun AS Kind, SUM(Dny.NGaku) AS Amount "
                       "FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 201 AND EigCode = ?) AS Listed "
                       "INNER JOIN Dny ON Dny.EigCode = ? AND Dny.Dno = Listed.Dno "
                       "WHERE Dny.Eda >= 0 AND Dny.TorCode IN (SELECT Code FROM PeriodCustomers) "
                       "GROUP BY Dny.TorCode, COALESCE(Dny.NouCode, 0), Dny.Kubun"),
        {office, office}, [&](const db::Recordset &rs) {
            const long kind = long(rs.integer(QStringLiteral("Kind")));
            if (kind < 1 || kind > 6) return;
            sums[{long(rs.integer(QStringLiteral("Tor"))), long(rs.integer(QStringLiteral("Nou")))}].receipts[size_t(kind - 1)] +=
                rs.currency(QStringLiteral("Amount"));
        });
    return sums;
}

// The period rows of the run, gathered for writing.
class PeriodRowWriter {
public:
    explicit PeriodRowWriter(db::Database &db)
        : rows_(db, QStringLiteral("PeriodRows"),
                QStringList{QStringLiteral("TorCode"), QStringLiteral("NouCode")} + ledgers::LedgerColumns::PartnerMoney()) {}

    // The amounts in the order of the ledger's partner money columns.
    void add(long torCode, long nouCode, const Row &r) {
        QVariantList values{qlonglong(torCode), qlonglong(nouCode)};
        for (const Currency &c : r.sales) values << c.toVariant();
        values << r.zeigaku.toVariant() << r.kTotal().toVariant();
        for (const Currency &c : r.receipts) values << c.toVariant();
        values << r.nTotal().toVariant();
        rows_.add(values);
    }
    void flush() { rows_.flush(); }

private:
    Scratch::RowWriter rows_;
};

// Adds the period row of each gathered account that has none, with the
// balance brought into the fiscal year's first month, and writes every
// amount of them.
void writePeriodRows(const Session &session) {
    db::Database &db = session.db();
    const QVariant office = session.gEigCode;
    ledgers::AddRunningPeriodRows(ledgers::PostingContext::of(session, {}), QStringLiteral("PeriodRows"), session.gEigCode);
    db.execute(QStringLiteral("UPDATE TtoD SET ") +
                   ledgers::LedgerColumns::Each(ledgers::LedgerColumns::PartnerMoney(), QStringLiteral("%1 = r.%1")) +
                   QStringLiteral(" FROM PeriodRows r WHERE TtoD.TorCode = r.TorCode AND TtoD.NouCode = r.NouCode "
                                  "AND TtoD.EigCode = ? AND TtoD.Getudo = 101"),
               {office});
}

}  // namespace

void RecountCustomers(const Session &session, const QList<long> &torCodes) {
    if (torCodes.isEmpty()) return;
    db::Database &db = session.db();
    db::Transaction t(db);
    const QList<long> customers = distinctCustomers(torCodes);
    prepareWorkTables(db, customers);
    const QHash<long, TaxSettings> settings = taxSettings(db);
    const QHash<long, QList<Place>> placesOf = places(db);
    const QHash<Key, Sums> sums = periodSums(session);
    QHash<long, QList<long>> slipPlaces;  // the places a customer's period names
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) slipPlaces[it.key().first].append(it.key().second);
    PeriodRowWriter written(db);
    for (long tor : customers) {
        const TaxSettings tax = settings.value(tor, TaxSettings{});
        const QList<Place> customerPlaces = placesOf.value(tor);
        QHash<long, Row> rows;
        for (const Account &account : AccountsOf(customerPlaces, session.gInvoicePerCustomer)) {
            Sums pooled;
            for (long nou : slipPlaces.value(tor))
                if (account.holds(nou)) pooled.add(sums.value({tor, nou}));
            Row row = rowOf(session, pooled, tax);
            if (account.summary) {
                for (const Place &p : customerPlaces) {
                    if (!p.joint()) continue;
                    const Row &place = rows[p.code];
                    for (size_t i = 0; i < row.sales.size(); ++i) row.sales[i] += place.sales[i];
                    row.zeigaku += place.zeigaku;
                }
            }
            rows.insert(account.nouCode, row);
            written.add(tor, account.nouCode, row);
        }
    }
    written.flush();
    writePeriodRows(session);
    t.commit();
}

}  // namespace zv::interim
