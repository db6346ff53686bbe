#pragma once
// The products of the standard purchase price run ("標準仕入単価反映"):
// one product, or all products of a department group, department, major,
// middle or minor class or maker, each chosen in the code lookup; the
// chosen products then open in STanka2_frm.

#include "prices/PriceWindow.h"

#include <QVector>

class QPushButton;

namespace zv {

struct ScreenOpening;

class STanka1_frm : public prices::PriceWindow {
    Q_OBJECT
public:
    explicit STanka1_frm(const ScreenOpening &opening);

    QVector<QPushButton *> Command;

    void Command_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace zv
