#pragma once
// What every markup invoice prints around its detail lines, as layout
// lines of the print job: the addressee with its name and contact lines,
// the code line, the page number, the invoice number, the issue date, the
// closing caption, "[内  訳]" on a delivery place's sheet, the issuer
// block, the eight amounts and the remark. A layout's FrameStyle says
// where and how; the defaults are those of the standard invoice (layout 0).

#include "billing/invoices/InvoiceAmounts.h"
#include "foundation/Session.h"
#include "print/PrintJob.h"
#include "print/TextFit.h"
#include "slips/print/SlipBlocks.h"

#include <QDate>
#include <QPair>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zv::invoices {

class InvoiceRun;
struct Invoice;

// One detail column of a markup layout; the engine asks the run for the
// text of a source "@n".
struct DetailColumn {
    const char *source, *kind, *format;
    int x, y, size;
    bool totalled = false;
    const char *font = nullptr;  // none: the font the layout lines leave
};
// A text column of the detail rows that the job's owner cuts to its room.
struct FittedColumn {
    QString source;  // the column's own source
    QString font;
    int size;
    int room;
};
using FittedColumns = std::vector<FittedColumn>;
// Adds the columns to the job: quantities with the decimals the session's
// setting allows, each text column cut to the room the other columns of
// its row, the dividers of a ruled table (TableDividers) and the paper
// the job declares leave it. Returns those text columns: the job's owner
// keeps them for FittedDetailText while the job prints.
FittedColumns AddDetailColumns(PrintJobState &job, const Session &session, const std::vector<DetailColumn> &columns,
                               const std::vector<print::RuleDown> &dividers = {});
// The value of a text column of the job's current detail row, cut to its
// room; an invalid QVariant for an index that is no such column. `alpha`
// answers the column's own "@n".
QVariant FittedDetailText(const PrintJobState &job, const FittedColumns &fitted, int index,
                          const std::function<QVariant(int)> &alpha);
// Begins the print job of one invoice (the run's new job, returned): its
// detail rows are the query's, the run answers the computed columns for
// the invoice of `head` and the page foot, no heading rule.
PrintJobState &BeginInvoiceJob(InvoiceRun &run, const Invoice &head, const QString &detailSql);
// The detail rows from (x, y), `pitch` twips apart, `rows` a page.
void AddDetailRows(PrintJobState &job, int x, int y, int pitch, int rows);
// The rules down the ruled background of layouts 5, 6 and 8 (none for
// the others), in page twips: the texts of the form keep clear of them.
std::vector<print::RuleDown> RulesDown(int layout);
// The rules across of that background that no rule down meets: the lines
// the addressee's address and name are written on.
std::vector<print::RuleAcross> Underlines(int layout);
// Those of them that divide the detail table (down through the page y
// of its first row), each at the x a column of the job is given at (the
// job's horizontal offset taken off) and reaching down every row.
std::vector<print::RuleDown> TableDividers(int layout, int firstRowY, int xOffset);

struct FrameStyle {
    // The remark stands at the foot of every page, under the detail rows,
    // which end above it.
    QPoint zip{720, 720}, addr1{720, 960}, addr2{720, 1440}, name{720, 1920}, contact{720, 2160};
    QPoint code{1440, 2640}, remark{2160, 12000}, page{12960, 720}, number{13200, 240};
    QString zipPrefix = QStringLiteral("〒 ");
    QString contactSuffix = QStringLiteral(" 様");
    QString codePrefix = QStringLiteral("ｺｰﾄﾞ:");
    bool withRemark = true, withPage = true, withBreakdown = true, withIssuer = true, withIssueDate = true;
    // The code line with the addressee (0), or after the issue date in
    // this size.
    int codeSize = 0;
    int numberSize = 9;  // 0: the size of the addressee lines
    int issueSize = 11;
    int issueY = 480;
    std::array<int, 3> issueX{11640, 12420, 13020};
    int closingY = 2860, closingEraX = 5640, closingWesternX = 6000, closingMonthX = 7100, closingDayX = 7920;
    // The breakdown mark left of the logo's box.
    QPoint breakdown{5640, 1400};
    int breakdownSize = 24;
    // The issuer block: name, postal code, address, telephone, fax; the
    // logo's box of 162 x 100 pixels (a narrower logo at its right end)
    // from `logo`, clear of them all.
    QPoint issuerName{10320, 960}, logo{7680, 960}, issuerZip{10160, 1440}, issuerAddr1{11280, 1440},
        issuerAddr2{11280, 1680}, issuerTel{11280, 1920}, issuerFax{11280, 2160};
    // Where each amount of the layout's list stands.
    std::vector<QPoint> amountsAt{{400, 4080},  {2080, 4080}, {3760, 4080},  {5600, 4080},
                                  {7240, 4080}, {9040, 4080}, {10720, 4080}, {12400, 4080}};
    bool amountsOnFirstPageOnly = false;
};

