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

constexpr long OneTimeCustomer = -1;

// The quantity as a whole number (halves to the even one) where the
// quantities are whole; with decimal quantities its tenth is printed too,
// so the quantity on the paper is the one the amount was made of.
Currency shownQuantity(const Session &session, Currency suu) {
    return suu.rounded(session.gDecimalQuantities ? 1 : 0, RoundMode::HalfEven);
}

QString quantityText(const Session &session, Currency suu) {
    return session.gDecimalQuantities ? Utility::FormatMask(shownQuantity(session, suu), QStringLiteral("0.0"))
                                      : Utility::TrimStr(shownQuantity(session, suu));
}

// The date parts: the year as the calendar setting shows it.
QStringList dateParts(const Session &session, const QDate &d) {
    if (!d.isValid()) return {QString(""), QString(""), QString("")};
    return {QString::number(ShownYear(session, d.year(), d.month(), d.day())), QString::number(d.month()), QString::number(d.day())};
}

// Cases of a thousand and the pieces over ("2", "005 本"; "", "  5 本";
// with decimal quantities "2", "005.5 本"; "", "  5.5 本").
// A negative quantity keeps its sign on the cases, so nothing is lost.
QPair<QString, QString> casesAndPieces(const Session &session, Currency suu, const QString &unit) {
    const Currency shown = shownQuantity(session, suu);
    const int64_t cases = shown.truncated() / 1000;
    const Currency pieces = shown - Currency(cases * 1000);
    const QString tenth = session.gDecimalQuantities
                              ? QStringLiteral(".%1").arg(pieces.abs().raw() / (Currency::Scale / 10) % 10)
                              : QString();
    const int64_t wholePieces = pieces.truncated();
    if (cases == 0) {
        const QString text = (pieces < Currency() && wholePieces == 0 ? QStringLiteral("-0") : QString::number(wholePieces));
        return {QString(""), (text + tenth).rightJustified(3 + tenth.size(), QLatin1Char(' ')) + QLatin1Char(' ') + unit};
    }
    return {QString::number(cases),
            QString::number(std::abs(wholePieces)).rightJustified(3, QLatin1Char('0')) + tenth + QLatin1Char(' ') + unit};
}

void fillType14(SheetPages &pages, const Session &session, const SlipNote &n) {
    const SlipHead &slip = n.slip;
    const Addressee &to = n.to;
    Copies c(pages, 93, 0);
    Currency total;
    for (const SlipLine &l : n.lines) total += l.uGaku + l.zeigaku;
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
    for (const SlipLine &l : n.lines) {
        const int row = 34 + 4 * paging.next();
        const auto [cases, pieces] = casesAndPieces(session, l.suu, l.unit);
        c.put("A", row, l.hinNamae.trimmed() + QLatin1Char(' ') + l.sizNamae.trimmed());
        c.put("AH", row, cases);
        c.put("AM", row, pieces);
        c.put("AV", row, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
        c.putBoxes({"BI", "BK", "BM", "BO", "BQ", "BS", "BU"}, row, l.uGaku);
        c.put("BW", row, l.remark);
    }
    paging.finish();
}

void fillType16(SheetPages &pages, const Session &session, const SlipNote &n) {
    const SlipHead &slip = n.slip;
    const Addressee &to = n.to;
    Copies c(pages, 0, 29);
    const QStringList date = dateParts(session, slip.hizuke);
    const BoxColumns Boxes = {"S", "T", "U", "V", "W", "X", "Y", "Z"};
    Currency pageAmount, total;
    PageSlots paging(pages, 15, [&](int) {
        for (const char *range : {"C14:Z42", "C43:C43", "S44:Z45"}) c.clear(range);
        c.put("W", 2, QString::number(slip.dno));
        // A partner row's honorific code gives 様 or 御中; a one-time
        // customer keeps the honorific typed for the slip.
        const print::LineText name = to.fullName();
        const QString honorific = slip.torCode == OneTimeCustomer ? to.honorific
                                  : to.keishoCode == 1            ? QStringLiteral("様")
                                                                  : QStringLiteral("御中");
        c.put("A", 9, to.found ? print::LineText(name.head, name.tail + QStringLiteral("  ") + honorific)
                               : print::LineText(QString(""), QString()));
        c.put("E", 6, date[0]);
        c.put("H", 6, date[1]);
        c.put("K", 6, date[2]);
        pageAmount = Currency();
    });
    for (const SlipLine &l : n.lines) {
        const int row = 14 + 2 * paging.next();
        c.put("C", row, l.hinNamae.trimmed());
        c.put("C", row + 1, l.remark);
        c.put("L", row, quantityText(session, l.suu));
        c.put("O", row, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
        c.putBoxes(Boxes, row, l.uGaku);
        pageAmount += l.uGaku;
        total += l.uGaku;
        c.putBoxes(Boxes, 44, pageAmount);
        c.putBoxes(Boxes, 45, total);
    }
    paging.finish();
}

using Fill = void (*)(SheetPages &, const Session &, const SlipNote &);

void printNote(const Session &session, const QString &templateName, Fill fill, long dno, Excel::TemplateRun *run) {
    const SlipNote note = ReadSlipNote(session, dno, {.remarks = true});
    if (note.lines.empty()) return;
    PrintSheet(PrintOptions::of(session), run, templateName, QStringLiteral("伝票 No.%1").arg(dno),
               [&](SheetPages &pages) { fill(pages, session, note); });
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
