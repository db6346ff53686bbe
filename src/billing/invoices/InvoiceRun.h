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
// back to its screen instead (RunResult::preview, Pages()), which shows
// them in a preview it owns. A failure stops the run at that customer:
// the customers before it are printed and keep their numbers; its own
// pages are dropped and its numbers are given back (unless a later number
// was taken meanwhile). With PublishChoice::variant a customer whose own
// month row has any amount gets the summary invoice and the detail
// statement of layout 9's screen instead, and so does each of its places
// billed on its own whose month row has any. The run is also the owner of
// the print jobs of its markup layouts: it builds a new job for every
// invoice (NewJob), printed full size whatever the session's reduced
// print, and its alpha, NoTotalAction and BKGRD answer the engine for it,
// from the invoice value the job was begun with. Which invoice is
// publishing and what a job has shown so far are the run's own: nothing
// outside changes them.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "foundation/Session.h"
#include "platform/Currency.h"
#include "platform/print/RecordedDocument.h"
#include "platform/print/RecordingSurface.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// A sheet a spreadsheet form has filled for the invoice publishing now,
// held by the run until every form of the invoice has filled its own.
class HeldSheet {
public:
    virtual ~HeldSheet() = default;
    // Opens the sheet's template; throws when it cannot (the user told).
    virtual void open() = 0;
    // Writes and prints the pages on the template opened.
    virtual void print() = 0;
};

class InvoiceRun : public PrintOwner {
public:
    // The run works on the session's database, for its office and year,
    // under its settings; the layout is the input's.
    InvoiceRun(const Session &session, RunInput input);
    ~InvoiceRun() override;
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
    // Publish's last step: an invoice prints whole or not at all. The
    // sheets its spreadsheet forms hold print together, every template
    // opened before any page is taken (and a number taken); when a form
    // refused the invoice, none of them prints and the user is told once.
    // False when refused.
    bool PrintHeldSheets();

    // For the spreadsheet forms: a sheet filled for the invoice, printed
    // by PrintHeldSheets; or the invoice refused, the message naming it
    // and the value that does not fit.
    void HoldSheet(std::unique_ptr<HeldSheet> sheet);
    void RefuseInvoice(const QString &message);

    // For the forms. The invoice's number, taken from the counter at the
    // first call for the customer (for the invoice under layout 16).
    long InvoiceNumber();
    // A new print job for the invoice (or its next page) of a markup form,
    // owned by the run, under the session's print options and full size.
    // Its detail rows are answered for `invoice` (its head is enough: the
    // summary mark, the tax notice, the account), a date or slip number
    // shown once per job.
    PrintJobState &NewJob(const Invoice &invoice);
    // The job built last (the one printing now); a customer's last job is
    // dropped once its pages are kept or dropped.
    PrintJobState &job() { return job_; }
    // Adds the detail columns to the job printing now (AddDetailColumns);
    // the run cuts its text columns to their room while it prints.
    void AddColumns(const std::vector<DetailColumn> &columns, const std::vector<print::RuleDown> &dividers = {});
    // Runs the print job built by a markup form and keeps its pages with
    // the customer's.
    void PrintJobDocument();
    // The month row of an account and the amounts of the invoice
    // publishing now (the summary's for the summary), read once per run.
    std::optional<MonthRow> MonthRowOf(long torCode, long nouCode);
    std::optional<InvoiceAmounts> SheetAmounts(long torCode, long nouCode);
    // The invoice publishing now (the summary of a customer with places,
    // or an account's own) as a value with the amounts of SheetAmounts:
    // its lines as they stand in Mei (Gather); its head alone (GatherHead)
    // for the drawn forms, whose detail rows the print engine reads from
    // Mei; or with the account's slip lines instead of Mei's (GatherSlips)
    // for the forms that list the slips.
    Invoice Gather(long torCode, long nouCode);
    Invoice GatherHead(long torCode, long nouCode);
    Invoice GatherSlips(long torCode, long nouCode);
    // For a run of its own (the interim run): the invoice of the account,
    // the summary or not, with the amounts given.
    Invoice Gather(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts);
    Invoice GatherHead(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts);
    // The customer's delivery place billed through it with the lowest
    // code (a place billed on its own is an account of its own); 0 without
    // such a place.
    long FirstPlace(long torCode);
    // The pages kept so far (those that go out at the end).
    const print::RecordedDocument &Pages() const { return pages_.document(); }
    // The spreadsheet forms' run while SelectInvoiceCustomers runs: the
    // template books the forms open for it go out together at its end.
    // None outside it: a book's pages go out when it closes.
    Excel::TemplateRun *Sheets() const { return sheets_; }

