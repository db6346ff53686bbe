#pragma once
// The input dialog: a prompt and a one-line box (caption "Zorvek"). The
// default answer is shown selected, so typing replaces it; Enter (or Tab)
// ends the dialog with the box's text. Esc does nothing; the close box
// ends it with the empty text. A password is typed without being shown.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace zv {

class Request_frm : public QDialog {
    Q_OBJECT
public:
    explicit Request_frm(QWidget *parent = nullptr);
    void setPrompt(const QString &prompt, const QString &defaultAnswer, bool masked);
    // The text in the box when the dialog was left by Enter, else empty.
    QString answer() const;

    QLabel *Message;
    QLineEdit *ebox;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace zv
