/*
 * Turns the names and figures of one invoice into layout lines of a print job: texts at fixed twip
 * positions, sizes, fonts, pictures and page numbers. AddFrame takes its positions from a
 * FrameStyle, while AddFrame10 and AddFrame8 hold theirs in code; all draw on a common set of
 * helpers. Order matters, since a size or font line holds for the texts added after it until the
 * next such line. The detail table is built apart: BeginInvoiceJob opens its rows,
 * AddDetailColumns describes its columns and returns the fitted ones, and FittedDetailText answers
 * their texts while the job prints.
 */
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceRun.h"

#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageGeometry.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "print/QuantityMask.h"
#include "slips/print/SlipBlocks.h"
#include "print/TextFit.h"

#include <limits>
#include <tuple>

namespace zv::invoices {

namespace {

const QString AmountMask = QStringLiteral("###,###,##0");

void freeAt(PrintJobState &job, const QPoint &p, const QString &text) { PB::AddFree(job, p.x(), p.y(), text); }
void freeAt(PrintJobState &job, const QPoint &p, const print::LineText &text) { PB::AddFree(job, p.x(), p.y(), text); }

// Pads on the left to the width of the mask: 7 under "##" becomes " 7" and so ends where 12 would.
QString right(long value, const QString &mask) { return Utility::RightFormat(Currency(qint64(value)), mask); }

// A second code of 0 means the customer itself and is left out: 120 and 0 give "ｺｰﾄﾞ:120" under
// the default prefix, 120 and 3 give "ｺｰﾄﾞ:120 - 3".
QString codeLine(const FrameValues &v, const FrameStyle &at) {
    QString code = at.codePrefix + QString::number(v.torCode);
    if (v.nouCode != 0) code += QStringLiteral(" - ") + QString::number(v.nouCode);
    return code;
}

// Prints the postal code in 11 points and the rest in 12, and leaves 12 set; AddFrame relies on
// that when a style gives no number size.
void addAddressee(PrintJobState &job, const Session &session, const FrameValues &v, const FrameStyle &at) {
    const slipprint::Addressee &to = v.to;
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    freeAt(job, at.zip, at.zipPrefix + options::ZipText(to.yubin));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    freeAt(job, at.addr1, to.addr1);
    freeAt(job, at.addr2, to.addr2);
    freeAt(job, at.name, to.nameLine());
    if (!to.contact.isEmpty())
        freeAt(job, at.contact, print::LineText(to.chiName + QLatin1Char(' ') + to.contact, at.contactSuffix));
    // With a code size of its own the line is not printed here but by AddFrame, after the issue
    // date, so it appears once either way.
    if (at.codeSize == 0) freeAt(job, at.code, codeLine(v, at));
    if (at.withRemark) {
        freeAt(job, at.remark, Utility3::TekiyoText(session.db()));
        job.RowsEnd = at.remark.y();  // the detail rows end above it
    }
}

// Without an issuer nothing is added, not even a size line. Otherwise size 10 is left set, so
// whatever follows has to choose its own.
void addIssuer(PrintJobState &job, const Session &session, const FrameStyle &at) {
    const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(session, session.gInvoiceIssuer);
    if (!issuer) return;
    PB::AddLine(job, QStringLiteral("<SIZE>16"));
    freeAt(job, at.issuerName, issuer->name);
    // The logo belongs to the company as issuer, so another kind of issuer gets the text block
    // alone, even with logos switched on.
    if (issuer->company && session.gLogoOnForms)
        PB::AddLine(job, QStringLiteral("<PAINT>True,False,%1,%2,").arg(at.logo.x()).arg(at.logo.y()) + options::LogoPath(session.db()));
    PB::AddLine(job, QStringLiteral("<SIZE>10"));
    freeAt(job, at.issuerZip, QStringLiteral("〒") + options::ZipText(issuer->yubin));
    freeAt(job, at.issuerAddr1, issuer->addr1);
    freeAt(job, at.issuerAddr2, issuer->addr2);
    freeAt(job, at.issuerTel, QStringLiteral("PHONE : ") + issuer->tel);
    freeAt(job, at.issuerFax, QStringLiteral("F A X : ") + issuer->fax);
}

}  // namespace

// Expects the job to stand at 12 points and leaves it there. A figure that fits adds one line; a
// shrunk one adds three, its smaller size before it and 12 again after it, so that the next amount
// is not shrunk along with it.
void AddAmount(PrintJobState &job, const QString &tag, int x, int y, Currency amount, const QString &mask) {
    const print::PlacedFigure figure =
        print::FigureInColumn(x, Utility::RightFormat(amount, mask), mask, QStringLiteral("ＭＳ 明朝"), 12);
    if (figure.points != 12) PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(figure.points));
    PB::AddLine(job, QStringLiteral("%1%2,%3,%4").arg(tag).arg(figure.x).arg(y).arg(figure.text));
    if (figure.points != 12) PB::AddLine(job, QStringLiteral("<SIZE>12"));
}

