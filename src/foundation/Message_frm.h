#pragma once
// The progress notice (caption "Zorvek"): a one-line text that stays on
// screen, modeless, while long work runs. Its text is repainted at once
// on every change, because the work keeps the window system from it. A
// text wider than its line widens the notice: it is always read whole.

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

private:
    void widenToText();
};

}  // namespace zv
