#pragma once
// Every drawn print that lists the lines of slips, one row of a table
// each, made as its screen makes it and read from the recording surface:
// each invoice form the registry draws in markup (the layouts, layout 5
// for the dot printer, the summary invoice with its statement), the
// interim invoices, the billing list, each markup delivery note and each
// customer's own variant of one, the quotation and the purchase-order
// sheet. A print of one slip prints the slip it is given and is only
// built; an invoice prints customer 100's June (closing day 31) as its
// run does, the monthly run handing its pages back as for its preview,
// the interim run printing them too, and so does the billing list. The
// paper is the one each print declares.
//
// The drawn prints that list no rows are not here: the bank-transfer
// requests (a page of boxes per customer), the receipt and the discount
// slips (written as slips, printed as delivery notes) print on
// spreadsheet forms or as other prints of the table.

#include "WidestYear.h"

#include "billing/interim/BillingList.h"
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

#include <QDir>
#include <QImage>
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
    // Whether each row shows its line's amount with the line's tax (the
    // billing list) rather than the amount alone.
    bool withTax = false;
    // Whether it prints the invoices' remark, on every page.
    bool remark = false;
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

// The invoice forms that print the invoices' remark: layout 9's documents
// and layouts 0, 4, 6, 9 and 10.
inline bool printsRemark(const invoices::PublishChoice &c) {
    return c.variant || c.layout == 0 || c.layout == 4 || c.layout == 6 || c.layout == 9 || c.layout == 10;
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
                       .month = true,
                       .remark = printsRemark(c)});
    return out;
}

// The interim invoices; layout 0 prints the remark, layout 2 none.
inline std::vector<LinePrint> interimInvoices() {
    std::vector<LinePrint> out;
    for (const int layout : {0, 2})
        out.push_back({.name = QStringLiteral("請求書印字 %1").arg(layout),
                       .paper = interim::InterimPaper(),
                       .rows = LinePrint::Rows::Lines,
                       .print = [layout](const Session &s, long) { return interimMonth(s, layout); },
                       .month = true,
                       .remark = layout == 0});
    return out;
}

// The billing list of customer 100's June.
inline std::vector<LinePrint> billingList() {
    return {{.name = QStringLiteral("請求一覧表"),
             .paper = interim::BillingListPaper(),
             .rows = LinePrint::Rows::Lines,
             .print = [](const Session &s, long) { return interim::PrintBillingLists(s, {100}, QDate(2024, 6, 1), QDate(2024, 6, 30)); },
             .month = true,
             .withTax = true}};
}

// Slip `dno` addressed to `customer` while `print` prints it: customer
// 100 again under that code (made once), the slip given back to customer
// 100 afterwards.
inline print::RecordedDocument printedFor(const Session &s, long dno, long customer,
                                          const std::function<print::RecordedDocument()> &print) {
    db::Database &db = s.db();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Tor WHERE Code = ?"), {qlonglong(customer)}).toInt() == 0) {
        db.execute(QStringLiteral("CREATE TEMP TABLE CopiedCustomer AS SELECT * FROM Tor WHERE Code = 100"));
        db.execute(QStringLiteral("UPDATE CopiedCustomer SET Code = ?"), {qlonglong(customer)});
        db.execute(QStringLiteral("INSERT INTO Tor SELECT * FROM CopiedCustomer"));
        db.execute(QStringLiteral("DROP TABLE CopiedCustomer"));
    }
    const auto address = [&db, dno](long code) {
        for (const char *table : {"Dur", "Dud"})
            db.execute(QStringLiteral("UPDATE %1 SET TorCode = ? WHERE Dno = ?").arg(QLatin1String(table)), {qlonglong(code), qlonglong(dno)});
    };
    address(customer);
    const print::RecordedDocument doc = print();
    address(100);
    return doc;
}

// The markup delivery note of `layout` as the slip screen prints it,
// under the delivery-note setting given (-1: the session's).
inline print::RecordedDocument deliveryNote(const Session &s, long dno, int layout, int setting = -1) {
    Session session = s;
    session.gSlipLayout = layout;
    if (setting >= 0) session.gSlipLayoutSetting = setting;
    Slip_prn prn(session, {.dotPrinterBox = layout == 7});  // else layout 7 is the spreadsheet note
    EXPECT_TRUE(prn.PrepareSlip(dno, layout));
    return ranJob(prn.job());
}

// The quotation's five free texts at their longest: greeting, terms,
// company, address and notes, two lines of sixty characters where the
// box takes lines, the company's box `name` cut to thirty.
inline slipprint::QuotationTexts longestQuotationTexts(const QString &name) {
    const QString line = QString(60, QChar(u'文'));
    return {line + "\n" + line, line, name.left(30), line + "\n" + line, line};
}

