/*
 * Lays one ledger out as a print job and runs it. Build reads the lines, writes the heading and,
 * where there are any, the month amounts, then describes the columns and hands over to the print
 * engine. Columns whose source is a field name come straight from the recordset, while those named
 * "@0" to "@4" are made by LedgerRows::alpha for the row the job's recordset stands on. Both sides
 * share the job, because alpha also corrects the sums kept there.
 */
#include "ledgers/lists/LedgerPrint.h"

#include "foundation/Dates.h"
#include "foundation/Session.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "ledgers/lists/LedgerLines.h"
#include "print/ListPrint.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/QuantityMask.h"

#include <memory>

namespace zv::lists {

namespace {

constexpr int Gap = 240;

// Makes the computed columns. It holds references to the job and the view, so both must outlive
// it, and it reads the current row through the job instead of keeping a position of its own.
class LedgerRows : public PrintOwner {
public:
    LedgerRows(PrintJobState &job, const LedgerView &view, int amountColumn)
        : job_(job), view_(view), amountColumn_(amountColumn) {}

    QVariant alpha(int index) override {
        const db::Recordset &row = *job_.Data;
        const bool receipt = row.text(QStringLiteral("UriFlag")) == QLatin1String("*");
        switch (index) {
        case 0: {
            // Month and day are padded with blanks to two places each, so 5 April becomes " 4/ 5"
            // and fills the column's five characters.
            const QDate d = row.date(QStringLiteral("Hizuke"));
            return QStringLiteral("%1/%2").arg(d.month(), 2).arg(d.day(), 2);
        }
        case 1:
            return KindOfLine(receipt, int(row.integer(QStringLiteral("Kubun"))), view_.range.customerSide(), true);
        case 2: return view_.unitName(row.value(QStringLiteral("TniCode")));
        case 3: {
            // A slip line leaves the mark column empty and its amount stays in the sums.
            if (!receipt) return QString();
            // The amount column, produced just before, has counted it.
            const Currency amount = row.currency(QStringLiteral("UGaku"));
            // Takes the receipt out of both sums again. With 5,000 summed on the page and a
            // receipt of 3,000, the sum has reached 8,000 and goes back to 5,000. This is a side
            // effect of making the mark, so the mark must be asked for once per row and after the
            // amount.
            PB::SetPageSum(job_, amountColumn_, PB::PageSum(job_, amountColumn_) - amount);
            PB::SetRunningSum(job_, amountColumn_, PB::RunningSum(job_, amountColumn_) - amount);
            return QStringLiteral("*");
        }
        case 4: return productText(view_.session.db(), row, receipt, view_.session.gLongProductNames != 0);
        default: return QString();
        }
    }

private:
    // Long names win over the other forms and apply to receipts too: name, colon, size, or the
    // name alone when the size is blank. Otherwise a receipt keeps its plain name, and a slip line
    // gets the full name looked up by product code, then a space and the size.
    static QString productText(db::Database &db, const db::Recordset &row, bool receipt, bool longNames) {
        const QString name = row.text(QStringLiteral("HinNamae"));
        const QString size = row.text(QStringLiteral("SizNamae"));
        if (longNames) return size.trimmed().isEmpty() ? name : name + QLatin1Char(':') + size;
        if (receipt) return name;
        return Utility3::HinFullName(db, row.text(QStringLiteral("HinCode")), name) + QLatin1Char(' ') + size;
    }

