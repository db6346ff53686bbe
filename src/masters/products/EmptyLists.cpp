#include "masters/products/EmptyLists.h"

#include "foundation/MasterPlaces.h"

#include <QHash>

namespace zv::products {

namespace {

QString listName(const QString &table) {
    static const QHash<QString, QString> names{
        {QStringLiteral("Bgr"), QStringLiteral("部門グループ")}, {QStringLiteral("Bum"), QStringLiteral("部門")},
        {QStringLiteral("Dai"), QStringLiteral("大分類")},       {QStringLiteral("Chu"), QStringLiteral("中分類")},
        {QStringLiteral("Sho"), QStringLiteral("小分類")},       {QStringLiteral("Mak"), QStringLiteral("メーカー")},
        {QStringLiteral("Tni"), QStringLiteral("単位")},
    };
    return names.value(table, table);
}

}  // namespace

QString emptyListsNotice(const QStringList &tables) {
    QStringList names;
    for (const QString &t : tables) names << listName(t);
    QString notice = QStringLiteral("%1の一覧に選べるものがありません。").arg(names.join(QStringLiteral("、")));
    // Each table's line of where it is registered, as a refusal gives it.
    for (const QString &t : tables) notice = MasterPlaces::registerFirst(notice, t);
    return notice;
}

}  // namespace zv::products
