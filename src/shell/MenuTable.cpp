#include "shell/MenuTable.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv {

namespace {
bool validGroup(int group) { return group >= 0 && group < MenuTable::GroupCount; }
}  // namespace

void MenuTable::ClearMenuGroup(int group) {
    if (validGroup(group)) groups_[group].clear();
}

bool MenuTable::AddMenuTitle(int group, const QString &title) {
    if (!validGroup(group) || groups_[group].size() >= RowCount) return false;
    groups_[group] << title;
    return true;
}

int MenuTable::count(int group) const { return validGroup(group) ? int(groups_[group].size()) : 0; }

QString MenuTable::title(int group, int row) const {
    if (!validGroup(group) || row < 0 || row >= groups_[group].size()) return QString();
    return groups_[group][row];
}

bool MenuTable::ExistMenu(const QString &title) const {
    for (int g = 0; g < ShownGroups; ++g)
        if (groups_[g].contains(title, Qt::CaseSensitive)) return true;
    return false;
}

QString MenuTable::categoryCaption(int group) {
    static const char *const captions[ShownGroups] = {
        "日次業務", "月次業務", "事後処理", "商品,ﾏｽﾀｰ", "得意先", "仕入先", "その他",
    };
    return group >= 0 && group < ShownGroups ? QString::fromUtf8(captions[group]) : QString();
}

void fillMenuTable(MenuTable &table, db::Database &settingsSource, bool historyMenus, int slipLayout) {
    for (int g = 0; g < MenuTable::ShownGroups; ++g) table.ClearMenuGroup(g);
    settingsSource.forEachRow(
        QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code>20000 AND Code<21000 ORDER BY Code"), {},
        [&](const db::Recordset &row) {
            const QString text = row.text(QStringLiteral("Contents"));
            if (text.isEmpty()) return;
            const QChar digit = text.at(0);
            if (digit < QLatin1Char('0') || digit > QLatin1Char('7')) return;
            table.AddMenuTitle(digit.unicode() - '0', text.mid(1));
        });
    if (historyMenus) {
        table.AddMenuTitle(1, QStringLiteral("売上履歴一覧"));
        table.AddMenuTitle(1, QStringLiteral("仕入履歴一覧"));
    }
    if (slipLayout == 8) table.AddMenuTitle(3, QStringLiteral("得意先商品ｺｰﾄﾞ設定"));
}

}  // namespace zv
