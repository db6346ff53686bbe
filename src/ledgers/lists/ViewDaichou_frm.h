#pragma once
// The twelve-month view "台帳": the operator highlights a key level with
// Up and Down, chooses its codes with Enter (the lookup windows, parents
// first), and reads twelve months of the key, seven items at a time.
//
//   ↑↓ level   Enter choose   ←→ scroll the items   F9 spreadsheet   Esc close
//
// Kinds (the opening's kind): "Thi" 商品台帳, "Tto" 得意先台帳, "Tsi"
// 仕入先台帳, "Ara" 粗利表示.

#include "ledgers/lists/MonthFigures.h"
#include "shell/DispatchRegistry.h"

#include <QWidget>

class QLabel;

namespace zv::lists {

class ViewDaichou_frm : public QWidget {
    Q_OBJECT
public:
    // Shows the opening's kind for its office and year.
    explicit ViewDaichou_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The codes of the highlighted level chosen in the lookup windows
    // (parents first), and its twelve months shown.
    void ChooseKey();
    void ShowColumns();
    void MarkLevel(int level, bool on);
    void ClearView();
    void ClearKeys();
    QString nameOf(int slot) const;

    Session session_;
    MonthFigures figures_;
    MonthFigures::Keys keys_;
    int cursorLevel_ = 0;
    int lastLevel_ = 0;
    int shownLevel_ = 0;
    int firstItem_ = 0;

    // The labels, each named as here with its index ("Command1", "Value2"...).
    QLabel *title;
    QLabel *Command[8];
    QLabel *Info[8];
    QLabel *Heading[7];
    QLabel *Tuki[12];
    QLabel *Value[84];  // column c, row r: c * 12 + r
    QLabel *Total[7];
};

}  // namespace zv::lists
