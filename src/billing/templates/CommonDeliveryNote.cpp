/*
 * Prints a delivery note on a spreadsheet template that carries two copies of the slip on each
 * sheet. PrintCommonDeliveryNote reads the slip and hands fill to PrintSheet; fill walks the
 * lines, lets PageSlots begin new pages and keeps the sums. The put helpers write each value into
 * both copies, so the other functions name only the rows of the first. An initializer at the end
 * registers the form with the slip printer.
 */
#include "billing/templates/CommonDeliveryNote.h"

#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/TextFit.h"
#include "slips/entry/SlipDraft.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/SlipSpreadsheets.h"

#include <vector>

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通納品書");
// Each line takes two rows, so 8 lines fill rows 17 to 32, and 62 to 77 in the second copy. A
// change here also affects the ranges cleared in putHeader.
constexpr int LinesPerSheet = 8;
constexpr int FirstLineRow = 17;
constexpr int CopyOffset = 45;  // the second copy's rows
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

// Both copies.
void put(SheetPages &pages, const char *column, int row, const QString &text) {
    pages.put(column, row, text);
    pages.put(column, row + CopyOffset, text);
}
void put(SheetPages &pages, const char *column, int row, const print::LineText &text) {
    pages.put(column, row, text);
    pages.put(column, row + CopyOffset, text);
}

void putOneTimeAddressee(SheetPages &pages, const Addressee &a) {
    // Without an addressee nothing is written into the address cells.
    if (!a.found) return;
    put(pages, "C", 5, a.addr1);
    put(pages, "C", 7, a.addr2);
    put(pages, "C", 9, print::LineText(a.namae, QLatin1Char(' ') + a.honorific));
}

void putHeader(SheetPages &pages, const Session &session, const SlipNote &n, int page) {
    // Clears the line and total blocks of both copies. Without this a short last page could keep
    // lines of the page before: with 10 lines, page 2 fills only rows 17 to 20.
    for (const char *range : {"A17:Q32", "Q33:Q39", "A62:Q77", "Q78:Q84"}) pages.put(QString::fromLatin1(range), QString(""));
    const SlipHead &s = n.slip;
    if (s.torCode == slips::OneTimePartnerCode) {
        putOneTimeAddressee(pages, n.to);
    } else {
        PutAddressee(pages, n.to, {"C", 4, 5, 7, 9, 11});
        // PutAddressee writes one copy only, so the second needs its own call with the rows moved
        // by 45.
        PutAddressee(pages, n.to, {"C", 4 + CopyOffset, 5 + CopyOffset, 7 + CopyOffset, 9 + CopyOffset, 11 + CopyOffset});
    }
    put(pages, "K", 7, QStringLiteral("No.") + QString::number(s.dno));
    put(pages, "K", 9, slipprint::SlipDateText(session, s.hizuke));
    if (!n.staff.isEmpty()) put(pages, "K", 11, n.staff);
    put(pages, "D", 34, s.tekiyo);
    if (!n.courier.isEmpty()) put(pages, "K", 35, n.courier);
    if (s.koguchi != 0) put(pages, "K", 38, QString::number(s.koguchi) + QStringLiteral(" 個口"));
    put(pages, "Q", 4, QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    // value(0) gives an empty text when the file has no line.
    put(pages, "A", 41, TextFileLines(QStringLiteral("401"), 1).value(0));
}

// The list price instead of the maker where the session prints list
// prices on slips.
void putLine(SheetPages &pages, const Session &session, const SlipLine &l, int taxNotice, int upper) {
    const bool listPrices = session.gListPriceOnSlips != 0;
    QString hin = l.hinCode;
    QString siz = l.sizCode;
    // The kind is stored from 0 but printed from 1: kubun 0 shows as "1".
    put(pages, "A", upper, QString::number(l.kubun + 1));
    put(pages, "B", upper, Utility::StripLeadingZeros(hin));
    put(pages, "B", upper + 1, Utility::StripLeadingZeros(siz));
    put(pages, "D", upper, l.hinNamae);
    put(pages, "D", upper + 1, l.sizNamae);
    // With list prices on, a price of 0 puts "1" and "3" into the two rows in place of the label
    // and the price.
    if (listPrices) {
        put(pages, "J", upper, l.listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
        put(pages, "J", upper + 1, l.listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(l.listPrice, Blankable));
    } else {
        put(pages, "J", upper, l.makerRyaku);
    }
    put(pages, "L", upper, QuantityText(session, l.suu, QStringLiteral("###,###")));
    put(pages, "N", upper, l.unit);
    put(pages, "O", upper, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
    put(pages, "Q", upper, Utility::FormatMask(l.uGaku, Amount));
    // The line's own tax shows only under tax notice 3 or tax flag 2; otherwise the cell is
    // written empty.
    put(pages, "Q", upper + 1, taxNotice == 3 || l.zeiFlag == 2 ? Utility::FormatMask(l.zeigaku, Blankable) : QString(""));
}

void fill(SheetPages &pages, const Session &session, const SlipNote &n) {
    Currency pageAmount, pageTax, totalAmount, totalTax;
    PageSlots paging(pages, LinesPerSheet, [&](int page) {
        // Runs at the start of each page and resets the page sums only; the slip's totals go on
        // across pages.
        pageAmount = pageTax = Currency();
        putHeader(pages, session, n, page);
    });
    for (size_t i = 0; i < n.lines.size(); ++i) {
        const SlipLine &l = n.lines[i];
        // next() must come before the additions, since it may start a page and reset the page
        // sums. It gives the line's place on the sheet: place 3 goes to row 17 + 2 * 3 = 23, and
        // to 68 in the second copy.
        putLine(pages, session, l, n.taxNotice, FirstLineRow + 2 * paging.next());
        pageAmount += l.uGaku;
        totalAmount += l.uGaku;
        pageTax += l.zeigaku;
        totalTax += l.zeigaku;
        // Written again after each line, so a page is complete whenever it ends. Nine lines of 100
        // leave 800 and 800 on page 1, then 100 and 900 on page 2.
        put(pages, "Q", 33, Utility::FormatMask(pageAmount, Amount));
        put(pages, "Q", 37, Utility::FormatMask(totalAmount, Amount));
        // The last line always writes the tax sums; earlier lines do so only where their own tax
        // is printed.
        if (i + 1 == n.lines.size() || l.zeiFlag == 2 || n.taxNotice == 3) {
            put(pages, "Q", 35, Utility::FormatMask(pageTax, Blankable));
            put(pages, "Q", 39, Utility::FormatMask(totalTax, Blankable));
        }
    }
    paging.finish();
}

}  // namespace

void PrintCommonDeliveryNote(const Session &session, long dno, Excel::TemplateRun *run) {
    const SlipNote note = ReadSlipNote(session, dno, {.listPrices = session.gListPriceOnSlips != 0});
    // A slip without lines prints nothing, not even an empty form.
    if (note.lines.empty()) return;
    PrintSheet(PrintOptions::of(session), run, TemplateName, QStringLiteral("伝票 No.%1").arg(dno),
               [&](SheetPages &pages) { fill(pages, session, note); });
}

namespace {

// The constant exists for its initializer, which installs the form at program start. The caller's
// p.sheets is passed on as the run the pages join.
const bool commonDeliveryNoteInstalled = [] {
    // The slip printer hands over its session and the slip number.
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Common, [](const Session &session, const SlipSpreadsheets::SheetPrint &p) {
        PrintCommonDeliveryNote(session, p.dno, p.sheets);
    }, TemplateName);
    return true;
}();

}  // namespace

}  // namespace zv::templates
