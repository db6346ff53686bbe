/*
 * Turns a layout's font name and point size into a measured Qt font: the name picks one of two
 * families, the fallback goes behind it, and points become pixels at twenty to one.
 */
#include "platform/print/PrintFont.h"

#include <cmath>

#include <QStringList>

namespace zv::print {

namespace {

QFont makeFont(const QString &family, double points) {
    QFont f;
    f.setFamilies({family, printFallbackFamily()});
    // 10.5 points give 210 pixels; at least 1, since Qt rejects zero.
    f.setPixelSize(qMax(1, int(std::lround(points * 20.0))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

}  // namespace

QString printFamilyFor(const QString &layoutFontName) {
    if (layoutFontName.contains(QStringLiteral("明朝")) ||
        layoutFontName.contains(QStringLiteral("mincho"), Qt::CaseInsensitive))
        return QStringLiteral("IPAMincho");
    return QStringLiteral("IPAGothic");
}

QString printFallbackFamily() { return QStringLiteral("IPAmjMincho"); }

// metrics_ reads font_, so font_ must stay declared first.
PrintFont::PrintFont(const QString &layoutName, double points)
    : layoutName_(layoutName), points_(points),
      font_(makeFont(printFamilyFor(layoutName), points)), metrics_(font_) {}

}  // namespace zv::print
