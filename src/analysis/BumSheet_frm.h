#pragma once
// The department sales sheet ("部門別売上詳細"): the period's two dates
// and the button "エクセルシート作成" that writes the book "部門別日報".

#include "foundation/DateRangeBoxes.h"
#include "shell/DispatchRegistry.h"

#include <QWidget>

class QPushButton;

namespace zv {

class BumSheet_frm : public QWidget {
    Q_OBJECT
public:
    // Of the opening's office.
    explicit BumSheet_frm(const ScreenOpening &opening);

    DateRangeBoxes *dates = nullptr;
    QPushButton *MakeExcel = nullptr;

    void MakeExcel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;
};

}  // namespace zv
