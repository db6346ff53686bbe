#pragma once
// The running invoice period (month code 101) reckoned plainly from the
// slips and receipts it lists in TempDud (101 sales slips, 201 receipt
// slips) of an office: a customer without places has one row (place 0)
// with all of it; a customer with places one row per place with that
// place's slips and receipts, and a summary row (place 0) with its own
// slips and receipts (those naming no place of it too) and the sales and
// tax of the places billed through it. A cash slip's amount with its tax
// is received as cash. The tax of a customer taxed per invoice is that of
// its tax-added amounts on account up to and after the rate change, plus
// the tax stored on tax-included lines and on the tax-added or typed
// lines of cash slips; else the tax its taxed lines store.

#include "foundation/Session.h"
#include "foundation/Tax.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/posting/FigureTable.h"

#include <QDate>
#include <array>

namespace zv::test {

struct PeriodAmounts {
    std::array<Currency, 4> kinds;     // line kinds 0 to 3: Gaku, HGaku, NGaku, KGaku
    std::array<Currency, 6> receipts;  // receipt kinds 1 to 6: Genkin ... Chousei
    Currency taxAddedBefore, taxAddedAfter, taxKept, storedTax;
};

// The amounts of the listed slips and receipts of office `office`, by
// customer and the place the slip names.
inline QMap<QPair<long, long>, PeriodAmounts> listedAmounts(const Session &session, int office) {
    QMap<QPair<long, long>, PeriodAmounts> out;
    session.db().forEachRow(
        "SELECT h.TorCode AS T, COALESCE(h.NouCode, 0) AS N, d.Kubun AS K, d.ZeiFlag AS Z, d.Hizuke AS H, "
        "d.UGaku AS A, d.ZeiGaku AS X, h.Kubun AS S FROM Dud d JOIN Dur h ON h.Dno = d.Dno AND h.EigCode = d.EigCode "
        "WHERE d.EigCode = ? AND EXISTS (SELECT 1 FROM TempDud t WHERE t.Class = 101 AND t.Dno = d.Dno "
        "AND t.EigCode = d.EigCode)",
        {office}, [&](const db::Recordset &r) {
            PeriodAmounts &a = out[{long(r.integer("T")), long(r.integer("N"))}];
            const Currency amount = r.currency("A");
            a.kinds[size_t(r.integer("K"))] += amount;
            const int taxKind = int(r.integer("Z"));
            const bool cash = r.integer("S") == 1;
            if (taxKind == 1 || taxKind == 2 || taxKind == 4) a.storedTax += r.currency("X");
            if (cash) a.receipts[0] += amount + r.currency("X");
            if (taxKind == 1 && !cash && r.value("H").toDate() > session.gTaxChangeDate) a.taxAddedAfter += amount;
            else if (taxKind == 1 && !cash) a.taxAddedBefore += amount;
            else if (taxKind == 2 || (cash && (taxKind == 1 || taxKind == 4))) a.taxKept += r.currency("X");
        });
    session.db().forEachRow(
        "SELECT TorCode AS T, COALESCE(NouCode, 0) AS N, Kubun AS K, NGaku AS A FROM Dny r WHERE EigCode = ? "
        "AND Eda >= 0 AND EXISTS (SELECT 1 FROM TempDud t WHERE t.Class = 201 AND t.Dno = r.Dno AND t.EigCode = r.EigCode)",
        {office}, [&](const db::Recordset &r) {
            const int kind = int(r.integer("K"));
            if (kind >= 1 && kind <= 6) out[{long(r.integer("T")), long(r.integer("N"))}].receipts[size_t(kind - 1)] += r.currency("A");
        });
    return out;
}

// The period rows of the customers with closing day `closingDay` in
// office `office`, reckoned from the listed slips; each row's balance
// brought forward is `broughtForward`'s for its key ("customer 12 place
// 1 office 1 month 101"), 0 where it has none. Figures that are 0 are
// left out.
inline FigureTable reckonedPeriodRows(const Session &session, int office, int closingDay,
                                      const QMap<QString, Currency> &broughtForward) {
    const auto listed = listedAmounts(session, office);
    FigureTable out;
    QMap<QString, Currency> balances = broughtForward;
    session.db().forEachRow(
        "SELECT Code, Zeituuchi, HsuType, Hsu FROM Tor WHERE Sime = ?", {closingDay}, [&](const db::Recordset &c) {
            const long tor = long(c.integer("Code"));
            QMap<long, bool> joint;  // the customer's places: billed through it or on their own
            session.db().forEachRow("SELECT Code, SeiFlag FROM Nou WHERE TorCode = ?", {qlonglong(tor)},
                                    [&](const db::Recordset &p) { joint[long(p.integer("Code"))] = p.integer("SeiFlag") != 2; });
            const auto taxOf = [&](const PeriodAmounts &a) {
                if (c.integer("Zeituuchi") != 1) return a.storedTax;
                const int unit = int(c.integer("HsuType")), mode = int(c.integer("Hsu"));
                return tax::ZeiGaku(session, false, a.taxAddedBefore, unit, mode) +
                       tax::ZeiGaku(session, true, a.taxAddedAfter, unit, mode) + a.taxKept;
            };
            // Each row's amounts and tax: a place's own, the customer's
            // own and that of any place it does not have, then the joint
            // places' sales and tax into the summary.
            QMap<long, std::pair<PeriodAmounts, Currency>> rows;
            for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
                if (it.key().first != tor) continue;
                const long place = joint.contains(it.key().second) ? it.key().second : 0;
                auto &row = rows[place];
                for (size_t i = 0; i < 4; ++i) row.first.kinds[i] += it->kinds[i];
                for (size_t i = 0; i < 6; ++i) row.first.receipts[i] += it->receipts[i];
                row.first.taxAddedBefore += it->taxAddedBefore;
                row.first.taxAddedAfter += it->taxAddedAfter;
                row.first.taxKept += it->taxKept;
                row.first.storedTax += it->storedTax;
            }
            for (auto it = rows.begin(); it != rows.end(); ++it) it->second = taxOf(it->first);
            for (auto it = joint.cbegin(); it != joint.cend(); ++it) {
                if (!it.value() || !rows.contains(it.key())) continue;
                const auto place = rows.value(it.key());
                auto &summary = rows[0];
                for (size_t i = 0; i < 4; ++i) summary.first.kinds[i] += place.first.kinds[i];
                summary.second += place.second;
            }
            for (long place : QList<long>{0} + joint.keys()) {
                const QString key = QStringLiteral("customer %1 place %2 office %3 month 101").arg(tor).arg(place).arg(office);
                const auto row = rows.value(place);
                FigureRow figures;
                Currency kTotal, nTotal;
                for (size_t i = 0; i < 4; ++i) {
                    figures[figureName(ledgers::LedgerColumns::KindAmounts()[qsizetype(i)])] = row.first.kinds[i].toString();
                    kTotal += row.first.kinds[i];
                }
                for (size_t i = 0; i < 6; ++i) {
                    figures[figureName(ledgers::LedgerColumns::PaymentKinds()[qsizetype(i)])] = row.first.receipts[i].toString();
                    nTotal += row.first.receipts[i];
                }
                figures[figureName("Zeigaku")] = row.second.toString();
                figures[figureName("KTotal")] = kTotal.toString();
                figures[figureName("NTotal")] = nTotal.toString();
                figures[figureName("Zenkaigaku")] = balances.value(key).toString();
                out[key] = figures;
            }
        });
    return withoutZeros(out);
}

// A period row's closing balance: brought forward, plus sales and tax,
// less receipts.
inline Currency periodClosing(const FigureRow &row) {
    const auto figure = [&](const char *column) {
        return Currency::fromVariant(row.value(figureName(QString::fromLatin1(column)), QStringLiteral("0")));
    };
    return figure("Zenkaigaku") + figure("KTotal") + figure("Zeigaku") - figure("NTotal");
}

// The period rows of the office's customers with closing day
// `closingDay` as stored: their money figures that are not 0.
inline FigureTable storedPeriodRows(db::Database &db, int office, int closingDay) {
    FigureTable rows = ledgerFigures(
        db, {QStringLiteral("TtoD")},
        QStringLiteral("Getudo = 101 AND EigCode = %1 AND TorCode IN (SELECT Code FROM Tor WHERE Sime = %2)")
            .arg(office)
            .arg(closingDay));
    for (FigureRow &row : rows) row.remove(figureName(QStringLiteral("Point")));
    return withoutZeros(rows);
}

}  // namespace zv::test
