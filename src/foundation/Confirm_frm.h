#pragma once
// The confirmation: a question with two choices (caption "選択"). The
// first choice is selected when the dialog opens; Up and Down move the
// selection, Enter decides. Esc does nothing; the close box counts as the
// second choice.

#include <QDialog>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace zv {

class Confirm_frm : public QDialog {
    Q_OBJECT
public:
    explicit Confirm_frm(QWidget *parent = nullptr);
    void setQuestion(const QString &question, const QString &first, const QString &second);
    // True when the dialog was left by Enter with the first choice selected.
    bool firstChosen() const;

    QGroupBox *Frame;
    QRadioButton *Option[2];
    QLabel *Label1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace zv
