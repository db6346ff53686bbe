/*
 * Shows the item totals as a plain table, one label per cell, ten lines a page with a totals line
 * below. The constructor derives the positions from one list of widths and then gives the label
 * rows and an ItemTotalsModel to the TotalsWindow base. compute refills that model; the totals
 * line, the print and the book all take their figures from it, so they agree with the last
 * computed result.
 */
#include "analysis/DaylyItems_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/ScreenCaption.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "shell/DispatchRegistry.h"

#include <QLabel>
#include <QScrollBar>

namespace zv {

using namespace analysis;

namespace {

const QString ItemTotalsCaption = QStringLiteral("商品別集計");
const bool itemTotalsListed =
    print::PrintCatalogue::list({TotalsWindow::PrintName(ItemTotalsCaption, true), TotalsWindow::PrintName(ItemTotalsCaption, false)});

const bool daylyItemsRegistered =
    ScreenRegistry::add(QStringLiteral("DaylyItems_frm"), [](const ScreenOpening &o) { return new DaylyItems_frm(o); });

}  // namespace

DaylyItems_frm::DaylyItems_frm(const ScreenOpening &opening) : TotalsWindow(opening) {
    setObjectName(QStringLiteral("DaylyItems_frm"));
    setWindowTitle(ItemTotalsCaption);
    const QStringList heads = productColumnHeadings(session_) + valueHeadings(sales_);
    const int widths[Columns] = {1300, 1100, 2300, 1300, 800, 1100, 1200, 1200, 1100, 900, 1100, 900, 1000};
    int left = 240;
    int lefts[Columns];
    // Columns are laid left to right with a gap of 30 twips: the first at 240, the second at 240 +
    // 1300 + 30 = 1570, the third at 1570 + 1100 + 30 = 2700. After the loop left is the edge
    // behind the last column, which later places the bar and sets the window width.
    for (int c = 0; c < Columns; ++c) {
        lefts[c] = left;
        screenCaption(this, heads[c], TwipsRect(left, 1200, widths[c], 330), 9);
        left += widths[c] + 30;
    }
    QVector<QVector<QLabel *>> lines;
    for (int r = 0; r < PageRows; ++r) {
        for (int c = 0; c < Columns; ++c)
            rows_[r][c] = valueLabel(TwipsRect(lefts[c], 1560 + r * 300, widths[c], 300), c >= 4);
        lines << QVector<QLabel *>(std::begin(rows_[r]), std::end(rows_[r]));
    }
    const int totalsTop = 1560 + PageRows * 300 + 60;
    (new QLabel(QStringLiteral("合計"), this))->setGeometry(TwipsRect(lefts[3], totalsTop, widths[3], 300));
    // The totals start at column 4, the same split as in the cells above, so totals0 belongs to
    // column 4. The caption takes the place of column 3.
    for (int c = 4; c < Columns; ++c) {
        totals << valueLabel(TwipsRect(lefts[c], totalsTop, widths[c], 300), true);
        totals.last()->setObjectName(QStringLiteral("totals%1").arg(c - 4));
    }
    placeBar(left, 1560, PageRows * 300);
    placeButtons(totalsTop + 480);
    resize(Twips(left + 600), Twips(totalsTop + 1200));
    result_ = new ItemTotalsModel(this);
    // Told once the page has been shown, not while its labels are filled.
    connect(result_, &ItemTotalsModel::unreadable, this, [](const QString &message) { Utility::Alert(message); },
            Qt::QueuedConnection);
    showRowsIn(lines, result_);
}

int DaylyItems_frm::compute(const ItemTotalsRequest &request) {
    result_->setTotals(buildItemTotals(session_.MasterDB, request), session_, sales_);
    return result_->rowCount();
}

QStringList DaylyItems_frm::totalsLine() const {
    return totalsTexts(result_->totals().totals, session_.gDecimalQuantities != 0);
}

void DaylyItems_frm::printResult() {
    // The print gets resultInputs_ together with the totals; prepare has to run before the job is
    // handed over, and owner must outlive that call.
    ItemTotalsPrint owner(session_, result_->totals(), sales_, resultInputs_);
    owner.prepare();
    PB::PrintDocument(owner.job());
}

void DaylyItems_frm::exportResult() { writeItemBook(session_, result_->totals(), sales_); }

}  // namespace zv
