#pragma once
// A caption of the screens that lay out their own controls: white on
// green, gothic of `points` (10 unless said), centred in its place.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace zv {

QLabel *screenCaption(QWidget *parent, const QString &text, const QRect &place, double points = 10);

}  // namespace zv
