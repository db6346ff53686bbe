#pragma once
// Every drawn print that lists the lines of slips, one row of a table
// each, made as its screen makes it and read from the recording surface:
// each invoice form the registry draws in markup (the layouts, layout 5
// for the dot printer, the summary invoice with its statement), the
// interim invoices, each markup delivery note, the quotation and the
// purchase-order sheet. A print of one slip prints the slip it is given
// and is only built; an invoice prints customer 100's June (closing day
// 31) as its run does, the monthly run handing its pages back as for its
// preview, the interim run printing them too. The paper is the one each
// print declares.

#include "billing/interim/InterimRun.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "slips/print/OrderSheets.h"
#include "slips/print/Quotation.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/SlipLayoutDesign.h"
#include "slips/print/Slip_prn.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace zv::test {

struct LinePrint {
    QString name;
    LayoutPaper paper;
    // What a row of the print stands for: a line of a slip, a whole slip
    // (the forms that list the month's slips), or nothing (a form of the
    // head alone).
    enum class Rows { Lines, Slips, None } rows;
    // The pages, for the slip given (the prints of one slip) or for the
    // month (the invoices).
    std::function<print::RecordedDocument(const Session &, long dno)> print;
    // How many times a page shows each of its rows: a note printed with
    // its copy on the same sheet shows them twice.
    int copies = 1;
    // Whether the print totals the amounts of its rows (the order sheet
    // shows no amounts).
    bool totals = true;
    // Whether it prints the customer's month (an invoice) rather than the
    // one slip it is given.
    bool month = false;
};

