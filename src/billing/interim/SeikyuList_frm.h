#pragma once
// The billing list screen "請求一覧表": a customer (chosen by class) and a
// date range; "最新の情報に更新" lists what the customer bought from the
// office (BillingList.h). In the list F1 clears the screen, F9 prints the
// customer's list, Ctrl+C copies the selected cells ("コピー") and Ctrl+A
// selects them all; "全件印刷" prints the list of every customer that has
// lines, asking for the printer once. Boxes that give no date are told
// "日付を確認してください。". Esc closes it.

#include "billing/interim/BillingList.h"
#include "foundation/ListModel.h"
#include "foundation/Session.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv {
struct ScreenOpening;
}

namespace zv::interim {

class SeikyuList_frm : public QWidget {
    Q_OBJECT
public:
    // The screen works for the opening's office and year.
    explicit SeikyuList_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QComboBox *cbox[2];   // 0 customer class, 1 customer
    QLineEdit *ebox[6];   // first date y, m, d; last date y, m, d
    QLabel *weekday[2];
    QPushButton *Action;  // "最新の情報に更新"
    QPushButton *PrtAll;  // "全件印刷"
    QTableView *List;
    QLabel *message;

    void Action_Click();
    void PrtAll_Click();
    void PrintCustomer();  // F9
    void Clear();          // F1
    void FillCustomers();  // the class list left
    void Copy_Click();
    void All_Click();
    // The range, or nullopt after "日付を確認してください。".
    std::optional<QPair<QDate, QDate>> Range();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void print(const QList<long> &customers);
    bool customerChosen();
    // Enter on list `list`: the customers, then the first date.
    void listEntered(int list);
    const Session session_;
    RowListModel<BillingRow> *rows_;
};

}  // namespace zv::interim
