/*
 * Keeps the menu titles in fixed slots and answers lookups by group, row or text. Adding takes the
 * group's next free row and raises its count, and the text search reads only the rows below that
 * count. A group or row out of range gives false, 0 or an empty string.
 */
#include "shell/MenuTable.h"

namespace zv {

void MenuTable::ClearMenuGroup(int group) {
    if (group < 0 || group >= Groups) return;
    for (int row = 0; row < 13; ++row) titles_[group][row].clear();
    counts_[group] = 0;
}

bool MenuTable::AddMenuTitle(int group, const QString &title) {
    if (group < 0 || group >= Groups || counts_[group] >= Rows) return false;
    // With two titles present, the new one goes to row 2 and the count becomes 3.
    titles_[group][counts_[group]++] = title;
    return true;
}

int MenuTable::count(int group) const { return group < 0 || group >= Groups ? 0 : counts_[group]; }

QString MenuTable::title(int group, int row) const {
    if (group < 0 || group >= Groups || row < 0 || row >= Rows) return {};
    return titles_[group][row];
}

bool MenuTable::ExistMenu(const QString &title) const { return groupOf(title) >= 0; }

int MenuTable::groupOf(const QString &title) const {
    for (int group = 0; group < ShownGroups; ++group)
        for (int row = 0; row < counts_[group]; ++row)
            if (titles_[group][row] == title) return group;
    return -1;
}

QString MenuTable::categoryCaption(int group) {
    static const char *const captions[ShownGroups] = {
        "日次業務", "月次業務", "事後処理", "商品,ﾏｽﾀｰ", "得意先", "仕入先", "その他",
    };
    return group >= 0 && group < ShownGroups ? QString::fromUtf8(captions[group]) : QString();
}

}  // namespace zv
