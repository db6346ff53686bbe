#pragma once
// The confirmation: a question with two choices (caption "選択"). The
// question stands whole above the choices, wrapped, and the dialog grows
// to hold it. The first choice is selected when the dialog opens, the
// second for a question whose first answer risks data; Up and Down move
// the selection, Enter decides. Esc does nothing; the close box counts as
// the second choice.

#include <QDialog>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace zv {

class Confirm_frm : public QDialog {
    Q_OBJECT
public:
    explicit Confirm_frm(QWidget *parent = nullptr);
    // `risky`: the first answer risks data, so the second is selected.
    void setQuestion(const QString &question, const QString &first, const QString &second, bool risky = false);
    // True when the dialog was left by Enter with the first choice selected.
    bool firstChosen() const;

    QLabel *Question;
    QGroupBox *Frame;
    QRadioButton *Option[2];
    QLabel *Label1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Widens and lengthens the question to hold its text as the screen's
    // font draws it, and moves the choices and the hint below it.
    void fitQuestion();
};

}  // namespace zv
