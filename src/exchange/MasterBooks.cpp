/*
 * Describes each master's book as a BookLayout and writes it with one common routine. masterBook
 * gives the layout with title and captions, masterListBook the one that follows the printed list,
 * and writeMasterBook runs the layout's query and fills the sheet by position: the first selected
 * column goes to column A, the next to B. Query, captions, date cell and right-aligned range must
 * therefore agree on the columns. Database errors are not caught here; the screens call
 * writeMasterBook inside MasterChoice::reported.
 */
#include "exchange/MasterBooks.h"

#include "exchange/MasterPrint.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <QDate>

namespace zv::exchange {

namespace {

// Shared by customers (Tor) and suppliers (Sir), which differ in the class field and the table.
// The twelve columns must keep the order of partnerCaptions. The one arg call fills all five
// places in a single pass, so a "%" followed by a digit inside an inserted SQL piece would not be
// replaced again. Records with code 0 are left out.
QString partnerQuery(const QString &classField, const QString &table) {
    return QStringLiteral("SELECT %1,Code,Namae,Tel,Fax,Yubin,Addr1,Addr2,%3,%4,%5,Sime FROM %2 WHERE Code>0 ORDER BY Code")
        .arg(classField, table, taxNoticeSql(QStringLiteral("Zeituuchi")), roundingModeSql(QStringLiteral("Hsu")),
             roundingUnitSql(QStringLiteral("HsuType")));
}

QStringList partnerCaptions(const QString &name) {
    return {QStringLiteral("分類"), QStringLiteral("コード"), name, QStringLiteral("Tel"), QStringLiteral("Fax"),
            QStringLiteral("〒"), QStringLiteral("住所１"), QStringLiteral("住所２"), QStringLiteral("税通知"),
            // Over the mode (Hsu) and the unit (HsuType), as the partner
            // screen names them.
            QStringLiteral("端数処理"), QStringLiteral("端数ﾀｲﾌﾟ"), QStringLiteral("締日")};
}

// Empty parts are kept, so a caption left blank between two commas would still hold its column.
QStringList words(const char *text) { return QString::fromUtf8(text).split(u','); }

const char *const ProductTitle = "商品マスター覧表";

// "○" under 在庫 for a stock-kept product, as the printed list marks it;
// nothing for one kept out of stock (2).
const char *const StockMark = "CASE WHEN COALESCE(Hin.ZaiFlag,0)=2 THEN NULL ELSE '○' END";

// The cell "E2" as row and column.
std::pair<long, long> cellOf(const QString &address) {
    // "E2" gives row 2 and column 5, "M2" row 2 and column 13. One capital letter is read as the
    // column, so "AA2" would not work, and the address must not be empty.
    return {address.mid(1).toLong(), address.at(0).unicode() - u'A' + 1};
}

}  // namespace

BookLayout masterBook(int number) {
    const QStringList shortNames = words("コード,ﾌﾘｶﾞﾅ,名称,略名");
    // For masters with just the four name fields. The values follow the member order of
    // BookLayout, and rightFrom and rightTo stay 0, so no caption is set to the right.
    const auto plain = [&](const char *table, const char *titleCell, const char *title, const char *dateCell,
                           const char *file) {
        return BookLayout{QStringLiteral("SELECT Code, Kana, Namae, Ryaku FROM %1 ORDER BY Code").arg(QLatin1String(table)),
                          QLatin1String(titleCell), QString::fromUtf8(title), QLatin1String(dateCell), shortNames,
                          QString::fromUtf8(file)};
    };
    switch (number) {
    case 1:
        // One row per size: a product with three sizes fills three rows, and one without a size
        // does not appear. A NULL ZaiFlag counts as 0 and so gets the mark. The thirteen columns
        // end at M, where the date stands; 6 to 13 sets the captions from the stock mark to the
        // last price to the right.
        return {QStringLiteral("SELECT Hin.Code,Hin.Namae,Hin.Ryaku,Hin.Kana,Siz.Namae,%1,Siz.Teika,Siz.STanka,"
                               "Siz.Uri1,Siz.Uri2,Siz.Uri3,Siz.Uri4,Siz.Uri5 FROM Hin INNER JOIN Siz ON "
                               "Hin.Code=Siz.HinCode ORDER BY Hin.Code,Siz.Code")
                    .arg(QString::fromUtf8(StockMark)),
                QStringLiteral("E2"), QString::fromUtf8(ProductTitle), QStringLiteral("M2"),
                words("商品コード,商品名,略称,ﾌﾘｶﾞﾅ,サイズ名,在庫,標準販売価格,仕入価格,販売価格1,販売価格2,販売価格3,"
                      "販売価格4,販売価格5"),
                QString::fromUtf8(ProductTitle), 6, 13};
    case 2:
        return {QStringLiteral("SELECT Code, Kana, Namae, Ryaku FROM Bgr ORDER BY Code"), QStringLiteral("B2"),
                QStringLiteral("部門グループマスター覧表"), QStringLiteral("D2"), words("コード,ﾌﾘｶﾞﾅ,名称,略称"),
                QStringLiteral("部門グループマスター覧表")};
    case 3:
        return {QStringLiteral("SELECT BgrCode, Code, Kana, Namae, Ryaku FROM Bum ORDER BY Code"), QStringLiteral("B2"),
                QStringLiteral("部門マスター覧表"), QStringLiteral("E2"), words("部門ｸﾞ,コード,ﾌﾘｶﾞﾅ,名称,略称"),
                QStringLiteral("部門マスター覧表")};
    case 4:
        return {QStringLiteral("SELECT DaiCode, Kana, Namae, Ryaku FROM Dai ORDER BY DaiCode"), QStringLiteral("B2"),
                QStringLiteral("大分類ー覧表"), QStringLiteral("D2"), words("コード,ﾌﾘｶﾞﾅ,名称,略称"),
                QStringLiteral("大分類ー覧表ー覧表")};
    case 5:
        return {QStringLiteral("SELECT DaiCode, ChuCode, Kana, Namae, Ryaku FROM Chu ORDER BY DaiCode, ChuCode"),
                QStringLiteral("C2"), QStringLiteral("中分類ー覧表"), QStringLiteral("E2"),
                words("大分類ﾞ,コード,ﾌﾘｶﾞﾅ,名称,略称"), QStringLiteral("中分類ー覧表")};
    case 6:
        return {QStringLiteral("SELECT DaiCode, ChuCode, ShoCode, Kana, Namae, Ryaku FROM Sho ORDER BY DaiCode, ChuCode, ShoCode"),
                QStringLiteral("C2"), QStringLiteral("小分類ー覧表"), QStringLiteral("F2"),
                words("大分類ﾞ,中大分類ﾞ,コード,ﾌﾘｶﾞﾅ,名称,略称"), QStringLiteral("小分類ー覧表")};
    case 7:
        return {QStringLiteral("SELECT Code, Kana, Namae, Tel, Fax, Yubin, Addr1, Addr2, Kake1, Kake2, Kake3, Kake4, Kake5 "
                               "FROM Mak ORDER BY Code"),
                QStringLiteral("E2"), QStringLiteral("メーカー覧表"), QStringLiteral("M2"),
                words("コード,ﾌﾘｶﾞﾅ,メーカー名,Tel,Fax,〒,住所１,住所２,掛率1,掛率2,掛率3,掛率4,掛率5"),
                QStringLiteral("メーカー覧表")};
    case 8:
        return {QStringLiteral("SELECT Code, Namae FROM Tni ORDER BY Code"), QStringLiteral("A2"),
                QStringLiteral("単位一覧表"), QStringLiteral("B2"), words("コード,名称"), QStringLiteral("単位ー覧表")};
    case 9: return plain("Cku", "B2", "地区一覧表", "D2", "地区一覧表");
    case 10:
        return {QStringLiteral("SELECT Code, Kana, Namae, Ryaku, Tel, ToiTel, Yubin, Addr1, Addr2 FROM Tak ORDER BY Code"),
                QStringLiteral("D2"), QStringLiteral("宅配ー覧表"), QStringLiteral("I2"),
                words("コード,ﾌﾘｶﾞﾅ,名称,略名,Tel,問い合わせ,〒,住所１,住所２"), QStringLiteral("宅配ー覧表")};
    case 11:
        return {QStringLiteral("SELECT Code, Kana, Namae, Ryaku, TanLevel FROM Tan ORDER BY Code"), QStringLiteral("B2"),
                QStringLiteral("担当ー覧表"), QStringLiteral("E2"), words("コード,ﾌﾘｶﾞﾅ,担当名,略名,レベル"),
                QStringLiteral("担当ー覧表")};
    case 12: return plain("Chi", "B2", "地位ー覧表", "D2", "地位ー覧表");
    case 13: return plain("Tbn", "B2", "得意先分類ー覧表", "D2", "得意先分類ー覧表");
    case 14:
        return {partnerQuery(QStringLiteral("TbnCode"), QStringLiteral("Tor")), QStringLiteral("E2"),
                QStringLiteral("得意先マスター覧表"), QStringLiteral("L2"), partnerCaptions(QStringLiteral("得意先名")),
                QStringLiteral("得意先マスター覧表")};
    case 15: return plain("Sbn", "B2", "仕入先分類ー覧表", "D2", "仕入先分類ー覧表");
    case 16:
        return {partnerQuery(QStringLiteral("SbnCode"), QStringLiteral("Sir")), QStringLiteral("E2"),
                QStringLiteral("仕入先マスター覧表"), QStringLiteral("L2"), partnerCaptions(QStringLiteral("仕入先名")),
                QStringLiteral("仕入先マスター覧表")};
    // An unknown number gives an empty query, which writeMasterBook answers with NoRecords.
    default: return {};
    }
}

BookLayout masterListBook(int number) {
    // The file name is borrowed from masterBook, so the two books of a master compete for one
    // file. Title, date cell and captions stay empty here, which leaves rows 2 and 5 without text
    // while the records still begin in row 6.
    BookLayout layout{MasterPrint::listQuery(number), {}, {}, {}, {}, masterBook(number).fileName};
    if (number == 1) {
        // The same rows as in masterBook(1) but without the size name, twelve columns instead of
        // thirteen. Everything after the reading moves one column left: the date from M2 to L2,
        // the right-aligned captions from 6 to 13 to 5 to 12.
        layout.query = QStringLiteral("SELECT Hin.Code,Hin.Namae,Hin.Ryaku,Hin.Kana,%1,Siz.Teika,Siz.STanka,Siz.Uri1,"
                                      "Siz.Uri2,Siz.Uri3,Siz.Uri4,Siz.Uri5 FROM Hin INNER JOIN Siz ON "
                                      "Hin.Code=Siz.HinCode ORDER BY Hin.Code,Siz.Code")
                           .arg(QString::fromUtf8(StockMark));
        layout.titleCell = QStringLiteral("E2");
        layout.title = QString::fromUtf8(ProductTitle);
        layout.dateCell = QStringLiteral("L2");
        layout.captions = words("商品コード,商品名,略称,ﾌﾘｶﾞﾅ,在庫,標準販売価格,仕入価格,販売価格1,販売価格2,販売価格3,"
                                "販売価格4,販売価格5");
        layout.rightFrom = 5;
        layout.rightTo = 12;
    }
    return layout;
}

BookResult writeMasterBook(db::Database &db, const BookLayout &layout) {
    // Asked before the spreadsheet is started, so an empty master opens nothing. The layout's own
    // query is wrapped, so its joins and conditions count too; an invalid value means that no row
    // came back.
    if (layout.query.isEmpty() || !db.scalar(QStringLiteral("SELECT 1 FROM (%1) listed LIMIT 1").arg(layout.query)).isValid())
        return BookResult::NoRecords;
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return BookResult::NotSaved;
    long row = 6;
    db.forEachRow(layout.query, {}, [&](const db::Recordset &r) {
        // Fields count from 0 and sheet columns from 1.
        for (int c = 0; c < int(r.fieldNames().size()); ++c) Excel::SetCellValue(*sheet, row, c + 1, r.valueAt(c));
        ++row;
    });
    // A layout with a title cell must name a date cell too, as cellOf reads the first character of
    // both.
    if (!layout.titleCell.isEmpty()) {
        const auto [titleRow, titleColumn] = cellOf(layout.titleCell);
        Excel::SetCellValue(*sheet, titleRow, titleColumn, layout.title);
        const auto [dateRow, dateColumn] = cellOf(layout.dateCell);
        Excel::SetCellValue(*sheet, dateRow, dateColumn, QDate::currentDate());
    }
    for (int c = 0; c < layout.captions.size(); ++c) Excel::SetCellValue(*sheet, 5, c + 1, layout.captions[c]);
    // With rightFrom at 0 the test c > 0 fails at once and nothing is aligned; 6 and 13 align the
    // eight cells F5 to M5.
    for (int c = layout.rightFrom; c > 0 && c <= layout.rightTo; ++c) sheet->setAlignRight(5, c);
    sheet->setFontSize(2, 4, 14);
    return Excel::SaveExportBookAs(*sheet, layout.fileName) ? BookResult::Saved : BookResult::NotSaved;
}

}  // namespace zv::exchange