// The size is settled first, because the start of the text depends on its width at that size. A
// box from 400 to 1840 offers 1440 twips less a rule gap at either side, and the text is then
// placed back from the right rule.
print::PlacedFigure FigureInBox(int left, int right, const QString &figure, const QString &fontName, int points) {
    const print::FittedText fitted = print::ShrinkToWidth(figure, fontName, points, right - left - 2 * print::RuleGap);
    return {fitted.text, fitted.points, print::EndingBefore(right, fitted.text, fontName, fitted.points)};
}

// With fiscal year 2024 starting in April, months 4 to 12 give 2024 and months 1 to 3 give 2025.
// With a start in January no month is earlier, so the fiscal year is the calendar year.
int ClosingYear(const Session &session, int month) {
    return int(session.gNendo) + (month < session.gFiscalStartMonth ? 1 : 0);
}

QString ClosingYearText(const Session &session, int month, int closingDay) {
    const int year = ClosingYear(session, month);
    if (session.gCalendarMode != 1) return right(year, QStringLiteral("####"));
    // The era hangs on the full date, not on the year, since 2019 holds two: closed on the 20th,
    // its April prints as "平成 31" and its May as "令和  1".
    const QDate closing = Utility2::ClosingDateOfMonth(session, year, month, closingDay);
    const QString era = Era::eraLetter(closing) == QLatin1String("R") ? QStringLiteral("令和 ") : QStringLiteral("平成 ");
    return era + right(Era::eraYear(closing), QStringLiteral("##"));
}

// A closing day of 31 stands for the end of the month whatever its length, so it prints as a word;
// 5 prints as " 5" and 20 as "20".
QString ClosingDayText(int closingDay) {
    return closingDay == 31 ? QStringLiteral("末") : right(closingDay, QStringLiteral("##"));
}

// The accounts lie side by side in one row of Com, the number being the end of the column name:
// account 2 reads Bank2, Mise2, shurui2 and koza2. Without a row the result is two wide blanks; a
// kind other than 1 or 2 leaves one wide blank between branch and number. Each call runs the query
// again.
QString BankLine(db::Database &db, int account) {
    const db::Recordset com = db.openRecordset(QStringLiteral("SELECT * FROM Com"));
    if (com.eof()) return QStringLiteral("　　");
    const auto field = [&](const char *name) { return com.text(QString::fromLatin1(name) + QString::number(account)); };
    const int kind = int(com.integer(QStringLiteral("shurui%1").arg(account)));
    const QString kindText = kind == 1 ? QStringLiteral("　普通　") : kind == 2 ? QStringLiteral("　当座　") : QStringLiteral("　");
    return field("Bank") + QStringLiteral("　") + field("Mise") + kindText + field("koza");
}

