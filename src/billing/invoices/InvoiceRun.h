#pragma once
// The monthly invoice run of one closing day in the session's office:
//
//   InvoiceRun run(session, input);         // month, day, range, issue date, layout
//   RunResult r = run.SelectInvoiceCustomers(progress);
//
// For every customer of the day (in the code range) in Code order it
// decides the invoices (one for the customer's own account, or a summary
// and one per delivery place), builds each one's lines in Mei and prints
// it through Publish in the layout's form. All invoices of a customer bear
// one number, taken from the office's counter in one short transaction
// when the customer's first numbered invoice prints; under layout 16 each
// invoice takes a number of its own (NumberPerInvoice).
//
// The pages of all customers go out together at the end, to the printer
// or one PDF file; when the session previews prints, the run hands them
// back to its screen instead (RunResult::preview, InvoicePages::document),
// which shows them in a preview it owns. A failure stops the run at that
// customer: the customers before it are printed and keep their numbers;
// its own pages are dropped and its numbers are given back. With
// PublishChoice::variant a customer whose own month row has any amount
// gets the summary invoice and the detail statement of layout 9's screen
// instead, and so does each of its places billed on its own whose month
// row has any. The run orders the work; its parts do it, each of one
// purpose: the names it looks up (InvoiceLookups), the accounts it bills
// (InvoiceAccounts), the invoices it gathers (InvoiceGathering), the
// drawing of its markup layouts, owner of their print jobs
// (InvoiceDrawing), the pages it prints and sends (InvoicePages) and the
// numbers it takes (InvoiceNumbers). Which invoice is publishing is the
// run's own: nothing outside changes it.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceAccounts.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceDrawing.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceGathering.h"
#include "billing/invoices/InvoiceLookups.h"
#include "billing/invoices/InvoiceNumbers.h"
#include "billing/invoices/InvoicePages.h"
#include "foundation/Session.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

namespace zv::Excel {
class TemplateRun;
}

namespace zv::invoices {

struct RunInput {
    int month = 0;        // the month code of the totals rows, 1 to 12
    int closingDay = 0;   // compared with Tor.Sime
    std::optional<long> firstCode;  // the code range; none: every customer of the day
    std::optional<long> lastCode;
    QDate issueDate;
    PublishChoice choice;
};

struct RunResult {
    int invoices = 0;         // sheets printed
    QList<long> numbers;      // invoice numbers kept, in order
    bool preview = false;     // the pages wait for the screen's preview
    bool failed = false;
    long failedCustomer = 0;  // the customer the run stopped at
    long lastCustomer = 0;    // the last customer the run had to do (to go on to after a stop)
    QString error;            // what went wrong there
};

// The customers whose day field ("Sime" closing day, "KHi" collection
// day) is `day`, in the code range when a first code is given (no last
// code: the first alone), in Code order.
QList<long> CustomersOfDay(db::Database &db, const QString &dayField, int day, std::optional<long> firstCode,
                          std::optional<long> lastCode);
// The customers of the closing day (and range).
QList<long> InvoiceCustomers(db::Database &db, int closingDay, std::optional<long> firstCode, std::optional<long> lastCode);

// Sales lines and receipts of the month of the day's customers (in the
// code range when a first code is given) in the office that the ledger run
// has not posted yet (lines marked unposted, negated slips waiting for the
// run).
int UnpostedLines(db::Database &db, int office, int month, int closingDay, std::optional<long> firstCode = std::nullopt,
                  std::optional<long> lastCode = std::nullopt);

// "請求書を 3 枚発行しました。請求書番号：120～122"; a run that printed
// nothing says so.
QString ResultMessage(const RunResult &result);
// "120～122, 130": consecutive numbers joined into ranges.
QString NumberRanges(const QList<long> &numbers);

class InvoiceRun {
public:
    // The run works on the session's database, for its office and year,
    // under its settings; the layout is the input's.
    InvoiceRun(const Session &session, RunInput input);
    ~InvoiceRun();
    InvoiceRun(const InvoiceRun &) = delete;
    InvoiceRun &operator=(const InvoiceRun &) = delete;

    // The name the printer choice knows the run's print by, and the paper
    // its first form comes out on: the paper a markup form is drawn for,
    // the page set-up of a spreadsheet form's template (none where that
    // cannot be read).
    static QString PrintName(const PublishChoice &choice);
    static std::optional<LayoutPaper> PaperOf(const PublishChoice &choice);

    using Progress = std::function<void(int done, int total)>;
    // The run; the pages go out to the printer before it returns, or wait
    // for the caller's preview (RunResult::preview).
    RunResult SelectInvoiceCustomers(const Progress &progress = {});

    // One customer's invoices as the run prints them; throws on errors.
    void InvoiceCustomer(long torCode);

    // For the forms. The invoice's number (InvoiceNumbers.h).
    long InvoiceNumber() { return numbers_.take(); }
    // The invoice publishing now (the summary of a customer with places,
    // or an account's own) as a value with its amounts (InvoiceGathering.h):
    // with its lines as they stand in Mei, its head alone, or with the
    // account's slip lines.
    Invoice Gather(long torCode, long nouCode);
    Invoice GatherHead(long torCode, long nouCode);
    Invoice GatherSlips(long torCode, long nouCode);

    // The run's parts: the names it looks up, the accounts it bills, the
    // invoices it gathers, the drawing of its markup layouts and the
    // pages it prints and sends.
    InvoiceLookups &lookups() { return lookups_; }
    InvoiceAccounts &accounts() { return accounts_; }
    InvoiceGathering &gathering() { return gathering_; }
    InvoiceDrawing &drawing() { return drawing_; }
    InvoicePages &pages() { return pages_; }
    // The spreadsheet forms' run while SelectInvoiceCustomers runs: the
    // template books the forms open for it go out together at its end.
    // None outside it: a book's pages go out when it closes.
    Excel::TemplateRun *Sheets() const { return sheets_; }

    const Session &session() const { return session_; }
    db::Database &db() const { return session_.db(); }
    int office() const { return session_.gEigCode; }

    const RunInput Input;

private:
    void InvoiceSummary(long torCode);
    void InvoicePlace(long torCode, long nouCode);
    // Prints the account's invoice (the customer's summary with `summary`)
    // in every form of the run's choice.
    void Publish(long torCode, long nouCode, bool summary);
    void finishCustomer(RunResult &result);
    void dropCustomer();

    const Session session_;
    InvoiceLookups lookups_;
    InvoiceAccounts accounts_;
    InvoiceGathering gathering_;
    InvoicePages pages_;
    InvoiceDrawing drawing_;
    InvoiceNumbers numbers_;
    Excel::TemplateRun *sheets_ = nullptr;
    bool summary_ = false;  // the invoice publishing now is the summary of a customer with places
    int customerInvoices_ = 0;
};

}  // namespace zv::invoices
