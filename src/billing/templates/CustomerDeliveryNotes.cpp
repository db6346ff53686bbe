// The customer-specific delivery notes of layouts 14 ("ベスカ納品書",
// 13 lines, the second copy 93 rows lower) and 16 ("ロデナ納品書", 15
// lines, the second copy 29 columns to the right): product, quantity,
// price and remark of every line, the amount one digit a box.

#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/xlsx/XlsxAddress.h"
#include "print/TextFit.h"
#include "slips/print/SlipSpreadsheets.h"
#include "slips/print/Slip_prn.h"

namespace zv::templates {

namespace {

// Writes every cell into both copies of the sheet.
class Copies {
public:
    Copies(SheetPages &pages, int rowOffset, int columnOffset)
        : pages_(pages), rowOffset_(rowOffset), columnOffset_(columnOffset) {}
    void put(const char *column, int row, const QString &text) { put(column, row, print::LineText(text, QString())); }
    void put(const char *column, int row, const print::LineText &text) {
        pages_.put(column, row, text);
        pages_.put(shifted(column) + QString::number(row + rowOffset_), text);
    }
    void putBoxes(BoxColumns columns, int row, Currency amount) {
        QStringList first, second;
        for (const char *column : columns) {
            first << QString::fromLatin1(column);
            second << shifted(column);
        }
        pages_.putBoxes(first, row, amount);
        pages_.putBoxes(second, row + rowOffset_, amount);
    }
    // "A34:BW82" in both copies.
    void clear(const char *range) {
        const auto r = *xlsx::parseRange(QString::fromLatin1(range));
        pages_.put(QString::fromLatin1(range), QString(""));
        pages_.put(xlsx::cellName(r.first.row + rowOffset_, r.first.column + columnOffset_) + QLatin1Char(':') +
                       xlsx::cellName(r.last.row + rowOffset_, r.last.column + columnOffset_),
                   QString(""));
    }

private:
    QString shifted(const char *column) const {
        return xlsx::columnName(xlsx::columnNumber(QString::fromLatin1(column)) + columnOffset_);
    }
    SheetPages &pages_;
    int rowOffset_, columnOffset_;
};

// The quantity as a whole number (halves to the even one).
Currency wholeQuantity(Currency suu) { return suu.rounded(0, RoundMode::HalfEven); }

// The date parts: the year as the calendar setting shows it.
QStringList dateParts(const Session &session, const QDate &d) {
    if (!d.isValid()) return {QString(""), QString(""), QString("")};
    return {QString::number(ShownYear(session, d.year(), d.month(), d.day())), QString::number(d.month()), QString::number(d.day())};
}

// Cases of a thousand and the pieces over ("2", "005 本"; "", "  5 本").
// A negative quantity keeps its sign on the cases, so nothing is lost.
QPair<QString, QString> casesAndPieces(Currency suu, const QString &unit) {
    const int64_t whole = wholeQuantity(suu).truncated();
    const int64_t cases = whole / 1000;
    const int64_t pieces = whole - cases * 1000;
    if (cases == 0) return {QString(""), QString::number(pieces).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + unit};
    return {QString::number(cases), QString::number(std::abs(pieces)).rightJustified(3, QLatin1Char('0')) + QLatin1Char(' ') + unit};
}

QString remarkOf(const Session &session, long dno, int eda) { return Slip_prn(session).LineRemark(dno, eda); }

void fillType14(SheetPages &pages, const Session &session, const SlipHead &slip, const std::vector<SlipLine> &lines,
                const Addressee &to) {
    Copies c(pages, 93, 0);
    Currency total;
    for (const SlipLine &l : lines) total += l.uGaku + l.zeigaku;
    const QStringList date = dateParts(session, slip.hizuke);
    PageSlots paging(pages, 13, [&](int) {
        c.clear("A34:BW82");
        c.put("A", 8, to.found ? to.fullName() : print::LineText(QString(""), QString()));
        c.put("CG", 1, QStringLiteral("No.") + QString::number(slip.dno));
        c.put("N", 16, date[0]);
        c.put("V", 16, date[1]);
        c.put("AD", 16, date[2]);
        c.put("AJ", 24, Utility::FormatMask(total, QStringLiteral("##,###,###")));
    });
    for (const SlipLine &l : lines) {
        const int row = 34 + 4 * paging.next();
        const auto [cases, pieces] = casesAndPieces(l.suu, NameOrEmpty(session.db(), QStringLiteral("Tni"), l.tniCode));
        c.put("A", row, l.hinNamae.trimmed() + QLatin1Char(' ') + l.sizNamae.trimmed());
        c.put("AH", row, cases);
        c.put("AM", row, pieces);
        c.put("AV", row, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
        c.putBoxes({"BI", "BK", "BM", "BO", "BQ", "BS", "BU"}, row, l.uGaku);
        c.put("BW", row, remarkOf(session, slip.dno, l.eda));
    }
    paging.finish();
}

void fillType16(SheetPages &pages, const Session &session, const SlipHead &slip, const std::vector<SlipLine> &lines,
                const Addressee &to) {
    Copies c(pages, 0, 29);
    const QStringList date = dateParts(session, slip.hizuke);
    const BoxColumns Boxes = {"S", "T", "U", "V", "W", "X", "Y", "Z"};
    Currency pageAmount, total;
    PageSlots paging(pages, 15, [&](int) {
        for (const char *range : {"C14:Z42", "C43:C43", "S44:Z45"}) c.clear(range);
        c.put("W", 2, QString::number(slip.dno));
        const print::LineText name = to.fullName();
        c.put("A", 9, to.found ? print::LineText(name.head, name.tail + (to.keishoCode == 1 ? QStringLiteral("  様") : QStringLiteral("  御中")))
                               : print::LineText(QString(""), QString()));
        c.put("E", 6, date[0]);
        c.put("H", 6, date[1]);
        c.put("K", 6, date[2]);
        pageAmount = Currency();
    });
    for (const SlipLine &l : lines) {
        const int row = 14 + 2 * paging.next();
        c.put("C", row, l.hinNamae.trimmed());
        c.put("C", row + 1, remarkOf(session, slip.dno, l.eda));
        c.put("L", row, Utility::TrimStr(wholeQuantity(l.suu)));
        c.put("O", row, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
        c.putBoxes(Boxes, row, l.uGaku);
        pageAmount += l.uGaku;
        total += l.uGaku;
        c.putBoxes(Boxes, 44, pageAmount);
        c.putBoxes(Boxes, 45, total);
    }
    paging.finish();
}

using Fill = void (*)(SheetPages &, const Session &, const SlipHead &, const std::vector<SlipLine> &, const Addressee &);

void printNote(const Session &session, const QString &templateName, Fill fill, long dno, Excel::TemplateRun *run) {
    SlipHead slip;
    const std::vector<SlipLine> lines = ReadSlip(session.db(), session.gEigCode, dno, slip);
    if (lines.empty()) return;
    const Addressee to = SlipAddressee(session.db(), session.gEigCode, slip);
    PrintSheet(PrintOptions::of(session), run, templateName, QStringLiteral("伝票 No.%1").arg(dno),
               [&](SheetPages &pages) { fill(pages, session, slip, lines, to); });
}

// The slip printer hands over its session and the slip number.
const bool customerDeliveryNotesInstalled = [] {
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Type14, [](const Session &session, const SlipSpreadsheets::SheetPrint &p) {
        printNote(session, QStringLiteral("ベスカ納品書"), &fillType14, p.dno, p.sheets);
    }, QStringLiteral("ベスカ納品書"));
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Type16, [](const Session &session, const SlipSpreadsheets::SheetPrint &p) {
        printNote(session, QStringLiteral("ロデナ納品書"), &fillType16, p.dno, p.sheets);
    }, QStringLiteral("ロデナ納品書"));
    return true;
}();

}  // namespace

}  // namespace zv::templates