// A form is split off at the start or the end of the name, not in its middle, and the first match
// in the list wins. "株式会社 ABC" and "ABC株式会社" both give "株式会社" and "ABC". Pass the name trimmed: a
// blank after the form would keep it from being found.
QPair<QString, QString> LegalFormAndName(const QString &name) {
    for (const char *form : {"株式会社", "有限会社", "合同会社", "合資会社", "合名会社"}) {
        const QString word = QString::fromUtf8(form);
        if (name.startsWith(word)) return {word, name.mid(word.size()).trimmed()};
        if (name.endsWith(word)) return {word, name.left(name.size() - word.size()).trimmed()};
    }
    return {QString(), name};
}

// The order is tied to FrameStyle::amountsAt by index. Moving an entry here prints it in the box
// of another amount.
EightAmounts StandardAmounts(const InvoiceAmounts &a) {
    return {a.PrevBilled, a.Received, a.CarriedOver, a.Purchases, a.ReturnsDiscounts, a.Tax, a.PurchasesTotal, a.Billed};
}

// Everything but the receipts is added, so deductions have to come in as negative amounts.
// Example: previous 100,000, receipts 60,000, discounts and expenses -1,000 carry forward 39,000;
// sales 50,000 with returns -2,000 and tax 4,800 make 52,800; the last amount is 91,800. Without
// its own balance the same row carries forward -1,000 and ends at 51,800.
EightAmounts GroupedAmounts(const MonthRow &row, bool ownBalance) {
    EightAmounts a(8);
    if (ownBalance) {
        a[0] = row.zenkaigaku;
        a[1] = row.nTotal;
    }
    a[2] = row.nGaku + row.kGaku;
    a[3] = a[0] - a[1] + a[2];
    a[4] = row.gaku + row.hGaku;
    a[5] = row.zeigaku;
    a[6] = a[4] + a[5];
    a[7] = a[3] + a[6];
    return a;
}

void AddFrame(PrintJobState &job, const Session &session, const FrameValues &v, const FrameStyle &at) {
    addAddressee(job, session, v, at);
    // A number size of 0 adds no line, so the page and the invoice number keep the 12 points the
    // addressee lines left.
    if (at.numberSize) PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(at.numberSize));
    if (at.withPage) {
        PB::AddLine(job, QStringLiteral("<LOCATE>%1,%2").arg(at.page.x()).arg(at.page.y()));
        PB::AddLine(job, QStringLiteral("<PAGE>"));
    }
    freeAt(job, at.number, QString::number(v.number));
    PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(at.issueSize));
    if (at.withIssueDate) {
        PB::AddFree(job, at.issueX[0], at.issueY, right(Utility::CalendarYear(v.issueDate, session.gCalendarMode), QStringLiteral("####")));
        PB::AddFree(job, at.issueX[1], at.issueY, right(v.issueDate.month(), QStringLiteral("##")));
        PB::AddFree(job, at.issueX[2], at.issueY, right(v.issueDate.day(), QStringLiteral("##")));
    }
    // The size goes back to 11 afterwards because the closing caption below sets none. Without a
    // code size the caption is printed in the issue size instead.
    if (at.codeSize) {
        PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(at.codeSize));
        freeAt(job, at.code, codeLine(v, at));
        PB::AddLine(job, QStringLiteral("<SIZE>11"));
    }
    // The era text is longer than a four-digit year, so it starts further left to stay clear of
    // the month, whose position is the same in both modes.
    PB::AddFree(job, session.gCalendarMode == 1 ? at.closingEraX : at.closingWesternX, at.closingY,
                ClosingYearText(session, v.month, v.closingDay));
    PB::AddFree(job, at.closingMonthX, at.closingY, QString::number(v.month));
    PB::AddFree(job, at.closingDayX, at.closingY, ClosingDayText(v.closingDay));
    // Both must agree: the layout has room for the mark, and this sheet is one for a place billed
    // through its customer.
    if (at.withBreakdown && v.breakdown) {
        PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(at.breakdownSize));
        freeAt(job, at.breakdown, QStringLiteral("[内  訳]"));
    }
    if (at.withIssuer) addIssuer(job, session, at);
    // The amounts come last so that a sheet without them can leave here with the rest of its frame
    // complete.
    if (!v.amounts) return;
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    const QString tag = at.amountsOnFirstPageOnly ? QStringLiteral("<FREETOP>") : QStringLiteral("<FREE>");
    // Stops at the shorter of the two lists: a style with five positions prints the first five
    // amounts and drops the others.
    for (size_t i = 0; i < v.amounts->size() && i < at.amountsAt.size(); ++i)
        AddAmount(job, tag, at.amountsAt[i].x(), at.amountsAt[i].y(), (*v.amounts)[i]);
}

