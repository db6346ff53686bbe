/*
 * Prints a delivery note by queuing positioned markup lines and column definitions on a shared
 * print job, then running it. The print method loads the slip's lines, stores the tax settings in
 * the form, and adds columns, addressee, slip data and issuer before PB::PrintDocument. Columns
 * whose source starts with "@" get their values from lineValue through alpha, which reads the row
 * PrintJob.Data stands on. The page end writes totals from the sums of the totalled columns, so it
 * relies on the same job and form state.
 */
#include "slips/print/SlipLayout0.h"

#include "foundation/Global.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/Slip_prn.h"

#include <memory>

namespace zv {

using namespace slipprint;

namespace {

// Zero-based positions in the order addColumns adds the columns: UGaku is the tenth, so 9, and
// "@4" the eleventh, so 10. Inserting or moving a column there means changing both, or pageEnd
// sums the wrong one.
constexpr int AmountColumn = 9;
constexpr int LineTaxColumn = 10;
// The x of the UGaku and "@4" columns, so the totals stand under the figures they add up.
constexpr int TotalsX = 10800;
const QString TotalMask = QStringLiteral("###,###,###");

PrintColumn column(const QString &source, const QString &kind, const QString &format, bool totalled, int fontSize,
                   int x, int y) {
    PrintColumn c;
    // Has to come before the assignments, which it would otherwise wipe.
    PB::ClearColumn(c);
    c.Source = source;
    c.Kind = kind;
    c.Format = format;
    c.Totalled = totalled;
    c.FontSize = fontSize;
    c.X = x;
    c.Y = y;
    return c;
}

void addColumns() {
    PB::AddColumn(column("@0", "N", "00", false, 9, 160, 0));
    PB::AddColumn(column("@1", "S", "13", false, 9, 480, 0));
    PB::AddColumn(column("HinNamae", "S", "50", false, 12, 2160, 0));
    PB::AddColumn(column("@2", "S", "13", false, 9, 480, 240));
    PB::AddColumn(column("SizNamae", "S", "30", false, 12, 2160, 240));
    // Chosen once, while the job is set up: the computed list price or the row's stored Ryaku.
    PB::AddColumn(column(gListPriceOnSlips ? "@5" : "Ryaku", "S", "20", false, 9, 6240, 240));
    PB::AddColumn(column("Suu", "N", "###,###", false, 11, 7560, 0));
    PB::AddColumn(column("@3", "S", "2", false, 9, 8480, 0));
    PB::AddColumn(column("UTanka", "N", "#,###,##0.00", false, 11, 9120, 0));
    PB::AddColumn(column("UGaku", "N", "###,###,##0", true, 12, 10800, 0));
    PB::AddColumn(column("@4", "N", TotalMask, true, 12, 10800, 240));
}

// The text goes in last, so a "%1" inside a name or remark is not taken for a placeholder.
// freeText(720, 1080, "A") gives "<FREE>720,1080,A".
QString freeText(int x, int y, const QString &text) { return QStringLiteral("<FREE>%1,%2,%3").arg(x).arg(y).arg(text); }

void addAddressee(const SlipHead &head) {
    if (head.torCode == OneTimeCustomer) {
        const std::optional<OneTimeAddressee> to = OneTimeAddresseeOf(head.dno);
        // Without a stored address the addressee block is left out whole; the blocks that follow
        // set their own size and do not depend on it.
        if (!to) return;
        PB::AddLine(QStringLiteral("<SIZE>12"));
        PB::AddLine(freeText(720, 1080, to->addr1));
        PB::AddLine(freeText(720, 1560, to->addr2));
        PB::AddLine(freeText(720, 2040, to->nameLine()));
        return;
    }
    const Addressee to = AddresseeOf(head.torCode, head.nouCode);
    PB::AddLine(QStringLiteral("<SIZE>10"));
    PB::AddLine(freeText(720, 540, options::ZipText(to.yubin)));
    PB::AddLine(QStringLiteral("<SIZE>12"));
    PB::AddLine(freeText(720, 1080, to.addr1));
    PB::AddLine(freeText(720, 1560, to.addr2));
    PB::AddLine(freeText(720, 2040, to.nameLine()));
    if (!to.contact.isEmpty()) PB::AddLine(freeText(720, 2280, to.contactLine()));
}

void addSlipData(const SlipHead &head) {
    PB::AddLine(QStringLiteral("<SIZE>11"));
    PB::AddLine(freeText(6480, 1260, QStringLiteral("No.") + QString::number(head.dno)));
    PB::AddLine(QStringLiteral("<SIZE>9"));
    PB::AddLine(freeText(6000, 2280, SlipDateText(head.hizuke)));
    if (const auto staff = NameOf(QStringLiteral("Tan"), head.tanCode)) PB::AddLine(freeText(7200, 2700, *staff));
    PB::AddLine(QStringLiteral("<SIZE>12"));
    PB::AddLine(freeText(1440, 7020, head.tekiyo));
    PB::AddLine(QStringLiteral("<SIZE>9"));
    if (const auto courier = NameOf(QStringLiteral("Tak"), head.takCode)) PB::AddLine(freeText(7680, 7080, *courier));
    if (head.koguchi != 0) PB::AddLine(freeText(7860, 7320, QString::number(head.koguchi) + QStringLiteral(" 個口")));
    PB::AddLine(QStringLiteral("<LOCATE>11520,240"));
    PB::AddLine(QStringLiteral("<PAGE>"));
}

void addIssuer(const std::optional<Issuer> &issuer) {
    if (!issuer) return;
    PB::AddLine(QStringLiteral("<SIZE>16"));
    PB::AddLine(freeText(8880, 1500, issuer->name));
    // The logo needs both the company as issuer and the logo setting; otherwise the name and
    // address stand alone.
    if (issuer->company && gLogoOnForms) PB::AddLine(QStringLiteral("<PAINT>False,True,8880,0,") + options::LogoPath());
    PB::AddLine(QStringLiteral("<SIZE>11"));
    PB::AddLine(freeText(8400, 1980, QStringLiteral("〒") + options::ZipText(issuer->yubin)));
    PB::AddLine(freeText(9600, 1980, issuer->addr1));
    PB::AddLine(freeText(9600, 2220, issuer->addr2));
    PB::AddLine(freeText(9840, 2460, QStringLiteral("Phone: ") + issuer->tel));
    PB::AddLine(freeText(9840, 2700, QStringLiteral("F a x: ") + issuer->fax));
}

void putTotal(int y, Currency amount) {
    PB::SetX(TotalsX);
    PB::SetY(y);
    PB::PutText(Utility::RightFormat(amount, TotalMask));
}

}  // namespace

void SlipLayout0::print(Slip_prn &form, long dno) const {
    auto lines = std::make_shared<db::Recordset>(OpenSlipLines(dno));
    // Returns before BeginJob, so a slip without lines starts no job.
    if (lines->isEmpty()) return;
    const SlipHead head = ReadSlipHead(*lines);
    // Set before PrintDocument, because lineValue and pageEnd read the form's tax fields while
    // pages are produced.
    form.TaxNotice = TaxNoticeOf(head.torCode);
    form.SumZeigaku(*lines);
    const std::optional<Issuer> issuer = IssuerOf();

    PB::BeginJob();
    PrintJob.NoHeadingRule = true;
    PrintJob.OwnerFooter = true;
    // The job shares ownership of the rows, but Owner is a plain pointer: the form must stay alive
    // while the job uses it.
    PrintJob.Data = lines;
    PrintJob.Owner = &form;
    PrintJob.Paper = paper();
    addColumns();
    PB::AddLine(QStringLiteral("<AREA>13800,8400"));
    PB::AddLine(QStringLiteral("<FONT>ＭＳ 明朝"));
    addAddressee(head);
    addSlipData(head);
    addIssuer(issuer);
    // Seven rows at a pitch of 480 end at 3400 + 7 * 480 = 6760, the y of pageEnd's first total. A
    // change to start, pitch or count has to move the totals too.
    PB::AddLine(QStringLiteral("<LOCATE>0,3400"));
    PB::AddLine(QStringLiteral("<DTPOS>"));
    PB::AddLine(QStringLiteral("<ZOUBUN>480"));
    PB::AddLine(QStringLiteral("<DTCNT>7"));
    PB::PrintDocument();
}

QVariant SlipLayout0::alpha(Slip_prn &form, int index) const { return lineValue(form, index); }

QVariant SlipLayout0::lineValue(const Slip_prn &form, int index) {
    const db::Recordset &line = *PrintJob.Data;
    switch (index) {
    case 0:
        // Shifts the stored value up by one: Kubun 0 gives 1.
        return int(line.integer(QStringLiteral("Kubun")) + 1);
    case 1: {
        QString code = line.text(QStringLiteral("HinCode"));
        return Utility::StripLeadingZeros(code);
    }
    case 2: {
        QString code = line.text(QStringLiteral("SizCode"));
        return Utility::StripLeadingZeros(code);
    }
    case 3: {
        const auto unit = NameOf(QStringLiteral("Tni"), long(line.integer(QStringLiteral("TniCode"))));
        return unit.value_or(QString(""));
    }
    case 4: {
        // A line with ZeiFlag 2 shows its tax under any notice, but pageEnd prints the page's tax
        // sum only for TaxPerLine. Under another notice, a ZeiGaku of 80 appears on the line and
        // zero in the page's tax total.
        const bool shown = form.TaxNotice == TaxPerLine || line.integer(QStringLiteral("ZeiFlag")) == 2;
        return QVariant::fromValue(shown ? line.currency(QStringLiteral("ZeiGaku")) : Currency());
    }
    case 5: {
        QString hin = line.text(QStringLiteral("HinCode"));
        QString siz = line.text(QStringLiteral("SizCode"));
        const Currency price = options::SizTeika(hin, siz);
        // Keeps the label from printing without a price.
        if (price.isZero()) return QString("");
        return QStringLiteral("標準価格 ") + Utility::RightFormat(price, TotalMask);
    }
    default:
        return {};
    }
}

void SlipLayout0::pageEnd(Slip_prn &form) const {
    putTotal(6760, PB::PageSum(AmountColumn));
    putTotal(7000, form.TaxNotice == TaxPerLine ? PB::PageSum(LineTaxColumn) : Currency());
    putTotal(7240, PB::RunningSum(AmountColumn));
    if (PrintJob.LastPage) putTotal(7480, form.TaxNotice != TaxPerInvoice ? form.SlipTaxTotal : Currency());
    // Comes after the totals are read; left out, the next page's sums would still include this
    // page's lines.
    PB::ClearPageSums();
}

}  // namespace zv
