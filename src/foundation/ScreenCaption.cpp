/*
 * Builds a caption label at a fixed place; a non-null parent owns and deletes it.
 */
#include "foundation/ScreenCaption.h"

#include "foundation/Fonts.h"

#include <QLabel>

namespace zv {

QLabel *screenCaption(QWidget *parent, const QString &text, const QRect &place, double points) {
    auto *l = new QLabel(text, parent);
    l->setFont(Fonts::PGothic(points));
    l->setStyleSheet(QStringLiteral("color: white; background: green;"));
    l->setAlignment(Qt::AlignCenter);
    // In the parent's coordinates; under a parent already shown, the label stays hidden until
    // show() is called.
    l->setGeometry(place);
    return l;
}

}  // namespace zv