// Takes its amounts from the parameter, not from the frame values, and prints neither the issue
// date nor a breakdown mark.
void AddFrame10(PrintJobState &job, const Session &session, const FrameValues &v, const InvoiceAmounts &a) {
    const slipprint::Addressee &to = v.to;
    PB::AddLine(job, QStringLiteral("<SIZE>16"));
    PB::AddFree(job, 720, 560, options::ZipText(to.yubin));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddFree(job, 480, 1200, to.addr1 + to.addr2);
    PB::AddFree(job, 480, 1720, to.nameLine());
    if (!to.contact.isEmpty()) PB::AddFree(job, 480, 1960, to.contactLine());
    PB::AddFree(job, 500, 2760, QStringLiteral("TEL ") + to.tel);
    PB::AddFree(job, 2880, 2760, QStringLiteral("FAX ") + to.fax);
    // A default style made only to call codeLine with an empty prefix; its positions are not used.
    // The line reads "120 - 3".
    FrameStyle code;
    code.codePrefix.clear();
    PB::AddFree(job, 1500, 75, codeLine(v, code));
    PB::AddFree(job, 6480, 3600, Utility3::TekiyoText(session.db()));  // whole under the bank accounts
    PB::AddLine(job, QStringLiteral("<LOCATE>10320,520"));
    PB::AddLine(job, QStringLiteral("<PAGE>"));
    PB::AddFree(job, 10720, 120, QString::number(v.number));
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    // The closing day stands here twice, as a number in brackets and as the caption's word: day 31
    // gives "（31）" and, to its left, "末".
    PB::AddFree(job, 8480, 740, QStringLiteral("（") + right(v.closingDay, QStringLiteral("##")) + QStringLiteral("）"));
    PB::AddFree(job, 7320, 740, ClosingDayText(v.closingDay));
    PB::AddFree(job, 5340, 740, ClosingYearText(session, v.month, v.closingDay));
    PB::AddFree(job, 6630, 740, QString::number(v.month));
    if (const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(session, session.gInvoiceIssuer)) {
        PB::AddLine(job, QStringLiteral("<SIZE>16"));
        PB::AddFree(job, 6740, 1280, issuer->name);
        // The logo in a box of the proportions of 162 x 100 pixels right
        // of the name, inside the sheet's width.
        if (issuer->company && session.gLogoOnForms)
            PB::AddLine(job, QStringLiteral("<PAINTLG>True,False,10100,800,1053,650,") + options::LogoPath(session.db()));
        // Each address line whole on a line of its own, the second under
        // the first after the postal code.
        PB::AddLine(job, QStringLiteral("<SIZE>10"));
        const QString zip = QStringLiteral("〒") + options::ZipText(issuer->yubin) + QLatin1Char(' ');
        PB::AddFree(job, 6480, 1680, zip + issuer->addr1.trimmed());
        PB::AddFree(job, 6480 + 1100, 1890, issuer->addr2.trimmed());
        PB::AddFree(job, 6480, 2100, QStringLiteral("TEL: ") + issuer->tel + QStringLiteral("　FAX: ") + issuer->fax);
    }
    PB::AddLine(job, QStringLiteral("<SIZE>10"));
    PB::AddFree(job, 6480, 2360, QStringLiteral("振込みは下記口座にお願い致します"));
    // Accounts 1 to 4 stand at 2600, 2840, 3080 and 3320. They are printed even when no issuer was
    // found, being outside that block.
    for (int i = 1; i <= 4; ++i) PB::AddFree(job, 6720, 2360 + 240 * i, BankLine(session.db(), i));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    // These four share the default mask; the billed amount is added apart because its mask carries
    // a yen sign. The 12 points set just above are what AddAmount expects.
    const std::pair<int, Currency> amounts[] = {
        {120, a.PrevBilled}, {1780, a.Received}, {4900, a.CarriedOver}, {6520, a.PurchasesTotal}};
    for (const auto &[x, amount] : amounts) AddAmount(job, QStringLiteral("<FREE>"), x, 4050, amount);
    // The amount billed a blank after the purchases' box.
    AddAmount(job, QStringLiteral("<FREE>"), 7960, 4050, a.Billed, QStringLiteral("￥###,###,##0"));
}

