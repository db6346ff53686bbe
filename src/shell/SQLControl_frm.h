#pragma once
// The database-server maintenance window ("ＳＱＬサーバー管理"): one button,
// "トランザクションログのダンプ", runs the server's log maintenance over
// the connection the path file "PATHRDO" names (its first two items
// joined), waiting up to 300 seconds, and says "終了しました" once it has
// returned. Without "PATHRDO" the button says so; Esc closes.

#include "shell/OneButtonWindow.h"

namespace zv {

class SQLControl_frm : public OneButtonWindow {
    Q_OBJECT
public:
    static constexpr int TimeoutSeconds = 300;
    explicit SQLControl_frm(QWidget *parent = nullptr);

private:
    void dump();
};

}  // namespace zv