    PrintJobState &job_;
    const LedgerView &view_;
    int amountColumn_;
};

// The eight month amounts: captions, then values, each in the room of
// eleven figures (a month of lines at the widest amount).
const QString MonthAmountMask = QStringLiteral("##,###,###,##0");
// Writes the captions at height 720 and the values at 960, each at its own horizontal position,
// since caption and figure differ in width.
void addAmounts(PrintJobState &job, const LedgerAmounts &a, bool customer) {
    struct Item {
        int captionX;
        const char *customerCaption, *supplierCaption;
        int valueX;
        Currency value;
    };
    // Each entry ties a caption pair to its value, so an amount is added or moved here in one
    // place. Only the wording depends on the side; positions and values are the same for customers
    // and suppliers.
    const Item items[] = {
        {1980, "前回請求額", "前回未払額", 1800, a.zenkai},
        {4140, "入金金額", "支払金額", 3720, a.nyukin},
        {6060, "繰越金額", "繰越金額", 5640, a.carried()},
        {7980, "今回売上額", "今回仕入額", 7800, a.gaku},
        {10140, "返品値引等", "返品値引等", 9960, a.returns},
        {12300, "消費税", "消費税", 11880, a.zei},
        {13980, "今回税込売上額", "今回税込仕入額", 14280, a.monthWithTax()},
        {16740, "税込売掛残高", "税込買掛残高", 16800, a.balance()},
    };
    for (const Item &i : items)
        PB::AddLine(job, QStringLiteral("<FREE>%1,720,%2")
                        .arg(i.captionX)
                        .arg(QString::fromUtf8(customer ? i.customerCaption : i.supplierCaption)));
    for (const Item &i : items)
        PB::AddLine(job, QStringLiteral("<FREE>%1,960,%2").arg(i.valueX).arg(Utility::RightFormat(i.value, MonthAmountMask)));
}

}  // namespace

// Any kind other than the three tested gets the customer ledger's title, "Tdc" included. The
// catalogue below lists these same strings, so a changed title changes there as well.
QString LedgerPrint::Title(const QString &kind) {
    if (kind == QLatin1String("Jdc")) return QStringLiteral("得意先受注台帳");
    if (kind == QLatin1String("Sdc")) return QStringLiteral("仕入先元帳");
    if (kind == QLatin1String("Hdc")) return QStringLiteral("仕入先発注台帳");
    return QStringLiteral("得意先元帳");
}

namespace {

// The ledgers of customers and suppliers, of their orders and purchase
// orders, each a print of its own under its title.
const bool ledgerPrintsListed = print::PrintCatalogue::list(
    {LedgerPrint::Title(QStringLiteral("Tdc")), LedgerPrint::Title(QStringLiteral("Sdc")),
     LedgerPrint::Title(QStringLiteral("Jdc")), LedgerPrint::Title(QStringLiteral("Hdc"))});

}  // namespace

LayoutPaper LedgerPrint::Paper() { return ListPrint::B4Landscape; }

// The job lives only for this call; a caller who needs the pages afterwards passes a job of its
// own to the other overload.
bool LedgerPrint::Build(const LedgerView &view) {
    PrintJobState job(PrintOptions::of(view.session));
    return Build(job, view);
}

bool LedgerPrint::Build(PrintJobState &job, const LedgerView &view) {
    const LedgerRange &r = view.range;
    // Shared ownership lets the job hold the recordset while the rows are printed. An empty ledger
    // returns before anything is written to the job.
    auto lines = std::make_shared<db::Recordset>(LedgerLines::Read(view.session, r, false));
    if (lines->isEmpty()) return false;
    const bool oneColumn = view.session.gExtendedProductList || view.session.gLongProductNames;
    // The index of the amount column counted from 0. Date, kind, product, quantity, unit and price
    // come before it, which gives 6; a separate size column makes it 7. It must follow any change
    // to the column list below, or receipts would be taken out of the wrong column's sums.
    LedgerRows owner(job, view, oneColumn ? 6 : 7);

    lines->moveFirst();
    // The recordset has to stand on its first line and the owner has to exist before the job is
    // begun with them.
    ListPrint::Begin(job, lines, &owner, LedgerPrint::Paper());
    // The markup works in sequence: size, font and alignment hold until the next tag changes them,
    // so the title's centring and size 18 are undone before the date and page are placed.
    ListPrint::AddLines(job, {QStringLiteral("<SIZE>12"), QStringLiteral("<CENTER>"), QStringLiteral("<FONT>ＭＳ 明朝"),
                         QStringLiteral("<SIZE>18"), Title(r.kind), QStringLiteral("<LEFT>"), QStringLiteral("<SIZE>12"),
                         QStringLiteral("<LOCATE>12960,240"), QStringLiteral("<DATE>1"),
                         QStringLiteral("<LOCATE>16800,24"), QStringLiteral("<PAGE>"), QStringLiteral("<SIZE>14"),
                         QStringLiteral("<LOCATE>480,120"),
                         r.byDates ? view.fromCaption + QStringLiteral(" より ") + view.toCaption + QStringLiteral(" まで")
                                   : Utility::FiscalYearCaption(view.session) + QLatin1Char(' ') + view.monthCaption,
                         // The partner on a line of its own: a long name
                         // stays clear of the title and the date.
                         QStringLiteral("<LOCATE>480,400"), view.partnerCaption, QStringLiteral("<SIZE>12")});
    // Without amounts for this range the block is left out and the rows keep their place.
    if (const auto amounts = LedgerAmounts::Read(view.session, r)) addAmounts(job, *amounts, r.customerSide());
    ListPrint::AddRows(job, 1200, 1440, 12);

    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    QVector<ListPrint::Column> columns{{QStringLiteral("日  付"), QStringLiteral("@0"), S, QStringLiteral("5"), Gap},
                                       {QStringLiteral("区  分"), QStringLiteral("@1"), S, QStringLiteral("6"), Gap}};
    // Either setting joins product and size in one column of 90 characters made by alpha(4);
    // without them the two fields print directly in columns of 30 and 20.
    if (oneColumn) {
        columns << ListPrint::Column{QStringLiteral("商 品 名"), QStringLiteral("@4"), S, QStringLiteral("90"), Gap};
    } else {
        columns << ListPrint::Column{QStringLiteral("商  品  名"), QStringLiteral("HinNamae"), S, QStringLiteral("30"), Gap}
                << ListPrint::Column{QStringLiteral("サイズ"), QStringLiteral("SizNamae"), S, QStringLiteral("20"), Gap};
    }
    // The closing true marks quantity and amount as the totalled columns. The "@3" mark has to
    // stay right of the amount, because making it subtracts a receipt that the amount column must
    // already have added.
    columns << ListPrint::Column{QStringLiteral("数  量"), QStringLiteral("Suu"), N, print::QuantityMask(QStringLiteral("##,###"), view.session.gDecimalQuantities != 0), Gap, true}
            << ListPrint::Column{QStringLiteral("単位"), QStringLiteral("@2"), S, QStringLiteral("4"), Gap}
            << ListPrint::Column{QStringLiteral("単  価"), QStringLiteral("UTanka"), N, QStringLiteral("###,###,##0.00"), Gap}
            << ListPrint::Column{QStringLiteral("税抜金額"), QStringLiteral("UGaku"), N, QStringLiteral("#,###,###,###"), Gap, true}
            << ListPrint::Column{QString(), QStringLiteral("@3"), S, QStringLiteral("1"), Gap};
    ListPrint::AddColumns(job, columns);
    PB::RunJob(job);
    // The rows' owner ends here; the job keeps its pages.
    job.Owner = nullptr;
    // The recordset is needed only while rows are being made, so the job lets go of it once it has
    // run.
    job.Data.reset();
    return true;
}

}  // namespace zv::lists
