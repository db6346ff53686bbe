#pragma once
// The interim invoice run of the session's office:
//
//   InterimRun run(session, input);
//   invoices::RunResult r = run.SelectInvoiceCustomers(progress);
//
// The customers of a code range (every closing day), or else those of a
// closing day (collection day with InvoiceByCollectionDay), in Code
// order. First the period rows (month code 101) of all of them are
// recounted in one transaction (PeriodTotals.h); then each customer gets
// one invoice per account that has something to bill (PeriodAccounts.h):
// a row with movement, a balance of its own (place 0 or a place billed on
// its own), or with one invoice a customer any line at all. All invoices
// of a customer bear one number, taken from the office's counter when its
// first invoice prints; a customer that prints nothing takes none.
//
// An invoice prints on the common spreadsheet invoice (layout 0, the three
// common-spreadsheet settings on, the monthly screen's dot-printer box
// clear), else in markup layout 0 or 2 on the pre-printed forms; other
// layouts print nothing. The pages go out together at the end, to the
// printer, the preview or a PDF file. A failure stops the run at that
// customer: the customers before it keep their invoices and numbers; its
// own pages are dropped and its number given back when no later one was
// taken.

#include "billing/interim/PeriodAccounts.h"
#include "billing/invoices/InvoiceRun.h"
#include "platform/print/RecordingSurface.h"
#include "print/PrintJob.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

namespace zv::interim {

struct InterimInput {
    int month = 0;       // the month the invoices name (0: none typed)
    int closingDay = 0;  // the customers' closing day when no range is given
    std::optional<long> firstCode;  // the code range (no last code: the first alone)
    std::optional<long> lastCode;
    QDate issueDate;
    int layout = 0;
    bool commonSheet = false;    // all three common-spreadsheet settings on
    bool dotPrinterBox = false;  // the monthly invoice screen's box
};

// How an invoice prints under the input.
enum class Output { None, CommonSheet, Layout0, Layout2 };
Output OutputOf(const InterimInput &input);
// The paper the markup forms are drawn for: B4 turned.
LayoutPaper InterimPaper();

// The customers of the input, in Code order (by collection day with the
// session's InvoiceByCollectionDay).
QList<long> InterimCustomers(const Session &session, const InterimInput &input);

class InterimRun : public PrintOwner {
public:
    // The run works on the session's database, for its office and year,
    // under its settings; the layout is the input's.
    InterimRun(const Session &session, InterimInput input);
    ~InterimRun() override;
    InterimRun(const InterimRun &) = delete;
    InterimRun &operator=(const InterimRun &) = delete;

    using Progress = std::function<void(int done, int total, long torCode)>;
    invoices::RunResult SelectInvoiceCustomers(const Progress &progress = {});

    // One customer's invoices; throws on errors.
    void InvoiceCustomer(long torCode);
    // The customer's number, taken from the counter at the first call.
    long InvoiceNumber();
    // The print job of the invoice printing now (the markup layouts build a
    // new one for every invoice, printed full size).
    PrintJobState &job() { return rows_.drawing().job(); }
    // The pages kept so far.
    const print::RecordedDocument &Pages() const { return pages_.document(); }

    const Session &session() const { return rows_.session(); }
    db::Database &db() const { return rows_.db(); }
    int office() const { return rows_.office(); }

    const InterimInput Input;

    // PrintOwner
    QVariant alpha(int index) override;
    void NoTotalAction() override;

private:
    bool publishes(long torCode, const Account &account);
    void publish(long torCode, const Account &account);
    // The amounts of the account's period row (month code 101); none
    // without one.
    std::optional<invoices::InvoiceAmounts> periodAmounts(long torCode, long nouCode);
    // The account's invoice (the customer's summary with `summary`).
    void printMarkup(long torCode, long nouCode, bool summary);
    void printCommonSheet(long torCode, long nouCode, bool summary);
    void keepJob();
    void dropCustomer();
    void deliver();

    // The detail rows' texts and the page sums of layout 0 follow the
    // rules of the monthly invoices' layouts 0 and 2.
    invoices::InvoiceRun rows_;
    // The spreadsheet invoices' run while SelectInvoiceCustomers runs.
    Excel::TemplateRun *sheets_ = nullptr;
    long number_ = 0;
    int customerInvoices_ = 0;
    std::vector<print::RecordedDocument> customerPages_;
    print::RecordingSurface pages_;
};

}  // namespace zv::interim
