/*
 * Builds a Markdown table of where the menu titles lead and the list of forms they can open, by
 * asking routeForTitle() about each dispatch title. A title is routed under default settings and
 * again under each of choices(), and a form that differs is an alternative. Both results draw on
 * choices(), so a setting added there reaches the table and the list alike.
 */
#include "support/ScreenMap.h"

#include "foundation/Session.h"
#include "shell/DispatchTable.h"

#include <QStringList>

namespace zv::test {

namespace {

QString commandOf(MenuProcedure procedure) {
    switch (procedure) {
    case MenuProcedure::None: break;
    case MenuProcedure::LedgerRunAndExit: return QStringLiteral("the ledger run, then the end of the program");
    case MenuProcedure::RepairAndCompact: return QStringLiteral("repair and compaction of the year's files");
    case MenuProcedure::EditTekiyo: return QStringLiteral("the invoice remark");
    case MenuProcedure::SetScreenScale: return QStringLiteral("the screen scale");
    case MenuProcedure::ChangePassword: return QStringLiteral("the log-in password");
    case MenuProcedure::RunSubMenu: return QStringLiteral("hands over to another program");
    }
    // An empty text for None; screenMapTable() calls formsOf() for such a route instead.
    return {};
}

// The settings that send a title to its second form, each with its name.
struct Choice {
    const char *setting;
    Settings settings;
};

// Each choice starts from default settings and changes one field, so two changed settings are not
// tried together.
QList<Choice> choices() {
    Choice daylyItems{"DaylyItemsAlt", {}};
    daylyItems.settings.gDaylyItemsAlt = -1;
    Choice invoiceLayout{"InvoiceLayout 9", {}};
    invoiceLayout.settings.gInvoiceLayout = 9;
    Choice standardPrices{"STankaByGroup", {}};
    standardPrices.settings.gSTankaByGroup = -1;
    return {daylyItems, invoiceLayout, standardPrices};
}

// The defaults come first, so menuForms() meets a title's usual form before its alternatives.
QList<Settings> settingsChoices() {
    QList<Settings> all{Settings{}};
    for (const Choice &choice : choices()) all << choice.settings;
    return all;
}

// The title must have a route under the defaults and under each choice, as the results are
// dereferenced unchecked. With A as the usual form and B under the second choice alone, the text
// is "`A`, `B` (InvoiceLayout 9)".
QString formsOf(const QString &title) {
    const QString usual = routeForTitle(title, Settings{})->form;
    QStringList forms{QStringLiteral("`%1`").arg(usual)};
    for (const Choice &choice : choices()) {
        const QString other = routeForTitle(title, choice.settings)->form;
        if (other != usual) forms << QStringLiteral("`%1` (%2)").arg(other, QLatin1String(choice.setting));
    }
    return forms.join(QStringLiteral(", "));
}

}  // namespace

QString screenMapTable() {
    QString table = QStringLiteral("| Menu title | Screen | Kind |\n|---|---|---|\n");
    for (const QString &title : dispatchTitles()) {
        const MenuRoute route = *routeForTitle(title, Settings{});
        const QString screen = route.procedure == MenuProcedure::None
                                   ? formsOf(title)
                                   : QStringLiteral("menu command: %1").arg(commandOf(route.procedure));
        const QString kind = route.kind.isEmpty() ? QString() : QStringLiteral("`%1`").arg(route.kind);
        table += QStringLiteral("| %1 | %2 | %3 |\n").arg(title, screen, kind);
    }
    return table;
}

QStringList menuForms() {
    QStringList forms;
    for (const QString &title : dispatchTitles())
        for (const Settings &settings : settingsChoices()) {
            const QString form = routeForTitle(title, settings)->form;
            // A route without a form adds nothing, and a form reached again keeps its first place.
            if (!form.isEmpty() && !forms.contains(form)) forms << form;
        }
    return forms;
}

}  // namespace zv::test
