// The interim invoice's markup layouts, values only onto pre-printed
// forms of 15600 x 13200 twips:
//
// Layout 0: the frame of the standard invoice (addressee, page, number,
// issue date, period, "[内  訳]" on a place's invoice, the issuer, eight
// amounts, the remark), 14 lines a page at a pitch of 480 twips from
// y 5040, the page and running totals of amounts and tax at every
// page's foot, in which receipt rows do not count.
// Layout 2: a smaller head without honorific, remark or issuer, the page
// number alone in its box, six amounts (the sales net of returns,
// discounts and expenses; no purchases total), 16 lines a page from
// y 4800, no page foot.

#include "billing/interim/InterimRun.h"

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceLines.h"
#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "foundation/ItemQueries.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/TextFit.h"
#include "print/FixedTextFit.h"
#include "slips/print/SlipBlocks.h"

namespace zv::interim {

namespace {

const QString AmountMask = QStringLiteral("###,###,##0");

struct Column {
    const char *source, *kind, *format;
    int size, x0, x2, y;
    bool totalled = false;
};

// The fifteen columns in the engine's order (11 amount and 13 tax are
// totalled); x0 in layout 0, x2 in layout 2. The receipt mark follows
// the amount in both layouts, never on it.
const Column Columns[] = {
    {"@0", "S", "5", 9, 260, 260, 0},
    {"@1", "N", "########", 9, 940, 1060, 0},  // the widest slip number in its full size
    {"@2", "N", "00", 9, 1780, 2020, 0},
    {"@3", "S", "13", 9, 2160, 2340, 0},
    {"HinNamae", "S", "50", 12, 3600, 3360, 0},
    {"@4", "S", "13", 9, 2160, 2340, 240},
    {"SizNamae", "S", "30", 12, 3600, 3360, 240},
    {"@6", "S", "20", 9, 7800, 7800, 260},  // the list price clear of the product's name above it
    {"Suu", "N", "###,###", 11, 9220, 7560, 0},
    {"@5", "S", "2", 11, 10140, 8640, 0},
    {"@8", "S", "12", 11, 10560, 9240, 0},
    {"UGaku", "N", "###,###,##0", 12, 12360, 11040, 0, true},
    {"@7", "S", "1", 12, 13800, 12480, 0},
    {"ZeiGaku", "N", "###,###,###", 12, 12360, 11040, 240, true},
    {"@9", "S", "16", 9, 10440, 10440, 240},
};

// The columns of the layout as the invoices' detail columns, so names
// are cut to their room and quantities carry their decimal.
std::vector<invoices::DetailColumn> columnsOf(bool layout2) {
    std::vector<invoices::DetailColumn> columns;
    for (const Column &c : Columns)
        columns.push_back({c.source, c.kind, c.format, layout2 ? c.x2 : c.x0, c.y, c.size, c.totalled});
    return columns;
}

QString right(long value, const QString &mask) { return Utility::RightFormat(Currency(qint64(value)), mask); }

// Layout 2's period year: the era year alone (by the era of the closing
// date), or the Western year.
QString shortYearText(const Session &session, int month, int closingDay) {
    const int year = invoices::ClosingYear(session, month);
    if (session.gCalendarMode != 1) return right(year, QStringLiteral("####"));
    return right(Era::eraYear(Utility2::ClosingDateOfMonth(session, year, month, closingDay)), QStringLiteral("##"));
}

void addFrame2(PrintJobState &job, const Session &session, const invoices::FrameValues &v) {
    const slipprint::Addressee &to = v.to;
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    PB::AddFree(job, 900, 1200, options::ZipText(to.yubin));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddFree(job, 960, 1440, to.addr1);
    PB::AddFree(job, 960, 1680, to.addr2);
    PB::AddFree(job, 960, 2400, print::LineText(to.namae.trimmed(), QLatin1Char(' ') + to.tenmei.trimmed()));
    if (!to.contact.isEmpty()) PB::AddFree(job, 960, 2640, to.contactLine());
    QString code = QStringLiteral("ｺｰﾄﾞ:") + QString::number(v.torCode);
    if (v.nouCode != 0) code += QStringLiteral(" - ") + QString::number(v.nouCode);
    PB::AddFree(job, 1920, 3000, code);
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    PB::AddFree(job, 11820, 500, QString::number(v.number));
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    PB::AddFree(job, 8880, 500, right(Utility::CalendarYear(v.issueDate, session.gCalendarMode), QStringLiteral("####")));
    PB::AddFree(job, 9690, 500, right(v.issueDate.month(), QStringLiteral("##")));
    PB::AddFree(job, 10290, 500, right(v.issueDate.day(), QStringLiteral("##")));
    PB::AddFree(job, session.gCalendarMode == 1 ? 6720 : 6480, 1650, shortYearText(session, v.month, v.closingDay));
    PB::AddFree(job, 7260, 1650, QString::number(v.month));
    PB::AddFree(job, 7860, 1650, invoices::ClosingDayText(v.closingDay));
    if (v.breakdown) {
        PB::AddLine(job, QStringLiteral("<SIZE>24"));
        PB::AddFree(job, 5640, 600, QStringLiteral("[内  訳]"));
    }
    if (!v.amounts) return;
    const invoices::EightAmounts &a = *v.amounts;  // the standard order
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddFree(job, 460, 3960, Utility::RightFormat(a[0], AmountMask));
    PB::AddFree(job, 2320, 3960, Utility::RightFormat(a[1], AmountMask));
    PB::AddFree(job, 4240, 3900, Utility::RightFormat(a[2], AmountMask));
    // No box of its own for the returns, discounts and expenses: the sales
    // are net of them, so that the boxes add up to the amount due.
    PB::AddFree(job, 6080, 3960, Utility::RightFormat(a[3] + a[4], AmountMask));
    PB::AddFree(job, 7960, 3960, Utility::RightFormat(a[5], AmountMask));
    PB::AddFree(job, 10980, 3960, Utility::RightFormat(a[7], AmountMask));
}

}  // namespace

// The forms are drawn for B4 turned.
LayoutPaper InterimPaper() { return {LayoutPaper::B4, LayoutPaper::Landscape}; }

void InterimRun::printMarkup(long torCode, long nouCode, bool summary) {
    const bool layout2 = OutputOf(Input) == Output::Layout2;
    const invoices::Invoice head = rows_.gathering().head(torCode, nouCode, summary, periodAmounts(torCode, nouCode));
    invoices::FrameValues frame;
    frame.torCode = torCode;
    frame.nouCode = nouCode;
    frame.breakdown = head.breakdown;
    frame.to = head.to;
    frame.number = InvoiceNumber();
    frame.issueDate = head.issueDate;
    frame.month = head.month;
    frame.closingDay = head.closingDay;
    if (head.amounts) frame.amounts = invoices::StandardAmounts(*head.amounts);

    // The job is the detail rows' run's, which answers the rows' texts and
    // sums; this run owns it for the page foot.
    PrintJobState &job = rows_.drawing().newJob(head);
    job.NoHeadingRule = true;
    job.OwnerFooter = true;
    job.Data = std::make_shared<db::Recordset>(db().openRecordset(QStringLiteral("SELECT * FROM Mei ORDER BY ") + invoices::MeiOrder));
    job.Owner = this;
    job.Paper = InterimPaper();
    rows_.drawing().addColumns(columnsOf(layout2));
    PB::AddLine(job, QStringLiteral("<PSIZE>%1,%2").arg(LayoutPaper::B4).arg(LayoutPaper::Landscape));
    PB::AddLine(job, QStringLiteral("<AREA>15600,13200"));
    PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    if (layout2) {
        addFrame2(job, session(), frame);
    } else {
        PB::AddLine(job, QStringLiteral("<SIZE>9"));
        invoices::FrameStyle style;
        style.zip = {480, 480};
        invoices::AddFrame(job, session(), frame, style);
    }
    PB::AddLine(job, QStringLiteral("<LOCATE>0,%1").arg(layout2 ? 4800 : 5040));
    PB::AddLine(job, QStringLiteral("<DTPOS>"));
    PB::AddLine(job, QStringLiteral("<ZOUBUN>480"));
    PB::AddLine(job, QStringLiteral("<DTCNT>%1").arg(layout2 ? 16 : 14));
    print::FitFixedTexts(job);
    keepJob();
}

QVariant InterimRun::alpha(int index) { return rows_.drawing().alpha(index); }

void InterimRun::NoTotalAction() {
    if (OutputOf(Input) != Output::Layout2) {
        rows_.drawing().NoTotalAction();
        return;
    }
    // The page box of layout 2 holds the bare number of the page.
    PrintJobState &job = rows_.drawing().job();
    PB::SetFontSize(job, 9);
    PB::SetX(job, 7920);
    PB::SetY(job, 1960);
    PB::PutText(job, right(job.PageNo, QStringLiteral("###")));
}

}  // namespace zv::interim
