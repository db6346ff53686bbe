#pragma once
// Customers' ranks per maker ("メーカー別ランク"): for one rank (B to E)
// and one maker the customers holding it, ten rows under a scroll bar; a
// customer is added with the class and customer boxes and the
// confirmation box, and taken off with a double click on its code. A
// customer chosen and not saved is not dropped without the question on
// unsaved work (closing, clearing, another class).

#include "foundation/BinderForm.h"
#include "foundation/mBureaucrat.h"
#include "foundation/ListModel.h"
#include "prices/CustomerRanks.h"
#include "prices/LabelList.h"
#include "prices/PriceWindow.h"

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

struct ScreenOpening;

class TextBox;

class Rk1_frm : public prices::PriceWindow, public BinderForm {
    Q_OBJECT
public:
    explicit Rk1_frm(const ScreenOpening &opening);

    QLabel *Title = nullptr;
    QLabel *fMaker = nullptr;
    QVector<QComboBox *> cbox;  // rank, class, customer
    QVector<TextBox *> ebox;    // maker
    prices::LabelList *list = nullptr;
    QLabel *message = nullptr;
    QLabel *mode = nullptr;
    QLabel *Message2 = nullptr;
    QLineEdit *RecField = nullptr;
    QVector<QPushButton *> Command;

    bool Register(const QString &aMode) override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

    void clearDispMeisai();
    // The list of the rank and maker opened last, from its first row.
    void NewRecordSet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    long makerCode() const;
    void takeOff(int index);
    void readyForNextCustomer();

    mBureaucrat binder{*this, this};
    int listRank_ = 0;
    long listMaker_ = 0;
    bool listOpen_ = false;
    int listedClass_ = -1;  // the class the customer box lists; -1 before the first
    RowListModel<prices::RankedCustomer> *customers_ =
        new RowListModel<prices::RankedCustomer>(prices::rankedCustomerColumns(), this);
};

}  // namespace zv
