// The invoice printing now gathered as a value: its head from the run's
// input, the customer's tax notice, the account's addressee and amounts,
// and its lines from Mei with the names the run looks up.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceRun.h"
#include "platform/db/Database.h"

namespace zv::invoices {

QString Invoice::accountName() const {
    const QString code = nouCode == 0 ? QString::number(torCode) : QStringLiteral("%1-%2").arg(torCode).arg(nouCode);
    return QStringLiteral("得意先 %1 %2").arg(code, to.namae.trimmed()).trimmed();
}

Invoice InvoiceRun::Gather(long torCode, long nouCode) { return Gather(torCode, nouCode, SheetAmounts(torCode, nouCode)); }

Invoice InvoiceRun::Gather(long torCode, long nouCode, const std::optional<InvoiceAmounts> &amounts) {
    Invoice inv = GatherHead(torCode, nouCode, amounts);
    const LineLookups names{[this](long tni) { return UnitName(tni); }, [this](const QString &hin) { return MakerRyaku(hin); },
                            [this](const QString &hin, const QString &siz) { return ListPrice(hin, siz); },
                            session_.gListPriceOnSlips != 0};
    inv.lines = ReadMeiLines(db(), MeiOrder, names);
    return inv;
}

Invoice InvoiceRun::GatherHead(long torCode, long nouCode) {
    return GatherHead(torCode, nouCode, SheetAmounts(torCode, nouCode));
}

Invoice InvoiceRun::GatherHead(long torCode, long nouCode, const std::optional<InvoiceAmounts> &amounts) {
    Invoice inv;
    inv.torCode = torCode;
    inv.nouCode = nouCode;
    inv.summary = SummaryInvoice;
    inv.month = Input.month;
    inv.closingDay = Input.closingDay;
    inv.issueDate = Input.issueDate;
    inv.taxNotice = db().scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    inv.customer = slipprint::AddresseeOf(session_, torCode, 0);
    inv.to = nouCode == 0 ? inv.customer : slipprint::AddresseeOf(session_, torCode, nouCode);
    inv.amounts = amounts;
    return inv;
}

}  // namespace zv::invoices
