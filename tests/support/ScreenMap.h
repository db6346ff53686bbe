#pragma once
// How to find a screen from its menu title: the table of docs/architecture.md
// made from the dispatch table (shell/DispatchTable), one Markdown row per
// title in the order the titles are tried, with the form it opens and the
// kind it serves. A title a setting sends to another form lists both; a
// title that runs one of the menu's own commands names it.
//
// The table stands between the markers <!-- screen-map:begin --> and
// <!-- screen-map:end --> of the document.

#include <QString>

namespace zv::test {

// The table, its header included, every line ended by a line feed.
QString screenMapTable();
// The table as the document holds it; empty when it has no markers.
QString documentedScreenMap(const QString &document);
// The document with the table between its markers replaced by `table`.
QString withScreenMap(const QString &document, const QString &table);
// The architecture document of the checkout.
QString architectureDocumentPath();

}  // namespace zv::test
