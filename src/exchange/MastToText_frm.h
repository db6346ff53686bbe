#pragma once
// "マスタのテキスト化" (menu "マスターツール"): the master chosen in the list
// goes to a text file ("出力 F10", F10 or Enter: the file asked for in a
// save dialog), to paper ("印刷 F9" or F9: after the printer choice, on
// the printer, the preview or a PDF file) or to a spreadsheet book (F8).
// Esc or "戻る(Esc)" closes the screen.

#include "shell/DispatchRegistry.h"
#include "exchange/MasterChoice.h"

namespace zv::exchange {
struct MasterEntry;
}

namespace zv {

class MastToText_frm : public exchange::MasterChoice {
    Q_OBJECT
public:
    explicit MastToText_frm(const ScreenOpening &opening);

    void TextExport();
    void PrintList();
    void ExcelList();

protected:
    void commandClicked(int index) override;
    bool listKey(int key) override;

private:
    // True when the master holds a record; an empty master, or a failure
    // to read it, is told.
    bool hasRecordsTold(const exchange::MasterEntry &entry);

    Session session_;  // the office and year the screen was opened for
};

}  // namespace zv
