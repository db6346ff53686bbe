#pragma once
// Fonts of printed pages. Layouts name the fonts of their Windows days
// ("ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "HG丸ｺﾞｼｯｸM-PRO"); they
// print in the IPA fonts: every Mincho in IPAMincho, everything else in
// IPAGothic. Both are fixed pitch (a half-width character is exactly
// half an em, a full-width one a whole em), which is what keeps the
// right-aligned figures of number columns under each other; the
// proportional IPAP variants are never used. A character neither has
// (𠮷, and the rare kanji of names) prints in IPAmj Mincho, which holds
// the whole of JIS X 0213 and the kanji of the family registers.
//
// A font is made at its size in twips (20 to a point) and measured in
// the same units, so a text's width is the same on every output.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace zv::print {

// The family a layout's font name prints in.
QString printFamilyFor(const QString &layoutFontName);
// The family of the characters the print families lack.
QString printFallbackFamily();

class PrintFont {
public:
    PrintFont() : PrintFont(QStringLiteral("ＭＳ ゴシック"), 10) {}
    PrintFont(const QString &layoutName, double points);

    const QString &layoutName() const { return layoutName_; }
    double points() const { return points_; }
    // The Qt font, its size in twips as pixels: draw it on a painter
    // whose unit is the twip.
    const QFont &font() const { return font_; }

    double width(const QString &text) const { return metrics_.horizontalAdvance(text); }
    double height() const { return metrics_.height(); }
    double ascent() const { return metrics_.ascent(); }

private:
    QString layoutName_;
    double points_;
    QFont font_;
    QFontMetricsF metrics_;
};

}  // namespace zv::print
