#pragma once
// The product screen (caption "商品マスター"): one product at the top and
// one of its sizes below, with the size's data of the current office.
// Typing a product code shows the product and its first size; a bar code
// that is no product shows the product of that size; typing a size code
// shows that size or starts a new one (a new size typed so far takes a
// new code with what was typed for it). A code box is taken whichever
// way it is left, F10 included; an empty size code names no size. F10
// saves the product with the size shown, F2 deletes the size shown (its
// last size takes the product with it), "@" in the product code runs the
// code normalisation.
//
// Entry runs through the binder (plain binding); the screen looks its
// codes up itself, fills the size's rates from the maker and computes
// rank prices from rates and rates from prices.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "masters/products/ProductRecords.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;

namespace zv {

class TextBox;
class mBureaucrat;
struct ScreenOpening;

class Hin_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    // Works on the opening's year and shows the size data of its office.
    explicit Hin_frm(const ScreenOpening &opening, QWidget *parent = nullptr);
    ~Hin_frm() override;

    // The binder's calls.
    bool Register(const QString &aMode) override;
    bool deleteRec() override;
    void Display() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    bool checkEntries() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Items of the binder's entry order that the screen acts on.
    enum Item {
        CodeItem = 0, NameItem = 1, GroupItem = 5, DepartmentItem = 6, LargeClassItem = 7,
        MiddleClassItem = 8, SmallClassItem = 9, MakerItem = 10, UnitItem = 13,
        SizeCodeItem = 20, SizeNameItem = 22, FirstRateItem = 35, PurchasePriceItem = 45,
    };

    // The controls, by the indexes the screen has always had, named so
    // ("ebox0" to "ebox30", "cbox0" to "cbox14"; "mode", "RecField",
    // "message" and "Command0" to "Command5" of the lines).
    QVector<TextBox *> ebox;   // 0 to 30
    QVector<QComboBox *> cbox;  // 0 to 14
    BinderLines lines;         // hint line, mode label, confirmation box, buttons

    // The size part.
    void sizDisplay(const products::SizRecord &size);
    void clearDispSize();
    // The binder's items of the size part, after its code.
    QList<int> sizeItems() const;
    // Selects the maker that characters 3 to 7 of a 13-character code name.
    void MakerFromJanCode(const QString &code);
    void nameControls();
    void layOutForm();
    void bindFields();
    void fillLists();
    bool productCodeEntered();
    bool sizeCodeEntered();
    void showProduct(const QString &hinCode);
    void runNormalisation();
    bool listLookup(int item);
    // The master table of a list's lookup; empty for a list without one.
    static QString lookupTable(int item);
    static const int LookupItems[7];
    static int parentItem(int item);
    bool offersNothing(int item) const;
    // Names every list with a lookup that offers nothing, once a screen.
    void tellEmptyListsOnce();
    void reloadList(int item);
    // The chosen maker's rates into the five rate boxes when all read 0.
    void ratesFromMakerWhenNone();
    void priceFromRate(int rank);
    void rateFromPrice(int rank);
    void pricesAfterPurchasePrice();
    bool setPrice(int rank, const Currency &price);
    products::HinRecord productOnScreen() const;
    products::SizRecord sizeOnScreen() const;
    void setMode(const QString &text);
    QComboBox *listOfItem(int item) const;

    TextBox *rateBox(int rank) const;   // ranks 0 to 4
    TextBox *priceBox(int rank) const;

    Session session_;
    mBureaucrat *binder_ = nullptr;
    QLabel *title_ = nullptr;
    // The product and the size on show (stored codes), empty for none:
    // what a delete may remove.
    QString shownHin_;
    QString shownSiz_;
    QString sizeOnScreen_;  // the size code the size boxes were taken for, stored or new; empty when none
    QString hinMode_;
    QString lastHinCode_ = QStringLiteral("0");
    bool emptyListsTold_ = false;
};

}  // namespace zv
