#pragma once
// The working part of the menu window: seven category labels on the left
// and a window of 13 function slots on the right that scrolls through a
// category of more titles. The keys reach the screen itself (no label
// takes the focus):
//   Up/Down      move through the slots or the categories, wrapping round
//   Left/Right   switch between the category column and the slot column
//   Enter        runs the selected title (slot column only)
//   Space        steps to the next office
//   Esc          asks to end the program
// The selected category is painted yellow, the selected title light green
// (no title while the category column has the keys). A click on a
// category shows it, a click on a slot runs it. With Shift,
// Ctrl and Alt held, a press on the background asks for the settings
// editor and a press on a category picture for the change history.

#include "shell/MenuTable.h"

#include <QVector>
#include <QWidget>


namespace zv {

class MenuLabel;
struct Settings;

class MenuScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int SlotCount = 13;

    // Shows the titles of `table`, which outlives the screen.
    // `settings`: the menu's, whose screen scale the labels take.
    MenuScreen(const MenuTable &table, const Settings &settings, QWidget *parent = nullptr);

    // Selects the first title of category 0 with the slot column active
    // (once the table is filled, and whenever it changes).
    void start();

signals:
    void titleChosen(const QString &title);
    void endRequested();
    void nextOfficeRequested();
    void settingsEditorRequested();
    void historyRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool slotShown(int slot) const;
    void ShowMenuGroup(int group);
    void PaintCategory(int group, bool selected);
    void PaintSlot(int slot, bool selected);
    void slotUp();
    void slotDown();
    void categoryStep(int delta);
    void runSelectedSlot();
    void categoryClicked(int group);
    void slotClicked(int slot);
    void showProductInfo();
    void scaleFontsOnce();

    const MenuTable &table_;
    const Settings &settings_;
    int currentGroup_ = 0;
    int currentSlot_ = 0;
    int topRow_ = 0;
    int groupSize_ = 0;
    bool slotColumnActive_ = true;
    bool fontsScaled_ = false;

    // The labels, named "Category<group>", "Picture<group>", "Slot<slot>" and "Info".
    QVector<MenuLabel *> categories_;
    QVector<MenuLabel *> pictures_;
    QVector<MenuLabel *> slots_;
    MenuLabel *info_ = nullptr;
};

}  // namespace zv
