#pragma once
// How to find a screen from its menu title: the table of docs/architecture.md
// made from the dispatch table (shell/DispatchTable), one Markdown row per
// title in the order the titles are tried, with the form it opens and the
// kind it serves. A title a setting sends to another form lists both; a
// title that runs one of the menu's own commands names it.
//
// The table stands between the markers <!-- screen-map:begin --> and
// <!-- screen-map:end --> of the document (MapDocument.h).

#include <QString>
#include <QStringList>

namespace zv::test {

// The name of the table's markers.
inline const QString ScreenMapName = QStringLiteral("screen-map");
// The table, its header included, every line ended by a line feed.
QString screenMapTable();
// Every form a menu title opens, under any of the settings that choose
// between two forms.
QStringList menuForms();

}  // namespace zv::test
