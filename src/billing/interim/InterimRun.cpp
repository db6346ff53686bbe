/*
 * Carries out the interim billing run: it picks the customers, recounts their month-101 rows, then
 * builds, tests and prints the accounts of one customer after another. For an account,
 * BuildInvoiceLines must come before publishes and publish, since both depend on what it leaves in
 * the work table Mei. Markup pages wait in customerPages_ and move to pages_ only once the whole
 * customer has succeeded; number_ and customerInvoices_ likewise belong to the current customer
 * alone. The collected pages are sent out once, after the loop, even when a customer's failure
 * ended it early.
 */
#include "billing/interim/InterimRun.h"

#include "billing/interim/PeriodLines.h"
#include "billing/interim/PeriodTotals.h"
#include "billing/interim/PrintOut.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "foundation/SlipCounters.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PB.h"

#include <QScopeGuard>

namespace zv::interim {

namespace {

invoices::RunInput rowsInput(const InterimInput &in) {
    invoices::RunInput r;
    r.month = in.month;
    r.closingDay = in.closingDay;
    r.issueDate = in.issueDate;
    r.choice.layout = in.layout;
    return r;
}

}  // namespace

// The dot-printer box wins over the spreadsheet settings: layout 0 with both flags set gives
// Layout0. Layout 1, like other unlisted values, gives None, and the run then takes no number and
// counts no invoice.
Output OutputOf(const InterimInput &in) {
    if (in.layout == 0) return in.commonSheet && !in.dotPrinterBox ? Output::CommonSheet : Output::Layout0;
    return in.layout == 2 ? Output::Layout2 : Output::None;
}

// With a first code the closing day plays no part in the choice. A backward range such as 200 to
// 100 selects nobody.
QList<long> InterimCustomers(const Session &session, const InterimInput &in) {
    QString sql;
    QVariantList params;
    if (in.firstCode) {
        sql = QStringLiteral("SELECT Code FROM Tor WHERE Code >= ? AND Code <= ? ORDER BY Code");
        params << qlonglong(*in.firstCode) << qlonglong(in.lastCode.value_or(*in.firstCode));
    } else {
        sql = QStringLiteral("SELECT Code FROM Tor WHERE %1 = ? ORDER BY Code")
                  .arg(session.gInvoiceByCollectionDay ? QStringLiteral("KHi") : QStringLiteral("Sime"));
        params << in.closingDay;
    }
    QList<long> codes;
    session.db().forEachRow(sql, params, [&](const db::Recordset &rs) { codes << long(rs.integer(QStringLiteral("Code"))); });
    return codes;
}

// rows_ is built from the member Input, not from the parameter, which has been moved from by then.
// This relies on Input being declared before rows_ in the class.
InterimRun::InterimRun(const Session &session, InterimInput input)
    : Input(std::move(input)), rows_(session, rowsInput(Input)) {}

InterimRun::~InterimRun() = default;

invoices::RunResult InterimRun::SelectInvoiceCustomers(const Progress &progress) {
    Excel::TemplateRun sheets;  // spreadsheet invoices go out together too
    sheets_ = &sheets;
    // Declared after sheets, so it runs first on every way out and sheets_ never points to a
    // destroyed object.
    const auto runEnds = qScopeGuard([this] { sheets_ = nullptr; });
    invoices::RunResult result;
    const QList<long> customers = InterimCustomers(session(), Input);
    if (!customers.isEmpty()) result.lastCustomer = customers.last();
    try {
        // The recount covers all customers before any prints. If it throws, nothing has been
        // printed or numbered yet, so the run returns without delivering.
        RecountCustomers(session(), customers);
    } catch (const std::exception &e) {
        result.failed = true;
        result.error = PB::ErrorMessage(e);
        return result;
    }
    for (qsizetype i = 0; i < customers.size(); ++i) {
        if (progress) progress(int(i + 1), int(customers.size()), customers[i]);
        try {
            InvoiceCustomer(customers[i]);
        } catch (const std::exception &e) {
            // With customers 10, 20 and 30 and a failure at 20, the pages of 10 are still
            // delivered, those staged for 20 are dropped and 30 is not tried.
            dropCustomer();
            result.failed = true;
            result.failedCustomer = customers[i];
            result.error = PB::ErrorMessage(e);
            break;
        }
        for (const print::RecordedDocument &doc : customerPages_)
            for (int p = 0; p < doc.pageCount(); ++p) doc.replayPage(p, pages_);
        customerPages_.clear();
        if (number_ != 0) result.numbers << number_;
        result.invoices += customerInvoices_;
    }
    deliver();
    return result;
}

// Does not recount: the month-101 rows must be current before a direct call.
void InterimRun::InvoiceCustomer(long torCode) {
    number_ = 0;
    customerInvoices_ = 0;
    if (!db().scalar(QStringLiteral("SELECT 1 FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).isValid()) return;
    const QList<Place> places = PlacesOf(db(), torCode);
    for (const Account &account : AccountsOf(places, session().gInvoicePerCustomer)) {
        BuildInvoiceLines(session(), torCode, account, places);
        if (publishes(torCode, account)) publish(torCode, account);
    }
}

bool InterimRun::publishes(long torCode, const Account &account) {
    const std::optional<invoices::MonthRow> row = invoices::ReadMonthRow(db(), office(), torCode, account.nouCode, 101);
    if (!row) return false;
    if (account.summary) return !row->isEmpty();
    const bool whole = session().gInvoicePerCustomer && account.nouCode == 0;
    // Lines that cancel out, such as a sale of 1,000 and a return of 1,000, still print here
    // because the lines are counted, not their sum.
    if (whole && db().scalar(QStringLiteral("SELECT COUNT(*) FROM Mei")).toInt() > 0) return true;
    // A place billed through its customer does not print for a previous balance alone; it needs
    // movement.
    const bool ownBalance = account.nouCode == 0 || row->seiFlag == 2;
    if (ownBalance && !row->zenkaigaku.isZero()) return true;
    return !row->hasNoMovement();
}

void InterimRun::publish(long torCode, const Account &account) {
    const long nouCode = account.summary ? 0 : account.nouCode;
    switch (OutputOf(Input)) {
    case Output::None: return;
    case Output::CommonSheet: printCommonSheet(torCode, nouCode, account.summary); break;
    case Output::Layout0:
    case Output::Layout2: printMarkup(torCode, nouCode, account.summary); break;
    }
    ++customerInvoices_;
}

std::optional<invoices::InvoiceAmounts> InterimRun::periodAmounts(long torCode, long nouCode) {
    return invoices::SheetAmounts(db(), office(), torCode, nouCode, 101, false);
}

long InterimRun::InvoiceNumber() {
    if (number_ == 0) number_ = Utility::TakeSlipNo(session(), QStringLiteral("Seikyu"), office());
    return number_;
}

void InterimRun::keepJob() {
    PB::RunJob(job());
    customerPages_.push_back(PB::LastDocument(job()));
}

// The counter holds the next free number: after taking 120 it stands at 121 and is set back to
// 120. If another run has taken 121 it stands at 122, the update matches no row and 120 stays a
// gap.
void InterimRun::dropCustomer() {
    customerPages_.clear();
    customerInvoices_ = 0;
    if (number_ == 0) return;
    try {
        // Back to the number only when nobody took a later one meanwhile.
        db().execute(QStringLiteral("UPDATE Eig SET SeikyuNo = ? WHERE Code = ? AND SeikyuNo = ?"),
                     {qlonglong(number_), office(), qlonglong(number_ + 1)});
    } catch (const std::exception &) {
        // The number stays used: numbers may have gaps, never doubles.
    }
    number_ = 0;
}

void InterimRun::deliver() { SendOut(pages_.document(), session().gPrintPreview != 0); }

}  // namespace zv::interim