// Every markup delivery note, each customer's own variant of one (its
// slips printed for that customer under the setting that selects it),
// the quotation with its free texts and the order sheet.
inline std::vector<LinePrint> slipPrints() {
    std::vector<LinePrint> out;
    for (int layout = 0; layout <= 20; ++layout) {
        const std::optional<LayoutPaper> paper = Slip_prn::PaperOf(layout);
        if (!paper) continue;  // a spreadsheet note
        const slipprint::LayoutDesign *design = slipprint::LayoutDesignOf(layout);
        const int copies = design && design->copyOffset != 0 ? 2 : 1;
        out.push_back({QStringLiteral("納品書 %1").arg(layout), *paper, LinePrint::Rows::Lines,
                       [layout](const Session &s, long dno) { return deliveryNote(s, dno, layout); }, copies});
        for (const slipprint::LayoutVariant &v : design ? design->variants : std::vector<slipprint::LayoutVariant>{})
            out.push_back({QStringLiteral("納品書 %1 得意先 %2").arg(layout).arg(v.customer), *paper, LinePrint::Rows::Lines,
                           [layout, v](const Session &s, long dno) {
                               return printedFor(s, dno, v.customer, [&] { return deliveryNote(s, dno, layout, v.setting); });
                           },
                           copies});
    }
    out.push_back({QStringLiteral("見積書"), slipprint::QuotationPrint::paper(), LinePrint::Rows::Lines, [](const Session &s, long dno) {
                       slipprint::QuotationSheet sheet;
                       sheet.number = QStringLiteral("No.%1").arg(dno);
                       sheet.date = QStringLiteral("2024/06/05");
                       sheet.addressee = slipprint::ReadQuotationHead(s, dno).addressee;
                       sheet.texts = longestQuotationTexts(s.db().scalar(QStringLiteral("SELECT Kaisya FROM Com")).toString());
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
    for (const auto &part : {invoices(), interimInvoices(), billingList(), slipPrints()}) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a row of the print shows of a line of `amount` and `tax`.
inline Currency rowAmount(const LinePrint &p, const Currency &amount, const Currency &tax) { return p.withTax ? amount + tax : amount; }

// The optional texts printEveryOptionalText writes, each as long as its
// field: the invoices' remark, the slips' header text, a slip's remark, a
// line's remark and a bank account's line as the invoices print it.
// Each but the line's remark prints whole wherever it prints; a line's
// remark is cut at a whole character to its column where the column is
// narrower (notes 12 and 13, invoice layout 8).
inline const QString InvoiceRemark = QStringLiteral("年末年始は休業します髙﨑北浜青果店①");
inline const QString SlipHeaderText = QStringLiteral("毎度お引き立てを賜り厚く御礼申し上げます");
inline const QString LineRemark = QStringLiteral("冷蔵髙﨑北浜配送①便");
inline const QString AccountNumber = QStringLiteral("1234567890");
inline const QString BankAccountLine = LongBank + QStringLiteral("　") + LongBranch + QStringLiteral("　普通　") + AccountNumber;
inline QStringList wholeOptionalTexts() { return {InvoiceRemark, SlipHeaderText, FullRemark, BankAccountLine}; }

// The pages (from 1) of the document that show no text holding `text`.
inline QList<int> pagesWithout(const print::RecordedDocument &doc, const QString &text) {
    QList<int> without;
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QList<print::RecordedDocument::Text> texts = doc.texts(page);
        if (std::none_of(texts.begin(), texts.end(), [&](const auto &t) { return t.text.contains(text); })) without << page + 1;
    }
    return without;
}

// Every optional text the prints of the table print, at its longest, so
// that none of them stands outside the paper, over another text or cut
// unseen: the invoices' remark (the eighteen characters it keeps), the
// company's four bank accounts (bank and branch of twenty bytes, an
// account number of ten), the company's logo on the forms (a picture
// as large as the box a form fits it in, 162 x 100 pixels, in `folder`),
// the slips' header text, each slip's remark (thirty-two bytes) and each
// line's (ten characters).
inline void printEveryOptionalText(Session &s, const QString &folder) {
    db::Database &db = s.db();
    db.execute(QStringLiteral("DELETE FROM Tek"));
    db.execute(QStringLiteral("INSERT INTO Tek (Tekiyo) VALUES (?)"), {InvoiceRemark});
    for (int account = 1; account <= 4; ++account)
        db.execute(QStringLiteral("UPDATE Com SET Bank%1 = ?, Mise%1 = ?, shurui%1 = 1, koza%1 = ?").arg(account),
                   {LongBank, LongBranch, AccountNumber});
    QImage logo(162, 100, QImage::Format_RGB32);
    logo.fill(Qt::black);
    EXPECT_TRUE(logo.save(QDir(folder).filePath(QStringLiteral("logo.png"))));
    db.execute(QStringLiteral("DELETE FROM UserOP WHERE Code IN (9, 10)"));
    db.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (9, ?), (10, 'logo.png')"), {folder});
    s.gLogoOnForms = -1;
    s.gSlipHeaderText = SlipHeaderText;
    for (const char *head : {"Dur", "Mit", "Dcr", "Dsr", "Dhr"})
        db.execute(QStringLiteral("UPDATE %1 SET Tekiyo = ?").arg(QLatin1String(head)), {FullRemark});
    for (const auto &[remarks, lines] : {std::pair{"DudB", "Dud"}, std::pair{"MtdB", "Mtd"}, std::pair{"DsdB", "Dsd"}}) {
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(remarks)));
        db.execute(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Bikou) SELECT Dno, Eda, EigCode, ? FROM %2")
                       .arg(QLatin1String(remarks), QLatin1String(lines)),
                   {LineRemark});
    }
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
