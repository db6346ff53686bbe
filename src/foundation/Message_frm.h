#pragma once
// The progress notice (caption "Zorvek"): a one-line text that stays on
// screen, modeless, while long work runs. Its text is repainted at once
// on every change, because the work keeps the window system from it.

#include <QWidget>

class QLabel;

namespace zv {

class Message_frm : public QWidget {
    Q_OBJECT
public:
    explicit Message_frm(QWidget *parent = nullptr);
    // Sets the text and paints it now.
    void setText(const QString &text);
    QLabel *Message;
};

}  // namespace zv
