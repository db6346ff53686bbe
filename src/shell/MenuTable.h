#pragma once
// The menu table: the function titles of each category, in the order
// they were added. Groups 0 to 6 are the categories on the screen;
// group 7 can be filled but is neither shown nor searched.

#include <QString>
#include <QStringList>
#include <array>

namespace zv::db {
class Database;
}

namespace zv {

class MenuTable {
public:
    static constexpr int GroupCount = 8;   // groups 0-7
    static constexpr int RowCount = 31;    // titles per group
    static constexpr int ShownGroups = 7;  // groups 0-6 are on the screen

    // Empties a group.
    void ClearMenuGroup(int group);
    // Appends a title to a group; false (nothing stored) for a group
    // outside 0-7 or a group that already holds 31 titles.
    bool AddMenuTitle(int group, const QString &title);

    int count(int group) const;
    // The title in that row of the group; empty beyond the group's count.
    QString title(int group, int row) const;
    // True when the text equals, character by character, one of the
    // titles of groups 0-6.
    bool ExistMenu(const QString &title) const;

    // The caption of a category label ("日次業務"...), groups 0-6.
    static QString categoryCaption(int group);

private:
    std::array<QStringList, GroupCount> groups_;
};

// Fills the table as the program starts: groups 0-6 emptied, then the
// menu rows of the settings source (codes 20001-20999: the first
// character is the group digit, the rest the title) in code order, then
// the two history titles (HistoryMenus) and the customers' product code
// title (SlipLayout 8). Rows whose first character is no group digit
// 0-7, and titles beyond a group's 31, are left out.
void fillMenuTable(MenuTable &table, db::Database &settingsSource, bool historyMenus, int slipLayout);

}  // namespace zv
