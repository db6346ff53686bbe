#pragma once
// How the screens of the dispatcher's registry are opened, for the tests
// that open every one of them: the routes of the menu's titles (under
// either setting that chooses between two forms), and for a screen no
// title opens, the kinds the screens that open it give.

#include "foundation/Session.h"
#include "shell/DispatchTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace zv::test {

inline QList<MenuRoute> routesOpening(const QString &form, const Settings &settings) {
    Settings alternatives = settings;
    alternatives.gDaylyItemsAlt = 1;
    alternatives.gInvoiceLayout = 9;
    alternatives.gSTankaByGroup = 1;
    QList<MenuRoute> routes;
    for (const Settings *s : {&settings, static_cast<const Settings *>(&alternatives)})
        for (const QString &title : dispatchTitles())
            if (const std::optional<MenuRoute> r = routeForTitle(title, *s); r && r->form == form) {
                const bool known = std::any_of(routes.begin(), routes.end(), [&](const MenuRoute &k) { return k.kind == r->kind; });
                if (!known) routes << *r;
            }
    if (!routes.isEmpty()) return routes;
    // Opened from the ledgers, for a receipt or a payment.
    const QStringList kinds = form == QLatin1String("Cashier_frm") ? QStringList{"Dny", "Dsh"} : QStringList{QString()};
    for (const QString &kind : kinds) {
        MenuRoute r;
        r.form = form;
        r.kind = kind;
        routes << r;
    }
    return routes;
}

}  // namespace zv::test
