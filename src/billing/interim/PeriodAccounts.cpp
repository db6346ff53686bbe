/*
 * Splits a customer's slips among its invoices, so that each slip falls to exactly one account.
 * AccountsOf sets the split from the places PlacesOf reads, and Account::condition puts it into
 * SQL for the line queries, matching holds, which the recount uses. The two tests must change
 * together, or an invoice's lines and its totals would drift apart.
 */
#include "billing/interim/PeriodAccounts.h"

#include "platform/db/Recordset.h"

namespace zv::interim {

QString Account::condition(const QString &column, QVariantList &params) const {
    // A slip without a place counts as place 0; a bare NULL would fail both IN and NOT IN and the
    // slip would vanish.
    const QString value = QStringLiteral("COALESCE(%1, 0)").arg(column);
    if (codes.isEmpty()) return others ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    QStringList marks;
    for (long code : codes) {
        marks << QStringLiteral("?");
        params << qlonglong(code);
    }
    return QStringLiteral("%1 %2 IN (%3)").arg(value, others ? QStringLiteral("NOT") : QString(), marks.join(QLatin1Char(',')));
}

QList<Account> AccountsOf(const QList<Place> &places, bool perCustomer) {
    if (places.isEmpty()) return {Account{0, false, {}, true}};
    QList<Account> accounts;
    if (perCustomer) {
        // The codes here are the places left out: with place 7 billed on its own, slips of 0, 3 or
        // an unknown 99 land here.
        Account whole{0, false, {}, true};
        for (const Place &p : places)
            if (!p.joint()) whole.codes << p.code;
        accounts << whole;
        for (const Place &p : places)
            if (!p.joint()) accounts << Account{p.code, false, {p.code}, false};
        return accounts;
    }
    Account summary{0, true, {}, true};
    for (const Place &p : places) {
        accounts << Account{p.code, false, {p.code}, false};
        summary.codes << p.code;
    }
    accounts << summary;
    return accounts;
}

QList<Place> PlacesOf(db::Database &db, long torCode) {
    QList<Place> places;
    db.forEachRow(QStringLiteral("SELECT Code, SeiFlag FROM Nou WHERE TorCode = ? ORDER BY Code"), {qlonglong(torCode)},
                  [&](const db::Recordset &rs) {
                      places << Place{long(rs.integer(QStringLiteral("Code"))), int(rs.integer(QStringLiteral("SeiFlag")))};
                  });
    return places;
}

}  // namespace zv::interim
