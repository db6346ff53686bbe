#pragma once
// The Japanese screen fonts: a fixed-pitch Gothic (boxes that line up
// numbers, the alert's text) and a proportional one (captions, notices).
// The IPA fonts come with the installation; others with Japanese glyphs
// stand in where they are missing.

#include <QFont>

namespace zv::Fonts {

QFont Gothic(double pointSize);
QFont PGothic(double pointSize);

}  // namespace zv::Fonts
