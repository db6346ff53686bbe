#pragma once
// The liquor-tax report "酒税報告": the period (the fiscal period at
// first), "集    計" shows the volumes of each liquor class, "印    刷"
// writes the volumes sold and the counted stock into the template
// "酒税報告書" and prints it. Esc in a box or on a button closes it.

#include "stock/LiquorTax.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::stock {

class Syuzei_frm : public QWidget {
    Q_OBJECT
public:
    explicit Syuzei_frm(const Session &session, QWidget *parent = nullptr);

    void Shuukei_Click();
    void Prt_Click();
    // The text of the cell of column c and row r ("" while empty).
    QString cellText(int column, int row) const;

    QLineEdit *ebox[2];
    QPushButton *Shuukei;
    QPushButton *Prt;
    QLabel *Usuu[LiquorTax::Rows * LiquorTax::Columns];  // column c, row r: c * 20 + r

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;
    bool computed_ = false;
    QString computedFor_[2];  // the period boxes the figures were computed for
    LiquorTax::Figures figures_;
};

}  // namespace zv::stock
