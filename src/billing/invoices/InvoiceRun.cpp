#include "billing/invoices/InvoiceRun.h"

#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceLines.h"
#include "foundation/Lookups.h"
#include "foundation/SlipCounters.h"
#include "platform/db/DbError.h"
#include "platform/db/LongWork.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"
#include "print/PrintError.h"
#include "print/PrintMessages.h"

#include <QScopeGuard>

#include <utility>

namespace zv::invoices {

namespace {

const QString Seikyu = QStringLiteral("Seikyu");

// The counter goes back to `number` when it stands just past it, that is
// when nobody took a number after it.
void giveBackNumber(db::Database &db, int office, long number) {
    db.execute(QStringLiteral("UPDATE Eig SET SeikyuNo = ? WHERE Code = ? AND SeikyuNo = ?"),
               {qlonglong(number), office, qlonglong(number + 1)});
}

}  // namespace

QList<long> CustomersOfDay(db::Database &db, const QString &dayField, int day, std::optional<long> firstCode,
                          std::optional<long> lastCode) {
    QString sql = QStringLiteral("SELECT Code FROM Tor WHERE %1 = ?").arg(dayField);
    QVariantList params{day};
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
    QVariantList params{office, month, closingDay};
    QString customers = QStringLiteral("(SELECT Code FROM Tor WHERE Sime = ?");
    if (firstCode) {
        customers += QStringLiteral(" AND Code >= ? AND Code <= ?");
        params << qlonglong(*firstCode) << qlonglong(lastCode.value_or(*firstCode));
    }
    customers += QLatin1Char(')');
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
    if (r.failed)
        text = QStringLiteral("得意先 %1 の請求書でエラーが発生したため、発行を中止しました。\n%2\n"
                              "それより前の得意先の請求書は発行済みです。得意先 %1 から続けて発行できます。\n")
                   .arg(r.failedCustomer)
                   .arg(r.error) +
               text;
    return text;
}

InvoiceRun::InvoiceRun(const Session &session, RunInput input) : Input(std::move(input)), session_(session) {}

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
    const auto runEnds = qScopeGuard([this] { sheets_ = nullptr; });
    RunResult result;
    const QList<long> customers = InvoiceCustomers(db(), Input.closingDay, Input.firstCode, Input.lastCode);
    if (!customers.isEmpty()) result.lastCustomer = customers.last();
    if (!customers.isEmpty()) LoadMonthLines(db(), office(), Input.month, customers.first(), customers.last());
    for (qsizetype i = 0; i < customers.size(); ++i) {
        if (progress) progress(int(i), int(customers.size()));
        try {
            InvoiceCustomer(customers[i]);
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
    result.preview = deliver();
    return result;
}

void InvoiceRun::finishCustomer(RunResult &result) {
    for (const print::RecordedDocument &doc : customerPages_) checkFits(doc);
    for (const print::RecordedDocument &doc : customerPages_)
        for (int p = 0; p < doc.pageCount(); ++p) doc.replayPage(p, pages_);
    customerPages_.clear();
    job_ = PrintJobState();  // the customer's last job is done with
    result.numbers.append(customerNumbers_);
    result.invoices += customerInvoices_;
}

void InvoiceRun::checkFits(const print::RecordedDocument &doc) {
    if (outsideAgreed_) return;
    const QString question = PB::OutsideQuestion(job_, doc);
    if (question.isEmpty()) return;
    if (!print::confirm(question)) throw print::PrintError(0, QStringLiteral("用紙に収まらないため、印刷を取りやめました。"));
    outsideAgreed_ = true;
}

void InvoiceRun::dropCustomer() {
    customerPages_.clear();
    heldSheets_.clear();
    refusal_.clear();
    job_ = PrintJobState();
    try {
        for (auto n = customerNumbers_.crbegin(); n != customerNumbers_.crend(); ++n) giveBackNumber(db(), office(), *n);
    } catch (const std::exception &) {
        // The numbers stay used; numbers may have gaps, never doubles.
    }
    customerNumbers_.clear();
    number_ = 0;
}

bool InvoiceRun::deliver() {
    const print::RecordedDocument &doc = pages_.document();
    if (doc.pageCount() == 0) return false;
    if (session_.gPrintPreview) return true;
    print::sendToPrinter(doc);
    return false;
}

void InvoiceRun::InvoiceCustomer(long torCode) {
    number_ = 0;
    customerNumbers_.clear();
    customerInvoices_ = 0;
    if (Input.choice.variant) {
        // The customer's own account, then each place billed on its own:
        // its sales are in no other account's amounts.
        const std::optional<MonthRow> row = MonthRowOf(torCode, 0);
        if (row && !row->isEmpty()) Publish(torCode, 0, false);
        for (const Place &place : placesOf(torCode)) {
            if (place.seiFlag != 2) continue;
            const std::optional<MonthRow> own = MonthRowOf(torCode, place.code);
            if (own && !own->isEmpty()) Publish(torCode, place.code, false);
        }
        return;
    }
    const QList<Place> places = placesOf(torCode);
    if (places.isEmpty()) {
        InvoicePlace(torCode, 0);
    } else if (session_.gInvoicePerCustomer) {
        // One invoice for the customer and the places billed through it;
        // a place billed on its own keeps its own invoice.
        InvoicePlace(torCode, 0);
        for (const Place &place : places)
            if (place.seiFlag == 2) InvoicePlace(torCode, place.code);
    } else {
        InvoiceSummary(torCode);
        // The running statement prints no summary: the customer's own
        // account goes on its first place billed through it, or, without
        // one, on an invoice of its own.
        if (Input.choice.layout == 7 && FirstPlace(torCode) == 0) InvoicePlace(torCode, 0);
        for (const Place &place : places) InvoicePlace(torCode, place.code);
    }
}

QList<InvoiceRun::Place> InvoiceRun::placesOf(long torCode) {
    if (!places_) {
        places_.emplace();
        db().forEachRow(QStringLiteral("SELECT TorCode, Code, SeiFlag FROM Nou ORDER BY TorCode, Code"), {},
                        [this](const db::Recordset &rs) {
                            (*places_)[long(rs.integer(QStringLiteral("TorCode")))].append(
                                {long(rs.integer(QStringLiteral("Code"))), int(rs.integer(QStringLiteral("SeiFlag")))});
                        });
    }
    return places_->value(torCode);
}

long InvoiceRun::FirstPlace(long torCode) {
    for (const Place &place : placesOf(torCode))
        if (place.seiFlag != 2) return place.code;
    return 0;
}

std::optional<MonthRow> InvoiceRun::MonthRowOf(long torCode, long nouCode) {
    if (!monthRows_) monthRows_.emplace(db(), office(), Input.month);
    return monthRows_->find(torCode, nouCode);
}

std::optional<InvoiceAmounts> InvoiceRun::SheetAmounts(long torCode, long nouCode) {
    return AmountsOf(MonthRowOf(torCode, summary_ ? 0 : nouCode), nouCode, summary_);
}

void InvoiceRun::InvoiceSummary(long torCode) {
    const std::optional<MonthRow> row = MonthRowOf(torCode, 0);
    if (!row || row->isEmpty()) return;
    BuildSummaryLines(db(), torCode, {Input.choice.layout != 5, bool(session_.gInvoiceLinePerSlip)});
    Publish(torCode, 0, true);
}

void InvoiceRun::InvoicePlace(long torCode, long nouCode) {
    const std::optional<MonthRow> row = MonthRowOf(torCode, nouCode);
    if (!row) return;
    const LineOptions options{Input.choice.layout != 5, bool(session_.gInvoiceLinePerSlip)};
    // One invoice per customer: any line of it is billed, so its lines
    // are built first.
    const bool perCustomer = session_.gInvoicePerCustomer && nouCode == 0;
    bool issue = perCustomer && BuildInvoiceLines(db(), torCode, 0, options, true) > 0;
    const bool ownBalance = nouCode == 0 || row->seiFlag == 2;
    if (!issue && ownBalance && !row->zenkaigaku.isZero()) issue = true;
    if (!issue && !row->hasNoMovement()) issue = true;
    // The running statement's first place carries the customer's own receipts and amounts.
    if (!issue && Input.choice.layout == 7 && nouCode == FirstPlace(torCode)) issue = true;
    if (!issue) return;
    if (!perCustomer) BuildInvoiceLines(db(), torCode, nouCode, options);
    Publish(torCode, nouCode, false);
}

void InvoiceRun::Publish(long torCode, long nouCode, bool summary) {
    summary_ = summary;
    if (NumberPerInvoice(Input.choice)) number_ = 0;
    bool printed = false;
    for (InvoiceForm form : FormsOf(Input.choice)) {
        const FormRoutine routine = InvoiceForms::Routine(form);
        if (!routine)
            throw print::PrintError(0, QStringLiteral("「%1」の印刷はまだ使用できません。").arg(InvoiceForms::Name(form)));
        if (routine(*this, torCode, nouCode, Input.month)) printed = true;
    }
    if (PrintHeldSheets() && printed) ++customerInvoices_;
}

bool InvoiceRun::PrintHeldSheets() {
    const std::vector<std::unique_ptr<HeldSheet>> sheets = std::exchange(heldSheets_, {});
    const QString refusal = std::exchange(refusal_, QString());
    if (!refusal.isEmpty()) {
        print::alert(refusal);
        return false;
    }
    for (const auto &sheet : sheets) sheet->open();
    for (const auto &sheet : sheets) sheet->print();
    return true;
}

void InvoiceRun::HoldSheet(std::unique_ptr<HeldSheet> sheet) { heldSheets_.push_back(std::move(sheet)); }

void InvoiceRun::RefuseInvoice(const QString &message) {
    if (refusal_.isEmpty()) refusal_ = message;
}

long InvoiceRun::InvoiceNumber() {
    if (number_ == 0) {
        number_ = Utility::TakeSlipNo(session_, Seikyu, office());
        customerNumbers_.append(number_);
    }
    return number_;
}

PrintJobState &InvoiceRun::NewJob(const Invoice &invoice) {
    job_ = PrintJobState(PrintOptions::of(session_));
    printing_ = invoice;
    fitted_.clear();
    shown_ = Shown();
    job_.FullSize = true;
    PB::BeginJob(job_);
    job_.Owner = this;
    return job_;
}

void InvoiceRun::PrintJobDocument() {
    PB::RunJob(job_);
    customerPages_.push_back(PB::LastDocument(job_));
}

void InvoiceRun::AddColumns(const std::vector<DetailColumn> &columns, const std::vector<print::RuleDown> &dividers) {
    fitted_ = AddDetailColumns(job_, session_, columns, dividers);
}

QString InvoiceRun::LineRemark(long dno, int eda) {
    if (!remarks_) {
        remarks_.emplace();
        db().forEachRow(QStringLiteral("SELECT Dno, Eda, Bikou FROM DudB WHERE EigCode = ? AND Dno IN "
                                       "(SELECT Dno FROM MeiMonth WHERE UriFlag IS NULL)"),
                        {office()}, [this](const db::Recordset &rs) {
                            const QVariant bikou = rs.value(QStringLiteral("Bikou"));
                            remarks_->insert({long(rs.integer(QStringLiteral("Dno"))), int(rs.integer(QStringLiteral("Eda")))},
                                             bikou.isNull() ? QString("") : bikou.toString());
                        });
    }
    return remarks_->value({dno, eda}, QString(""));
}

QString InvoiceRun::PlaceName(long torCode, long nouCode) {
    const QPair<long, long> key{torCode, nouCode};
    const auto found = placeNames_.constFind(key);
    if (found != placeNames_.constEnd()) return *found;
    return placeNames_[key] = options::NouName(session_.db(), torCode, nouCode);
}

}  // namespace zv::invoices
