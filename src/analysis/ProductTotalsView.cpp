/*
 * Presents built product totals in three ways: as a table model for the window, as a print job
 * read cell by cell, and as an Excel book. All three take a product's figures from one seven-value
 * array indexed by ProductSlot, so the order is the same everywhere behind code and name. The
 * figures are only formatted here, except the book's unit price, which is divided afresh. The
 * print finds its current row in the job state, which prepare() rebuilds before cells are read.
 */
#include "analysis/ProductTotalsView.h"

#include "foundation/NumberMask.h"
#include "masters/products/ProductCode.h"
#include "print/Excel.h"
#include "print/QuantityMask.h"

#include <memory>

namespace zv::analysis {

namespace {

const QString ProductWhole = QStringLiteral("##,###,##0");
const QString Pieces = QStringLiteral("###,##0");
const QString DecimalPieces = QStringLiteral("#,##0.0");

// The order must stay that of ProductSlot, because callers pick values by slot: index PUnitPrice
// is 4, the fifth entry. The unit price is worked out on each call, while the other six are stored
// fields.
std::array<Currency, PSlots> valuesOf(const ProductRow &r) {
    return {r.suu, r.amount, r.returnSuu, r.returnAmount, r.unitPrice(), r.assumedPrice, r.grossProfit};
}

}  // namespace

// The order is again that of ProductSlot, so a caller can take h[PAmount]. The assumed price is
// named for the opposite side of the trade: a purchase for sales, a sale for purchases.
QStringList productHeadings(bool sales) {
    return {sales ? QStringLiteral("売上数") : QStringLiteral("仕入数"),
            sales ? QStringLiteral("売上額") : QStringLiteral("仕入額"),
            QStringLiteral("返品数"),
            QStringLiteral("返品額"),
            QStringLiteral("平均単価"),
            sales ? QStringLiteral("想定仕入額") : QStringLiteral("想定売上額"),
            QStringLiteral("粗利")};
}

void ProductTotalsModel::setTotals(ProductTotals totals, bool decimalQuantities) {
    // Both members change inside the reset, so an attached view rereads rows and quantity format
    // together and shows no text made with the old setting.
    beginResetModel();
    totals_ = std::move(totals);
    decimals_ = decimalQuantities;
    endResetModel();
}

int ProductTotalsModel::rowCount(const QModelIndex &parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(totals_.rows.size());
}

int ProductTotalsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant ProductTotalsModel::data(const QModelIndex &index, int role) const {
    // An index kept from an earlier, longer result gives an empty value instead of reading past
    // the rows.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= totals_.rows.size()) return {};
    const ProductRow &row = totals_.rows[index.row()];
    if (index.column() == 0) return products::shownCode(row.hinCode);
    if (index.column() == 1) return row.hinNamae;
    // Columns 2 to 8 are slots 0 to 6: column 4 gives slot 2, the return quantity.
    const int slot = index.column() - 2;
    const bool quantity = slot == PQuantity || slot == PReturnQuantity;
    return Utility::FormatMask(valuesOf(row)[size_t(slot)],
                               quantity ? (decimals_ ? DecimalPieces : Pieces) : ProductWhole);
}

QStringList productTotalsTexts(const ProductTotals &totals, bool decimalQuantities) {
    QStringList texts;
    // The masks here have nine whole digits against eight for amounts and six for whole quantities
    // in the rows, as a sum over products can grow longer than its parts.
    for (int slot = 0; slot < int(totals.totals.size()); ++slot) {
        const bool quantity = decimalQuantities && (slot == PQuantity || slot == PReturnQuantity);
        texts << Utility::FormatMask(totals.totals[size_t(slot)],
                                     quantity ? QStringLiteral("###,###,##0.0") : QStringLiteral("###,###,##0"));
    }
    return texts;
}

// The totals are held by reference, so the caller's object must outlive this print; the session
// and the inputs are copies.
ProductTotalsPrint::ProductTotalsPrint(const Session &session, const ProductTotals &totals, bool sales,
                                       const ItemInputs &inputs)
    : session_(session), job_(PrintOptions::of(session)), totals_(totals), sales_(sales), inputs_(inputs) {}

void ProductTotalsPrint::prepare() {
    const QStringList h = productHeadings(sales_);
    const QString N = QStringLiteral("N");
    // The job is replaced whole, so preparing a second time starts without the rows and columns of
    // the first.
    job_ = PrintJobState(PrintOptions::of(session_));
    // The columns must stand in the order alpha() answers by: code, name, then the seven slots.
    // The two prices take print headings of their own instead of those from productHeadings().
    prepareTotalsJob(job_, session_, this, int(totals_.rows.size()), sales_, inputs_,
                     {{QStringLiteral("商品コード"), QStringLiteral("S"), QStringLiteral("13")},
                      {QStringLiteral("商品名"), QStringLiteral("S"), QStringLiteral("30")},
                      {h[PQuantity], N, print::QuantityMask(Pieces, session_.gDecimalQuantities != 0), 120, true},
                      {h[PAmount], N, PrintedSumMask, 120, true},
                      {h[PReturnQuantity], N, print::QuantityMask(Pieces, session_.gDecimalQuantities != 0), 120, true},
                      {h[PReturnAmount], N, PrintedSumMask, 120, true},
                      {QStringLiteral("単価"), N, PrintedSumMask, 120, false},
                      {sales_ ? QStringLiteral("想定仕入@") : QStringLiteral("想定売上@"), N, PrintedSumMask, 120, false},
                      {h[PGrossProfit], N, PrintedSumMask, 120, true}});
}

// The row comes from the job's state and the index is the column. An index outside 0 to 8 gives an
// empty string.
QVariant ProductTotalsPrint::alpha(int index) {
    const ProductRow &r = totals_.rows.at(printedRow(job_));
    if (index == 0) return products::shownCode(r.hinCode);
    if (index == 1) return r.hinNamae;
    const auto v = valuesOf(r);
    // Columns 2 to 8 hold the seven values in their order.
    return index >= 2 && index < 2 + PSlots ? v[size_t(index - 2)].toVariant() : QVariant(QString());
}

bool writeProductBook(const ProductTotals &totals, bool sales, bool decimalQuantities) {
    std::unique_ptr<Excel::ExportSheet> book;
    bool failed = false;
    Excel::CreateExportSheet(book, failed);
    // Nothing is written when the sheet could not be made; otherwise the result is that of saving
    // the book.
    if (failed) return false;
    QStringList headings = QStringList{QStringLiteral("商品コード"), QStringLiteral("商品名")} + productHeadings(sales);
    // Two headings are replaced by position, behind code and name: 2 + PUnitPrice is 6, the
    // seventh heading. A heading put in front of them would shift these places.
    headings[2 + PUnitPrice] = QStringLiteral("単価");
    headings[2 + PAssumedPrice] = sales ? QStringLiteral("想定仕入単価") : QStringLiteral("想定売上単価");
    headings << QStringLiteral("部門グループ") << QStringLiteral("部門") << QStringLiteral("大分類")
             << QStringLiteral("中分類") << QStringLiteral("小分類");
    // Cells count from 1 and the headings fill row 1, so the product at index 0 goes to row 2.
    for (int c = 0; c < headings.size(); ++c) Excel::SetCellValue(*book, 1, c + 1, headings[c]);
    for (int i = 0; i < totals.rows.size(); ++i) {
        const ProductRow &r = totals.rows[i];
        const long row = i + 2;
        // The leading apostrophe is Excel's mark for text; without it a code made of digits could
        // turn into a number and lose its leading zeros.
        Excel::SetCellValue(*book, row, 1, QStringLiteral("'") + products::shownCode(r.hinCode));
        Excel::SetCellValue(*book, row, 2, r.hinNamae);
        const auto v = valuesOf(r);
        // With a quantity of 0 the unit price falls back on unitPrice(), which gives 0, so nothing
        // is divided by zero. An amount of 1000 over 3 pieces is written as 333.333… and not as a
        // rounded price.
        for (int slot = 0; slot < PSlots; ++slot) {
            // The unit price unrounded: the format only shows it rounded.
            const QVariant value = slot == PUnitPrice && !r.suu.isZero()
                                       ? QVariant(r.amount.toDouble() / r.suu.toDouble())
                                       : QVariant::fromValue(v[size_t(slot)]);
            Excel::SetCellValue(*book, row, 3 + slot, value);
            const bool quantity = slot == PQuantity || slot == PReturnQuantity;
            // In Excel a mask of # signs alone shows a zero as an empty cell, whereas the decimal
            // mask shows 0.0.
            Excel::SetCellFormat(*book, int(row), 3 + slot,
                                 quantity && decimalQuantities ? QStringLiteral("###,###,##0.0") : QStringLiteral("###,###,###"));
        }
        const long classes[] = {r.bgr, r.bum, r.dai, r.chu, r.sho};
        // The class codes follow the seven values, 3 + PSlots = 10 being their first column, in
        // the order of the last five headings. Another slot would have to move this start.
        for (int k = 0; k < 5; ++k) Excel::SetCellValue(*book, row, 10 + k, qlonglong(classes[k]));
    }
    return Excel::SaveExportBook(*book, QStringLiteral("商品別日報"));
}

}  // namespace zv::analysis
