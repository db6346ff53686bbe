#include "accounting/JournalFigures.h"

#include "foundation/Session.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/db/Recordset.h"

namespace zv::accounting {

namespace {

struct Side {
    const char *header, *lines, *master, *partner;
    // The closing day that applies to a partner.
    const char *closingDay;
};

const Side Customers{"Dur", "Dud", "Tor", "TorCode", "CASE WHEN COALESCE(m.Sime, 0) = 0 THEN ? ELSE m.Sime END"};
const Side Suppliers{"Dsr", "Dsd", "Sir", "SirCode", "CASE WHEN m.SimeFlag = 2 THEN COALESCE(m.Sime, 0) ELSE ? END"};

constexpr int CashKind = 1;  // PaymentKind

// The columns of a line (d) and its slip (h) the engine's tax rule reads.
const ledgers::InvoiceTaxColumns LineColumns{QStringLiteral("d.ZeiFlag"), QStringLiteral("h.Kubun"),
                                             QStringLiteral("d.UGaku"), QStringLiteral("d.ZeiGaku")};

// From the partners of the closing day through the slips' partner index
// to their lines of the office in the period: the joins in this order.
// The slips as they now stand: the negated copy a corrected or deleted
// posted slip leaves until the ledger run (a number below 0) is none.
QString periodLines(const Side &s) {
    return QStringLiteral("FROM %3 m CROSS JOIN %1 h CROSS JOIN %2 d "
                          "WHERE h.%4 = m.Code AND d.EigCode = h.EigCode AND d.Dno = h.Dno AND h.Dno > 0 "
                          "AND h.EigCode = ? AND h.Hizuke >= ? AND h.Hizuke <= ? AND %5 = ?")
        .arg(QString::fromLatin1(s.header), QString::fromLatin1(s.lines), QString::fromLatin1(s.master),
             QString::fromLatin1(s.partner), QString::fromLatin1(s.closingDay));
}

QVariantList periodParams(const Session &session, const JournalPeriod &p) {
    return {p.office, db::dateParam(p.start), db::dateParam(p.end), session.gCompanySime, p.closingDay};
}

// Per partner and part (0 up to the change date, 1 after it): the amounts,
// those of them that carry no tax, the base of the per-invoice tax and the
// tax the lines bring as they store it, by the engine's rule (InvoiceTax.h),
// and what the cash-settled slips brought.
QString figuresSql(const Side &s) {
    const QString notice = QStringLiteral("m.Zeituuchi");
    return QStringLiteral("SELECT h.%1 AS Code, MAX(m.Ryaku) AS Ryaku, MAX(m.HsuType) AS HsuType, MAX(m.Hsu) AS Hsu, "
                          "CASE WHEN h.Hizuke <= ? THEN 0 ELSE 1 END AS Part, "
                          "SUM(COALESCE(d.UGaku, 0)) AS Amount, SUM(%2) AS Untaxed, SUM(%3) AS Base, SUM(%4) AS Stored, "
                          "SUM(%5) AS Cash %6 GROUP BY h.%1, Part ORDER BY h.%1, Part")
        .arg(QString::fromLatin1(s.partner), ledgers::UntaxedAmount(notice, LineColumns),
             ledgers::InvoiceTaxedAmount(notice, LineColumns), ledgers::StoredTaxOwed(notice, LineColumns),
             ledgers::CashSettledAmount(LineColumns), periodLines(s));
}

}  // namespace

PartnerPeriod BuildPartnerFigures(const Session &session, bool customers, const JournalPeriod &p) {
    const Side &s = customers ? Customers : Suppliers;
    PartnerPeriod out;
    // The partner's parts that follow its taxed ones.
    PartnerFigure untaxed;
    Currency cash;
    const auto flush = [&] {
        if (!untaxed.amount.isZero()) out.totals << untaxed;
        if (!cash.isZero()) out.settledInCash << CashFigure{untaxed.code, p.end, CashKind, cash, untaxed.ryaku};
        untaxed = {};
        cash = {};
    };
    session.db().forEachRow(
        figuresSql(s), QVariantList{db::dateParam(session.gTaxChangeDate)} + periodParams(session, p),
        [&](const db::Recordset &r) {
            const long code = long(r.integer(QStringLiteral("Code")));
            if (code != untaxed.code) flush();
            untaxed.code = code;
            untaxed.ryaku = r.text(QStringLiteral("Ryaku"));
            untaxed.taxed = false;
            const Currency untaxedAmount = r.currency(QStringLiteral("Untaxed"));
            untaxed.amount += untaxedAmount;
            cash += r.currency(QStringLiteral("Cash"));

            const bool after = r.integer(QStringLiteral("Part")) == 1;
            const Currency base = r.currency(QStringLiteral("Base"));
            const Currency tax = ledgers::InvoiceTaxOf(session, {after ? Currency() : base, after ? base : Currency(),
                                                                 r.currency(QStringLiteral("Stored"))},
                                                       int(r.integer(QStringLiteral("HsuType"))),
                                                       int(r.integer(QStringLiteral("Hsu"))));
            const Currency amount = r.currency(QStringLiteral("Amount")) - untaxedAmount + tax;
            if (amount.isZero() && tax.isZero()) return;
            out.totals << PartnerFigure{code, untaxed.ryaku, true, after ? session.gTaxRateAfter : session.gTaxRateBefore,
                                        amount, tax};
        });
    flush();
    return out;
}

QVector<CashFigure> CashFigures(const Session &session, bool receipts, const JournalPeriod &p) {
    QVector<CashFigure> out;
    const Side &s = receipts ? Customers : Suppliers;
    const QString sql =
        receipts ? QStringLiteral("SELECT c.TorCode AS Code, c.Hizuke, c.Kubun, c.NGaku AS Amount, c.Nnaiyo AS Naiyo, "
                                  "m.BankCode FROM Dny c LEFT JOIN Tor m ON m.Code = c.TorCode")
                 : QStringLiteral("SELECT c.SirCode AS Code, c.Hizuke, c.Kubun, c.sGaku AS Amount, c.Snaiyo AS Naiyo, "
                                  "0 AS BankCode FROM Dsh c LEFT JOIN Sir m ON m.Code = c.SirCode");
    // Each receipt (payment) goes into the file of its partner's closing
    // day alone, as its sales (purchases) do: the files of the closing
    // days of one period, imported together, book it once.
    session.db().forEachRow(
        sql + QStringLiteral(" WHERE c.EigCode = ? AND c.Eda >= 0 AND c.Hizuke >= ? AND c.Hizuke <= ? AND %1 = ? "
                             "ORDER BY c.Hizuke, c.Dno, c.Eda")
                  .arg(QString::fromLatin1(s.closingDay)),
        {p.office, db::dateParam(p.start), db::dateParam(p.end), session.gCompanySime, p.closingDay},
        [&](const db::Recordset &r) {
            out << CashFigure{long(r.integer(QStringLiteral("Code"))), r.date(QStringLiteral("Hizuke")),
                              int(r.integer(QStringLiteral("Kubun"))), r.currency(QStringLiteral("Amount")),
                              r.text(QStringLiteral("Naiyo")), int(r.integer(QStringLiteral("BankCode")))};
        });
    return out;
}

}  // namespace zv::accounting
