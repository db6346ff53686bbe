/*
 * Builds each font from a list of families in order of preference, ending in a generic name for
 * machines that have none of the others.
 */
#include "foundation/Fonts.h"

#include <QStringList>

namespace zv::Fonts {

namespace {
QFont make(const QStringList &families, double pointSize, QFont::StyleHint hint) {
    QFont f;
    f.setFamilies(families);
    // Guides Qt to a similar kind of face when no listed family is found.
    f.setStyleHint(hint);
    f.setPointSizeF(pointSize);
    return f;
}
}  // namespace

QFont Gothic(double pointSize) {
    return make({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"), QStringLiteral("Noto Sans Mono CJK JP"),
                 QStringLiteral("monospace")},
                pointSize, QFont::Monospace);
}

QFont PGothic(double pointSize) {
    return make({QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"), QStringLiteral("Noto Sans CJK JP"),
                 QStringLiteral("sans-serif")},
                pointSize, QFont::SansSerif);
}

}  // namespace zv::Fonts
