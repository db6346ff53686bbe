#pragma once
// "年次更新": closes the working fiscal year into the next one. The window
// names both years and the mode, warns, and runs the whole update on
// "実行する" without further questions (see AnnualUpdate); the program
// then ends and the next start works in the new year. "中止する" leaves;
// the window opens with the focus on it, and Esc leaves as it does.
// In server mode the menu does not open it: it says that the update does
// not run on a server and how a server's new year is made.

#include "foundation/Session.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace zv {

class MenuSession;
struct ScreenOpening;

class NenjiKosin_frm : public QWidget {
    Q_OBJECT
public:
    explicit NenjiKosin_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    QLabel *sServer;
    QLabel *Caution;
    QPushButton *Command[2];

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Command_Click(int index);
    void RunAnnualUpdate();
    void showCaution(const QString &text);

    Session session_;
    MenuSession *menu_;  // whose open slips are saved or given up first
};

}  // namespace zv
