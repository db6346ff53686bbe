#pragma once
// "マスタのエクセル化" (menu "マスター２エクセル"): the master chosen in the
// list becomes a spreadsheet book under its fixed name ("Excel　 F10" or
// F10). Esc or "戻る(Esc)" closes the screen.

#include "shell/DispatchRegistry.h"
#include "exchange/MasterChoice.h"

namespace zv {

class MastToExcel_frm : public exchange::MasterChoice {
    Q_OBJECT
public:
    explicit MastToExcel_frm(const ScreenOpening &opening);

    void ExcelExport();

protected:
    void commandClicked(int index) override;
    bool listKey(int key) override;

private:
    Session session_;  // the office and year the screen was opened for
};

}  // namespace zv
