/*
 * Picks the customers of a closing day and takes them one at a time through deciding, building,
 * printing and settling their invoices. InvoiceCustomer chooses the accounts, InvoiceSummary and
 * InvoicePlace test the month row and build the lines, and Publish runs the form routines, which
 * call back into the run for the invoice's data and number. The lines in Mei and summary_ describe
 * one invoice at a time, so each build must be followed by its own Publish before the next build.
 * Pages, count and numbers reach the result through finishCustomer; after an exception
 * dropCustomer discards them instead.
 */
#include "billing/invoices/InvoiceRun.h"

#include "billing/invoices/InvoiceLines.h"
#include "platform/db/LongWork.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PB.h"
#include "print/PrintError.h"

#include <QScopeGuard>

#include <utility>

namespace zv::invoices {

QList<long> CustomersOfDay(db::Database &db, const QString &dayField, int day, std::optional<long> firstCode,
                          std::optional<long> lastCode) {
    // A column name cannot be a bound parameter, so dayField goes into the SQL text itself and
    // must be the name of a Tor column; the values are bound.
    QString sql = QStringLiteral("SELECT Code FROM Tor WHERE %1 = ?").arg(dayField);
    QVariantList params{day};
    // A last code without a first one is ignored. A first code of 500 alone gives the range 500 to
    // 500.
    if (firstCode) {
        sql += QStringLiteral(" AND Code >= ? AND Code <= ?");
        params << qlonglong(*firstCode) << qlonglong(lastCode.value_or(*firstCode));
    }
    QList<long> codes;
    db.forEachRow(sql + QStringLiteral(" ORDER BY Code"), params,
                  [&](const db::Recordset &rs) { codes.append(long(rs.integer(QStringLiteral("Code")))); });
    return codes;
}

QList<long> InvoiceCustomers(db::Database &db, int closingDay, std::optional<long> firstCode, std::optional<long> lastCode) {
    return CustomersOfDay(db, QStringLiteral("Sime"), closingDay, firstCode, lastCode);
}

int UnpostedLines(db::Database &db, int office, int month, int closingDay, std::optional<long> firstCode,
                  std::optional<long> lastCode) {
    // The values follow the order of the placeholders: office, month, closing day, then the range.
    // Both counts below end in the same customer subquery, so one list serves them both; a new
    // condition must keep that order in each.
    QVariantList params{office, month, closingDay};
    QString customers = QStringLiteral("(SELECT Code FROM Tor WHERE Sime = ?");
    if (firstCode) {
        customers += QStringLiteral(" AND Code >= ? AND Code <= ?");
        params << qlonglong(*firstCode) << qlonglong(lastCode.value_or(*firstCode));
    }
    customers += QLatin1Char(')');
    // A line that is marked unposted and also has a negative slip number counts once here.
    // Receipts are judged by the negative number alone.
    const int lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dud WHERE EigCode = ? AND Getudo = ? "
                                               "AND (ThiFlag = -1 OR Dno < 0) AND TorCode IN ") + customers,
                                params).toInt();
    const int receipts = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dny WHERE EigCode = ? AND Getudo = ? "
                                                  "AND Dno < 0 AND TorCode IN ") + customers,
                                   params).toInt();
    return lines + receipts;
}

