#pragma once
// Every title of the menu and what it runs: the form with the kind code it
// is to serve, whether the ledger run is offered first, or one of the
// menu's own procedures. The titles are matched exactly, character by
// character; the first equal title wins.

#include <QString>
#include <QStringList>
#include <optional>

namespace zv {

struct Settings;

enum class MenuProcedure {
    None,              // the title opens a form
    LedgerRunAndExit,  // "日次確定"
    RepairAndCompact,  // "データ最適化"
    EditTekiyo,        // "摘要"
    SetScreenScale,    // "画面スケール"
    ChangePassword,    // "パスワード"
    RunSubMenu,        // "サブメニュー"
};

struct MenuRoute {
    QString title;
    QString form;                  // the form to open; empty for a procedure
    QString kind;                  // the kind the form serves; empty for most forms
    bool offerLedger = false;      // the ledger run is offered first
    QString openedFrom;            // where the slip screens return: "Menu" for their titles,
                                   // "LstDaichou" when a ledger opens one
    bool modal = false;            // the menu waits until the form closes
    QString pState;                // set on the form after loading, when not empty
    bool filesOnly = false;        // works on a year's files: on a server the screen only
                                   // says so and does not open, and nothing is offered first
    MenuProcedure procedure = MenuProcedure::None;
};

// The route of a title under the settings given (DaylyItemsAlt,
// InvoiceLayout, STankaByGroup choose between two forms); nothing for a
// text that is no title.
std::optional<MenuRoute> routeForTitle(const QString &title, const Settings &settings);

// Every title, in the order they are tried.
QStringList dispatchTitles();

}  // namespace zv
