#pragma once
// The menu's titles: 8 groups of up to 31 titles each, in the order they
// were added. Groups 0 to 6 are the seven categories on the screen;
// group 7 can be filled but is neither shown nor searched.

#include <QString>
#include <array>

namespace zv {

class MenuTable {
public:
    static constexpr int Groups = 8;
    static constexpr int Rows = 31;
    static constexpr int ShownGroups = 7;  // groups 0-6 are on the screen

    // Empties rows 0 to 12 of the group and sets its count to 0.
    void ClearMenuGroup(int group);
    // Appends a title to the group. Returns false, changing nothing, for a
    // group outside 0-7 or a group that is full.
    bool AddMenuTitle(int group, const QString &title);
    int count(int group) const;
    QString title(int group, int row) const;
    // True when the text equals, character by character (case, width and
    // blanks count), one of the titles of groups 0 to 6.
    bool ExistMenu(const QString &title) const;
    // The category (0 to 6) on the screen that shows the title; -1 when none does.
    int groupOf(const QString &title) const;

    // The caption of a category label ("日次業務"...), groups 0 to 6.
    static QString categoryCaption(int group);

private:
    std::array<std::array<QString, Rows>, Groups> titles_{};
    std::array<int, Groups> counts_{};
};

}  // namespace zv
