// Delivery-note layout 7 on "ガモル納品書": the keeper's copy
// "納  品  書 （控）" and then the customer's copy "納  品  書", fifteen
// lines of two rows a page, each copy with its own pages and sums. With a
// kept copy asked for, only the keeper's copy prints and the bridge keeps
// each page as a book of its own.

#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/TextFit.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/SlipSpreadsheets.h"

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("ガモル納品書");
constexpr int LinesPerPage = 15;
constexpr int FirstRow = 14;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

void putHeader(SheetPages &pages, const Session &session, const SlipNote &n, int copy, int page) {
    pages.put(QStringLiteral("H1"), copy == 0 ? QStringLiteral("納  品  書 （控）") : QStringLiteral("納  品  書"));
    pages.put(QStringLiteral("C2"), options::ZipText(n.to.yubin.isEmpty() ? QVariant() : QVariant(n.to.yubin)));
    pages.put(QStringLiteral("C4"), n.to.addr1);
    pages.put(QStringLiteral("C6"), n.to.addr2);
    pages.put(QStringLiteral("C8"), n.to.found ? n.to.nameLine() : print::LineText(QString(""), QString()));
    if (!n.to.contact.isEmpty()) pages.put(QStringLiteral("C9"), n.to.contactLine());
    pages.put(QStringLiteral("Q1"), QStringLiteral("No.") + QString::number(n.slip.dno));
    pages.put(QStringLiteral("H4"), slipprint::SlipDateText(session, n.slip.hizuke));
    pages.put(QStringLiteral("I9"), n.staff);
    pages.put(QStringLiteral("D45"), n.slip.tekiyo);
    pages.put(QStringLiteral("K46"), n.courier.isEmpty() ? QString("") : QStringLiteral(" ") + n.courier);
    pages.put(QStringLiteral("K49"), n.slip.koguchi == 0 ? QString("") : QStringLiteral(" %1 個口").arg(n.slip.koguchi));
    pages.put(QStringLiteral("R4"), QStringLiteral("ページ ") + QString::number(page));
    pages.put(QStringLiteral("A14:Q43"), QString(""));
    pages.put(QStringLiteral("Q44:Q52"), QString(""));
}

void putLine(SheetPages &pages, const Session &session, const SlipLine &l, int row, int taxNotice) {
    QString hin = l.hinCode;
    QString siz = l.sizCode;
    pages.put("A", row, Utility::FormatMask(Currency(long(l.kubun + 1)), QStringLiteral("00")));
    pages.put("B", row, Utility::StripLeadingZeros(hin));
    pages.put("D", row, l.hinNamae);
    pages.put("B", row + 1, Utility::StripLeadingZeros(siz));
    pages.put("D", row + 1, l.sizNamae);
    pages.put("J", row, Utility::FormatMask(l.listPrice, QStringLiteral("###,###")));
    pages.put("L", row, QuantityText(session, l.suu, QStringLiteral("###,###")));
    pages.put("N", row, l.unit);
    pages.put("O", row, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
    pages.put("Q", row, Utility::FormatMask(l.uGaku, Amount));
    pages.put("Q", row + 1, l.zeiFlag == 2 || taxNotice == 3 ? Utility::FormatMask(l.zeigaku, Blankable) : QString(""));
}

// With `withCopy` the office's copy (控) only.
void fill(SheetPages &pages, const Session &session, const SlipNote &n, bool withCopy) {
    const int lastCopy = withCopy ? 0 : 1;
    for (int copy = 0; copy <= lastCopy; ++copy) {
        Currency amount, tax;
        PageSlots paging(pages, LinesPerPage, [&](int page) { putHeader(pages, session, n, copy, page); });
        for (const SlipLine &l : n.lines) {
            putLine(pages, session, l, FirstRow + 2 * paging.next(), n.taxNotice);
            amount += l.uGaku;
            tax += l.zeigaku;
            pages.put(QStringLiteral("Q44"), Utility::FormatMask(amount, Blankable));
            pages.put(QStringLiteral("Q48"), Utility::FormatMask(tax, Blankable));
            pages.put(QStringLiteral("Q52"), Utility::FormatMask(amount + tax, Blankable));
        }
        paging.finish();
    }
}

void printType7(const Session &session, long dno, bool withCopy, Excel::TemplateRun *run) {
    const SlipNote n = ReadSlipNote(session, dno, {.listPrices = true});
    if (n.lines.empty()) return;
    // The bridge keeps the pages as books when the copy was asked for.
    PrintOptions options = PrintOptions::of(session);
    options.saveSlipCopy = withCopy;
    PrintSheet(options, run, TemplateName, QStringLiteral("伝票 No.%1").arg(dno), [&](SheetPages &pages) { fill(pages, session, n, withCopy); });
}

const bool deliveryNoteType7Installed = [] {
    // The slip printer hands over its session, the slip number and the
    // copy the printer choice of this print asked for.
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Type7, [](const Session &session, const SlipSpreadsheets::SheetPrint &p) {
        printType7(session, p.dno, p.saveCopy, p.sheets);
    }, TemplateName);
    return true;
}();

}  // namespace

}  // namespace zv::templates
