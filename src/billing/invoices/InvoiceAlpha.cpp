// The drawing's answers to the print engine (InvoiceDrawing.h): the text
// of every computed column "@n" of a detail row, by layout, and the page
// foot.
// A date or slip number already printed is not printed again (the first
// receipt row of an invoice always shows its date); receipt rows are
// marked "*" and taken out of the page and running totals.

#include "billing/invoices/InvoiceDrawing.h"

#include "billing/invoices/InvoiceFrame.h"
#include "foundation/Session.h"

#include "foundation/Dates.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/QuantityMask.h"
#include "print/TextFit.h"

namespace zv::invoices {

namespace {

// The slots that hold the detail rows' UGaku and ZeiGaku sums. receiptMark subtracts from the same
// slots that NoTotalAction prints, so the two must stay in step.
constexpr int AmountSlot = 11;
constexpr int TaxSlot = 13;
const QString SumMask = QStringLiteral("###,###,###");
const QDate StatementEnd(3001, 1, 1);   // closing rows of the running statement
const QDate TotalRowDate(9999, 1, 1);   // total rows of layout 10

enum class DateStyle { MonthDay, Dotted, Packed };

QString empty() { return QString(""); }
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// 5 March 2024 reads "03/05" as MonthDay, "24.03.05" as Dotted and "240305" as Packed. eraYears
// changes the Dotted style alone, whose year then comes from Era::eraYear.
QString dateText(const QDate &d, DateStyle style, bool eraYears) {
    switch (style) {
    case DateStyle::MonthDay: return two(d.month()) + QLatin1Char('/') + two(d.day());
    case DateStyle::Dotted: {
        const int year = eraYears ? Era::eraYear(d) : d.year() % 100;
        return two(year) + QLatin1Char('.') + two(d.month()) + QLatin1Char('.') + two(d.day());
    }
    case DateStyle::Packed: return two(d.year() % 100) + two(d.month()) + two(d.day());
    }
    return QString();
}

// A size name (SizNamae) before and after its first "|".
QString sizePart(const QString &name, bool first) {
    // "A|B" gives "A" and "B". A name without a bar is wholly the first part, and the second is
    // then one space. With several bars the split is at the first, so the second part of "A|B|C"
    // is "B|C".
    const qsizetype bar = name.indexOf(QLatin1Char('|'));
    if (first) return bar < 0 ? name : name.left(bar);
    return bar < 0 ? QStringLiteral(" ") : name.mid(bar + 1);
}

void putSum(PrintJobState &job, int x, int y, Currency sum) {
    PB::SetX(job, x);
    PB::SetY(job, y);
    PB::PutText(job, Utility::RightFormat(sum, SumMask));
}

// A sum in 12 points in layout 6's box of totals (its rules down at
// 13540 and 15360), ending the rule gap before its right rule; a sum
// wider than the box holds there (twelve figures) shrinks into it.
void putSumInTotalsBox(PrintJobState &job, int y, Currency sum) {
    const print::PlacedFigure figure =
        FigureInBox(13540, 15360, Utility::RightFormat(sum, SumMask), QStringLiteral("ＭＳ ゴシック"), 12);
    PB::SetFontSize(job, figure.points);
    PB::SetX(job, figure.x);
    PB::SetY(job, y);
    PB::PutText(job, figure.text);
    // Back to 12 points, since a wide sum may have left a smaller size set for whatever is drawn
    // next.
    PB::SetFontSize(job, 12);
}

}  // namespace

bool InvoiceDrawing::isReceipt() const {
    const QString mark = choice_.layout == 7 ? field(QStringLiteral("aUriFlag")) : field(QStringLiteral("UriFlag"));
    return mark == QLatin1String("*");
}

// Answers the row's date once and remembers it in shown_, so a second call for the same row
// answers empty text. Outside a summary, two rows of 03/05 followed by two receipts of 03/05
// answer "03/05", empty, "03/05", empty, because the first receipt puts shown_.date back to its
// starting value.
QVariant InvoiceDrawing::dateRule(bool summaryStep, int style) {
    const bool statement = choice_.layout == 7;
    if (isReceipt() && !shown_.receipt) {
        shown_.receipt = true;
        shown_.date = QDate(1990, 1, 1);
    }
    // On a summary, dates stay blank until the first receipt has come; returning here leaves
    // shown_.date as it was.
    if (summaryStep && !shown_.receipt) return empty();
    const QDate d = row().date(QStringLiteral("Hizuke"));
    if (!d.isValid() || d == shown_.date || (statement && d >= StatementEnd)) return empty();
    shown_.date = d;
    return dateText(d, DateStyle(style), session_.gCalendarMode == 1);
}

QVariant InvoiceDrawing::slipNumberRule(const QString &name) {
    const long dno = long(row().integer(name));
    // Slip numbers 7, 7, 8 answer 7, 0, 8. The comparison is with the last number alone, so a 7
    // after the 8 is shown again.
    if (dno == shown_.dno) return 0;
    shown_.dno = dno;
    return qlonglong(dno);
}

// Takes the row's amount and tax out by subtracting them from the sums, so it must be asked once
// per row: a second call would subtract them again. A page sum of 1,500 that includes a receipt of
// 500 becomes 1,000, and the running sum drops by the same 500.
QVariant InvoiceDrawing::receiptMark() {
    if (!isReceipt()) return empty();
    PB::SetPageSum(job_, AmountSlot, PB::PageSum(job_, AmountSlot) - amount(QStringLiteral("UGaku")));
    PB::SetRunningSum(job_, AmountSlot, PB::RunningSum(job_, AmountSlot) - amount(QStringLiteral("UGaku")));
    PB::SetPageSum(job_, TaxSlot, PB::PageSum(job_, TaxSlot) - amount(QStringLiteral("ZeiGaku")));
    PB::SetRunningSum(job_, TaxSlot, PB::RunningSum(job_, TaxSlot) - amount(QStringLiteral("ZeiGaku")));
    return QStringLiteral("*");
}

QVariant InvoiceDrawing::generalAlpha(int n) {
    const int layout = choice_.layout;
    // A summary's rows answer their date, slip number and receipt mark; the other columns stay
    // blank, except column 2, which answers 0 as a number.
    if (printing_.summary) {
        switch (n) {
        case 0: return dateRule(true, int(DateStyle::MonthDay));
        case 1: return slipNumberRule(QStringLiteral("Dno"));
        case 2: return 0;
        case 7: return receiptMark();
        default: return empty();
        }
    }
    switch (n) {
    case 0: return dateRule(false, int(DateStyle::MonthDay));
    case 1: return slipNumberRule(QStringLiteral("Dno"));
    case 2: return int(row().integer(QStringLiteral("Kubun")));
    case 3: {
        QString code = field(QStringLiteral("HinCode"));
        return Utility::StripLeadingZeros(code);
    }
    case 4: {
        QString code = field(QStringLiteral("SizCode"));
        return Utility::StripLeadingZeros(code);
    }
    case 5: return layout == 4 ? empty() : lookups_.unitName(long(row().integer(QStringLiteral("TniCode"))));
    case 6: {
        if (layout != 0) return empty();
        const QString hin = field(QStringLiteral("HinCode"));
        // The session setting decides which of two things this column shows: the makerRyaku text,
        // or the list price for HinCode and SizCode, left blank when it is zero.
        if (!session_.gListPriceOnSlips) return lookups_.makerRyaku(hin);
        const Currency price = lookups_.listPrice(hin, field(QStringLiteral("SizCode")));
        return price.isZero() ? empty() : QStringLiteral("標準価格 ") + Utility::RightFormat(price, SumMask);
    }
    case 7: return receiptMark();
    case 8:
        return isReceipt() ? empty() : Utility::RightFormat(amount(QStringLiteral("UTanka")), QStringLiteral("#,###,##0.00"));
    case 9:
        if (layout == 0 && printing_.taxNotice == 2 && !amount(QStringLiteral("ZeiGaku")).isZero())
            return QStringLiteral("(納品書毎消費税額)");
        return empty();
    case 10: return sizePart(field(QStringLiteral("SizNamae")), true);
    case 11: return sizePart(field(QStringLiteral("SizNamae")), false);
    default: return empty();
    }
}

// Answers in order of precedence: a text fitted to its column, then the variant documents, then
// the layout's own switch. The lambda lets FittedDetailText come back here for the text of a
// column. An invalid QVariant from it means it had no answer, while a valid but empty text ends
// the search.
QVariant InvoiceDrawing::alpha(int n) {
    const QVariant fitted = FittedDetailText(job_, fitted_, n, [this](int k) { return alpha(k); });
    if (fitted.isValid()) return fitted;
    if (choice_.variant) return variantAlpha(n);
    const bool receipt = isReceipt();
    switch (choice_.layout) {
    case 6:
        switch (n) {
        case 0: return dateRule(false, int(DateStyle::MonthDay));
        case 1: return slipNumberRule(QStringLiteral("Dno"));
        case 2: return receipt ? QStringLiteral(" ") : two(int(row().integer(QStringLiteral("Kubun"))));
        case 3: {
            const QString name = field(QStringLiteral("HinNamae"));
            if (receipt) return name;
            // A leading "*" makes the row's own name print in place of the looked-up one, without
            // the star: "*Pump" gives "Pump" here, and column 5 stays blank.
            if (name.startsWith(QLatin1Char('*'))) return name.mid(1);
            const InvoiceLookups::HinNames h = lookups_.hinNames(field(QStringLiteral("HinCode")));
            // Column 5 prints the first five characters of namae and this column the rest, with
            // pNamae joined on: "ABCDE Pump" and "X" give "ABCDE" there and "PumpX" here. Both
            // cuts must stay at five, or characters are lost or doubled.
            return h.namae.mid(5).trimmed() + h.pNamae.trimmed();
        }
        case 4: return lookups_.hinNames(field(QStringLiteral("HinCode"))).kata;
        case 5:
            if (field(QStringLiteral("HinNamae")).startsWith(QLatin1Char('*'))) return empty();
            return lookups_.hinNames(field(QStringLiteral("HinCode"))).namae.left(5);
        case 8: {
            const Currency price = amount(QStringLiteral("UTanka"));
            return receipt || price.isZero() ? QVariant(empty()) : QVariant::fromValue(price);
        }
        case 9: return receipt ? QVariant(0) : QVariant::fromValue(amount(QStringLiteral("UGaku")));
        case 11: return lookups_.unitName(long(row().integer(QStringLiteral("TniCode"))));
        default: return empty();
        }
    case 7: return statementAlpha(n);
    case 8:
        switch (n) {
        case 0: return dateRule(false, int(DateStyle::Dotted));
        case 5: return generalAlpha(5);
        case 8: return receipt ? QVariant(empty()) : QVariant::fromValue(amount(QStringLiteral("UTanka")));
        case 9:
            return receipt ? empty()
                           : lookups_.lineRemark(long(row().integer(QStringLiteral("Dno"))), int(row().integer(QStringLiteral("Eda"))));
        default: return empty();
        }
    case 9:
        switch (n) {
        case 0: return dateRule(printing_.summary, int(DateStyle::MonthDay));
        case 1: return slipNumberRule(QStringLiteral("Dno"));
        // Six figures, with the decimal where quantities take one; a
        // receipt's none shows as zero.
        case 2:
            return printing_.summary ? empty()
                                     : Utility::RightFormat(amount(QStringLiteral("Suu")),
                                                            print::QuantityMask(QStringLiteral("#####0"), session_.gDecimalQuantities != 0));
        case 3: return printing_.summary ? empty() : lookups_.unitName(long(row().integer(QStringLiteral("TniCode"))));
        case 4:
            return printing_.summary || receipt ? QVariant(empty()) : QVariant::fromValue(amount(QStringLiteral("UTanka")));
        // Sets the mark without receiptMark's subtraction; NoTotalAction prints no sums for this
        // layout.
        case 5: return receipt ? QStringLiteral("*") : empty();
        default: return empty();
        }
    case 10:
        switch (n) {
        case 0:
            // Total rows leave before dateRule, which would otherwise print their date and
            // remember it as the last one shown.
            if (row().date(QStringLiteral("Hizuke")) == TotalRowDate) return empty();
            return dateRule(false, int(DateStyle::Dotted));
        case 1: return slipNumberRule(QStringLiteral("Dno"));
        case 5: return lookups_.unitName(long(row().integer(QStringLiteral("TniCode"))));
        default: return empty();
        }
    default: return generalAlpha(n);
    }
}

// The running statement's grouped rows (aDno, aUriFlag, Hizuke, tNGaku,
// tUGaku, tZeigaku) and its closing rows dated 3001-01-01 to -04.
QVariant InvoiceDrawing::statementAlpha(int n) {
    const QDate d = row().date(QStringLiteral("Hizuke"));
    // 0 for an ordinary row, else the closing row's number: 3001-01-01 is 1 and 3001-01-04 is 4.
    const int closing = d.isValid() && d >= StatementEnd ? StatementEnd.daysTo(d) + 1 : 0;
    const auto money = [this](const QString &name) { return Utility::RightFormat(amount(name), SumMask); };
    switch (n) {
    case 0: return closing ? empty() : dateRule(false, int(DateStyle::Packed));
    case 1: return slipNumberRule(QStringLiteral("aDno"));
    case 2: {
        // Indexed by closing - 1, so the closing rows must stay within the four dates 3001-01-01
        // to 3001-01-04; a fifth would need a caption here and its amount in column 3.
        static const char *const captions[] = {"", "【売上計】", " 内消費税", "【入金計】"};
        return closing ? QString::fromUtf8(captions[closing - 1]) : money(QStringLiteral("tNGaku"));
    }
    case 3:
        switch (closing) {
        case 0: return isReceipt() ? empty() : money(QStringLiteral("tUGaku"));
        case 1: return QStringLiteral(" ");
        case 2: return money(QStringLiteral("tUGaku"));
        case 3: return money(QStringLiteral("tZeigaku"));
        default: return money(QStringLiteral("tNGaku"));
        }
    case 4:
        if (closing == 0) {
            if (isReceipt()) return empty();
            // Runs one query for each ordinary row that is not a receipt, by its slip number and
            // the session's office. A null Tekiyo leaves nothing after the colon.
            const QVariant tekiyo = session_.db().scalar(QStringLiteral("SELECT Tekiyo FROM Dur WHERE Dno = ? AND EigCode = ?"),
                                                {row().integer(QStringLiteral("aDno")), session_.gEigCode});
            return QStringLiteral("消費税") + Utility::RightFormat(amount(QStringLiteral("tZeigaku")), QStringLiteral("###,###")) +
                   QStringLiteral("：") + (tekiyo.isNull() ? QString() : tekiyo.toString());
        }
        // The delivery place is named on the second closing row, the one captioned as the sales
        // total, and place 0 gets no name. An invalid answer from the query gives one space.
        if (closing != 2 || printing_.nouCode == 0) return empty();
        {
            const QVariant name = session_.db().scalar(QStringLiteral("SELECT Namae FROM Nou WHERE TorCode = ? AND Code = ?"),
                                              {qlonglong(printing_.torCode), qlonglong(printing_.nouCode)});
            return name.isValid() ? QStringLiteral("《") + name.toString() + QStringLiteral("　様 》") : QStringLiteral(" ");
        }
    default: return empty();
    }
}

// Prints the page sums, then for layouts 0, 1 and 6 the running sums as well. Layouts 0, 1 and 4
// rely on column 7 having been asked for each receipt row before the foot, since that is what
// takes receipts out of the sums.
void InvoiceDrawing::NoTotalAction() {
    if (choice_.variant) return;  // neither document has a page foot
    switch (choice_.layout) {
    case 0:
    case 1:
        PB::SetFontSize(job_, 12);
        putSum(job_, 12360, 11780, PB::PageSum(job_, AmountSlot));
        putSum(job_, 12360, 12060, PB::PageSum(job_, TaxSlot));
        putSum(job_, 12360, 12320, PB::RunningSum(job_, AmountSlot));
        putSum(job_, 12360, 12560, PB::RunningSum(job_, TaxSlot));  // a row of 12 points below the one above
        break;
    case 4:
        PB::SetFontSize(job_, 12);
        putSum(job_, 12360, 11780, PB::PageSum(job_, AmountSlot));
        putSum(job_, 12360, 12060, PB::PageSum(job_, TaxSlot));
        break;
    case 6:
        PB::SetFontSize(job_, 12);
        putSumInTotalsBox(job_, 9960, PB::PageSum(job_, AmountSlot));
        putSumInTotalsBox(job_, 10380, PB::RunningSum(job_, AmountSlot));
        break;
    default: return;
    }
    // Comes after the sums are printed, so that the next page starts afresh; the running sums are
    // left alone to go on over the job's pages. Layouts without a foot return above and do not get
    // here.
    PB::ClearPageSums(job_);
}

}  // namespace zv::invoices
