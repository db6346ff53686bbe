#pragma once
// The shelf stocktaking list "棚卸し": the stock-kept product sizes of the
// office on the chosen shelves of the chosen maker, with their stock on
// hand. Enter on a row opens the single-item entry for it with this
// screen's date; the count confirmed there comes back into the row.

#include "foundation/ListModel.h"
#include "foundation/Session.h"
#include "stock/ShelfCountList.h"
#include "stock/SingleTana_frm.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv::stock {

class MultiTana_frm : public QWidget {
    Q_OBJECT
public:
    explicit MultiTana_frm(const Session &session, QWidget *parent = nullptr);
    ~MultiTana_frm() override;

    void Command_Click();
    void OpenSingleEntry();
    SingleTana_frm *entry() const { return entry_; }

    QComboBox *cbox[3];  // shelf 1, shelf 2, maker
    QLineEdit *ebox[3];  // count date
    QPushButton *Command;
    QTableView *List;  // the shelf's sizes; the count column takes the entry screen's counts

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter on list `list`: the next list, after the last the date.
    void listEntered(int list);

    Session session_;
    RowListModel<ShelfCountLine> *lines_;
    QPointer<SingleTana_frm> entry_;
};

}  // namespace zv::stock
