#pragma once
// What both slip screens (the slip screen and the cash slip screen) do
// alike with the slip on show as a whole: before it gives way they ask the
// one question on unsaved work (AgreesToDrop) when something was typed
// since it last counted as unchanged; F1 clears the screen and starts
// again at the slip-number box; Ctrl with a click on the office label
// turns the office (the menu's, or the screen's own when it was opened
// without a menu) and the screen goes on there, cleared.

#include "slips/entry/UnsavedSlip.h"

#include <QObject>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace zv {
class MenuSession;
class mBureaucrat;
struct Session;
}  // namespace zv

namespace zv::slips {

// The parts of a slip screen the guard works with.
struct GuardedSlipScreen {
    QWidget *screen = nullptr;
    mBureaucrat *binder = nullptr;
    QLineEdit *numberBox = nullptr;
    QLabel *office = nullptr;  // shows the office's name
    Session *session = nullptr;
    Session *menuSession = nullptr;  // none without a menu
    MenuSession *openingMenu = nullptr;
};

class UnsavedSlipGuard : public QObject {
    Q_OBJECT
public:
    // `changed` tells whether anything was typed since the slip on screen
    // last counted as unchanged.
    UnsavedSlipGuard(const GuardedSlipScreen &screen, std::function<bool()> changed);

    // True when nothing typed would be lost as `how` says, or the operator
    // agrees to lose it; false keeps everything as it is.
    bool mayDrop(Dropping how) const;
    // F1: the screen cleared (after asking) and the slip number selected.
    void clearScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switchOffice();

    GuardedSlipScreen s_;
    std::function<bool()> changed_;
};

}  // namespace zv::slips
