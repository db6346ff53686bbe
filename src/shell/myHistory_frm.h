#pragma once
// The change-history viewer ("History"), opened by the hidden press on the
// menu: a list of topics and the note of the one chosen. Its picture,
// pressed with Shift, Ctrl and Alt held, opens the animation window.

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;

namespace zv {

class Orbits;

class myHistory_frm : public QWidget {
    Q_OBJECT
public:
    explicit myHistory_frm(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *cbox = nullptr;  // the topics
    QLabel *ebox = nullptr;     // the note of the topic chosen
    QLabel *Image = nullptr;
};

// The animation window ("/"): three orbiting circles ("LargeCircle",
// "MiddleCircle", "SmallCircle") stepped by a timer, and the buttons
// "LR--" ... "SR++" that change their radii by 100.
class Special_frm : public QWidget {
    Q_OBJECT
public:
    explicit Special_frm(QWidget *parent = nullptr);
    ~Special_frm() override;

private:
    // One step: the circles are placed where they stand and turn on.
    void Action();

    std::unique_ptr<Orbits> orbits_;
    QWidget *circles_[3] = {};
};

}  // namespace zv
