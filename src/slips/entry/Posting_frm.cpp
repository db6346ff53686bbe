/*
 * Shows open lines in a grid and collects for each row a quantity to take over or a done mark.
 * Keys pressed in the list reach eventFilter, which calls AskQuantity or ToggleDone; both change
 * the row in the model and keep itsCount in step with the rows that have a quantity. A row has a
 * quantity or a done mark, never both. The result is not stored apart: picks and doneMarks build
 * it from the rows when called, and itsFlg tells whether Enter confirmed it.
 */
#include "slips/entry/Posting_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberMask.h"
#include "foundation/Session.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "slips/entry/SlipLineFigures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <algorithm>

namespace zv::slips {

namespace {

// Position of 転記数 in the list built by columns(); it has to follow when columns are added or moved
// before it.
constexpr int QuantityColumn = 1;
const QString DoneText = QStringLiteral("Del");

// Quantities as the slip's quantity box takes them: one decimal with
// decimal quantities, else whole pieces; grouped for the list.
QString listQuantityMask(bool decimalQuantities) {
    return decimalQuantities ? QStringLiteral("###,##0.0") : QStringLiteral("###,##0");
}

}  // namespace

// Text is made from the row each time it is shown, so a change to a row's quantity or mark needs
// no separate update of the cells. The masks and unit names are copied into the lambdas, as these
// outlive this call.
QVector<ListColumn<Posting_frm::Row>> Posting_frm::columns(const QMap<int, QString> &units, bool decimalQuantities) {
    const QString quantityMask = listQuantityMask(decimalQuantities);
    // Builds a right-aligned column for one Currency member of OpenLine. With `measured` it also
    // hands over the bare number. That does not suit the unit price, where 100 is greater than
    // 12.25 but shorter as text.
    const auto figure = [](const QString &heading, int width, Currency OpenLine::*value, const QString &mask,
                           bool measured) {
        ListColumn<Row> c{.heading = heading,
                          .width = width,
                          .text = [value, mask](const Row &r) { return Utility::RightFormat(r.line.*value, mask); },
                          .alignment = Qt::AlignRight};
        if (measured) c.figure = [value](const Row &r) { return r.line.*value; };
        return c;
    };
    return {{.heading = QStringLiteral("番号"),
             .width = 450,
             .text = [](const Row &, int index) { return QString::number(index + 1); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("転記数"),
             .width = 800,
             .text = [quantityMask](const Row &r) {
                 // The done mark is tested first; a row with neither mark nor quantity shows an
                 // empty cell, not 0.
                 return r.done ? DoneText : r.quantity.isZero() ? QString() : Utility::RightFormat(r.quantity, quantityMask);
             },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("日付"),
             .width = 910,
             .text = [](const Row &r) { return r.line.hizuke.toString(QStringLiteral("yyyy/MM/dd")); }},
            {.heading = QStringLiteral("伝票No."),
             .width = 650,
             .text = [](const Row &r) { return QString::number(r.line.source.dno); },
             .alignment = Qt::AlignRight,
             .figure = [](const Row &r) { return Currency(static_cast<long long>(r.line.source.dno)); }},
            {.heading = QStringLiteral("商品名"), .width = 2200, .text = [](const Row &r) { return r.line.hinNamae; }},
            {.heading = QStringLiteral("サイズ名"), .width = 2000, .text = [](const Row &r) { return r.line.sizNamae; }},
            figure(QStringLiteral("個数"), 780, &OpenLine::open, quantityMask, true),
            {.heading = QStringLiteral("単位"), .width = 520, .text = [units](const Row &r) { return units.value(r.line.tniCode); }},
            // Decimals shown only where there are: its widest text is not its greatest figure's.
            figure(QStringLiteral("単価"), 970, &OpenLine::uTanka, QStringLiteral("#,###,##0.##"), false),
            figure(QStringLiteral("金額"), 970, &OpenLine::uGaku, QStringLiteral("###,###,##0"), true)};
}

// itsCount and freeLines_ start equal, but only itsCount moves as rows get quantities; freeLines_
// keeps the starting number for the refusal message.
Posting_frm::Posting_frm(const QString &partnerSide, const QString &partnerName, const QVector<OpenLine> &lines,
                         int freeLines, const QMap<int, QString> &units, const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("伝票の転記"), 10875, 6315, settings, parent),
      itsCount(freeLines),
      rows_(new RowListModel<Row>(columns(units, settings.gDecimalQuantities != 0), this)),
      freeLines_(freeLines),
      decimalQuantities_(settings.gDecimalQuantities != 0) {
    setObjectName(QStringLiteral("Posting_frm"));
    heading(partnerSide, 420, 180, 1035, 315, QStringLiteral("rgb(0,128,0)"));
    valueBox(partnerName, 1620, 180, 3735, 315);
    Counter = heading(QString(), 5580, 180, 5115, 315, QStringLiteral("rgb(0,0,255)"));
    Counter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows start with quantity zero and no mark, which is why the full number of free lines is
    // right for itsCount.
    QVector<Row> rows;
    for (const OpenLine &o : lines) rows.push_back({.line = o});
    rows_->setRows(std::move(rows));
    placeGrid(rows_, 120, 780, 10605, 4965);
    // Puts the cursor on the first row so that Space and Delete work at once. An empty list has no
    // current row, and both handlers then return without doing anything.
    if (!lines.isEmpty()) List->setCurrentIndex(rows_->index(0, QuantityColumn));
    heading(QStringLiteral("スペースキーで転記する個数を入力します。リターンキーで実行、ESCで中断です。"
                           "DELで、次回から表示しません。"),
            240, 6000, 10395, 255, QStringLiteral("rgb(192,64,0)"));
    CountDisplay();
}

void Posting_frm::CountDisplay() {
    Counter->setText(QStringLiteral("残り、%1 行転記できます。").arg(itsCount));
}

// Nothing is changed until the answer has passed all three checks: form, range and free lines. A
// refusal therefore leaves the row's earlier quantity or mark and the counter as they were.
void Posting_frm::AskQuantity() {
    const int row = List->currentIndex().row();
    if (row < 0 || row >= rows_->rowCount()) return;
    const Row &m = rows_->row(row);
    // Offers the quantity set earlier, or all that is open when there is none yet.
    const QString answer = Utility::Request(QStringLiteral("転記する数を入力して下さい。"),
                                            Utility::TrimStr(m.quantity.isZero() ? m.line.open : m.quantity));
    // Taken as the slip's quantity box would take it, never rounded.
    Currency q;
    // An empty text means the number was accepted and is in q.
    if (const QString why = numberRefusal(QStringLiteral("「転記する数」"), answer, quantityMask(decimalQuantities_), &q);
        !why.isEmpty()) {
        Utility::Alert(why);
        return;
    }
    // A line takes over what is open of its source at most, and gives back
    // no more than was taken over from it.
    const Currency open = m.line.open;
    // For Suu 10 with 4 taken, open is 6 and this is -4, so -4 to 6 is allowed. For a negative
    // line, Suu -5 with -2 taken, open is -3 and this is 2; the signs swap, hence the min and max
    // below.
    const Currency givenBack = open - m.line.suu;
    const Currency lowest = std::min(open, givenBack), highest = std::max(open, givenBack);
    if (q < lowest || q > highest) {
        const QString mask = listQuantityMask(decimalQuantities_);
        Utility::Alert(QStringLiteral("「転記する数」は%1から%2までの数値で入力してください。")
                           .arg(Utility::TrimStr(Utility::RightFormat(lowest, mask)),
                                Utility::TrimStr(Utility::RightFormat(highest, mask))));
        return;
    }
    // Read before changeRow replaces the quantity, since the counter depends on the old state.
    const bool had = !m.quantity.isZero();
    // Only a row going from no quantity to one needs another slip line, so a row that already has
    // one can still be changed when itsCount is 0.
    if (!had && !q.isZero() && itsCount <= 0) {
        Utility::Alert(NoMoreFreeLinesMessage(freeLines_));
        return;
    }
    // A change from one nonzero quantity to another, or from zero to zero, leaves the count alone.
    if (had && q.isZero()) ++itsCount;
    if (!had && !q.isZero()) --itsCount;
    // Any accepted answer takes the done mark off, even 0.
    rows_->changeRow(row, [&q](Row &r) {
        r.quantity = q;
        r.done = false;
    });
    CountDisplay();
}

// Clears the quantity as it flips the mark, so pressing Delete twice leaves the row unmarked but
// does not bring the quantity back.
void Posting_frm::ToggleDone() {
    const int row = List->currentIndex().row();
    if (row < 0 || row >= rows_->rowCount()) return;
    if (!rows_->row(row).quantity.isZero()) ++itsCount;  // the row gives its slip line back
    rows_->changeRow(row, [](Row &r) {
        r.quantity = Currency();
        r.done = !r.done;
    });
    CountDisplay();
}

// Negative quantities are picked too; only zero means not chosen. AskQuantity keeps the number of
// picks within freeLines_, which TakeOpenLines checks again against the slots.
QVector<LinePick> Posting_frm::picks() const {
    QVector<LinePick> list;
    for (const Row &r : rows_->allRows())
        if (!r.quantity.isZero()) list.append({r.line, r.quantity});
    return list;
}

// A mark names its source by the same three values that FindOpenLines builds its key from, so
// passing these marks back there leaves the rows out.
QVector<TransferMark> Posting_frm::doneMarks() const {
    QVector<TransferMark> list;
    for (const Row &r : rows_->allRows())
        if (r.done) list.append({r.line.source.table, r.line.source.dno, r.line.source.eda});
    return list;
}

// Returning true keeps the key from the list's own handling. Other keys, Esc among them, and
// events of other objects go on to ListWindow.
bool Posting_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Space: AskQuantity(); return true;
        case Qt::Key_Delete: ToggleDone(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Set before accept(), so it already holds when the dialog ends.
            itsFlg = true;
            accept();
            return true;
        default: break;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

}  // namespace zv::slips
