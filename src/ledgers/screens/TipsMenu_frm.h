#pragma once
// "データ復旧メニュー": the operator rebuilds a range of months of the
// product, customer or supplier ledgers (or all three) of the office it
// was opened for from the slips, copies the master names into the ledger heads,
// repairs empty figures ("@" and Enter in the first month box) and opens
// the unit-price reflection. While work runs, the boxes and buttons take
// no input; a failure stops the range and is told.

#include "ledgers/engine/PostingContext.h"
#include "shell/DispatchRegistry.h"
#include "shell/LedgerRebuilds.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class TipsMenu_frm : public QWidget {
    Q_OBJECT
public:
    // Works on the office and year of the opening.
    explicit TipsMenu_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    // The annual update's rebuild of the new year's first month on the new
    // year's files: both boxes show it, then product, customer and
    // supplier of every office. A failure is thrown to the update, which
    // undoes everything.
    void AfterNenjiKosin(const LedgerRebuilds::FirstMonth &request);

    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *Command[9];
    QLabel *Information;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command_Click(int index);
    void rebuildRange(int kind);
    // Runs work with the buttons off and the hourglass; false when it
    // failed (the operator has been told).
    bool busy(const std::function<void()> &work);
    void say(const QString &text);
    ledgers::PostingContext context();

    ScreenOpening opening_;
};

}  // namespace zv
