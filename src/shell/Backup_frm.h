#pragma once
// The backup window ("BackUp"): " データのバックアップを行います。" and
// the button "開始". Esc on the button closes it. "開始" asks the other
// work windows to close, copies the working year's files into the backup
// folder (YearBackup; in server mode the server's table backup), says
// where the two copies went (or why they could not be made) and that the
// program ends, and ends it.

#include "foundation/Session.h"
#include "shell/OneButtonWindow.h"

namespace zv {

class MenuSession;
struct ScreenOpening;

class Backup_frm : public OneButtonWindow {
    Q_OBJECT
public:
    explicit Backup_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

private:
    void start();

    Session session_;
    MenuSession *menu_;  // whose open slips are saved or given up first
};

}  // namespace zv