    const Session &session() const { return session_; }
    db::Database &db() const { return session_.db(); }
    int office() const { return session_.gEigCode; }

    const RunInput Input;

    // PrintOwner
    QVariant alpha(int index) override;
    void NoTotalAction() override;
    // The ruled background of layouts 5, 6 and 8 (InvoiceRules.cpp).
    void BKGRD() override;

    // The remark of a line of the run's month lines (LoadMonthLines); the
    // remarks of them all are read at the first call.
    QString LineRemark(long dno, int eda);
    // Names looked up once per run.
    QString UnitName(long tniCode);
    QString MakerRyaku(const QString &hinCode);
    Currency ListPrice(const QString &hinCode, const QString &sizCode);
    QString PlaceName(long torCode, long nouCode);

private:
    void InvoiceSummary(long torCode);
    void InvoicePlace(long torCode, long nouCode);
    // Prints the account's invoice (the customer's summary with `summary`)
    // in every form of the run's choice.
    void Publish(long torCode, long nouCode, bool summary);
    QVariant generalAlpha(int index);
    QVariant dateRule(bool summaryStep, int style);
    QVariant slipNumberRule(const QString &field);
    QVariant receiptMark();
    QVariant statementAlpha(int index);
    QVariant variantAlpha(int index);  // InvoiceVariant.cpp
    bool isReceipt() const;
    // The detail row printing now, and its fields.
    const db::Recordset &row() const;
    QString field(const QString &name) const;
    Currency amount(const QString &name) const;
    struct HinNames {
        QString namae, pNamae, kata;
    };
    HinNames hinNames(const QString &hinCode);
    void finishCustomer(RunResult &result);
    void dropCustomer();
    // Sends the pages kept to the printer; true when they wait for the
    // screen's preview instead.
    bool deliver();
    // Pages the paper in use cannot hold are asked about once a run; a
    // refusal stops the run at the customer (PrintError).
    void checkFits(const print::RecordedDocument &doc);

    struct Place {
        long code;
        int seiFlag;
    };
    QList<Place> placesOf(long torCode);

    const Session session_;
    Excel::TemplateRun *sheets_ = nullptr;
    bool summary_ = false;  // the invoice publishing now is the summary of a customer with places
    PrintJobState job_;
    Invoice printing_;        // the invoice of the job printing now, its head
    FittedColumns fitted_;    // the text columns of its detail rows cut to their room
    // What the job printing now has shown: a date or slip number is not
    // shown again (the first receipt shows its date anew), nor layout 9's
    // delivery place.
    struct Shown {
        QDate date{1990, 1, 1};
        bool receipt = false;
        long dno = 0;
        long place = 0;
    };
    Shown shown_;
    long number_ = 0;           // the number of the invoice printing now
    QList<long> customerNumbers_;  // every number the customer's invoices took, in order
    std::optional<MonthRows> monthRows_;
    std::optional<QHash<long, QList<Place>>> places_;
    std::vector<print::RecordedDocument> customerPages_;
    std::vector<std::unique_ptr<HeldSheet>> heldSheets_;  // of the invoice publishing now
    QString refusal_;                                       // why it does not print; "" while it may
    print::RecordingSurface pages_;
    bool outsideAgreed_ = false;
    int customerInvoices_ = 0;
    QHash<long, QString> units_;
    QHash<QString, QString> makers_;
    QHash<QString, Currency> listPrices_;
    std::optional<QHash<QPair<long, int>, QString>> remarks_;
    QHash<QPair<long, long>, QString> placeNames_;
    QHash<QString, HinNames> hins_;
};

}  // namespace zv::invoices
