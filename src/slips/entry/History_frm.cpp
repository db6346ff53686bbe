/*
 * Shows a partner's remembered products and sizes with their use counts in a three-column grid,
 * built on ListWindow. Each column reads its text from a HistoryRow through a lambda, and the rows
 * are moved into a model that has the window as its parent.
 */
#include "slips/entry/History_frm.h"

#include "foundation/NumberMask.h"

namespace zv::slips {

namespace {

// With the extended product list the product's name takes the size's column.
QVector<ListColumn<HistoryRow>> historyColumns(bool extended) {
    // The size column shrinks to width 1 instead of being dropped, so the grid has three columns
    // in either layout: 4000 and 1 when extended, otherwise 2000 and 1600.
    return {{.heading = QStringLiteral("商品名"), .width = extended ? 4000 : 2000, .text = [](const HistoryRow &h) { return h.hinNamae; }},
            {.heading = QStringLiteral("サイズ名"), .width = extended ? 1 : 1600, .text = [](const HistoryRow &h) { return h.sizNamae; }},
            {.heading = QStringLiteral("カウント"),
             .width = 800,
             .text = [](const HistoryRow &h) {
                 return Utility::RightFormat(Currency(static_cast<long long>(h.uses)), QStringLiteral("###,##0"));
             },
             .alignment = Qt::AlignRight,
             .figure = [](const HistoryRow &h) { return Currency(static_cast<long long>(h.uses)); }}};
}

}  // namespace

History_frm::History_frm(const QString &partnerSide, const QString &partnerName, QVector<HistoryRow> rows, bool extended,
                         const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("仕入販売歴"), 5820, 6375, settings, parent),
      rows_(new RowListModel<HistoryRow>(historyColumns(extended), this)) {
    setObjectName(QStringLiteral("History_frm"));
    heading(partnerSide, 360, 240, 1035, 315, QStringLiteral("rgb(0,128,0)"));
    valueBox(partnerName, 1560, 240, 3735, 315);
    rows_->setRows(std::move(rows));
    placeGrid(rows_, 150, 750, 5550, 5100);
    // With no text, this is just a coloured band.
    heading(QString(), 120, 5940, 5595, 255, QStringLiteral("rgb(192,64,0)"));
}

}  // namespace zv::slips
