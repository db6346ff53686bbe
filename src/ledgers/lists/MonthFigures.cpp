/*
 * Sums month totals for one product, customer or supplier key and turns them into cells, column
 * totals and a spreadsheet. The kind given to the constructor fixes the item list, and Sum fills
 * the table by calendar month and item in that same order. The cell, total and export methods then
 * only read the table, going from a fiscal row to its calendar month through monthOfRow. Item
 * positions are therefore shared knowledge: the item list, the column lists, the masks and the
 * totals all count on them and have to change together.
 */
#include "ledgers/lists/MonthFigures.h"

#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "ledgers/engine/LedgerColumns.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <memory>

namespace zv::lists {

namespace {

const QString Mask = QStringLiteral("###,###,##0");

// The items' figures in the order they are listed: the product ledger's
// moves and stock (book, difference, closing), or a partner ledger's
// amounts, tax, payment kinds and points.
const QStringList &productColumns() {
    static const QStringList columns = ledgers::LedgerColumns::ProductMoves() + ledgers::LedgerColumns::ProductStock();
    return columns;
}
const QStringList &partnerColumns() { return ledgers::LedgerColumns::PartnerCollected(); }

// Gives each column an alias with a leading t, such as SUM(D.SSuu) AS tSSuu, which Sum uses to
// read the result.
QString sumList(const QStringList &columns) { return ledgers::LedgerColumns::Each(columns, QStringLiteral("SUM(D.%1) AS t%1")); }


}  // namespace

// Any kind other than the three tested gets the supplier items. A list may hold at most MaxItems
// names, since the table's width is fixed; "Thi" uses all 13.
MonthFigures::MonthFigures(const Session &session, QString kind) : session_(session), kind_(std::move(kind)) {
    if (kind_ == QLatin1String("Thi"))
        items_ = {"仕入数", "仕入額", "仕入返品", "仕入値引", "仕入経費", "売上数", "売上額",
                  "売上返品", "売上値引", "売上経費", "在庫数", "欠減数", "棚卸数"};
    else if (kind_ == QLatin1String("Ara"))
        items_ = {"仕入数", "仕入計", "売上数", "売上計", "粗利益", "粗利率", "在庫数"};
    else if (kind_ == QLatin1String("Tto"))
        items_ = {"売上額", "売上返品額", "売上値引額", "売上経費額", "消費税", "現  金",
                  "小切手", "振  込", "手  形", "相  殺", "調  整", "ポイント"};
    else
        items_ = {"仕入額", "仕入返品額", "仕入値引額", "仕入経費額", "消費税", "現  金",
                  "小切手", "振  込", "手  形", "相  殺", "調  整", "ポイント"};
}

// With seven columns visible, 13 items can start as far as item 6, 12 items as far as item 5, and
// the 7 items of "Ara" do not scroll.
int MonthFigures::lastFirstItem() const { return qMax(0, int(items_.size()) - 7); }

void MonthFigures::Clear() { table_ = {}; }

// Clearing first matters because the query returns no row for a month without totals, and such a
// month has to read 0. The level is used as an array index unchecked: it must be 0 to 7 for
// products, 0 to 2 for customers and 0 or 1 for suppliers.
void MonthFigures::Sum(int level, const Keys &k) {
    Clear();
    const bool products = kind_ == QLatin1String("Thi") || kind_ == QLatin1String("Ara");
    QString sql;
    QVariantList params;
    if (products) {
        // Conditions and keys run in parallel: entry n of keys supplies the question marks of
        // condition n, in their order. Level 7, for instance, binds the product from slot 3 and
        // the size from slot 7.
        static const char *const conditions[] = {
            "H.BgrCode=?", "H.BgrCode=? AND H.BumCode=?", "H.MakCode=?", "H.HinCode=?", "H.DaiCode=?",
            "H.DaiCode=? AND H.ChuCode=?", "H.DaiCode=? AND H.ChuCode=? AND H.ShoCode=?", "H.HinCode=? AND H.SizCode=?"};
        const QList<QVariant> keys[] = {{k[0]}, {k[0], k[1]}, {k[2]}, {Utility::PaddedCode13(k[3])}, {k[4]},
                                        {k[4], k[5]}, {k[4], k[5], k[6]}, {Utility::PaddedCode13(k[3]), Utility::PaddedCode13(k[7])}};
        sql = QStringLiteral("SELECT D.Getudo,%1 FROM Thi H INNER JOIN ThiD D ON H.EigCode=D.EigCode AND "
                             "H.SizCode=D.SizCode AND H.HinCode=D.HinCode WHERE %2")
                  .arg(sumList(productColumns()), QString::fromLatin1(conditions[level]));
        params = keys[level];
    } else if (kind_ == QLatin1String("Tto")) {
        // The first two levels span several delivery places, so they keep only the rows with
        // NouCode 0 or SeiFlag 2, or an account would be counted twice. The third names one
        // delivery place and needs no such filter.
        static const char *const conditions[] = {"H.TbnCode=? AND (H.NouCode=0 OR H.SeiFlag=2)",
                                                 "H.TorCode=? AND (H.NouCode=0 OR H.SeiFlag=2)",
                                                 "H.TorCode=? AND H.NouCode=?"};
        const QList<QVariant> keys[] = {{k[0]}, {k[1]}, {k[1], k[2]}};
        sql = QStringLiteral("SELECT D.Getudo,%1 FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND "
                             "H.NouCode=D.NouCode AND H.TorCode=D.TorCode WHERE %2")
                  .arg(sumList(partnerColumns()), QString::fromLatin1(conditions[level]));
        params = keys[level];
    } else {
        static const char *const conditions[] = {"H.SbnCode=?", "H.SirCode=?"};
        const QList<QVariant> keys[] = {{k[0]}, {k[1]}};
        sql = QStringLiteral("SELECT D.Getudo,%1 FROM Tsi H INNER JOIN TsiD D ON H.EigCode=D.EigCode AND "
                             "H.SirCode=D.SirCode WHERE %2")
                  .arg(sumList(partnerColumns()), QString::fromLatin1(conditions[level]));
        params = keys[level];
    }
    // The office parameter is appended after the keys because its question mark comes last. The
    // month limit leaves out code 13 and also keeps Getudo - 1 within the table's 12 entries.
    sql += QStringLiteral(" AND D.EigCode=? AND D.Getudo BETWEEN 1 AND 12 GROUP BY D.Getudo");
    params << session_.gEigCode;
    session_.db().forEachRow(sql, params, [&](const db::Recordset &r) {
        auto &month = table_[size_t(r.integer(QStringLiteral("Getudo")) - 1)];
        const auto sum = [&r](const QString &column) { return r.currency(QStringLiteral("t") + column); };
        if (kind_ == QLatin1String("Ara")) {
            // Purchases and sales are each added up over all amount kinds, columns starting with S
            // for bought and U for sold. Bought 700 and sold 1,000 give a profit of 300 and a rate
            // of 30; with no sales the rate is set to 0 to avoid dividing by zero.
            Currency bought, sold;
            for (const QString &kind : ledgers::LedgerColumns::KindAmounts()) {
                bought += sum(QStringLiteral("S") + kind);
                sold += sum(QStringLiteral("U") + kind);
            }
            const Currency profit = sold - bought;
            month = {sum(QStringLiteral("SSuu")), bought, sum(QStringLiteral("USuu")), sold, profit,
                     sold.isZero() ? Currency() : Currency::fromDouble(profit.toDouble() / sold.toDouble() * 100),
                     sum(QStringLiteral("ZSuu"))};
        } else if (products) {
            for (int i = 0; i < productColumns().size(); ++i) month[size_t(i)] = sum(productColumns()[i]);
        } else {
            for (int i = 0; i < partnerColumns().size(); ++i) month[size_t(i)] = sum(partnerColumns()[i]);
        }
    });
}

// Starting in month 4, row 0 gives (3 + 0) % 12 + 1 = 4 and row 9 gives (3 + 9) % 12 + 1 = 1.
int MonthFigures::monthOfRow(int row) const { return (session_.gFiscalStartMonth - 1 + row) % 12 + 1; }

bool MonthFigures::quantityItem(int item) const {
    if (kind_ == QLatin1String("Thi")) return item == 0 || item == 5 || item >= 10;
    if (kind_ == QLatin1String("Ara")) return item == 0 || item == 2 || item == 6;
    return false;
}

QString MonthFigures::cellMask(int item) const {
    if (rateItem(item)) return QStringLiteral("##0.00");
    // Where slips take decimal quantities a quantity keeps its tenth.
    if (quantityItem(item) && session_.gDecimalQuantities) return QStringLiteral("###,###,##0.0");
    return Mask;
}

QString MonthFigures::cellText(int row, int item) const {
    return Utility::FormatMask(value(monthOfRow(row), item), cellMask(item));
}

// Adds the cells as formatted, not the stored values, so the total agrees with the column on the
// screen. Two quantities of 1.04 shown to a tenth count as 1.0 each and give 2.0, not 2.08.
Currency MonthFigures::shownTotal(int item) const {
    Currency total;
    for (int r = 0; r < 12; ++r) total += Utility::NumCur(cellText(r, item));
    return total;
}

// A rate cannot be summed, so it is worked out again from the totals of sales (item 3) and profit
// (item 4). Sales of 1,000 and 3,000 with a profit of 300 each give 600 / 4,000, or 15.00, not the
// average of 30 and 10.
QString MonthFigures::totalText(int item) const {
    if (kind_ == QLatin1String("Thi") && item >= 10) return QStringLiteral("-");
    if (rateItem(item)) {
        const Currency sold = shownTotal(3);
        if (sold.isZero()) return QStringLiteral("-");
        return Utility::RightFormat(Currency::fromDouble(shownTotal(4).toDouble() / sold.toDouble() * 100),
                                    QStringLiteral("##0.00"));
    }
    return Utility::FormatMask(shownTotal(item), cellMask(item));
}

bool MonthFigures::ExportSheet() const {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return false;
    // Customer and supplier books stop after 11 items, which leaves out the twelfth, the points.
    const int written = kind_ == QLatin1String("Tto") || kind_ == QLatin1String("Tsi") ? 11 : int(items_.size());
    Excel::SetCellValue(*sheet, 1, 1, QStringLiteral("月度"));
    for (int item = 0; item < written; ++item) Excel::SetCellValue(*sheet, 1, item + 2, items_[item]);
    for (int r = 0; r < 12; ++r) {
        Excel::SetCellValue(*sheet, r + 2, 1, monthOfRow(r));
        for (int item = 0; item < written; ++item) {
            // The stored value is written and the mask only set as the cell's format, so the book
            // can hold more decimals than the screen shows.
            Excel::SetCellValue(*sheet, r + 2, item + 2, QVariant::fromValue(value(monthOfRow(r), item)));
            Excel::SetCellFormat(*sheet, r + 2, item + 2, cellMask(item));
        }
    }
    const QString name = kind_ == QLatin1String("Thi")   ? QStringLiteral("商品台帳")
                         : kind_ == QLatin1String("Tto") ? QStringLiteral("得意先台帳")
                         : kind_ == QLatin1String("Tsi") ? QStringLiteral("仕入先台帳")
                                                         : QStringLiteral("粗利");
    return Excel::SaveExportBook(*sheet, name);
}

}  // namespace zv::lists