void AddFrame8(PrintJobState &job, const Session &session, const FrameValues &v, const std::optional<InvoiceAmounts> &amounts) {
    const slipprint::Addressee &to = v.to;
    PB::AddLine(job, QStringLiteral("<SIZE>20"));
    PB::AddFree(job, 4600, 290, QStringLiteral("請　求　書"));
    PB::AddLine(job, QStringLiteral("<SIZE>10"));
    PB::AddFree(job, 1000, 720, QStringLiteral("〒 ") + options::ZipText(to.yubin));
    PB::AddFree(job, 1000, 960, to.addr1);
    PB::AddFree(job, 1000, 1440, to.addr2);
    PB::AddFree(job, 1000, 1920, to.nameLine());
    if (!to.contact.isEmpty()) PB::AddFree(job, 1000, 2160, to.contactLine());
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    // The customer code is filled with zeros to six digits: 120 prints as 000120. A longer code is
    // printed whole.
    PB::AddFree(job, 1000, 3360, QStringLiteral("お客様ｺｰﾄﾞ %1      TEL.%2").arg(v.torCode, 6, 10, QLatin1Char('0')).arg(to.tel));
    PB::AddFree(job, 500, 3720, QStringLiteral("下記の通り御請求申し上げます。"));
    PB::AddLine(job, QStringLiteral("<LOCATE>9960,480"));
    PB::AddLine(job, QStringLiteral("<PAGE>"));
    PB::AddFree(job, 8960, 480, QStringLiteral("No.") + QString::number(v.number));
    PB::AddFree(job, session.gCalendarMode == 1 ? 7000 : 7360, 720,
           ClosingYearText(session, v.month, v.closingDay) + QStringLiteral("年 ") + QString::number(v.month) + QStringLiteral("月 ") +
               ClosingDayText(v.closingDay) + QStringLiteral(" 日 締切分"));
    if (const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(session, session.gInvoiceIssuer)) {
        // The legal form goes in 8 points before the rest in 12. A name without one leaves the
        // first text empty and keeps the second in its usual place.
        const QPair<QString, QString> name = LegalFormAndName(issuer->name.trimmed());
        PB::AddLine(job, QStringLiteral("<SIZE>8"));
        PB::AddFree(job, 7000, 1400, name.first);
        PB::AddLine(job, QStringLiteral("<SIZE>12"));
        PB::AddFree(job, 7700, 1320, name.second);
        if (session.gLogoOnForms) PB::AddLine(job, QStringLiteral("<PAINTLG>True,False,6500,1180,650,650,") + options::LogoPath(session.db()));
        PB::AddLine(job, QStringLiteral("<SIZE>9"));
        PB::AddFree(job, 7000, 1680, QStringLiteral("〒") + options::ZipText(issuer->yubin));
        PB::AddFree(job, 7000, 1920, QStringLiteral("  ") + issuer->addr1.trimmed() + issuer->addr2.trimmed());
        PB::AddFree(job, 7000, 2160, QStringLiteral("TEL. ") + issuer->tel + QStringLiteral(" FAX ") + issuer->fax);
        PB::AddLine(job, QStringLiteral("<FONT>ＭＳ ゴシック"));
        PB::AddFree(job, 7000, 2640, BankLine(session.db(), 1));
        PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    }
    // A sheet without a month row ends here, without the column captions too. The font has already
    // been set back by then, so both ways out leave the same one.
    if (!amounts) return;
    const InvoiceAmounts &a = *amounts;
    PB::AddLine(job, QStringLiteral("<FONT>ＭＳ ゴシック"));
    const std::tuple<int, const char *, Currency> pairs[] = {
        {400, "   前回御請求額", a.PrevBilled}, {1840, "   御 入 金 額", a.Received},
        {3280, "     調 整 額", a.ReturnsDiscounts}, {4720, "     繰 越 額", a.CarriedOver},
        {6160, "    税抜御買上額", a.Purchases},  {7600, "    消 費 税 額", a.Tax},
        {9280, "    今回御請求額", a.Billed},
    };
    // Each amount inside the rules of its box, eleven figures too (the
    // rules stand where they are drawn; the form's texts move 200 twips
    // right).
    const std::pair<int, int> boxes[] = {{600, 2040},  {2040, 3480}, {3480, 4920}, {4920, 6360},
                                         {6360, 7800}, {7800, 9240}, {9480, 10920}};
    // Captions and boxes are paired by index, so the two lists must keep the same order and
    // length. The caption size is set anew each round because the figure before it left 10 points
    // or less.
    for (size_t i = 0; i < std::size(pairs); ++i) {
        const auto &[x, caption, amount] = pairs[i];
        PB::AddLine(job, QStringLiteral("<SIZE>8"));
        PB::AddFree(job, x, 4000, QString::fromUtf8(caption));
        const print::PlacedFigure figure = FigureInBox(boxes[i].first - 200, boxes[i].second - 200,
                                                       Utility::FormatMask(amount, AmountMask), QStringLiteral("ＭＳ ゴシック"), 10);
        PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(figure.points));
        PB::AddFree(job, figure.x, 4320, figure.text);
    }
    PB::AddLine(job, QStringLiteral("<SIZE>8"));
    const std::pair<int, const char *> captions[] = {
        {400, "  伝票日付"}, {2700, "   品　　　　　名"}, {5200, "摘要"},           {6460, " 数 量"},
        {7060, "単位"},      {7660, " 単　　　価"},        {8760, "  金　　　額"}, {10200, "備　　考"},
    };
    for (const auto &[x, caption] : captions) PB::AddFree(job, x, 4800, QString::fromUtf8(caption));
    // Detail columns that name no font take the one left here, so this line decides how they look.
    PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
}