namespace lineprints {

inline print::RecordedDocument ranJob(PrintJobState &job) {
    PB::RunJob(job);
    return PB::LastDocument(job);
}

// The invoices of the run of the choice; the run hands its pages back
// where the session previews prints, else it prints them too.
inline print::RecordedDocument invoiceMonth(const Session &s, const invoices::PublishChoice &choice) {
    invoices::RunInput in;
    in.choice = choice;
    in.month = 6;
    in.closingDay = 31;
    in.issueDate = QDate(2024, 6, 30);
    invoices::InvoiceRun run(s, in);
    const invoices::RunResult result = run.SelectInvoiceCustomers();
    EXPECT_FALSE(result.failed) << result.error.toStdString();
    return run.pages().document();
}

// The interim invoices of the layout (printed, and handed back).
inline print::RecordedDocument interimMonth(const Session &s, int layout) {
    interim::InterimInput in;
    in.month = 6;
    in.closingDay = 31;
    in.issueDate = QDate(2024, 6, 30);
    in.layout = layout;
    interim::InterimRun run(s, in);
    const invoices::RunResult result = run.SelectInvoiceCustomers();
    EXPECT_FALSE(result.failed) << result.error.toStdString();
    return run.Pages();
}

// Every invoice form drawn in markup: the layouts, layout 5 for the dot
// printer, and the summary invoice with its statement (the invoice
// screen of layout 9).
inline std::vector<invoices::PublishChoice> drawnInvoiceChoices() {
    std::vector<invoices::PublishChoice> choices;
    for (int layout = 0; layout <= 16; ++layout) {
        invoices::PublishChoice c;
        c.layout = layout;
        c.dotPrinterBox = layout == 5;
        if (invoices::IsInvoiceLayout(layout) && invoices::InvoiceForms::SheetOf(invoices::FormsOf(c).front()).isEmpty())
            choices.push_back(c);
    }
    invoices::PublishChoice variant;
    variant.variant = true;
    variant.layout = 9;
    choices.push_back(variant);
    return choices;
}

inline LinePrint::Rows rowsOf(const invoices::PublishChoice &c) {
    if (c.variant) return LinePrint::Rows::Lines;
    switch (c.layout) {
    case 1: return LinePrint::Rows::None;
    case 5: case 7: return LinePrint::Rows::Slips;
    default: return LinePrint::Rows::Lines;
    }
}

inline std::vector<LinePrint> invoices() {
    std::vector<LinePrint> out;
    for (const invoices::PublishChoice &c : drawnInvoiceChoices())
        out.push_back({.name = invoices::InvoiceRun::PrintName(c),
                       .paper = *invoices::InvoiceRun::PaperOf(c),
                       .rows = rowsOf(c),
                       .print = [c](const Session &s, long) {
                           Session previewing = s;
                           previewing.gPrintPreview = 1;  // the run hands its pages back, printing nothing
                           return invoiceMonth(previewing, c);
                       },
                       .month = true});
    return out;
}

inline std::vector<LinePrint> interimInvoices() {
    std::vector<LinePrint> out;
    for (const int layout : {0, 2})
        out.push_back({.name = QStringLiteral("請求書印字 %1").arg(layout),
                       .paper = interim::InterimPaper(),
                       .rows = LinePrint::Rows::Lines,
                       .print = [layout](const Session &s, long) { return interimMonth(s, layout); },
                       .month = true});
    return out;
}

inline std::vector<LinePrint> slipPrints() {
    std::vector<LinePrint> out;
    for (int layout = 0; layout <= 20; ++layout) {
        const std::optional<LayoutPaper> paper = Slip_prn::PaperOf(layout);
        if (!paper) continue;  // a spreadsheet note
        const slipprint::LayoutDesign *design = slipprint::LayoutDesignOf(layout);
        out.push_back({QStringLiteral("納品書 %1").arg(layout), *paper, LinePrint::Rows::Lines,
                       [layout](const Session &s, long dno) {
                           Session session = s;
                           session.gSlipLayout = layout;
                           Slip_prn prn(session, {.dotPrinterBox = layout == 7});  // else layout 7 is the spreadsheet note
                           EXPECT_TRUE(prn.PrepareSlip(dno, layout));
                           return ranJob(prn.job());
                       },
                       design && design->copyOffset != 0 ? 2 : 1});
    }
    out.push_back({QStringLiteral("見積書"), slipprint::QuotationPrint::paper(), LinePrint::Rows::Lines, [](const Session &s, long dno) {
                       slipprint::QuotationSheet sheet;
                       sheet.number = QStringLiteral("No.%1").arg(dno);
                       sheet.date = QStringLiteral("2024/06/05");
                       sheet.addressee = slipprint::ReadQuotationHead(s, dno).addressee;
                       slipprint::QuotationPrint quotation(s);
                       EXPECT_TRUE(quotation.prepare(dno, sheet));
                       return ranJob(quotation.job());
                   }});
    out.push_back({QStringLiteral("注文書"), slipprint::OrderSheetPrint::paper(), LinePrint::Rows::Lines, [](const Session &s, long dno) {
                       slipprint::OrderSheetPrint sheet(s);
                       EXPECT_TRUE(sheet.prepare(dno, {QStringLiteral("2024"), QStringLiteral("6"), QStringLiteral("5")}));
                       return ranJob(sheet.job());
                   },
                   1, false});
    return out;
}

// Every print of the table.
inline std::vector<LinePrint> every() {
    std::vector<LinePrint> all;
    for (const auto &part : {invoices(), interimInvoices(), slipPrints()}) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// How many times the texts of the document show `token` (as a whole
// figure or word of them, commas and yen signs aside, a figure with
// decimals of zero as the whole figure), on `page` or, for -1, on any.
inline int timesShownWhole(const print::RecordedDocument &doc, const QString &token, int page = -1) {
    static const QRegularExpression marks(QStringLiteral("[,¥]"));
    const QRegularExpression whole(QStringLiteral("(?<![0-9.])%1(?![0-9]|\\.[0-9]*[1-9])").arg(QRegularExpression::escape(token)));
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        if (page < 0 || p == page)
            for (const auto &t : doc.texts(p)) n += int(QString(t.text).remove(marks).count(whole));
    return n;
}

// Whether the print totals its rows right, each of them `amount`: it
// shows their total whole, or, where it totals each page alone, the
// totals of its pages add up to it (a page's total the largest multiple
// of the amount it shows that is no more rows than it shows amounts).
inline bool showsTotals(const print::RecordedDocument &doc, const Currency &amount, int rows) {
    static const QRegularExpression marks(QStringLiteral("[ ,¥]"));
    const Currency total = amount * rows;
    if (timesShownWhole(doc, total.toString()) > 0) return true;
    Currency pages;
    for (int page = 0; page < doc.pageCount(); ++page) {
        std::vector<qint64> multiples;
        for (const auto &t : doc.texts(page)) {
            Currency figure;
            if (Currency::parse(QString(t.text).remove(marks), &figure) && figure.raw() % amount.raw() == 0)
                multiples.push_back(figure.raw() / amount.raw());
        }
        const qint64 shown = std::count(multiples.begin(), multiples.end(), 1);
        qint64 most = 0;
        for (const qint64 m : multiples)
            if (m <= shown) most = std::max(most, m);
        pages += amount * most;
    }
    return pages == total;
}

// Chooses the paper the print declares, as its printer choice opens on it.
inline void onItsPaper(const LinePrint &p) { dialog::SetPaper(p.paper.paper, p.paper.orientation); }

}  // namespace lineprints
}  // namespace zv::test
