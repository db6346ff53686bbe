/*
 * Reads the ledger figures shown beside a cash slip and stores a carry-over typed there. Both the
 * kind's receipts flag and the office pick the rows: customers are keyed with a delivery place,
 * suppliers without one. Loading fits the month rows into twelve slots that start at the fiscal
 * start month. Storing checks the typed text before any write, then runs inside one slip
 * transaction and relies on PostCashAmounts, called with zero amounts, to bring the year's rows up
 * to date.
 */
#include "slips/cash/CashPanel.h"

#include "ledgers/engine/CarriedBalances.h"
#include "ledgers/engine/DaichouBalance.h"
#include "ledgers/engine/LedgerSide.h"
#include "foundation/TextBox.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CashRegister.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipPartner.h"
#include "slips/entry/SlipTransaction.h"

namespace zv::cash {

namespace {

struct LedgerTables {
    QString head, months, where;
    QVariantList key;
};

// The values in key stand in the order of the question marks in where, so the two must change
// together. For payments nou is ignored, as the supplier tables are read by partner and office
// alone.
LedgerTables ledgerOf(const CashKind &k, long partner, long nou, int office) {
    if (k.receipts)
        return {QStringLiteral("Tto"), QStringLiteral("TtoD"),
                QStringLiteral("TorCode=? AND NouCode=? AND EigCode=?"), {qlonglong(partner), qlonglong(nou), office}};
    return {QStringLiteral("Tsi"), QStringLiteral("TsiD"), QStringLiteral("SirCode=? AND EigCode=?"),
            {qlonglong(partner), office}};
}

// Rows of the key exist and are rolled through the year.
void rollYear(const Session &session, const CashKind &k, long partner, long nou) {
    // Zero amounts add nothing to the month; the posting is made for its other effect, rolling the
    // year from the fiscal start month.
    PartnerTotals none;
    Daichou::ClearPartnerTotals(none);
    PostCashAmounts(session, k, partner, nou, none, session.gFiscalStartMonth, session.gEigCode);
}

}  // namespace

std::array<int, 12> PanelMonths(const CompanyValues &company) {
    std::array<int, 12> months{};
    // With a start month of 4, i=0 gives 3 % 12 + 1 = 4, i=8 gives 12 and i=9 wraps to 1, so the
    // rows run 4 to 12, then 1 to 3.
    for (int i = 0; i < 12; ++i) months[i] = (company.gFiscalStartMonth + i - 1) % 12 + 1;
    return months;
}

PartnerResults LoadPartnerResults(const Session &session, const CashKind &kind, long partner, long nou, int office) {
    PartnerResults r;
    const LedgerTables t = ledgerOf(kind, partner, nou, office);
    db::Database &db = session.db();
    const QVariant zan = db.scalar(QStringLiteral("SELECT Zan FROM %1 WHERE %2").arg(t.head, t.where), t.key);
    auto rows = db.openRecordset(
        QStringLiteral("SELECT Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal FROM %1 WHERE %2 ORDER BY Getudo")
            .arg(t.months, t.where),
        t.key);
    // A head without month rows counts as not found too, so the caller gets no balance without its
    // months.
    if (!zan.isValid() || rows.eof()) return r;
    r.found = true;
    r.balance = Currency::fromVariant(zan);
    const std::array<int, 12> months = PanelMonths(session);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int getudo = int(rows.integer(QStringLiteral("Getudo")));
        if (getudo == session.gFiscalStartMonth) r.carryOver = rows.currency(QStringLiteral("Zenkaigaku"));
        for (int i = 0; i < 12; ++i) {
            // A month code outside 1 to 12, such as 13, matches no slot and is left out of the
            // panel.
            if (months[i] != getudo) continue;
            r.billed[i] = rows.currency(QStringLiteral("KTotal")) + rows.currency(QStringLiteral("Zeigaku"));
            r.received[i] = rows.currency(QStringLiteral("NTotal"));
        }
    }
    return r;
}

int PartnerClosingDay(const Session &session, const CashKind &kind, long partner) {
    return slips::ReadPartnerTerms(session, kind.receipts, partner).closingDay;
}

QString SlipGetudo(const Session &session, const CashKind &kind, long partner, const QDate &date) {
    return slips::SlipMonth::of(session, PartnerClosingDay(session, kind, partner), date).getudo;
}

QString CarryOverRefusal(const QString &typed, Currency *amount) {
    return numberRefusal(QStringLiteral("「繰越」"), typed, CarryOverMask, amount);
}

QString RegisterKurikoshi(const Session &session, const CashKind &kind, long partner, long nou, const QString &typed) {
    if (partner == 0) return MissingPartnerMessage(kind);
    Currency amount;
    // The panel shows whole yen in "###,###,##0": a fraction or a wider
    // figure would be stored as it was never shown.
    if (const QString why = CarryOverRefusal(typed, &amount); !why.isEmpty()) return why;
    const slips::WriteOutcome out = slips::RunSlipWrite(session.db(), [&] {
        // The first roll makes sure the rows exist before the carry-over is set in them; the
        // second, after it, takes the new amount through the later months.
        rollYear(session, kind, partner, nou);
        ledgers::TypeBroughtForward(session.db(), kind.receipts ? ledgers::LedgerSide::ofSales() : ledgers::LedgerSide::ofPurchases(),
                                    {partner, kind.receipts ? nou : 0, session.gEigCode}, session.gFiscalStartMonth, amount);
        rollYear(session, kind, partner, nou);
        return true;
    });
    return out.message;
}

}  // namespace zv::cash
