#pragma once
// Makes a form's controls follow the user's resizing
// (SysFunc::ResizeControls): once the form has been active, each new size
// moves and sizes the controls by its ratio to the size before. The size a
// form has when it becomes active is where the ratios start. The follower
// is a child of the form and watches it; the form does nothing else.
//
//   new ResizeFollower(this);  // in the form's constructor

#include "platform/Currency.h"

#include <QObject>

class QWidget;

namespace zv {

class ResizeFollower : public QObject {
public:
    explicit ResizeFollower(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *form_;
    Currency lastWidth_, lastHeight_;
    bool activated_ = false;
};

}  // namespace zv
