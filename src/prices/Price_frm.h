#pragma once
// The partner unit prices ("単価"): for one customer (Tka) or supplier
// (Ska) the list of its prices, ten rows under a scroll bar, and the
// entry of one product size's rate, price and rebate. Customers get the
// rate and the price worked from the list price. The figures belong to
// the partner, product and size they were shown for: another code brings
// its own (typed figures go only after the question) and an unknown code
// is refused. Every row saved here is fixed by hand; a double click on a
// product code deletes the row. With
// PriceListPrint on, "印刷" and F9 print the partner price list.

#include "foundation/BinderForm.h"
#include "foundation/ListModel.h"
#include "foundation/mBureaucrat.h"
#include "prices/LabelList.h"
#include "prices/PartnerPrices.h"
#include "prices/PriceWindow.h"

#include <QVector>
#include <optional>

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
    bool checkEntries() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    void codeNotListed(int item, long code) override;
    bool itemLeaving(int item) override;

    // The partner's rows again, from the first.
    void LoadPartnerPrices();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The partner, product and size (stored codes) whose figures the rate,
    // price and rebate boxes show.
    struct FiguresKey {
        long partner = 0;
        QString hin, siz;
        bool operator==(const FiguresKey &) const = default;
    };

    long partnerCode() const;
    long classOf(long partner) const;
    FiguresKey keyOnScreen() const;
    void refillPartners(long classCode, bool withStores);
    void clearEntries();
    void clearFigures();
    bool leavePartner();
    bool leaveProduct();
    bool productKnown();
    bool leaveSize();
    void forgetShownFor(int item);
    void save();
    void deleteRow(int index);
    void printList();

    prices::PriceKind kind_;
    mBureaucrat binder{*this, this};
    RowListModel<prices::PartnerPrice> *prices_;
    long filledClass_ = -1;    // the class the partner combo was filled for
    Currency lastTeika_;
    prices::ShownValue rate_, price_, rebate_;
    QString productTaken_;  // the product code last taken (stored), whose first size was proposed
    std::optional<FiguresKey> figuresFor_;    // none while the boxes show no size's figures
    std::optional<FiguresKey> figuresAtSave_;  // what they showed when the save was asked for
};

}  // namespace zv
