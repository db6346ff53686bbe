/*
 * Reads what a partner's master row brings to a slip and computes the customer credit check. The
 * limit and closing day from ReadPartnerTerms are inputs of LoadCreditData, whose figures serve
 * both TakenOrderValue and CreditLimitPassed. The value of orders taken over is returned
 * separately, so a caller can keep goods from counting once as an open order and again in the
 * slip. The functions share no state; everything passes through arguments and results.
 */
#include "slips/entry/SlipPartner.h"

#include "foundation/Dates.h"
#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

#include "ledgers/engine/ClosingBalance.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"

#include <algorithm>

namespace zv::slips {

PartnerTerms ReadPartnerTerms(const Session &session, bool customerSide, long code) {
    PartnerTerms t;
    db::Database &db = session.db();
    auto rs = db.openRecordset(
        customerSide ? QStringLiteral("SELECT HsuType, Hsu, Zeituuchi, TanCode, UMax FROM Tor WHERE Code=?")
                     : QStringLiteral("SELECT HsuType, Hsu, Zeituuchi, TanCode FROM Sir WHERE Code=?"),
        {qlonglong(code)});
    // Without a master row every term keeps its default, so found must be tested before the rest
    // is used.
    if (rs.eof()) return t;
    t.found = true;
    t.code = code;
    t.hsuType = int(rs.integer(QStringLiteral("HsuType")));
    t.hsu = int(rs.integer(QStringLiteral("Hsu")));
    t.zeituuchi = int(rs.integer(QStringLiteral("Zeituuchi")));
    t.tanCode = long(rs.integer(QStringLiteral("TanCode")));
    // UMax is selected for customers only and must be read in this branch alone. A supplier's
    // limit stays zero, which means no limit.
    if (customerSide) {
        const TorInfo info = Utility::GetTorInfo(db, code);
        t.classCode = info.TbnCode;
        t.closingDay = info.Sime;
        t.creditLimit = rs.currency(QStringLiteral("UMax"));
    } else {
        const SirInfo info = Utility::GetSirInfo(session, code);
        t.classCode = info.SbnCode;
        t.closingDay = info.Sime.toInt();
    }
    return t;
}

bool TakesOverPartner(long chosen, long carried, bool deliveryChosen) {
    // An empty selection keeps the carried terms. With partner 5 carried, choosing 5 again keeps
    // them if a delivery place is set and takes them anew if not; choosing 7 always takes over.
    if (chosen == 0) return false;
    return chosen != carried || !deliveryChosen;
}

CreditFigures LoadCreditData(const Session &session, long torCode, const Currency &limit, int closingDay, const QDate &date,
                             int office, long editedOrderDno) {
    CreditFigures f;
    db::Database &db = session.db();
    const QString getudo = Utility::GetudoOfDate(session, closingDay, date);
    // This test must precede both the limit and the number conversion: returning here leaves the
    // limit zero, which switches the check off, while the text converted to a number would query
    // month 0.
    if (getudo == QLatin1String("RangeOver")) return f;
    f.limit = limit;
    const qlonglong month = getudo.toLongLong();

    // The part of each order line not yet carried into sales slips, at the
    // line's own unit amount (lines without a quantity have none).
    db.forEachRow(QStringLiteral("SELECT Dno, Eda, UGaku, Suu, ThiFlag FROM Dcd WHERE TorCode=? AND Getudo=? AND EigCode=? "
                                        "AND Dno<>?"),
                         {qlonglong(torCode), month, office, qlonglong(editedOrderDno)}, [&](const db::Recordset &r) {
                             const Currency suu = r.currency(QStringLiteral("Suu"));
                             // Skipping these lines also keeps the quantity from being a zero
                             // divisor, here and later in TakenOrderValue.
                             if (suu.isZero()) return;
                             const Currency open = suu - r.currency(QStringLiteral("ThiFlag"));
                             const Currency uGaku = r.currency(QStringLiteral("UGaku"));
                             // With 10 ordered, 4 carried over and an amount of 1000, the line
                             // adds 1000 * 6 / 10 = 600.
                             f.openOrders += uGaku * open / suu;
                             f.orderLines.append({long(r.integer(QStringLiteral("Dno"))), int(r.integer(QStringLiteral("Eda"))),
                                                  suu, uGaku, open});
                         });

    // The customer's own total row: it holds the sales of all its delivery
    // places as well, so no place row is added again. What the customer
    // owes is the balance at the month's end, what it brought in from the
    // months before included, not the month's sales less its receipts.
    f.balance = Currency::fromVariant(db.scalar(
        QStringLiteral("SELECT SUM(%1) FROM TtoD WHERE TorCode=? AND NouCode=0 AND Getudo=? AND EigCode=?")
            .arg(ledgers::ClosingBalanceSql()),
        {qlonglong(torCode), month, office}));
    return f;
}

Currency TakenOrderValue(const CreditFigures &f, const SlipLines &lines) {
    Currency value;
    for (const CreditFigures::OrderLine &o : f.orderLines) {
        Currency taken;
        for (int s = 0; s < lines.size(); ++s) {
            const SlipLine &l = lines[s];
            // Several slip lines may draw on the same order line, so their quantities are added up
            // before the cap is applied.
            if (l.hasLine() && l.Source == LineSource{QStringLiteral("Dcd"), o.dno, o.eda}) taken += l.Suu;
        }
        if (taken.isZero() || o.open <= Currency()) continue;
        // For 6 open of 10 at an amount of 1000, taking 3 gives 300, while taking 8 is capped at 6
        // and gives 600, the same value the line added to the open orders.
        value += o.uGaku * std::min(taken, o.open) / o.suu;
    }
    return value;
}

bool CreditLimitPassed(const CreditFigures &f, const Currency &slipNet) {
    if (f.limit.isZero()) return false;
    // The comparison is strict: with a limit of 1000, a total of 1000 returns false and 1001
    // returns true.
    return f.balance + f.openOrders + slipNet > f.limit;
}

QString CreditLimitMessage() { return QStringLiteral("最大売掛金額を越えました。"); }

bool StandardOneTimePartnerExists(db::Database &db, bool customerSide) {
    return db
        .scalar(customerSide ? QStringLiteral("SELECT Code FROM Tor WHERE Code=-1")
                              : QStringLiteral("SELECT Code FROM Sir WHERE Code=-1"))
        .isValid();
}

QString MissingOneTimePartnerMessage(bool customerSide) {
    return customerSide ? QStringLiteral("得意先マスターに、標準一見客の設定をｺｰﾄﾞ-1で入力してください。")
                        : QStringLiteral("仕入先マスターに、標準一見客の設定をｺｰﾄﾞ-1で入力してください。");
}

OneTimePartner CutOneTimeTexts(const OneTimePartner &typed) {
    // The values are filled in by position, so their order must follow the field order of
    // OneTimePartner. The limits count bytes, not characters, so full-width text reaches them
    // sooner.
    return {Utility::LeftBytes(typed.namae, OneTimeNameBytes), Utility::LeftBytes(typed.keisho, OneTimeHonorificBytes),
            Utility::LeftBytes(typed.addr1, OneTimeAddressBytes), Utility::LeftBytes(typed.addr2, OneTimeAddressBytes)};
}

QString CashSettlementWarning(bool cash, int zeituuchi) {
    if (!cash || zeituuchi != PerInvoice) return {};
    return QStringLiteral("現金取引は、消費税区分が納品書毎,明細行毎のみです。");
}

}  // namespace zv::slips
