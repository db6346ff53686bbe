#pragma once
// A chooser: a window whose choices are a column of buttons, worked from
// the keyboard as every chooser of the program is. Each time it opens the
// focus is on its first choice; Up, Left and Shift+Tab go to the choice
// before, Down, Right and Tab to the next (round from the last to the
// first and back); Return, Enter and Space press the focused choice; Esc
// leaves the chooser as the window's owner says.
//
//   new ButtonChooser(this, Command, [this] { goBack(); });

#include <QObject>
#include <QVector>
#include <functional>

class QPushButton;
class QWidget;

namespace zv {

class ButtonChooser : public QObject {
public:
    // Lives as long as `window`; the buttons are the window's, in order.
    ButtonChooser(QWidget *window, const QVector<QPushButton *> &choices, std::function<void()> leave);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opened();
    void step(int from, int by);
    bool key(int index, int key, Qt::KeyboardModifiers modifiers);

    QWidget *window_;
    QVector<QPushButton *> choices_;
    std::function<void()> leave_;
};

}  // namespace zv
