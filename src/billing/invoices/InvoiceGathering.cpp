/*
 * Collects from the database what one invoice prints: its account, addresses, dates, tax notice
 * and rows. withLines and withSlips both start from head, which fills the fields they share, and
 * then add their own kind of rows, prepared lines or the month's slip details. Throughout, a place
 * code of 0 means the customer's own account.
 */
#include "billing/invoices/InvoiceGathering.h"

#include "billing/invoices/InvoiceAccounts.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceLookups.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::invoices {

// Gives "得意先 120-3" and the name, or "得意先 120" for the customer itself. Both values go into one
// arg call, so a percent sign in a name is not taken for a placeholder; the last trim drops the
// blank an empty name leaves.
QString Invoice::accountName() const {
    const QString code = nouCode == 0 ? QString::number(torCode) : QStringLiteral("%1-%2").arg(torCode).arg(nouCode);
    return QStringLiteral("得意先 %1 %2").arg(code, to.namae.trimmed()).trimmed();
}

InvoiceGathering::InvoiceGathering(const Session &session, const RunInput &input, InvoiceAccounts &accounts,
                                   InvoiceLookups &lookups)
    : session_(session), input_(input), accounts_(accounts), lookups_(lookups) {}

// Nothing here selects by account: ReadMeiLines is given only the database, an order and the
// lookups. The rows it reads must therefore already be those of this account when this is called.
Invoice InvoiceGathering::withLines(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts) {
    Invoice inv = head(torCode, nouCode, summary, amounts);
    const LineLookups names{[this](long tni) { return lookups_.unitName(tni); },
                            [this](const QString &hin) { return lookups_.makerRyaku(hin); },
                            [this](const QString &hin, const QString &siz) { return lookups_.listPrice(hin, siz); },
                            session_.gListPriceOnSlips != 0};
    inv.lines = ReadMeiLines(session_.db(), MeiOrder, names);
    return inv;
}

Invoice InvoiceGathering::head(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts) {
    Invoice inv;
    inv.torCode = torCode;
    inv.nouCode = nouCode;
    inv.summary = summary;
    // Place 3 on a sheet that is no summary starts as a breakdown; the loop takes that back if its
    // flag is 2, as such a place is billed on its own.
    inv.breakdown = nouCode != 0 && !summary;
    for (const InvoiceAccounts::Place &place : accounts_.placesOf(torCode))
        if (place.code == nouCode && place.seiFlag == 2) inv.breakdown = false;
    inv.month = input_.month;
    inv.closingDay = input_.closingDay;
    inv.issueDate = input_.issueDate;
    inv.taxNotice =
        session_.db().scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    inv.customer = slipprint::AddresseeOf(session_, torCode, 0);
    // The customer is read in either case; for its own account the same addressee is used again
    // instead of a second lookup.
    inv.to = nouCode == 0 ? inv.customer : slipprint::AddresseeOf(session_, torCode, nouCode);
    inv.amounts = amounts;
    return inv;
}

Invoice InvoiceGathering::withSlips(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts) {
    Invoice inv = head(torCode, nouCode, summary, amounts);
    // The customer's own account holds the slips of its places billed
    // through it (a place gone from the masters among them) as its month
    // row holds their amounts; a place's account its own.
    const QString account = nouCode == 0 ? QStringLiteral("NOT EXISTS (SELECT 1 FROM Nou WHERE Nou.TorCode = Dur.TorCode "
                                                          "AND Nou.Code = Dur.NouCode AND Nou.SeiFlag = 2)")
                                         : QStringLiteral("Dur.NouCode = ?");
    // The values must follow the question marks of the query: customer, place if there is one,
    // office, month. The condition for the customer's own account has no mark, so the place is
    // left out there.
    QVariantList params{qlonglong(torCode)};
    if (nouCode != 0) params << qlonglong(nouCode);
    params << session_.gEigCode << input_.month;
    session_.db().forEachRow(
        QStringLiteral("SELECT Dur.Hizuke, Dud.Dno, Dud.Eda, Dud.Suu, Dud.HinNamae, Dud.UTanka, Dud.UGaku "
                       "FROM Dur INNER JOIN Dud ON Dur.Dno = Dud.Dno AND Dur.EigCode = Dud.EigCode "
                       "WHERE Dur.TorCode = ? AND %1 AND Dud.EigCode = ? AND Dud.Getudo = ? "
                       "ORDER BY Dud.Hizuke, Dud.Dno, Dud.Eda")
            .arg(account),
        params, [&](const db::Recordset &rs) {
            SlipLine line;
            line.dno = long(rs.integer(QStringLiteral("Dno")));
            line.eda = int(rs.integer(QStringLiteral("Eda")));
            line.date = rs.date(QStringLiteral("Hizuke"));
            line.hinNamae = rs.text(QStringLiteral("HinNamae"));
            line.suu = rs.currency(QStringLiteral("Suu"));
            line.unitPrice = rs.currency(QStringLiteral("UTanka"));
            line.amount = rs.currency(QStringLiteral("UGaku"));
            inv.slipLines.push_back(line);
        });
    // The remarks are looked up after the reading is done, so no lookup runs inside the row
    // callback.
    for (SlipLine &line : inv.slipLines) line.remark = lookups_.lineRemark(line.dno, line.eda);
    // Counts the month's slips of the customer over all its places, whichever account this invoice
    // is for. The join repeats a slip for each detail line, so DISTINCT makes one with three lines
    // count once.
    inv.customerSlips =
        session_.db()
            .scalar(QStringLiteral("SELECT COUNT(DISTINCT Dur.Dno) FROM Dur INNER JOIN Dud ON Dur.Dno = Dud.Dno "
                                   "AND Dur.EigCode = Dud.EigCode WHERE Dur.TorCode = ? AND Dur.EigCode = ? "
                                   "AND Dud.Getudo = ?"),
                    {qlonglong(torCode), session_.gEigCode, input_.month})
            .toInt();
    return inv;
}

}  // namespace zv::invoices
