#pragma once
// The discount-rate screen "分引率設定": a month code and a customer class;
// "最新の情報に更新" lists the customers with a rate for the month (an
// empty month empties the list). In the list Enter edits a rate in the
// rate box (Enter there puts it back), F3 adds a customer through the
// lookup (one that is listed already is refused), F1 clears the list and
// F10 writes the whole list for the month in one transaction. Esc closes
// the screen. Rates typed or customers added and not written are dropped
// (by Esc, the window's close box, F1 or listing again) only after the
// program's question, いいえ keeping them.

#include "billing/interim/DiscountRates.h"
#include "foundation/ListModel.h"
#include "foundation/Session.h"
#include "foundation/UnsavedWork.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv {
struct ScreenOpening;
}

namespace zv::interim {

class Bubiki_frm : public QWidget {
    Q_OBJECT
public:
    // The screen works for the opening's office and year.
    explicit Bubiki_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    QLineEdit *ebox[2];  // 0 month, 1 the rate being edited (enabled while it is)
    QComboBox *cbox[1];  // customer class
    QPushButton *Command;
    QTableView *List;  // the month's customers; the rate column takes the rate box's entry
    QLabel *message;

    void Command_Click();
    // Appends the customer unless it is listed already (false, with a message).
    bool AddCustomer(long torCode);
    void EditRate();   // Enter on the list
    bool PutRate();    // Enter in the rate box; false when the rate is refused
    bool SaveRates();  // F10; true when written
    QList<Rate> Rates() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int month() const;
    // True when nothing typed would go, or the operator agrees to drop it.
    bool mayDrop(Dropping how) const;
    // No row is being edited: the rate box takes nothing until Enter on the list.
    void stopEditing();
    int editRow_ = -1;
    QList<Rate> shownRates_;  // the rates as listed or written last
    const Session session_;
    RowListModel<RateLine> *lines_;
};

}  // namespace zv::interim
