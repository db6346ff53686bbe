#pragma once
// A maintenance window of one heading and one button that does its work
// (the backup, the server's log maintenance); Esc on the button closes it.

#include <QWidget>

class QLabel;
class QPushButton;

namespace zv {

class OneButtonWindow : public QWidget {
    Q_OBJECT
public:
    OneButtonWindow(const QString &heading, const QString &button, QWidget *parent = nullptr);
    QLabel *Heading = nullptr;
    QPushButton *Command = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace zv
