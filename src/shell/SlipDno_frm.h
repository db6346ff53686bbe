#pragma once
// The slip numbers ("伝票番号"): the eight counters of the current office,
// named on the screen, one box each. Enter or Down moves on (from the last
// box to the confirmation box), Up back, Esc closes without saving, F10 or
// Enter on the confirmation box saves and closes. A counter is a whole
// number of at least 1; one that a stored slip of its kind already has is
// saved only when the operator agrees; counters another workstation
// changed since the window opened are shown anew, not overwritten.

#include "shell/SlipNumbers.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace zv {

struct ScreenOpening;

class SlipDno_frm : public QWidget {
    Q_OBJECT
public:
    // The counters of the office it is opened for.
    explicit SlipDno_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QVector<QLineEdit *> ebox;
    QLineEdit *RecField = nullptr;
    QLabel *office = nullptr;

    // Checks and writes the counters; true when they were saved.
    bool SaveCounters();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCounters();
    bool key(int box, int key);

    SlipNumbers numbers_;
};

}  // namespace zv
