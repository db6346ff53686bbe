#pragma once
// The product search chooser (caption "商品の検索"). Every product-code
// field of the program looks a product up through it: eight buttons, one
// for the plain search over all products and six that first narrow the
// list by department group, department, large, middle or small class or
// maker (each chosen in the shared code lookup), and one that goes back
// without a product. The product is then chosen in the shared lookup on
// products, or in the extended product list when the setting
// ExtendedProductList is on. It is worked as every chooser is
// (foundation/ButtonChooser.h); Esc goes back without a product.
//
// Start-up loads it once, hidden and scaled, and it stays loaded for the
// whole run. A caller either runs the whole protocol
//
//   if (auto code = HinFnd_frm::chooseProduct(this, session_)) box->setText(*code);  // then as Enter
//
// or calls ShowWindow and reads receiveFlg and receiveValue. It shows
// over the window that asked for it (the opener: that window or a control
// of it), and the lookups it opens over itself. The search
// runs on the caller's session: its year, and its setting of the
// extended product list. The value is the product's code as the lists
// show it (digit-only codes without their leading zeros); it names the
// product only, never a size. Any search that ends without a product,
// the close box included, leaves receiveFlg false.

#include "foundation/Session.h"
#include "masters/products/ProductSearchSteps.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <optional>

class QPushButton;

namespace zv {

class HelpE_frm;

class HinFnd_frm : public QDialog {
    Q_OBJECT
public:
    explicit HinFnd_frm(QWidget *parent = nullptr);
    ~HinFnd_frm() override;

    // The chooser of the run (loaded on first use when start-up did not).
    static HinFnd_frm &instance();
    // ShowWindow, then the chosen code or nothing.
    static std::optional<QString> chooseProduct(QWidget *opener, const Session &session);

    // Shows the chooser modal over the opener; returns when a search ended.
    void ShowWindow(QWidget *opener, const Session &session);
    bool receiveFlg = false;
    QString receiveValue;

    // Command1 to Command8, top to bottom.
    QVector<QPushButton *> Command;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void search(products::ProductSearch kind);
    void goBack();
    void productStep(const products::ProductFilter &narrowing);

    HelpE_frm *extendedList_ = nullptr;
    Session session_;  // of the search on show, only while it is
};

}  // namespace zv