namespace {

// The text columns of the detail rows read their values through the run
// (FittedSource plus the column's number), so each is cut to its room.
constexpr int FittedSource = 1000;

// A text column of a size of its own (one without takes the size the
// layout lines leave, so its room is not known here).
bool isFitted(const DetailColumn &c) { return qstrcmp(c.kind, "S") == 0 && c.size > 0; }

// The printable width of the paper the job declares; none declared, no
// edge but the other columns.
int rightEdge(const PrintJobState &job) {
    // The paper has to be on the job before AddDetailColumns is called; otherwise the last text
    // column of a row is not held inside the sheet.
    if (!job.Paper) return std::numeric_limits<int>::max();
    const print::PageGeometry sheet =
        print::PageGeometry::forPaper(dialog::CurrentPrinter(), job.Paper->paper, job.Paper->orientation);
    return int(sheet.printableWidth());
}

}  // namespace

FittedColumns AddDetailColumns(PrintJobState &job, const Session &session, const std::vector<DetailColumn> &columns,
                               const std::vector<print::RuleDown> &dividers) {
    print::TextRooms rooms(rightEdge(job));
    // All columns and rules are entered before any room is asked for, since the room of a column
    // depends on its neighbours, also those later in the list.
    for (const DetailColumn &c : columns) rooms.add(c.x, c.y, c.size);
    for (const print::RuleDown &d : dividers) rooms.addRule(d);
    FittedColumns fitted;
    for (const DetailColumn &c : columns) {
        PrintColumn p;
        PB::ClearColumn(p);
        p.Source = QString::fromLatin1(c.source);
        p.Kind = QString::fromLatin1(c.kind);
        p.Format = QString::fromLatin1(c.format);
        // Has to come before the source is replaced below, as it recognises the quantity column by
        // its source.
        if (p.Source == QLatin1String("Suu")) p.Format = print::QuantityMask(p.Format, session.gDecimalQuantities != 0);
        if (isFitted(c)) {
            // The number is the place the column is about to take in the list, so this must
            // precede the push_back. Two text columns around a quantity become "@1000" and
            // "@1001". A layout's own "@n" has to stay below 1000 to be told apart, and the
            // returned list must keep its order.
            p.Source = QStringLiteral("@%1").arg(FittedSource + int(fitted.size()));
            // The print fonts are all of one pitch: any names the width.
            fitted.push_back({QString::fromLatin1(c.source), QString::fromUtf8(c.font ? c.font : "ＭＳ 明朝"), c.size,
                              rooms.roomAt(c.x, c.y, c.size)});
        }
        p.X = c.x;
        p.Y = c.y;
        p.FontSize = c.size;
        p.Totalled = c.totalled;
        if (c.font) p.FontName = QString::fromUtf8(c.font);
        PB::AddColumn(job, p);
    }
    return fitted;
}

