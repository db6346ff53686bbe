#pragma once
// What the product screen says, once, when Return meets a list that
// offers nothing to choose: every such list by name and where its rows
// are registered, in one notice rather than one a list:
//
//   部門グループ、メーカーの一覧に選べるものがありません。
//   メニューの「商品,ﾏｽﾀｰ」にある「部門グループ」で登録してください。
//   メニューの「商品,ﾏｽﾀｰ」にある「メーカー」で登録してください。

#include <QString>
#include <QStringList>

namespace zv::products {

// `tables` are the master tables of the empty lists ("Bgr", "Bum", "Dai",
// "Chu", "Sho", "Mak", "Tni"), in the screen's order.
QString emptyListsNotice(const QStringList &tables);

}  // namespace zv::products
