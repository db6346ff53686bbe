#include "accounting/JournalFigures.h"

#include "foundation/Session.h"
#include "foundation/Tax.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipKind.h"

namespace zv::accounting {

namespace {

struct Side {
    const char *header, *lines, *master, *partner;
    // The closing day that applies to a partner.
    const char *closingDay;
};

const Side Customers{"Dur", "Dud", "Tor", "TorCode", "CASE WHEN COALESCE(m.Sime, 0) = 0 THEN ? ELSE m.Sime END"};
const Side Suppliers{"Dsr", "Dsd", "Sir", "SirCode", "CASE WHEN m.SimeFlag = 2 THEN COALESCE(m.Sime, 0) ELSE ? END"};

constexpr int Exempt = 4;

// Per partner and part (0 up to the change date, 1 after it): the untaxed
// and taxed amounts, the base of the per-invoice tax and the tax the lines
// bring as they store it, by the engine's rule (InvoiceTax.h).
QString figuresSql(const Side &s) {
    const ledgers::InvoiceTaxColumns line{QStringLiteral("d.ZeiFlag"), QStringLiteral("h.Kubun"), QStringLiteral("d.UGaku"),
                                          QStringLiteral("d.ZeiGaku")};
    return QStringLiteral(
               "SELECT h.%4 AS Code, MAX(m.Ryaku) AS Ryaku, MAX(m.HsuType) AS HsuType, MAX(m.Hsu) AS Hsu, "
               "CASE WHEN h.Hizuke <= ? THEN 0 ELSE 1 END AS Part, "
               "SUM(CASE WHEN d.ZeiFlag = 3 OR m.Zeituuchi = %6 THEN d.UGaku ELSE 0 END) AS Untaxed, "
               "SUM(CASE WHEN d.ZeiFlag = 3 OR m.Zeituuchi = %6 THEN 0 ELSE d.UGaku END) AS Taxed, "
               "SUM(CASE WHEN m.Zeituuchi = %7 THEN %8 ELSE 0 END) AS Base, "
               "SUM(CASE WHEN m.Zeituuchi = %6 THEN 0 WHEN m.Zeituuchi = %7 THEN %9 ELSE %10 END) AS LineTax "
               // From the partners of the closing day through the slips' partner
               // index to their lines: the joins in this order.
               "FROM %3 m CROSS JOIN %1 h CROSS JOIN %2 d "
               "WHERE h.%4 = m.Code AND d.EigCode = h.EigCode AND d.Dno = h.Dno "
               "AND h.EigCode = ? AND h.Hizuke >= ? AND h.Hizuke <= ? AND %5 = ? "
               "GROUP BY h.%4, Part ORDER BY h.%4, Part")
        .arg(QString::fromLatin1(s.header), QString::fromLatin1(s.lines), QString::fromLatin1(s.master),
             QString::fromLatin1(s.partner), QString::fromLatin1(s.closingDay))
        .arg(Exempt)
        .arg(slips::PerInvoice)
        .arg(ledgers::InvoiceTaxedAmount(line), ledgers::InvoiceStoredTax(line), ledgers::LineStoredTax(line));
}

}  // namespace

QVector<PartnerFigure> BuildPartnerFigures(const Session &session, bool customers, const JournalPeriod &p) {
    const Side &s = customers ? Customers : Suppliers;
    QVector<PartnerFigure> out;
    PartnerFigure untaxed;
    const auto flushUntaxed = [&] {
        if (!untaxed.amount.isZero()) out << untaxed;
        untaxed = {};
    };
    session.db().forEachRow(
        figuresSql(s),
        {db::dateParam(session.gTaxChangeDate), p.office, db::dateParam(p.start), db::dateParam(p.end), session.gCompanySime,
         p.closingDay},
        [&](const db::Recordset &r) {
            const long code = long(r.integer(QStringLiteral("Code")));
            if (code != untaxed.code) flushUntaxed();
            untaxed.code = code;
            untaxed.ryaku = r.text(QStringLiteral("Ryaku"));
            untaxed.taxed = false;
            untaxed.amount += r.currency(QStringLiteral("Untaxed"));

            const bool after = r.integer(QStringLiteral("Part")) == 1;
            const Currency tax = tax::ZeiGaku(session, after, r.currency(QStringLiteral("Base")),
                                              int(r.integer(QStringLiteral("HsuType"))),
                                              int(r.integer(QStringLiteral("Hsu")))) +
                                 r.currency(QStringLiteral("LineTax"));
            const Currency amount = r.currency(QStringLiteral("Taxed")) + tax;
            if (amount.isZero() && tax.isZero()) return;
            out << PartnerFigure{code, untaxed.ryaku, true, after ? session.gTaxRateAfter : session.gTaxRateBefore, amount, tax};
        });
    flushUntaxed();
    return out;
}

QVector<CashFigure> CashFigures(db::Database &db, bool receipts, const JournalPeriod &p) {
    QVector<CashFigure> out;
    const QString sql =
        receipts ? QStringLiteral("SELECT c.TorCode AS Code, c.Hizuke, c.Kubun, c.NGaku AS Amount, c.Nnaiyo AS Naiyo, "
                                  "t.BankCode FROM Dny c LEFT JOIN Tor t ON t.Code = c.TorCode")
                 : QStringLiteral("SELECT c.SirCode AS Code, c.Hizuke, c.Kubun, c.sGaku AS Amount, c.Snaiyo AS Naiyo, "
                                  "0 AS BankCode FROM Dsh c");
    db.forEachRow(sql + QStringLiteral(" WHERE c.EigCode = ? AND c.Eda >= 0 AND c.Hizuke >= ? AND c.Hizuke <= ? "
                                              "ORDER BY c.Hizuke, c.Dno, c.Eda"),
                         {p.office, db::dateParam(p.start), db::dateParam(p.end)}, [&](const db::Recordset &r) {
                             out << CashFigure{long(r.integer(QStringLiteral("Code"))), r.date(QStringLiteral("Hizuke")),
                                               int(r.integer(QStringLiteral("Kubun"))),
                                               r.currency(QStringLiteral("Amount")), r.text(QStringLiteral("Naiyo")),
                                               int(r.integer(QStringLiteral("BankCode")))};
                         });
    return out;
}

}  // namespace zv::accounting
