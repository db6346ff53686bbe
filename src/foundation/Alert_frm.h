#pragma once
// The alert: a message with one "OK" button, captioned "Zorvek". The
// button is the only control that takes the focus; Enter or Space on it,
// a click, or the window's close box end the dialog. Esc does nothing.

#include <QDialog>

class QLabel;
class QPushButton;

namespace zv {

class Alert_frm : public QDialog {
    Q_OBJECT
public:
    explicit Alert_frm(QWidget *parent = nullptr);
    void setMessage(const QString &text);
    QLabel *Message;
    QPushButton *Command;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace zv
