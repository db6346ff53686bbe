#include "analysis/DaylyItems_frm.h"

#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "shell/DispatchRegistry.h"

#include <QLabel>
#include <QScrollBar>

namespace zv {

using namespace analysis;

namespace {

const bool daylyItemsRegistered =
    ScreenRegistry::add(QStringLiteral("DaylyItems_frm"), [](const ScreenOpening &o) { return new DaylyItems_frm(o); });

QLabel *heading(QWidget *parent, const QString &text, const QRect &r) {
    auto *l = new QLabel(text, parent);
    l->setFont(Fonts::PGothic(9));
    l->setStyleSheet(QStringLiteral("color: white; background: green;"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(r);
    return l;
}

}  // namespace

DaylyItems_frm::DaylyItems_frm(const ScreenOpening &opening) : TotalsWindow(opening) {
    setObjectName(QStringLiteral("DaylyItems_frm"));
    setWindowTitle(QStringLiteral("商品別集計"));
    const QStringList heads = productColumnHeadings(session_) + valueHeadings(sales_);
    const int widths[Columns] = {1300, 1100, 2300, 1300, 800, 1100, 1200, 1200, 1100, 900, 1100, 900, 1000};
    int left = 240;
    int lefts[Columns];
    for (int c = 0; c < Columns; ++c) {
        lefts[c] = left;
        heading(this, heads[c], TwipsRect(left, 1200, widths[c], 330));
        left += widths[c] + 30;
    }
    for (int r = 0; r < PageRows; ++r)
        for (int c = 0; c < Columns; ++c)
            rows_[r][c] = valueLabel(TwipsRect(lefts[c], 1560 + r * 300, widths[c], 300), c >= 4);
    const int totalsTop = 1560 + PageRows * 300 + 60;
    (new QLabel(QStringLiteral("合計"), this))->setGeometry(TwipsRect(lefts[3], totalsTop, widths[3], 300));
    for (int c = 4; c < Columns; ++c) {
        totals << valueLabel(TwipsRect(lefts[c], totalsTop, widths[c], 300), true);
        totals.last()->setObjectName(QStringLiteral("totals%1").arg(c - 4));
    }
    placeBar(left, 1560, PageRows * 300);
    placeButtons(totalsTop + 480);
    resize(Twips(left + 600), Twips(totalsTop + 1200));
    fillPage(-1);
}

int DaylyItems_frm::compute(const ItemTotalsRequest &request) {
    result_ = buildItemTotals(session_.db(), request);
    return int(result_.rows.size());
}

QStringList DaylyItems_frm::totalsLine() const { return totalsTexts(result_.totals); }

void DaylyItems_frm::fillPage(int position) {
    const QDate end = itemRequest(inputs(), sales_, session_).to;
    for (int r = 0; r < PageRows; ++r) {
        const int index = position + r;
        const QStringList texts = position >= 0 && index < result_.rows.size()
                                      ? itemRowTexts(session_, result_.rows[index], sales_, end)
                                      : QStringList();
        for (int c = 0; c < Columns; ++c) rows_[r][c]->setText(texts.value(c));
    }
    if (position < 0)
        for (QLabel *l : std::as_const(totals)) l->clear();
}

void DaylyItems_frm::printResult() {
    ItemTotalsPrint owner(session_, result_, sales_, inputs());
    owner.prepare();
    PB::PrintDocument(owner.job());
}

void DaylyItems_frm::exportResult() {
    writeItemBook(session_, result_, sales_, itemRequest(inputs(), sales_, session_).to);
}

}  // namespace zv
