#pragma once
// The balance lists "残高一覧表": the month box and the closing-day box,
// "再集計" to rebuild the month's totals first, fifteen rows at a time
// with the seven column totals, and the outputs.
//
//   Enter          month -> day -> 最新の情報に更新する。
//   Tab, Down      the button -> the list (ListRoad.h), where the arrow and
//                  page keys move the marked row
//   F1, 画面ｸﾘｱ     clears the screen (the outputs keep the last list)
//   F9             prints (or fills "A4残高一覧表" while that option is ticked)
//   F10            exports
//   Esc            closes
//
// Kinds (the opening's kind): "Uza" 売掛残高一覧, "UzaDtl" 内訳売掛残高一覧,
// "Kza" 買掛残高一覧.

#include "ledgers/lists/BalanceList.h"
#include "shell/DispatchRegistry.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zv {
class LabelPage;
}

namespace zv::lists {

class BalanceListModel;

class Zandaka_frm : public QWidget {
    Q_OBJECT
public:
    static constexpr int Rows = 15;

    // Lists the opening's kind for its office and year. The option
    // "A4残高一覧表で印刷" is read and ticked on `menu`, the menu's session
    // the window was opened from (without one, on the window's own session).
    explicit Zandaka_frm(const ScreenOpening &opening, Session *menu = nullptr, QWidget *parent = nullptr);

    // "最新の情報に更新する。": the list of the month and closing day in the boxes.
    void Command_Click();
    const BalanceList &list() const { return *list_; }

    QLineEdit *ebox[2];  // month, closing day
    QLabel *Cells[Rows][9];  // code, name, then the seven amounts

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ClearScreen();
    void PrintList();
    void DoExcel_Click();

    // The controls, each named as here ("Check1", "PrintBtn", "Total0"...).
    QCheckBox *Check1;   // 再集計
    QCheckBox *SheetOption;
    QPushButton *Command, *ScrClr, *PrintBtn, *DoExcel;
    QScrollBar *Bar;
    QLabel *SheetTitle;
    QLabel *Information;
    QLabel *Label1[9];
    QLabel *Total[7];

    bool FunctionKey(int key);
    bool sheetOption() const;
    ListSheetOptions &sheetOptions() { return menu_ ? menu_->gListSheets : session_.gListSheets; }
    const ListSheetOptions &sheetOptions() const { return menu_ ? menu_->gListSheets : session_.gListSheets; }

    Session session_;
    Session *menu_;
    std::unique_ptr<BalanceList> list_;
    BalanceListModel *rows_ = nullptr;
    LabelPage *page_ = nullptr;
    bool hasResult_ = false;
    QDate listDate_;
};

}  // namespace zv::lists
