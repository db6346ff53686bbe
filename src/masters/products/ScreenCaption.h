#pragma once
// A caption of the product screens that lay out their own controls (the
// set and the alternate-code screens): white on green, 10-point gothic,
// centred in its place.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace zv {

QLabel *screenCaption(QWidget *parent, const QString &text, const QRect &place);

}  // namespace zv
