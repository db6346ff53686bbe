// Invoice layout 0, the standard invoice: values printed onto invoice
// stationery of 15600 x 13200 twips, the frame on every page, 14 detail
// lines a page at a pitch of 480 twips, each on two rows; the foot of
// every page holds the page and running totals of amounts and tax, in
// which receipt rows do not count.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Global.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"

#include <memory>

namespace zv::invoices {

namespace {

PrintColumn column(const QString &source, const QString &kind, const QString &format, int x, int y, int size,
                   bool totalled = false) {
    PrintColumn c;
    // Clearing comes first, so a field not set below keeps the cleared value; after the
    // assignments it would wipe them.
    PB::ClearColumn(c);
    c.Source = source;
    c.Kind = kind;
    c.Format = format;
    c.X = x;
    c.Y = y;
    c.FontSize = size;
    c.Totalled = totalled;
    return c;
}

// A y of 0 or 240 picks the upper or lower row of a detail line, half the pitch of 480 apart.
// Amount and tax share x 12360, one above the other, and are the two columns totalled.
void addColumns() {
    PB::AddColumn(column("@0", "S", "5", 260, 0, 9));
    PB::AddColumn(column("@1", "N", "######", 940, 0, 9));
    PB::AddColumn(column("@2", "N", "00", 1780, 0, 9));
    PB::AddColumn(column("@3", "S", "13", 2160, 0, 9));
    PB::AddColumn(column("HinNamae", "S", "50", 3600, 0, 12));
    PB::AddColumn(column("@4", "S", "13", 2160, 240, 9));
    PB::AddColumn(column("SizNamae", "S", "30", 3600, 240, 12));
    PB::AddColumn(column("@6", "S", "20", 7800, 240, 9));
    PB::AddColumn(column("Suu", "N", "###,###", 9220, 0, 11));
    PB::AddColumn(column("@5", "S", "2", 10140, 0, 11));
    PB::AddColumn(column("@8", "S", "12", 10560, 0, 11));
    PB::AddColumn(column("UGaku", "N", "###,###,##0", 12360, 0, 12, true));
    PB::AddColumn(column("@7", "S", "1", 13800, 0, 12));
    PB::AddColumn(column("ZeiGaku", "N", "###,###,###", 12360, 240, 12, true));
    PB::AddColumn(column("@9", "S", "16", 10440, 240, 9));
}

int taxNoticeUnit(long torCode) {
    // The code is cast because QVariant has no constructor for a plain long.
    return MasterDB->scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
}

// Sets the run's tax notice unit and fills the frame before the job begins; the run then serves as
// the job's owner while it prints.
bool printLayout0(InvoiceRun &run, long torCode, long nouCode, int getudo) {
    run.TorZeituuchi = taxNoticeUnit(torCode);
    FrameValues frame;
    frame.torCode = torCode;
    frame.nouCode = nouCode;
    frame.number = run.InvoiceNumber();
    frame.issueDate = run.Input.issueDate;
    frame.month = run.Input.month;
    frame.closingDay = run.Input.closingDay;
    frame.amounts = run.SheetAmounts(torCode, nouCode);

    PB::BeginJob();
    PrintJob.NoHeadingRule = true;
    PrintJob.OwnerFooter = true;
    // IS NOT NULL sorts as 0 for NULL, so undated rows come first, and within a date the rows
    // without UriFlag come before the flagged ones; Dno and Eda settle the rest.
    PrintJob.Data = std::make_shared<db::Recordset>(
        MasterDB->openRecordset(QStringLiteral("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda")));
    PrintJob.Owner = &run;
    addColumns();
    PB::AddLine(QStringLiteral("<AREA>15600,13200"));
    PB::AddLine(QStringLiteral("<FONT>ＭＳ 明朝"));
    AddFrame(frame);
    // Detail starts at 5040: fourteen lines of 480 take 6720 and end at 11760, which leaves 1440
    // of the 13200 area for the foot. A change to the start, pitch or count must keep that room.
    PB::AddLine(QStringLiteral("<LOCATE>0,5040"));
    PB::AddLine(QStringLiteral("<DTPOS>"));
    PB::AddLine(QStringLiteral("<ZOUBUN>480"));
    PB::AddLine(QStringLiteral("<DTCNT>14"));
    run.PrintJobDocument();
    return true;
}

// Initialising this constant registers the form at program start; nothing else in the file calls
// printLayout0.
const bool installed = InvoiceForms::Install(InvoiceForm::Layout0, &printLayout0);

}  // namespace

}  // namespace zv::invoices
