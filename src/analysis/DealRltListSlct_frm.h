#pragma once
// "選択": the chooser of the four history lists of the office, one button
// each, and "戻る", worked as every chooser is (foundation/ButtonChooser.h);
// after any button, and on Esc, the chooser closes. A history window
// exists once: chosen again, the open one takes the new list and comes
// to the front.

#include <QVector>
#include <QWidget>

#include "shell/DispatchRegistry.h"

class QPushButton;

namespace zv {

class DealRltListSlct_frm : public QWidget {
    Q_OBJECT
public:
    // The lists it opens are of the opening's office and year.
    explicit DealRltListSlct_frm(const ScreenOpening &opening);

    QVector<QPushButton *> Command;  // 商品別仕入歴, 商品別販売歴, 仕入先別仕入歴, 顧客別販売歴, 戻る

    void Command_Click(int index);

private:
    ScreenOpening opening_;
};

}  // namespace zv
