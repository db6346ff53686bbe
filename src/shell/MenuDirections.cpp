/*
 * Turns a form name and kind back into the menu title that opens them, by trying each dispatch
 * title through the router, and words the sentence that sends the operator there. The category
 * named comes from the table last handed to setShownMenu.
 */
#include "shell/MenuDirections.h"

#include "foundation/MasterPlaces.h"
#include "foundation/Session.h"
#include "shell/DispatchTable.h"
#include "shell/MenuTable.h"

namespace zv::MenuDirections {

QString titleOpening(const QString &formName, const QString &kind) {
    // Routes are worked out with default Settings, so the answer does not follow the session's
    // own. When several titles lead to the same form and kind, the first in dispatchTitles() order
    // wins.
    const Settings defaults;
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title, defaults);
        if (route && route->form == formName && route->kind == kind) return title;
    }
    return {};
}

namespace {
const MenuTable *shownMenu = nullptr;
}

void setShownMenu(const MenuTable *table) { shownMenu = table; }

QString placeOf(const QString &title) {
    const int group = shownMenu ? shownMenu->groupOf(title) : -1;
    if (group < 0) return QStringLiteral("メニューの「%1」").arg(title);
    return QStringLiteral("メニューの「%1」にある「%2」").arg(MenuTable::categoryCaption(group), title);
}

QString registerFirst(const QString &missing, const QString &formName, const QString &kind) {
    const QString title = titleOpening(formName, kind);
    if (title.isEmpty()) return missing;
    return missing + QStringLiteral("\n%1で登録してください。").arg(placeOf(title));
}

namespace {
// The libraries below the menu say where a master is registered through it.
[[maybe_unused]] const bool directionsInstalled = MasterPlaces::setDirections(&registerFirst);
}  // namespace

}  // namespace zv::MenuDirections
