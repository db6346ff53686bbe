#pragma once
// The extended product list (caption "一覧 - 商品", titled as every
// lookup is): the product search shows it in place of the shared lookup
// when the setting ExtendedProductList is on. One line per size of each
// product, fifteen lines a page, with the size's list price. The reading
// box is the only entry: arrow and page keys move, Enter with a reading
// narrows the list (or "*1" to "*4" re-sort it by code, reading, short
// name, name), Enter on an empty box takes the product of the highlighted
// line, Esc or the close box leave without one.
//
//   HelpE_frm list;
//   list.init(session_, "Hin", "", "", narrowing);
//   list.exec();
//   if (list.receiveFlg) code = list.receiveValue;

#include "foundation/ListCursor.h"
#include "foundation/Session.h"
#include "masters/products/ExtendedListQuery.h"
#include "masters/products/ProductFilter.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;

namespace zv {

class HelpE_frm : public QDialog {
    Q_OBJECT
public:
    static constexpr int Lines = 15;
    static constexpr int Cells = 5;  // code, reading, name, model, list price

    explicit HelpE_frm(QWidget *parent = nullptr);
    ~HelpE_frm() override;

    // Prepares the list of the products of the session's year, scaled by
    // its screen scale: all in code order, the first line highlighted,
    // narrowed by `narrowing` until the next init. "Hin" is the only table
    // it lists.
    void init(const Session &session, const QString &aState, const QString &sup1, const QString &sup2,
              const products::ProductFilter &narrowing = {});

    bool receiveFlg = false;
    QString receiveValue;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void RunQuery();
    void FillRows();
    void paintRow(int row, bool marked);
    void keyInKana(int key);
    void enterInKana();
    void leave(bool chosen);

    QLineEdit *kana = nullptr;                // "kana"
    QLabel *cells_[Lines][Cells] = {};        // "Cell<row>_<cell>"
    std::unique_ptr<products::ExtendedListQuery> query_;
    QString Filter = QStringLiteral("*");
    products::ExtendedListQuery::Order Order = products::ExtendedListQuery::Order::Code;
    ListCursor cursor_{Lines};
};

}  // namespace zv
