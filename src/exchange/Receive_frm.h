#pragma once
// "データ受信": "売上伝票受信" takes the sales lines another program has
// left in DudR, "仕入伝票受信" the purchase lines in DsdR (see ReceiveRun).
// The screen shows the step and a row counter while the run works,
// lists the rows it did not take, appends them to "エラー.txt" in the
// current folder, says "終了しました。" and closes. "キャンセル" or Esc
// closes it without a run; the buttons work by arrow keys and Enter.

#include "shell/DispatchRegistry.h"
#include "exchange/ReceiveRun.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace zv {

class Receive_frm : public QWidget {
    Q_OBJECT
public:
    explicit Receive_frm(const ScreenOpening &opening);

    // The run of kind 0 (sales) or 1 (purchases).
    void start_Click(int index);

    QLabel *Title;
    QLabel *Message;
    QLabel *Bar;
    QPushButton *Start[2];
    QPushButton *Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;  // the office and year the screen was opened for
    void report(const exchange::ReceiveOutcome &outcome);
    // The error file in the current folder, however its name is spelt there.
    static QString errorFile();
    QVector<QPushButton *> buttons() const { return {Start[0], Start[1], Cancel}; }
};

}  // namespace zv
