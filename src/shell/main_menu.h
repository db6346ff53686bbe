#pragma once
// The menu window (caption "メニュー"): the program's start form. It shows
// the company's name followed by " 業務メニュー", the working fiscal year
// and the current office, and holds the menu table that start-up fills.

#include "shell/MenuTable.h"

#include <QWidget>

class QLabel;

namespace zv {

class main_menu : public QWidget {
    Q_OBJECT
public:
    explicit main_menu(QWidget *parent = nullptr);

    MenuTable &Table() { return table_; }
    const MenuTable &Table() const { return table_; }
    // Both title labels: the company name and " 業務メニュー".
    void SetCompanyName(const QString &name);
    void SetNendo(long year);
    // The current office's name; `shown` false hides it with its label
    // (fewer than two offices).
    void SetOffice(const QString &name, bool shown);

    QLabel *Title[2];
    QLabel *nendoLabel;
    QLabel *nendo;
    QLabel *eigLabel;
    QLabel *EigListBox;

private:
    MenuTable table_;
};

}  // namespace zv