QVariant FittedDetailText(const PrintJobState &job, const FittedColumns &fitted, int index,
                          const std::function<QVariant(int)> &alpha) {
    // For an index below 1000 this wraps to a huge number; the next line turns it away before it
    // is used.
    const size_t k = size_t(index - FittedSource);
    if (index < FittedSource || k >= fitted.size()) return {};
    const FittedColumn &c = fitted[k];
    const bool computed = c.source.startsWith(QLatin1Char('@'));
    // A source "@3" goes to alpha as 3; any other is read as a column of the current row, which
    // needs the job's Data to be set.
    const QVariant value = computed ? alpha(c.source.mid(1).toInt()) : job.Data->value(c.source);
    // An invalid answer is handed on as it is, so that the caller can tell it from an empty text.
    if (computed && !value.isValid()) return value;
    return print::CutToWidth(print::CellText(value), c.font, c.size, c.room);
}

// The job stays with the run's drawing and the caller adds frame and columns to the reference. The
// query runs here and takes no parameters, so its text must already hold the account and month it
// needs.
PrintJobState &BeginInvoiceJob(InvoiceRun &run, const Invoice &head, const QString &detailSql) {
    PrintJobState &job = run.drawing().newJob(head);
    job.NoHeadingRule = true;
    job.OwnerFooter = true;
    job.Data = std::make_shared<db::Recordset>(run.db().openRecordset(detailSql));
    return job;
}

// The position comes first because the line after it takes that point as the start of the rows.
// With a pitch of 240 and 20 rows, the last row starts 4560 twips below y.
void AddDetailRows(PrintJobState &job, int x, int y, int pitch, int rows) {
    PB::AddLine(job, QStringLiteral("<LOCATE>%1,%2").arg(x).arg(y));
    PB::AddLine(job, QStringLiteral("<DTPOS>"));
    PB::AddLine(job, QStringLiteral("<ZOUBUN>%1").arg(pitch));
    PB::AddLine(job, QStringLiteral("<DTCNT>%1").arg(rows));
}

}  // namespace zv::invoices
