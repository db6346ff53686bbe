#pragma once
// The partner unit prices ("単価"): for one customer (Tka) or supplier
// (Ska) the list of its prices, ten rows under a scroll bar, and the
// entry of one product size's rate, price and rebate. Customers get the
// rate and the price worked from the list price. Every row saved here is
// fixed by hand; a double click on a product code deletes the row. With
// PriceListPrint on, "印刷" and F9 print the partner price list.

#include "foundation/BinderForm.h"
#include "foundation/ListModel.h"
#include "foundation/mBureaucrat.h"
#include "prices/LabelList.h"
#include "prices/PartnerPrices.h"
#include "prices/PriceWindow.h"

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class TextBox;
struct ScreenOpening;

class Price_frm : public prices::PriceWindow, public BinderForm {
    Q_OBJECT
public:
    // Serves the customers' prices, or the suppliers' for the kind "Ska".
    explicit Price_frm(const ScreenOpening &opening);

    enum Column { dHinCode, dHinRyaku, dSizCode, dSizRyaku, dZei, dKake, dTanka, dRivate };
    prices::LabelList *list = nullptr;

    QLabel *Title = nullptr;
    QVector<QLabel *> Label;  // class, partner
    QVector<QComboBox *> cbox;
    QVector<TextBox *> ebox;  // product, size, rate, price, rebate
    QLabel *HinRyaku = nullptr;
    QLabel *SizRyaku = nullptr;
    QPushButton *PrtTka = nullptr;
    QLabel *message = nullptr;
    QLabel *mode = nullptr;
    QLineEdit *RecField = nullptr;
    QVector<QPushButton *> Command;

    bool Register(const QString &aMode) override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    void codeNotListed(int item, long code) override;
    bool itemLeaving(int item) override;

    // The partner's rows again, from the first.
    void LoadPartnerPrices();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    long partnerCode() const;
    void refillPartners(long classCode, bool withStores);
    void clearEntries();
    bool leaveProduct();
    void leaveSize();
    void deleteRow(int index);
    void printList();

    prices::PriceKind kind_;
    mBureaucrat binder{*this, this};
    RowListModel<prices::PartnerPrice> *prices_;
    long filledClass_ = -1;    // the class the partner combo was filled for
    Currency lastTeika_;
    prices::ShownValue rate_, price_, rebate_;
};

}  // namespace zv