using EightAmounts = std::vector<Currency>;

// An amount at (x, y), 12 points and right-aligned where the mask ends;
// one too wide for the mask is shrunk into it rather than run into the
// box beside. `tag` is "<FREE>" or "<FREETOP>". The frames' fonts are
// fixed pitch alike: a figure is as wide in either.
void AddAmount(PrintJobState &job, const QString &tag, int x, int y, Currency amount,
               const QString &mask = QStringLiteral("###,###,##0"));

// A figure in a ruled box from the rule at `left` to the one at `right`
// (twips): ending the rule gap before the right rule, in `points`, or
// smaller where it would come nearer the left rule than the gap.
print::PlacedFigure FigureInBox(int left, int right, const QString &figure, const QString &fontName, int points);

struct FrameValues {
    long torCode = 0;
    long nouCode = 0;
    bool breakdown = false;   // a place billed through its customer (Invoice::breakdown)
    slipprint::Addressee to;  // the account's (Invoice::to)
    long number = 0;
    QDate issueDate;
    int month = 0;       // the invoice month, 1 to 12
    int closingDay = 0;
    std::optional<EightAmounts> amounts;  // none: no amounts row
};

// The amounts in the order the standard invoice prints them.
EightAmounts StandardAmounts(const InvoiceAmounts &a);
// Layout 4's grouping: previous balance, receipts, discounts and
// expenses, carried forward, sales less returns, tax, purchases, amount
// now invoiced. Without a balance of its own (a place billed through its
// customer) the first two are 0; its discounts and expenses still count,
// so the last amount is always what the account is billed.
EightAmounts GroupedAmounts(const MonthRow &row, bool ownBalance);

// The company's bank account 1 to 4 as one line: bank, branch, the
// account's kind ("普通", "当座") and number.
QString BankLine(db::Database &db, int account);
// A company name split into its legal form ("株式会社"...) and the rest;
// no legal form: an empty word and the whole name.
QPair<QString, QString> LegalFormAndName(const QString &name);

// The year of the invoice month in the session's fiscal year (months
// before the fiscal year's first month belong to the next calendar year).
int ClosingYear(const Session &session, int month);
// "令和  7" / "平成 31" (era mode, by the era of the month's closing
// date) or "2025"; month as digits; "末" for day 31, else the day in two.
QString ClosingYearText(const Session &session, int month, int closingDay);
QString ClosingDayText(int closingDay);

void AddFrame(PrintJobState &job, const Session &session, const FrameValues &values, const FrameStyle &style = {});

// The frame of layout 10, on plain paper in a Gothic font: the addressee
// with telephone and fax, the code and remark, page and number, the
// closing caption, the issuer, the transfer notice with the company's
// four bank accounts, and five amounts (previous balance, receipts,
// carried over, purchases with tax, billed).
void AddFrame10(PrintJobState &job, const Session &session, const FrameValues &values, const InvoiceAmounts &amounts);

// The frame of layout 8, a portrait form with its own title, captions and
// ruled background: the addressee with the customer code and telephone,
// "No." and the number, the closing caption, the issuer (its name split
// into its legal form and the rest, its first bank account), and, when
// the sheet has a month row, seven captioned amounts and the column
// captions.
void AddFrame8(PrintJobState &job, const Session &session, const FrameValues &values, const std::optional<InvoiceAmounts> &amounts);

}  // namespace zv::invoices
