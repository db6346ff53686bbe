#pragma once
// The standard purchase price by department group ("仕入単価の設定"):
// from the purchase lines of a date range at the current office, every
// size's average purchase price, for one group or all (0); -1 reprices
// every set from its components. A code no group has is refused in its
// box.

#include "foundation/DateRangeBoxes.h"
#include "prices/PriceWindow.h"

#include <QVector>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

struct ScreenOpening;

class STankaBgr_frm : public prices::PriceWindow {
    Q_OBJECT
public:
    explicit STankaBgr_frm(const ScreenOpening &opening);

    QLabel *Title = nullptr;
    DateRangeBoxes *dates = nullptr;
    QLineEdit *group = nullptr;
    QVector<QPushButton *> Command;  // 実行, 取り消し
    QLabel *message = nullptr;
    QLabel *Bar = nullptr;
    QLabel *Advice = nullptr;

    void RunUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBusy(bool busy);
    std::optional<long> groupCode();
    bool dateRangeTaken();
};

}  // namespace zv
