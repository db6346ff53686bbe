/*
 * Lays out ten products a page, two lines of values apiece, and fills them from one
 * ProductTotalsModel. The constructor places headings, cells and totals from the same table of
 * places, then hands the label rows and the model to the TotalsWindow base through showRowsIn.
 * compute puts a new result into the model; the totals line, the print and the book read that same
 * model, so they follow the last computed result.
 */
#include "analysis/DaylyItems2_frm.h"

#include "foundation/ScreenCaption.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "shell/DispatchRegistry.h"

#include <QLabel>

namespace zv {

using namespace analysis;

namespace {

const QString PerItemTotalsCaption = QStringLiteral("商品毎集計");
// The caption must stay above this: statics of one source file are initialised from top to bottom,
// and both print names are built from it.
const bool perItemTotalsListed =
    print::PrintCatalogue::list({TotalsWindow::PrintName(PerItemTotalsCaption, true), TotalsWindow::PrintName(PerItemTotalsCaption, false)});

const bool daylyItems2Registered =
    ScreenRegistry::add(QStringLiteral("DaylyItems2_frm"), [](const ScreenOpening &o) { return new DaylyItems2_frm(o); });

// In twips. The lower line starts 270 down and is 255 high, so a product takes 525 and 75 stay
// free before the next one.
constexpr int RowPitch = 600;

// Where each value stands: upper line (0) or lower line (1), and its column.
struct Place {
    int line, column;
};
// Slot 5 is {1, 2}: lower line, third column, so its heading stands at left 6840, top 1200 + 270 =
// 1470. A slot added to PSlots without an entry here would get {0, 0} and cover slot 0.
constexpr Place Places[PSlots] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}};

}  // namespace

DaylyItems2_frm::DaylyItems2_frm(const ScreenOpening &opening) : TotalsWindow(opening) {
    setObjectName(QStringLiteral("DaylyItems2_frm"));
    setWindowTitle(PerItemTotalsCaption);
    const QStringList heads = productHeadings(sales_);
    const int valueLefts[] = {4560, 5700, 6840, 7980};
    const auto heading = [this](const QString &text, const QRect &r) { screenCaption(this, text, r, 9); };
    heading(QStringLiteral("商品コード"), TwipsRect(240, 1200, 1320, 255));
    heading(QStringLiteral("商品名"), TwipsRect(1590, 1200, 2900, 255));
    for (int s = 0; s < PSlots; ++s)
        heading(heads[s], TwipsRect(valueLefts[Places[s].column], 1200 + Places[s].line * 270, 1100, 255));
    QVector<QVector<QLabel *>> lines;
    for (int r = 0; r < PageRows; ++r) {
        const int top = 1800 + r * RowPitch;
        rows_[r][0] = valueLabel(TwipsRect(240, top, 1320, 255), false);
        rows_[r][1] = valueLabel(TwipsRect(1590, top, 2900, 255), false);
        for (int s = 0; s < PSlots; ++s)
            rows_[r][2 + s] =
                valueLabel(TwipsRect(valueLefts[Places[s].column], top + Places[s].line * 270, 1100, 255), true);
        lines << QVector<QLabel *>(std::begin(rows_[r]), std::end(rows_[r]));
    }
    // 1800 + 10 * 600 + 60 = 7860. The buttons and the window height are measured from here, so
    // they move along when PageRows or RowPitch changes.
    const int totalsTop = 1800 + PageRows * RowPitch + 60;
    (new QLabel(QStringLiteral("合計"), this))->setGeometry(TwipsRect(3300, totalsTop, 1100, 375));
    for (int s = 0; s < PSlots; ++s) {
        totals << valueLabel(TwipsRect(valueLefts[Places[s].column], totalsTop + Places[s].line * 270, 1100, 255), true);
        totals.last()->setObjectName(QStringLiteral("totals%1").arg(s));
    }
    placeBar(9120, 1800, PageRows * RowPitch);
    placeButtons(totalsTop + 660, true);
    resize(Twips(9600), Twips(totalsTop + 1560));
    result_ = new ProductTotalsModel(this);
    showRowsIn(lines, result_);
}

int DaylyItems2_frm::compute(const ItemTotalsRequest &request) {
    result_->setTotals(buildProductTotals(session_.db(), request), session_.gDecimalQuantities != 0);
    return result_->rowCount();
}

QStringList DaylyItems2_frm::totalsLine() const {
    return productTotalsTexts(result_->totals(), session_.gDecimalQuantities != 0);
}

void DaylyItems2_frm::printResult() {
    ProductTotalsPrint owner(session_, result_->totals(), sales_, resultInputs_);
    owner.prepare();
    PB::PrintDocument(owner.job());
}

void DaylyItems2_frm::exportResult() {
    writeProductBook(result_->totals(), sales_, session_.gDecimalQuantities != 0);
}

}  // namespace zv
