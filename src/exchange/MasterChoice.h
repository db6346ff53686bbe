#pragma once
// The window the master export screens share: a heading, the list of
// masters the main menu offers (each entry carrying its master number)
// and a row of buttons under it. The list keeps the focus: a button
// click puts it back there, so the function keys work at once; the
// screen's keys act while the list has the focus.

#include <QVector>
#include <functional>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zv {
class MenuSession;
}

namespace zv::exchange {

class MasterChoice : public QWidget {
    Q_OBJECT
public:
    struct Button {
        QString caption;
        QRect twips;
    };
    // The list offers the masters whose title the menu holds (none
    // without a menu).
    MasterChoice(const MenuSession *menu, const QString &formName, const QString &caption, const QString &heading, const QRect &headingTwips,
                 const QRect &listTwips, const QVector<Button> &buttons);

    QLabel *title;
    QComboBox *cbox;
    QVector<QPushButton *> Command;

    // The master number of the selected entry; 0 when the list is empty.
    int selectedMaster() const;

protected:
    // Runs the work; a database failure is told as "エラー：" and its
    // number, and the screen stays open. The list has the focus afterwards.
    void reported(const std::function<void()> &work);
    // The button's action and the screen's keys; true when the key was used.
    virtual void commandClicked(int index) = 0;
    virtual bool listKey(int key) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Esc closes the screen also while the list is empty and disabled.
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace zv::exchange
