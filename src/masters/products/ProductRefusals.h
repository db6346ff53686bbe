#pragma once
// What a screen says when a product or size code typed into one of its
// boxes names nothing, naming the box and where products and their sizes
// are registered:
//
//   「商品コード」にコード2001はありません。
//   商品1001の「サイズコード」にコード0はありません。
//
// (each followed by the menu item of the product screen).

#include <QString>

namespace zv::products {

// `caption` names the box as the messages do ("「商品コード」"); `typed`
// is the code as typed.
QString unknownProductRefusal(const QString &caption, const QString &typed);
// The same for a size code typed for the product `hinTyped`.
QString unknownSizeRefusal(const QString &hinTyped, const QString &caption, const QString &typed);

}  // namespace zv::products
