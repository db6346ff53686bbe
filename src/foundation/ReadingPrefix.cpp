#include "foundation/ReadingPrefix.h"

namespace zv {

QString readingPrefixCondition(const QString &column, const QString &prefix, QVariantList &params) {
    if (prefix.back().unicode() == 0xFFFF) {
        // No character follows the last one: compare the beginning itself.
        params << QVariant(int(prefix.size())) << prefix;
        return QStringLiteral("substr(%1, 1, ?) = ?").arg(column);
    }
    QString successor = prefix;
    successor.back() = QChar(char16_t(prefix.back().unicode() + 1));
    params << prefix << successor;
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
}

}  // namespace zv
