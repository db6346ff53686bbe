#include "masters/products/EmptyLists.h"

#include "foundation/Help_frm.h"
#include "foundation/MasterPlaces.h"

namespace zv::products {

QString emptyListsNotice(const QStringList &tables) {
    QStringList names;
    for (const QString &t : tables) names << Help_frm::nameOf(t);
    QString notice = QStringLiteral("%1の一覧に選べるものがありません。").arg(names.join(QStringLiteral("、")));
    // Each table's line of where it is registered, as a refusal gives it.
    for (const QString &t : tables) notice = MasterPlaces::registerFirst(notice, t);
    return notice;
}

}  // namespace zv::products