QString NumberRanges(const QList<long> &numbers) {
    QStringList parts;
    // For 120, 121, 122, 130 the inner loop moves j from 0 to 2, giving "120～122", and i goes on
    // at 3, giving "130". Only neighbours in the list are compared, so numbers out of order are
    // not joined.
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        parts << (j > i ? QStringLiteral("%1～%2").arg(numbers[i]).arg(numbers[j]) : QString::number(numbers[i]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString ResultMessage(const RunResult &r) {
    QString text = r.invoices == 0 ? QStringLiteral("発行する請求書はありませんでした。")
                                   : QStringLiteral("請求書を %1 枚発行しました。").arg(r.invoices);
    if (!r.numbers.isEmpty()) text += QStringLiteral("\n請求書番号：") + NumberRanges(r.numbers);
    // The stop message goes in front of the count, which still tells what the earlier customers
    // got. The error text is filled in last, so a percent sign in it is not taken for a
    // placeholder.
    if (r.failed)
        text = QStringLiteral("得意先 %1 の請求書でエラーが発生したため、発行を中止しました。\n%2\n"
                              "それより前の得意先の請求書は発行済みです。得意先 %1 から続けて発行できます。\n")
                   .arg(r.failedCustomer)
                   .arg(r.error) +
               text;
    return text;
}

// Members are initialised in the order the class declares them, so Input and session_ must stay
// declared ahead of the parts built from them. The parts get the run's own copy of the session,
// not the caller's, and hold references into this object, which is why a run cannot be copied.
// After the move, the month is read from the member Input, not from the parameter.
InvoiceRun::InvoiceRun(const Session &session, RunInput input)
    : Input(std::move(input)),
      session_(session),
      lookups_(session_),
      accounts_(session_.db(), session_.gEigCode, Input.month),
      gathering_(session_, Input, accounts_, lookups_),
      pages_(session_),
      drawing_(session_, Input.choice, lookups_, pages_),
      numbers_(session_) {}

InvoiceRun::~InvoiceRun() = default;

QString InvoiceRun::PrintName(const PublishChoice &choice) {
    const std::vector<InvoiceForm> forms = FormsOf(choice);
    return forms.empty() ? QStringLiteral("請求書") : InvoiceForms::Name(forms.front());
}

std::optional<LayoutPaper> InvoiceRun::PaperOf(const PublishChoice &choice) {
    const std::vector<InvoiceForm> forms = FormsOf(choice);
    if (forms.empty()) return std::nullopt;
    switch (forms.front()) {
    case InvoiceForm::Layout6: return LayoutPaper{LayoutPaper::A4, LayoutPaper::Landscape};
    case InvoiceForm::Layout8: return LayoutPaper{LayoutPaper::B4, LayoutPaper::Portrait};
    case InvoiceForm::Layout10: return LayoutPaper{LayoutPaper::A4, LayoutPaper::Portrait};
    case InvoiceForm::Layout0:
    case InvoiceForm::Layout1:
    case InvoiceForm::Layout4:
    case InvoiceForm::Layout5Dot:
    case InvoiceForm::Layout7:
    case InvoiceForm::Layout9:
    case InvoiceForm::VariantSummary:
    case InvoiceForm::VariantDetail: return LayoutPaper{LayoutPaper::B4, LayoutPaper::Landscape};
    default: {
        // A spreadsheet form comes out on the paper its template is set up for.
        const QString sheet = InvoiceForms::SheetOf(forms.front());
        return sheet.isEmpty() ? std::nullopt : Excel::TemplatePaper(sheet);
    }
    }
}

RunResult InvoiceRun::SelectInvoiceCustomers(const Progress &progress) {
    const db::LongWork longWork(db());
    Excel::TemplateRun sheets;  // spreadsheet forms go out together too
    sheets_ = &sheets;
    // Declared after sheets, so it runs first when the function is left, by an exception too:
    // Sheets() returns null before the object it pointed to is destroyed.
    const auto runEnds = qScopeGuard([this] { sheets_ = nullptr; });
    RunResult result;
    const QList<long> customers = InvoiceCustomers(db(), Input.closingDay, Input.firstCode, Input.lastCode);
    // Set before the loop, so that it names the end of the range even when the run stops early.
    if (!customers.isEmpty()) result.lastCustomer = customers.last();
    // The list is in Code order, so its first and last entries bound it. Customers of other
    // closing days may have codes within those bounds.
    if (!customers.isEmpty()) LoadMonthLines(db(), office(), Input.month, customers.first(), customers.last());
    for (qsizetype i = 0; i < customers.size(); ++i) {
        if (progress) progress(int(i), int(customers.size()));
        try {
            InvoiceCustomer(customers[i]);
            // Kept inside the try, so that a user who declines pages too large for the paper stops
            // the run at this customer, just as a failed print does.
            finishCustomer(result);
        } catch (const std::exception &e) {
            dropCustomer();
            result.failed = true;
            result.failedCustomer = customers[i];
            result.error = PB::ErrorMessage(e);
            break;
        }
    }
    if (progress) progress(int(customers.size()), int(customers.size()));
    // Reached after a stop as well: the pages of the customers finished before the failure still
    // go out or wait for the preview.
    result.preview = pages_.deliver();
    return result;
}

void InvoiceRun::finishCustomer(RunResult &result) {
    // The page step comes first because it can throw, and then the result must not yet have this
    // customer's numbers or count. It also reads the drawing's job, so endJob has to follow it.
    pages_.finishCustomer(drawing_.job());
    drawing_.endJob();
    result.numbers.append(numbers_.taken());
    result.invoices += customerInvoices_;
}

void InvoiceRun::dropCustomer() {
    pages_.dropCustomer();
    drawing_.endJob();
    // Giving back also empties the list of taken numbers, so they cannot enter a later customer's
    // result.
    numbers_.giveBack();
}

void InvoiceRun::InvoiceCustomer(long torCode) {
    numbers_.newCustomer();
    customerInvoices_ = 0;
    if (Input.choice.variant) {
        // The customer's own account, then each place billed on its own:
        // its sales are in no other account's amounts.
        const std::optional<MonthRow> row = accounts_.monthRowOf(torCode, 0);
        // This path builds no lines in Mei; it goes from the month row straight to Publish.
        if (row && !row->isEmpty()) Publish(torCode, 0, false);
        for (const InvoiceAccounts::Place &place : accounts_.placesOf(torCode)) {
            if (place.seiFlag != 2) continue;
            const std::optional<MonthRow> own = accounts_.monthRowOf(torCode, place.code);
            if (own && !own->isEmpty()) Publish(torCode, place.code, false);
        }
        return;
    }
    const QList<InvoiceAccounts::Place> places = accounts_.placesOf(torCode);
    // Without delivery places there is nothing to sum up, so the customer's own account is the one
    // invoice to consider.
    if (places.isEmpty()) {
        InvoicePlace(torCode, 0);
    } else if (session_.gInvoicePerCustomer) {
        // One invoice for the customer and the places billed through it;
        // a place billed on its own keeps its own invoice.
        InvoicePlace(torCode, 0);
        for (const InvoiceAccounts::Place &place : places)
            if (place.seiFlag == 2) InvoicePlace(torCode, place.code);
    } else {
        InvoiceSummary(torCode);
        // The running statement prints no summary: the customer's own
        // account goes on its first place billed through it, or, without
        // one, on an invoice of its own.
        if (Input.choice.layout == 7 && accounts_.firstPlace(torCode) == 0) InvoicePlace(torCode, 0);
        // Every place is offered, whichever way it is billed; InvoicePlace decides from its month
        // row whether an invoice comes out.
        for (const InvoiceAccounts::Place &place : places) InvoicePlace(torCode, place.code);
    }
}

void InvoiceRun::InvoiceSummary(long torCode) {
    const std::optional<MonthRow> row = accounts_.monthRowOf(torCode, 0);
    if (!row || row->isEmpty()) return;
    // The lines must be in place before Publish, because the forms gather them from Mei while it
    // runs.
    BuildSummaryLines(db(), torCode, {Input.choice.layout != 5, bool(session_.gInvoiceLinePerSlip)});
    Publish(torCode, 0, true);
}

void InvoiceRun::InvoicePlace(long torCode, long nouCode) {
    const std::optional<MonthRow> row = accounts_.monthRowOf(torCode, nouCode);
    if (!row) return;
    const LineOptions options{Input.choice.layout != 5, bool(session_.gInvoiceLinePerSlip)};
    // One invoice per customer: any line of it is billed, so its lines
    // are built first.
    const bool perCustomer = session_.gInvoicePerCustomer && nouCode == 0;
    // When one invoice covers the customer, building the lines is itself the first test, and a
    // count above zero settles it. For the other accounts the lines are built further down, once
    // the invoice is known to be issued.
    bool issue = perCustomer && BuildInvoiceLines(db(), torCode, 0, options, true) > 0;
    const bool ownBalance = nouCode == 0 || row->seiFlag == 2;
    // A balance carried over is reason enough only for an account that owns it. With 5,000 carried
    // over and no movement, the customer's own account or a place with seiFlag 2 gets an invoice;
    // a place with another flag does not by this test.
    if (!issue && ownBalance && !row->zenkaigaku.isZero()) issue = true;
    if (!issue && !row->hasNoMovement()) issue = true;
    // The running statement's first place carries the customer's own receipts and amounts.
    if (!issue && Input.choice.layout == 7 && nouCode == accounts_.firstPlace(torCode)) issue = true;
    if (!issue) return;
    if (!perCustomer) BuildInvoiceLines(db(), torCode, nouCode, options);
    Publish(torCode, nouCode, false);
}

void InvoiceRun::Publish(long torCode, long nouCode, bool summary) {
    // Set before any form runs: the Gather methods read it to choose between the summary's amounts
    // and the account's own.
    summary_ = summary;
    // This only forgets the current number. The counter is touched when a form first asks for one,
    // so an invoice whose forms never ask uses none up.
    if (NumberPerInvoice(Input.choice)) numbers_.newInvoice();
    bool printed = false;
    for (InvoiceForm form : FormsOf(Input.choice)) {
        const FormRoutine routine = InvoiceForms::Routine(form);
        // A form without a routine ends the customer with an error, even when earlier forms of the
        // same choice have already run.
        if (!routine)
            throw print::PrintError(0, QStringLiteral("「%1」の印刷はまだ使用できません。").arg(InvoiceForms::Name(form)));
        if (routine(*this, torCode, nouCode, Input.month)) printed = true;
    }
    // The held sheets come first in the condition because that call must be made even when no form
    // reported printing: it also clears the sheets and the refusal. An invoice printed in two
    // forms adds one to the count, a refused one adds nothing.
    if (pages_.printHeldSheets() && printed) ++customerInvoices_;
}

Invoice InvoiceRun::Gather(long torCode, long nouCode) {
    // The amounts are asked for with the same codes and summary flag as the lines, so that both
    // describe one invoice. The flag is the one the latest Publish set, so the three Gather
    // methods belong inside a form routine.
    return gathering_.withLines(torCode, nouCode, summary_, accounts_.amountsOf(torCode, nouCode, summary_));
}

Invoice InvoiceRun::GatherHead(long torCode, long nouCode) {
    return gathering_.head(torCode, nouCode, summary_, accounts_.amountsOf(torCode, nouCode, summary_));
}

Invoice InvoiceRun::GatherSlips(long torCode, long nouCode) {
    return gathering_.withSlips(torCode, nouCode, summary_, accounts_.amountsOf(torCode, nouCode, summary_));
}

}  // namespace zv::invoices
