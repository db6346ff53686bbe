#pragma once
// The transfer window ("伝票の転記"): the partner's open estimate, order
// or purchase-order lines, one row each. Space asks how much of the row
// to take over, Delete marks the row done ("Del": it is offered no more
// once the slip is saved), Enter takes the rows with a quantity, Esc (or
// closing the window) takes nothing. A quantity is refused when it is no
// number, when the slip's quantity box would not take it (decimals,
// width), when it is more than the row has open (or gives back more than
// was taken over), or when no free slip line is left for another row.
//
// The rows' open lines and quantities are kept in the grid's model, which
// the grid only shows.

#include "foundation/ListModel.h"
#include "slips/entry/ListWindow.h"
#include "slips/entry/OpenLines.h"

#include <QMap>

namespace zv::slips {

class Posting_frm : public ListWindow {
    Q_OBJECT
public:
    // `partnerSide` "得意先" or "仕入先"; `freeLines` the slip lines free
    // from the current one; `units` unit names by code.
    Posting_frm(const QString &partnerSide, const QString &partnerName, const QVector<OpenLine> &lines, int freeLines,
                const QMap<int, QString> &units, const Settings &settings, QWidget *parent = nullptr);

    // The free lines not yet given to a row.
    int itsCount = 0;
    bool itsFlg = false;  // true when confirmed with Enter
    QLabel *Counter;

    // "残り、n 行転記できます。"
    void CountDisplay();
    // The rows given a quantity, in list order, and the rows marked done.
    QVector<LinePick> picks() const;
    QVector<TransferMark> doneMarks() const;

    // Space on the current row: the quantity asked for and set.
    void AskQuantity();
    // Delete on the current row: marked done, or the mark taken off.
    void ToggleDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row {
        OpenLine line;
        Currency quantity = {};  // to take over
        bool done = false;
    };
    static QVector<ListColumn<Row>> columns(const QMap<int, QString> &units, bool decimalQuantities);

    RowListModel<Row> *rows_;
    int freeLines_;
    bool decimalQuantities_;
};

}  // namespace zv::slips
