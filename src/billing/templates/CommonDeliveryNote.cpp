#include "billing/templates/CommonDeliveryNote.h"

#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"
#include "print/TextFit.h"
#include "slips/entry/SlipDraft.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/SlipSpreadsheets.h"

#include <vector>

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通納品書");
constexpr int LinesPerSheet = 8;
constexpr int FirstLineRow = 17;
constexpr int CopyOffset = 45;  // the second copy's rows
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

// Both copies.
void put(Excel::TemplateBook &book, const char *column, int row, const QString &text) {
    PutCell(book, column, row, text);
    PutCell(book, column, row + CopyOffset, text);
}
void put(Excel::TemplateBook &book, const char *column, int row, const print::LineText &text) {
    PutCell(book, column, row, text);
    PutCell(book, column, row + CopyOffset, text);
}

// A one-time customer is addressed as the slip keeps it.
void putOneTimeAddressee(Excel::TemplateBook &book, const Session &session, const SlipHead &s) {
    const Addressee a = SlipAddressee(session.db(), session.gEigCode, s);
    if (!a.found) return;
    put(book, "C", 5, a.addr1);
    put(book, "C", 7, a.addr2);
    put(book, "C", 9, print::LineText(a.namae, QLatin1Char(' ') + a.honorific));
}

void putHeader(Excel::TemplateBook &book, const Session &session, const SlipHead &s, int page) {
    for (const char *range : {"A17:Q32", "Q33:Q39", "A62:Q77", "Q78:Q84"})
        book.setRange(QString::fromLatin1(range), QString(""));
    if (s.torCode == slips::OneTimePartnerCode) {
        putOneTimeAddressee(book, session, s);
    } else {
        const Addressee to = AddresseeOf(session.db(), s.torCode, s.nouCode);
        PutAddressee(book, to, {"C", 4, 5, 7, 9, 11});
        PutAddressee(book, to, {"C", 4 + CopyOffset, 5 + CopyOffset, 7 + CopyOffset, 9 + CopyOffset, 11 + CopyOffset});
    }
    put(book, "I", 7, QStringLiteral("No.") + QString::number(s.dno));
    put(book, "I", 9, slipprint::SlipDateText(session, s.hizuke));
    if (const QString staff = NameOrEmpty(session.db(), QStringLiteral("Tan"), s.tanCode); !staff.isEmpty()) put(book, "I", 11, staff);
    put(book, "D", 34, s.tekiyo);
    if (const QString courier = NameOrEmpty(session.db(), QStringLiteral("Tak"), s.takCode); !courier.isEmpty()) put(book, "K", 35, courier);
    if (s.koguchi != 0) put(book, "K", 38, QString::number(s.koguchi) + QStringLiteral(" 個口"));
    put(book, "Q", 4, QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    put(book, "A", 41, TextFileLines(QStringLiteral("401"), 1).value(0));
}

void putLine(Excel::TemplateBook &book, const Session &session, const SlipLine &l, int upper, int taxNotice) {
    QString hin = l.hinCode;
    QString siz = l.sizCode;
    put(book, "A", upper, QString::number(l.kubun + 1));
    put(book, "B", upper, Utility::StripLeadingZeros(hin));
    put(book, "B", upper + 1, Utility::StripLeadingZeros(siz));
    put(book, "D", upper, l.hinNamae);
    put(book, "D", upper + 1, l.sizNamae);
    if (session.gListPriceOnSlips) {
        QString h = l.hinCode;
        QString z = l.sizCode;
        const Currency listPrice = options::SizTeika(session.db(), h, z);
        put(book, "J", upper, listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
        put(book, "J", upper + 1, listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(listPrice, Blankable));
    } else {
        put(book, "J", upper, l.makerRyaku);
    }
    put(book, "L", upper, Utility::FormatMask(l.suu, QStringLiteral("###,###")));
    put(book, "N", upper, NameOrEmpty(session.db(), QStringLiteral("Tni"), l.tniCode));
    put(book, "O", upper, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
    put(book, "Q", upper, Utility::FormatMask(l.uGaku, Amount));
    put(book, "Q", upper + 1, taxNotice == 3 || l.zeiFlag == 2 ? Utility::FormatMask(l.zeigaku, Blankable) : QString(""));
}

void fillSheets(Excel::TemplateBook &book, const Session &session, const SlipHead &slip, const std::vector<SlipLine> &lines, int taxNotice) {
    int page = 0;
    Currency pageAmount, pageTax, totalAmount, totalTax;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int slot = int(i % LinesPerSheet);
        if (slot == 0) {
            if (page > 0) book.printPage();
            pageAmount = pageTax = Currency();
            putHeader(book, session, slip, ++page);
        }
        const SlipLine &l = lines[i];
        putLine(book, session, l, FirstLineRow + 2 * slot, taxNotice);
        pageAmount += l.uGaku;
        totalAmount += l.uGaku;
        pageTax += l.zeigaku;
        totalTax += l.zeigaku;
        put(book, "Q", 33, Utility::FormatMask(pageAmount, Amount));
        put(book, "Q", 37, Utility::FormatMask(totalAmount, Amount));
        if (i + 1 == lines.size() || l.zeiFlag == 2 || taxNotice == 3) {
            put(book, "Q", 35, Utility::FormatMask(pageTax, Blankable));
            put(book, "Q", 39, Utility::FormatMask(totalTax, Blankable));
        }
    }
    book.printPage();
}

}  // namespace

void PrintCommonDeliveryNote(const Session &session, long dno, Excel::TemplateRun *run) {
    SlipHead slip;
    const std::vector<SlipLine> lines = ReadSlip(session.db(), session.gEigCode, dno, slip);
    if (lines.empty()) return;
    const int taxNotice = TaxNoticeOf(session.db(), slip.torCode);
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(TemplateName, PrintOptions::of(session), run);
    if (!book) throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    fillSheets(*book, session, slip, lines, taxNotice);  // the book closes on every path
    book->close();
}

namespace {

const bool commonDeliveryNoteInstalled = [] {
    // The slip printer hands over its session and the slip number.
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Common, [](const Session &session, const SlipSpreadsheets::SheetPrint &p) {
        PrintCommonDeliveryNote(session, p.dno, p.sheets);
    }, TemplateName);
    return true;
}();

}  // namespace

}  // namespace zv::templates
