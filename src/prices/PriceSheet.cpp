/*
 * Prints one partner's hand-fixed prices on a spreadsheet template. PrintPriceSheet asks for the
 * printer, reads the rows and opens the book; writePriceSheet then fills the cells and has each
 * page taken through a SheetWriter. A single sheet serves for all pages, so a page must be taken
 * before the next one is started over it.
 */
#include "prices/PriceSheet.h"

#include "foundation/Dialogs.h"
#include "foundation/Lookups.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"

namespace zv::prices {

namespace {

const QString PriceSheetName = print::PrintCatalogue::listed(QStringLiteral("価格表"));

QString partnerCaption(db::Database &db, const PriceKind &kind, long partner) {
    const QVariant name = Utility::NameByCode(db, kind.partnerTable, partner);
    return QString::number(partner) + QStringLiteral(":") + name.toString();
}

}  // namespace

// Both functions hold the book by reference, so the writer must not be used after the book is
// gone.
SheetWriter SheetWriter::into(Excel::TemplateBook &book) {
    return {[&book](const QString &a, const QString &t) { return book.setRange(a, t); },
            [&book] { return book.printPage(); }};
}

// The table and field names come from the price kind and are put into the text, while the partner
// code is bound as a parameter. The inner joins leave out prices whose product or size is missing.
db::Recordset priceSheetRows(db::Database &db, const PriceKind &kind, long partner) {
    const QString sql = QStringLiteral(
                            "SELECT p.HinCode, Hin.Namae AS HinNamae, p.SizCode, Siz.Namae AS SizNamae, p.Kake, p.Tanka "
                            "FROM %1 p INNER JOIN Hin ON p.HinCode = Hin.Code "
                            "INNER JOIN Siz ON p.HinCode = Siz.HinCode AND p.SizCode = Siz.Code "
                            "WHERE p.%2 = ? AND p.IFlag = 1 ORDER BY p.HinCode, p.SizCode")
                            .arg(kind.table, kind.partnerField);
    return db.openRecordset(sql, {qlonglong(partner)});
}

int writePriceSheet(db::Database &db, db::Recordset rows, const PriceKind &kind, long partner, const SheetWriter &out) {
    if (rows.isEmpty()) return 0;
    const QString caption = partnerCaption(db, kind, partner);
    int pages = 0;
    // Clears B6:G72 (6 + 67 - 1 = 72) before writing. Without this, a short last page would still
    // show the rows of the page before it below its own.
    auto startPage = [&] {
        ++pages;
        out.setRange(QStringLiteral("C2"), caption);
        out.setRange(QStringLiteral("F2"), QString::number(pages) + QStringLiteral(" ページ"));
        out.setRange(QStringLiteral("B%1:G%2").arg(PriceSheetFirstRow).arg(PriceSheetFirstRow + PriceSheetRows - 1),
                     QString());
    };
    int position = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // A page is started when a row is waiting for it, not when the last one is full. Exactly
        // 67 rows thus give one page and no empty second one; with 68, the last row starts page 2
        // in sheet row 6.
        if (position == 0) startPage();
        const int r = PriceSheetFirstRow + position;
        out.setRange(QStringLiteral("B%1").arg(r), products::shownCode(rows.text(QStringLiteral("HinCode"))));
        out.setRange(QStringLiteral("C%1").arg(r), rows.text(QStringLiteral("HinNamae")));
        out.setRange(QStringLiteral("D%1").arg(r), products::shownCode(rows.text(QStringLiteral("SizCode"))));
        out.setRange(QStringLiteral("E%1").arg(r), rows.text(QStringLiteral("SizNamae")));
        out.setRange(QStringLiteral("F%1").arg(r), Utility::TrimStr(rows.currency(QStringLiteral("Kake"))));
        out.setRange(QStringLiteral("G%1").arg(r), Utility::TrimStr(rows.currency(QStringLiteral("Tanka"))));
        if (++position == PriceSheetRows) {
            out.takePage();
            position = 0;
        }
    }
    // Takes the partly filled last page. After a full one, position is back at 0 and nothing is
    // left to take.
    if (position > 0) out.takePage();
    return pages;
}

void PrintPriceSheet(QWidget *parent, const Session &session, const PriceKind &kind, long partner) {
    db::Database &db = session.db();
    Utility::Alert(QStringLiteral("Ａ４縦を設定してください。"));
    Prt_frm choice(parent, PriceSheetName, Excel::TemplatePaper(QString::fromUtf8(PriceSheetTemplate)));
    choice.exec();
    if (!choice.Flag) return;
    const db::Recordset rows = priceSheetRows(db, kind, partner);
    // Tested before the template is opened, so a partner without fixed prices does not start the
    // spreadsheet at all.
    if (rows.isEmpty()) return;
    const std::unique_ptr<Excel::TemplateBook> book =
        Excel::TemplateBook::open(QString::fromUtf8(PriceSheetTemplate), PrintOptions::of(session));
    if (!book) return;
    writePriceSheet(db, rows, kind, partner, SheetWriter::into(*book));
    book->close();
}

}  // namespace zv::prices
