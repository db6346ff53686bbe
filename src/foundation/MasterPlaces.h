#pragma once
// Where the rows of each master table are registered: the screen that
// registers them (its form name and the kind it is opened for) and, from
// the menu, the menu item that opens it. Every message that refuses a code
// no row carries, or finds a master missing, sends the operator there:
//
//   「得意先」にコード99はありません。
//   メニューの「得意先」にある「得意先」で登録してください。
//
// The lookup window's "新規登録" opens the same screens.

#include <QString>
#include <optional>

namespace zv::MasterPlaces {

struct Screen {
    QString form;
    QString kind;  // empty: the screen takes no kind
};

// The screen where rows of `table` ("Tbn", "Tor", "Tan"...) are registered;
// none for a table no screen registers.
std::optional<Screen> screenOf(const QString &table);

// `missing` and, on a line of its own, where on the menu the screen `form`
// of `kind` is registered in. The menu installs it from a static
// initialiser (it knows the titles and their categories); returns true.
using Directions = QString (*)(const QString &missing, const QString &form, const QString &kind);
bool setDirections(Directions directions);

// `missing` followed by where the rows of `table` are registered;
// `missing` alone for a table no screen registers or without a menu.
QString registerFirst(const QString &missing, const QString &table);

}  // namespace zv::MasterPlaces
