/*
 * Draws two 32 by 32 dialog icons in code, a talking face and a stop sign with a hand, so that no
 * image files are needed. Each function paints a new pixmap from back to front, later shapes
 * covering earlier ones. Like any QPixmap they need the running GUI application.
 */
#include "foundation/DialogIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace zv::DialogIcons {

QPixmap TalkingFace() {
    QPixmap pm(32, 32);
    // A new pixmap's contents are undefined until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Head in profile, facing right.
    QPainterPath head;
    head.moveTo(4, 30);
    head.lineTo(4, 18);
    head.cubicTo(2, 8, 12, 6, 15, 12);
    head.lineTo(17, 17);
    head.lineTo(15, 18);
    head.lineTo(15, 22);
    head.lineTo(12, 23);
    head.lineTo(12, 30);
    head.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 220, 170));
    p.drawPath(head);
    // Speech bubble with three dots.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(17, 1, 14, 10));
    p.drawPolygon(QPolygonF({QPointF(19, 9), QPointF(17, 14), QPointF(22, 10)}));
    p.setBrush(Qt::black);
    // The dots stand at x 20.5, 24 and 27.5, centred on the bubble's middle at (24, 6).
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(20.5 + i * 3.5, 6), 0.9, 0.9);
    return pm;
}

QPixmap StopHand() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees lays a flat side at the top instead of a corner.
        const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 0, 0));
    p.drawPolygon(octagon);
    // A raised open hand: palm and four fingers, thumb to the side.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(10, 15, 12, 10), 3, 3);
    // The outer fingers start 2 lower than the middle two, and all reach down into the palm, so no
    // gap shows.
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(10 + i * 3, 7 + (i == 0 || i == 3 ? 2 : 0), 2.4, 10), 1.2, 1.2);
    p.save();
    // The origin moves to the palm's right edge first, so that the thumb turns about its root; a
    // negative angle tilts it upwards.
    p.translate(22, 19);
    p.rotate(-35);
    p.drawRoundedRect(QRectF(0, -1.2, 6, 2.6), 1.2, 1.2);
    p.restore();
    return pm;
}

}  // namespace zv::DialogIcons
