#pragma once
// "注文書発行": the purchase orders of one day go out as order sheets.
// The operator types a supplier code (0 or nothing: every supplier; F6
// looks it up by class, then supplier) and a date (today at first); F9
// asks the printer once and prints one sheet per order of that day in the
// current office, by supplier and number. Afterwards the date is today
// again and the supplier stays. Esc closes.

#include "slips/print/OrderSheets.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace zv {

struct ScreenOpening;

class DChuPrt_frm : public QWidget {
    Q_OBJECT
public:
    // Prints the purchase orders of the opening's office.
    explicit DChuPrt_frm(const ScreenOpening &opening);

    QLineEdit *ebox[4];  // supplier, year, month, day
    QLabel *dSirNamae;   // the supplier's name, "すべて" for all
    QLabel *weekday;
    QLabel *message;     // the key hint

    void SetToday();
    // Today's date back, the focus on the supplier box.
    void ResetForm();
    // F9: the day's orders to the printer.
    void PrintOrders();
    // The supplier's name (or "すべて") beside the box.
    void ShowSupplierName();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;
    bool boxKey(int box, int key);
};

}  // namespace zv
