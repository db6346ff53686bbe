/*
 * Adds a receipt or payment to one partner key's month and carries the changed balance on through
 * the year. PartnerBalance looks up what the key already has, adds the missing head and month
 * rows, posts the six payment kinds and then rolls the key's balances, in that order, since the
 * posting is an UPDATE that needs its row. The SQL comes from Statements, one set per side, whose
 * placeholders fix the order in which PartnerBalance binds its values. TorBalance wraps one or two
 * such postings for a customer.
 */
#include "ledgers/engine/DaichouBalance.h"

#include "foundation/Session.h"
#include "ledgers/engine/BalanceRoll.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <stdexcept>
#include <string>

namespace zv::Daichou {

namespace {

using ledgers::LedgerSide;
using ledgers::PartnerKey;
namespace LedgerColumns = ledgers::LedgerColumns;

// The amounts of payment kinds 1 to 6, in the order of
// LedgerColumns::PaymentKinds().
constexpr Currency PartnerTotals::*PaymentAmounts[] = {&PartnerTotals::Genkin,   &PartnerTotals::Kogite,
                                                       &PartnerTotals::Furikomi, &PartnerTotals::Tegata,
                                                       &PartnerTotals::Sousai,   &PartnerTotals::Chousei};

void checkMonthCode(int getudo) {
    if (getudo < 1 || getudo > 13) throw std::invalid_argument("month code outside 1 to 13: " + std::to_string(getudo));
}

// The statements of one side's posting, made once.
struct Statements {
    QString held;       // whether the key has its head, and how many of its month rows 1 to 13
    QString addHead;    // the key's head, as every road opening a key writes it
    QString addMonths;  // the month rows 1 to 13 the key lacks, with zeros
    QString post;       // the payment kinds added into a month row, its other amounts without Nulls

    explicit Statements(const LedgerSide &side) {
        const QString keyValues = side.sales ? QStringLiteral("k.P, k.N, k.E") : QStringLiteral("k.P, k.E");
        // The key is matched in both subqueries, so its values are bound twice.
        held = QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 h WHERE %2) AS Head, (SELECT COUNT(*) FROM %3 d "
                              "WHERE %4 AND d.Getudo BETWEEN 1 AND 13) AS Months")
                   .arg(side.headTable, side.keyMatch(QStringLiteral("h")), side.monthTable,
                        side.keyMatch(QStringLiteral("d")));
        addHead = ledgers::AddHeadsSql(side, LedgerSide::keyRow());
        const QStringList &amounts = LedgerColumns::PartnerAmounts();
        // The thirteen month codes are crossed with the one key row and those already stored drop
        // out: a key holding months 1 to 12 gains row 13 alone.
        addMonths = QStringLiteral("INSERT INTO %1 (%2, Getudo, Zenkaigaku, %3) SELECT %4, m.M, 0, %5 FROM %6 k "
                                   "CROSS JOIN %7 m WHERE NOT EXISTS (SELECT 1 FROM %1 t WHERE %8 AND t.Getudo = m.M)")
                        .arg(side.monthTable, side.keyColumns(), amounts.join(','), keyValues,
                             QStringList(amounts.size(), QStringLiteral("0")).join(','), LedgerSide::keyRow(),
                             ledgers::sql::MonthCodes(1, 13), side.keyJoin(QStringLiteral("t"), QStringLiteral("k")));
        QStringList sets;
        QStringList kinds;
        // The right sides of an UPDATE read the row as it was before, so NTotal must add the
        // posted amounts itself. With Genkin 100 and Kogite 50 stored, posting Genkin 30 gives
        // Genkin 130 and NTotal 130 + 50 = 180.
        for (const QString &c : amounts) {
            if (LedgerColumns::PaymentKinds().contains(c)) {
                sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(c);
                kinds << QStringLiteral("COALESCE(%1, 0) + ?").arg(c);
            } else if (c != QLatin1String("NTotal")) {
                sets << QStringLiteral("%1 = COALESCE(%1, 0)").arg(c);
            }
        }
        sets << QStringLiteral("NTotal = ") + kinds.join(QStringLiteral(" + "));
        post = QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND Getudo = ?")
                   .arg(side.monthTable, sets.join(','), side.keyMatch(side.monthTable));
    }

    // Both sides' statements are built on the first call, whichever side asks, and reused
    // afterwards.
    static const Statements &of(const LedgerSide &side) {
        static const Statements sales(LedgerSide::ofSales());
        static const Statements purchases(LedgerSide::ofPurchases());
        return side.sales ? sales : purchases;
    }
};

}  // namespace

void ClearPartnerTotals(PartnerTotals &amounts) { amounts = PartnerTotals(); }

void PartnerBalance(const Session &session, const LedgerSide &side, long partnerCode, long nouCode,
                    const PartnerTotals &amounts, int getudo, int office) {
    checkMonthCode(getudo);
    // Supplier keys have no delivery place, so a nouCode given for one is ignored.
    const PartnerKey key{partnerCode, side.sales ? nouCode : 0, office};
    const Statements &s = Statements::of(side);
    db::Database &db = session.db();
    db::Transaction tx(db);

    bool headStored = false;
    int monthsStored = 0;
    db.forEachRow(s.held, side.keyValues(key) + side.keyValues(key), [&](const db::Recordset &r) {
        headStored = r.valueAt(0).toLongLong() > 0;
        monthsStored = int(r.valueAt(1).toLongLong());
    });
    if (!headStored)
        db.executeLater(s.addHead, ledgers::HeadParams(side, session.gNendo, session.gCompanySime) + LedgerSide::keyRow(key));
    if (monthsStored < 13) db.executeLater(s.addMonths, LedgerSide::keyRow(key));
    // Only the six kinds are read from `amounts`; its NTotal and other fields have no effect.
    QVariantList kinds;
    for (const auto field : PaymentAmounts) kinds << (amounts.*field).toVariant();
    // The kinds are bound once for their own columns and once for NTotal, so PaymentAmounts must
    // keep the order in which the statement names them.
    db.executeLater(s.post, kinds + kinds + side.keyValues(key) + QVariantList{getudo});
    // Rolled after the posting, because the closing balance is figured from the new NTotal, and
    // before the commit, so that month and balances change together.
    ledgers::RollKeyBalances(ledgers::PostingContext::of(session, {}), side, key);
    tx.commit();
}

void TorBalance(const Session &session, long torCode, long nouCode, const PartnerTotals &amounts, int getudo, int office,
                int seiFlag) {
    db::Transaction tx(session.db());
    PartnerBalance(session, LedgerSide::ofSales(), torCode, nouCode, amounts, getudo, office);
    // Place 0 is itself the customer's total, so a second posting would count the receipt twice. A
    // receipt of 1000 for place 3 goes to places 3 and 0, or to 3 alone with seiFlag 2.
    if (nouCode != 0 && seiFlag != 2) PartnerBalance(session, LedgerSide::ofSales(), torCode, 0, amounts, getudo, office);
    tx.commit();
}

}  // namespace zv::Daichou
