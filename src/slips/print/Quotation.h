#pragma once
// The quotation of an estimate slip: its five free texts kept in zMit,
// what the window shows of the estimate, and the print job.
//
//   QuotationPrint quotation(session_);
//   if (!quotation.prepare(dno, sheet)) ...;   // the estimate has no lines
//   PB::PrintDocument(quotation.job());
//
// Fifteen lines fit the ruled table of a page; more lines go on to
// further pages, each with the heading, the texts and the ruled table.
// The total of the estimate prints on the last page only.

#include "foundation/Session.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QString>
#include <array>

namespace zv::slipprint {

// The texts kept in zMit: 1 greeting, 2 payment terms, 3 company name,
// 4 address and telephone, 5 notes (index 0 to 4 here).
constexpr int QuotationTextCount = 5;
using QuotationTexts = std::array<QString, QuotationTextCount>;

// The stored texts; a code without a row is "", but for the issuer's
// boxes (3 and 4): never typed yet, they hold the issuer the slips print
// (the company's name, its postal code, address, telephone and fax), so
// that a first quotation does not go out without its sender.
QuotationTexts LoadQuotationTexts(const Session &session);
// Stores the five texts in one transaction (an empty text as one blank).
// Throws db::DbError when the database refuses; nothing is changed then.
void SaveQuotationTexts(db::Database &db, const QuotationTexts &texts);

// What the window shows of estimate `dno` of the current office.
struct QuotationHead {
    bool found = false;  // the estimate and its customer exist
    QString addressee;   // name, one blank, honorific ("様", "御中" or "")
    QDate date;
};
QuotationHead ReadQuotationHead(const Session &session, long dno);
// The estimate's date as the window shows it ("2024/06/10").
QString QuotationDateBox(const QDate &date);
// The date as printed: "令和 6年 6月 1日" (era mode, the era the date falls
// in) or "2024年 6月 1日"; "" when the text is no date.
QString QuotationDateText(const CompanyValues &company, const QString &typed);

// Whether estimate `dno` of the current office has lines.
bool EstimateHasLines(const Session &session, long dno);

// The boxes of the window as they stand when it prints.
struct QuotationSheet {
    QString number;     // "No.12"
    QString date;       // as typed
    QString addressee;
    QuotationTexts texts;
};

class QuotationPrint : public PrintOwner {
public:
    static constexpr int LinesPerPage = 15;
    // The sheet is drawn for A4 portrait.
    static LayoutPaper paper() { return {LayoutPaper::A4, LayoutPaper::Portrait}; }
    explicit QuotationPrint(const Session &session) : session_(session) {}
    // Its job names it as the owner: not copied.
    QuotationPrint(const QuotationPrint &) = delete;
    QuotationPrint &operator=(const QuotationPrint &) = delete;

    // Builds a new print job (full size, the session's options) for
    // estimate `dno` of the session's office without running it; false
    // (nothing set up) when it has no lines.
    bool prepare(long dno, const QuotationSheet &sheet);
    // The quotation's job: PB::RunJob(job()) builds its pages,
    // PB::PrintDocument(job()) prints them.
    PrintJobState &job() { return job_; }

    // The line number of the line being printed.
    QVariant alpha(int index) override;
    // The total of the estimate, on the last page.
    void NoTotalAction() override;
    // The ruled table and the total box.
    void BKGRD() override;

private:
    Session session_;
    PrintJobState job_;
};

}  // namespace zv::slipprint
